// One marked locator square of "WJLOCA", stored whole in the column "Rec" (32 bytes, no padding).
//
// | offset | size | field        | meaning                                                   |
// |--------|------|--------------|-----------------------------------------------------------|
// | 0      | 4    | `dele`       | deletion mark (0)                                         |
// | 4      | 7    | `Loc`        | pzstring6: the locator, the key                           |
// | 11     | 1    | `bestaetigt` | confirmed (255) or only worked (0)                        |
// | 12     | 1    | `dl`         | kept and offered, set by nothing                          |
// | 13     | 4    | `farbe`      | display colour of the square                              |
// | 17     | 15   | `dummy`      | reserved, zero                                            |
#pragma once

#include "base/TByteSatz.h"

class TLocAnzeige : public TByteSatz<32>
{
public:
    SATZ_I32(dele, 0)
    SATZ_STR(Loc, 4, 6)
    SATZ_BOOL(bestaetigt, 11)
    SATZ_BOOL(dl, 12)
    SATZ_I32(farbe, 13)
};

static_assert(sizeof(TLocAnzeige) == 32);
