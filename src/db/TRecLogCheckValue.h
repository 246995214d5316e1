// One check value of the sibling product's logbook check, and the block of fourteen that its
// second settings record and the statistics carry.
//
// | offset | size | field | meaning              |
// |--------|------|-------|----------------------|
// | 0      | 1    | `f`   | field                |
// | 1      | 1    | `o`   | operator             |
// | 2      | 51   | `w`   | pzstring50: value    |
#pragma once

#include "base/TByteSatz.h"

class TRecLogCheckValue : public TByteSatz<53>
{
public:
    SATZ_U8(f, 0)
    SATZ_U8(o, 1)
    SATZ_STR(w, 2, 50)
};

using TRecLogCheckValues14 = std::array<TRecLogCheckValue, 14>;

static_assert(sizeof(TRecLogCheckValue) == 53);
static_assert(sizeof(TRecLogCheckValues14) == 14 * 53);
