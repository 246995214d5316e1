// One call-suffix rule: a suffix text (without the "/") and, per kind of statistic, one bit
// saying whether a QSO with this suffix counts there (255 everywhere, 0 nowhere). Stored as 7
// bytes in the settings record: C (pzstring3), D, two unused bytes.
#pragma once

#include "base/pzstring.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

struct TCallSuffix
{
    pzstring3 C;
    uint8_t D = 255;
    uint8_t dummy[2] = { 0, 0 };

    static constexpr int Groesse = 7;
    QByteArray bytes() const { return QByteArray(reinterpret_cast<const char*>(this), Groesse); }
    // A buffer shorter than 7 bytes gives an empty rule.
    static TCallSuffix vonBytes(const QByteArray& b)
    {
        TCallSuffix r;
        if (b.size() >= Groesse)
            std::memcpy(static_cast<void*>(&r), b.constData(), Groesse);
        r.C.setLength(r.C.len); // a length byte above 3 reads as 3
        return r;
    }
    bool operator==(const TCallSuffix& o) const { return C == o.C && D == o.D; }
};
static_assert(sizeof(TCallSuffix) == 7, "stored as 7 bytes");
