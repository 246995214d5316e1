// One call-suffix rule of the prefix resolver: a suffix text (without the "/") and, per kind of
// statistic, one bit saying whether a QSO with this suffix counts there (255 everywhere, 0
// nowhere). The settings row stores nine of them in this form.
//
// | offset | size | field   | meaning                         |
// |--------|------|---------|---------------------------------|
// | 0      | 4    | `C`     | pzstring3: the suffix text      |
// | 4      | 1    | `D`     | its class bits                  |
// | 5      | 2    | `dummy` | reserved, carried unchanged     |
#pragma once

#include "base/TByteSatz.h"

class TCallSuffix : public TByteSatz<7>
{
public:
    // An empty rule counts everywhere.
    TCallSuffix() { setD(255); }

    SATZ_STR(C, 0, 3)
    SATZ_U8(D, 4)

    // A buffer shorter than 7 bytes gives an empty rule.
    static TCallSuffix ausBytes(const QByteArray& b)
    {
        TCallSuffix r;
        if (b.size() >= Groesse)
            r.vonBytes(b.constData());
        return r;
    }
    // Two rules are the same when text and class agree; the reserved bytes do not count.
    bool operator==(const TCallSuffix& o) const { return C() == o.C() && D() == o.D(); }
};

static_assert(sizeof(TCallSuffix) == 7);
