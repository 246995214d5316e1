// The bytes of one stored record with typed reads and writes at fixed offsets: little-endian
// integers, IEEE single and double, one-byte values and short strings (a length byte followed
// by up to L bytes of Windows-1252 text). Offsets and lengths are template arguments, so a field
// that does not lie inside the record does not compile. Record classes derive from it and name
// their fields; the bytes are copied whole to and from the table layer's buffers.
#pragma once

#include "platform/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

template <int N> class TRecBytes
{
public:
    static constexpr int Groesse = N;

    uint8_t* data() { return b.data(); }
    const uint8_t* data() const { return b.data(); }
    void clear() { b.fill(0); }
    QByteArray bytes() const { return QByteArray(reinterpret_cast<const char*>(b.data()), N); }
    // Copies the first n bytes (at most N) of p; the rest of the record stays as it was.
    void setBytes(const void* p, int n) { std::memcpy(b.data(), p, size_t(std::clamp(n, 0, N))); }
    bool operator==(const TRecBytes& o) const { return b == o.b; }

protected:
    template <int Off> int32_t i32() const
    {
        static_assert(Off >= 0 && Off + 4 <= N);
        uint32_t v = 0;
        for (int k = 3; k >= 0; --k)
            v = (v << 8) | b[size_t(Off + k)];
        return int32_t(v);
    }
    template <int Off> void setI32(int32_t v)
    {
        static_assert(Off >= 0 && Off + 4 <= N);
        for (int k = 0; k < 4; ++k)
            b[size_t(Off + k)] = uint8_t(uint32_t(v) >> (8 * k));
    }
    template <int Off> uint8_t u8() const
    {
        static_assert(Off >= 0 && Off < N);
        return b[size_t(Off)];
    }
    template <int Off> void setU8(uint8_t v)
    {
        static_assert(Off >= 0 && Off < N);
        b[size_t(Off)] = v;
    }
    template <int Off> float f32() const { return std::bit_cast<float>(uint32_t(i32<Off>())); }
    template <int Off> void setF32(float v) { setI32<Off>(int32_t(std::bit_cast<uint32_t>(v))); }
    template <int Off> double f64() const
    {
        static_assert(Off >= 0 && Off + 8 <= N);
        uint64_t v = 0;
        for (int k = 7; k >= 0; --k)
            v = (v << 8) | b[size_t(Off + k)];
        return std::bit_cast<double>(v);
    }
    template <int Off> void setF64(double v)
    {
        static_assert(Off >= 0 && Off + 8 <= N);
        const auto u = std::bit_cast<uint64_t>(v);
        for (int k = 0; k < 8; ++k)
            b[size_t(Off + k)] = uint8_t(u >> (8 * k));
    }
    // A stored length above L (a damaged record) reads as L.
    template <int Off, int L> QByteArray strBytes() const
    {
        static_assert(Off >= 0 && L >= 1 && L <= 255 && Off + 1 + L <= N);
        const int n = std::min<int>(b[size_t(Off)], L);
        return QByteArray(reinterpret_cast<const char*>(b.data() + Off + 1), n);
    }
    template <int Off, int L> QString str() const { return Cp1252::toUnicode(strBytes<Off, L>()); }
    // Cut to L bytes without notice; the bytes behind the new length keep what they held.
    template <int Off, int L> void setStrBytes(const QByteArray& s)
    {
        static_assert(Off >= 0 && L >= 1 && L <= 255 && Off + 1 + L <= N);
        const int n = int(std::min<qsizetype>(s.size(), L));
        b[size_t(Off)] = uint8_t(n);
        std::memcpy(b.data() + Off + 1, s.constData(), size_t(n));
    }
    template <int Off, int L> void setStr(const QString& s)
    {
        setStrBytes<Off, L>(Cp1252::fromUnicode(s.left(L)));
    }

    std::array<uint8_t, N> b {};
};

// A record of type R copied from the first R::Groesse bytes at p (a table layer's buffer).
template <class R> R RecAus(const void* p)
{
    R r;
    r.setBytes(p, R::Groesse);
    return r;
}
