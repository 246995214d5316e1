// One call-suffix rule of the prefix resolver as the settings row stores it (nine of them).
//
// | offset | size | field   | meaning                         |
// |--------|------|---------|---------------------------------|
// | 0      | 4    | `C`     | pzstring3: the suffix text      |
// | 4      | 1    | `D`     | its class                       |
// | 5      | 2    | `dummy` | reserved, carried unchanged     |
#pragma once

#include "base/TByteSatz.h"

class TCallSuffix : public TByteSatz<7>
{
public:
    SATZ_STR(C, 0, 3)
    SATZ_U8(D, 4)
};

static_assert(sizeof(TCallSuffix) == 7);
