// A stored record as its raw bytes, with typed little-endian accessors at fixed offsets. The
// offsets are template arguments, so a field that would reach past the record does not compile.
// Short strings are a length byte plus W Windows-1252 bytes; a length byte above W reads as W.
#pragma once

#include "platform/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

template <int N> struct TRecBytes
{
    static constexpr int Groesse = N;
    std::array<uint8_t, N> b {};

    uint8_t* data() { return b.data(); }
    const uint8_t* data() const { return b.data(); }
    void clear() { b.fill(0); }
    void vonBytes(const void* p) { std::memcpy(b.data(), p, N); }
    void nachBytes(void* p) const { std::memcpy(p, b.data(), N); }
    QByteArray bytes() const { return QByteArray(reinterpret_cast<const char*>(b.data()), N); }
    bool operator==(const TRecBytes& o) const { return b == o.b; }

    template <int O> uint8_t u8() const
    {
        static_assert(O >= 0 && O < N);
        return b[O];
    }
    template <int O> void setU8(uint8_t v)
    {
        static_assert(O >= 0 && O < N);
        b[O] = v;
    }
    template <int O> int16_t i16() const
    {
        static_assert(O >= 0 && O + 2 <= N);
        return int16_t(uint16_t(b[O] | (b[O + 1] << 8)));
    }
    template <int O> void setI16(int16_t v)
    {
        static_assert(O >= 0 && O + 2 <= N);
        b[O] = uint8_t(uint16_t(v));
        b[O + 1] = uint8_t(uint16_t(v) >> 8);
    }
    template <int O> int32_t i32() const
    {
        static_assert(O >= 0 && O + 4 <= N);
        return int32_t(uint32_t(b[O]) | (uint32_t(b[O + 1]) << 8) | (uint32_t(b[O + 2]) << 16)
            | (uint32_t(b[O + 3]) << 24));
    }
    template <int O> void setI32(int32_t value)
    {
        static_assert(O >= 0 && O + 4 <= N);
        const uint32_t v = uint32_t(value);
        for (int i = 0; i < 4; ++i)
            b[O + i] = uint8_t(v >> (8 * i));
    }
    template <int O> float f32() const { return std::bit_cast<float>(uint32_t(i32<O>())); }
    template <int O> void setF32(float v) { setI32<O>(int32_t(std::bit_cast<uint32_t>(v))); }

    // The bytes of a short string as they stand.
    template <int O, int W> QByteArray strBytes() const
    {
        static_assert(O >= 0 && W >= 1 && O + 1 + W <= N);
        const int len = std::min<int>(b[O], W);
        return QByteArray(reinterpret_cast<const char*>(b.data() + O + 1), len);
    }
    template <int O, int W> QString str() const { return Cp1252::toUnicode(strBytes<O, W>()); }
    // Cut to W bytes without notice; the bytes behind the new length keep what they held.
    template <int O, int W> void setStrBytes(const QByteArray& s)
    {
        static_assert(O >= 0 && W >= 1 && O + 1 + W <= N);
        const int len = int(std::min<qsizetype>(s.size(), W));
        b[O] = uint8_t(len);
        std::memcpy(b.data() + O + 1, s.constData(), size_t(len));
    }
    template <int O, int W> void setStr(const QString& s)
    {
        setStrBytes<O, W>(Cp1252::fromUnicode(s.left(W)));
    }
};
