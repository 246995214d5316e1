// Byte image of a stored record: N bytes with little-endian numbers and short strings (a length
// byte followed by the capacity's bytes) at fixed offsets. Offsets of named fields are template
// arguments, so a field reaching past the record does not compile; bytes that no accessor names
// are carried through unchanged. Derived records add named accessors with the SATZ_ macros below.
#pragma once

#include "platform/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

template <int N> class TByteSatz
{
public:
    static constexpr int Groesse = N;

    uint8_t* data() { return m_b.data(); }
    const uint8_t* data() const { return m_b.data(); }
    void clear() { m_b.fill(0); }

    // The whole record; a shorter source leaves the rest zero, bytes past N are not taken.
    QByteArray bytes() const { return QByteArray(reinterpret_cast<const char*>(m_b.data()), N); }
    void setBytes(const QByteArray& b)
    {
        clear();
        std::memcpy(m_b.data(), b.constData(), size_t(std::min<qsizetype>(b.size(), N)));
    }

    void vonBytes(const void* p) { std::memcpy(m_b.data(), p, N); }
    void nachBytes(void* p) const { std::memcpy(p, m_b.data(), N); }
    // Copies the first n bytes (at most N) of p; the rest of the record stays as it was.
    void setBytes(const void* p, int n) { std::memcpy(m_b.data(), p, size_t(std::clamp(n, 0, N))); }
    bool operator==(const TByteSatz& o) const { return m_b == o.m_b; }

    template <int Off> int32_t i32() const { return int32_t(le<Off, 4>()); }
    template <int Off> void setI32(int32_t v) { setLe<Off, 4>(uint32_t(v)); }
    template <int Off> int16_t i16() const { return int16_t(le<Off, 2>()); }
    template <int Off> void setI16(int16_t v) { setLe<Off, 2>(uint16_t(v)); }
    template <int Off> uint8_t u8() const { return uint8_t(le<Off, 1>()); }
    template <int Off> void setU8(uint8_t v) { setLe<Off, 1>(v); }
    // A one-byte switch: any non-zero byte reads as true, true is written as 255.
    template <int Off> bool b8() const { return u8<Off>() != 0; }
    template <int Off> void setB8(bool v) { setU8<Off>(v ? 255 : 0); }
    template <int Off> double f64() const
    {
        static_assert(Off >= 0 && Off + 8 <= N);
        double d;
        std::memcpy(&d, m_b.data() + Off, 8);
        return d;
    }
    template <int Off> void setF64(double d)
    {
        static_assert(Off >= 0 && Off + 8 <= N);
        std::memcpy(m_b.data() + Off, &d, 8);
    }

    // Short string of capacity Cap; a stored length above Cap reads as Cap.
    template <int Off> float f32() const
    {
        static_assert(Off >= 0 && Off + 4 <= N);
        float f;
        std::memcpy(&f, m_b.data() + Off, 4);
        return f;
    }
    template <int Off> void setF32(float f)
    {
        static_assert(Off >= 0 && Off + 4 <= N);
        std::memcpy(m_b.data() + Off, &f, 4);
    }
    // The raw bytes of a short string; a stored length above Cap (a damaged record) reads as Cap.
    template <int Off, int Cap> QByteArray strBytes() const
    {
        static_assert(Off >= 0 && Cap >= 1 && Cap <= 255 && Off + 1 + Cap <= N);
        const int n = std::min<int>(m_b[size_t(Off)], Cap);
        return QByteArray(reinterpret_cast<const char*>(m_b.data() + Off + 1), n);
    }
    // Cut to Cap bytes without notice; the bytes behind the new length keep what they held.
    template <int Off, int Cap> void setStrBytes(const QByteArray& s)
    {
        static_assert(Off >= 0 && Cap >= 1 && Cap <= 255 && Off + 1 + Cap <= N);
        const int n = int(std::min<qsizetype>(s.size(), Cap));
        m_b[size_t(Off)] = uint8_t(n);
        std::memcpy(m_b.data() + Off + 1, s.constData(), size_t(n));
    }
    template <int Off, int Cap> QString str() const
    {
        static_assert(Off >= 0 && Cap >= 1 && Cap <= 255 && Off + 1 + Cap <= N);
        return strAt(Off, Cap);
    }
    // Cut to Cap characters without notice; the bytes behind the new length keep what they held.
    template <int Off, int Cap> void setStr(const QString& s)
    {
        static_assert(Off >= 0 && Cap >= 1 && Cap <= 255 && Off + 1 + Cap <= N);
        setStrAt(Off, Cap, s);
    }

    template <int Off, int Len> QByteArray block() const
    {
        static_assert(Off >= 0 && Len > 0 && Off + Len <= N);
        return blockAt(Off, Len);
    }
    // A shorter source leaves the rest of the block zero; bytes past Len are not taken.
    template <int Off, int Len> void setBlock(const QByteArray& b)
    {
        static_assert(Off >= 0 && Len > 0 && Off + Len <= N);
        setBlockAt(Off, Len, b);
    }

    // The same with offsets known only at run time (array elements); outside the record a read
    // gives zero or empty and a write changes nothing.
    QByteArray blockAt(int off, int len) const
    {
        if (!innen(off, len))
            return QByteArray();
        return QByteArray(reinterpret_cast<const char*>(m_b.data() + off), len);
    }
    void setBlockAt(int off, int len, const QByteArray& b)
    {
        if (!innen(off, len))
            return;
        std::memset(m_b.data() + off, 0, size_t(len));
        std::memcpy(m_b.data() + off, b.constData(), size_t(std::min<qsizetype>(b.size(), len)));
    }
    int32_t i32At(int off) const
    {
        if (!innen(off, 4))
            return 0;
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | m_b[size_t(off + i)];
        return int32_t(v);
    }
    void setI32At(int off, int32_t v)
    {
        if (!innen(off, 4))
            return;
        for (int i = 0; i < 4; ++i)
            m_b[size_t(off + i)] = uint8_t(uint32_t(v) >> (8 * i));
    }
    QString strAt(int off, int cap) const
    {
        if (!innen(off, cap + 1))
            return QString();
        const int len = std::min<int>(m_b[size_t(off)], cap);
        return Cp1252::toUnicode(reinterpret_cast<const char*>(m_b.data() + off + 1), len);
    }
    void setStrAt(int off, int cap, const QString& s)
    {
        if (!innen(off, cap + 1))
            return;
        const QByteArray b = Cp1252::fromUnicode(s.left(cap));
        const int len = int(std::min<qsizetype>(b.size(), cap));
        m_b[size_t(off)] = uint8_t(len);
        std::memcpy(m_b.data() + off + 1, b.constData(), size_t(len));
    }

private:
    static constexpr bool innen(int off, int len) { return off >= 0 && len >= 0 && off <= N - len; }

    template <int Off, int Len> uint32_t le() const
    {
        static_assert(Off >= 0 && Off + Len <= N);
        uint32_t v = 0;
        for (int i = Len - 1; i >= 0; --i)
            v = (v << 8) | m_b[size_t(Off + i)];
        return v;
    }
    template <int Off, int Len> void setLe(uint32_t v)
    {
        static_assert(Off >= 0 && Off + Len <= N);
        for (int i = 0; i < Len; ++i)
            m_b[size_t(Off + i)] = uint8_t(v >> (8 * i));
    }

    std::array<uint8_t, N> m_b {};
};

// clang-format off

// Named accessors of a field at a fixed offset: Name() reads, setName(v) writes.
#define SATZ_I32(Name, Off)                                                                        \
    int32_t Name() const { return this->template i32<Off>(); }                                     \
    void set##Name(int32_t v) { this->template setI32<Off>(v); }
#define SATZ_I16(Name, Off)                                                                        \
    int16_t Name() const { return this->template i16<Off>(); }                                     \
    void set##Name(int16_t v) { this->template setI16<Off>(v); }
#define SATZ_U8(Name, Off)                                                                         \
    uint8_t Name() const { return this->template u8<Off>(); }                                      \
    void set##Name(uint8_t v) { this->template setU8<Off>(v); }
#define SATZ_BOOL(Name, Off)                                                                       \
    bool Name() const { return this->template b8<Off>(); }                                         \
    void set##Name(bool v) { this->template setB8<Off>(v); }
#define SATZ_STR(Name, Off, Cap)                                                                   \
    static constexpr int Name##_Laenge = Cap;                                                      \
    QString Name() const { return this->template str<Off, Cap>(); }                                \
    void set##Name(const QString& v) { this->template setStr<Off, Cap>(v); }
#define SATZ_BLOCK(Name, Off, Len)                                                                 \
    QByteArray Name() const { return this->template block<Off, Len>(); }                           \
    void set##Name(const QByteArray& v) { this->template setBlock<Off, Len>(v); }

// clang-format on

// A record of type R copied from the first R::Groesse bytes at p (a table layer's buffer).
template <class R> R RecAus(const void* p)
{
    R r;
    r.setBytes(p, R::Groesse);
    return r;
}
