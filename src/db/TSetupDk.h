// The sibling product's settings record in "DKSETUP": this program reads only the deletion mark
// and the record number and carries every other byte whole.
//
// | offset | size | field    | meaning                        |
// |--------|------|----------|--------------------------------|
// | 0      | 4    | `dele`   | deletion mark                  |
// | 4      | 4    | `autore` | record number, key 1           |
// | 8      | 3522 |          | the sibling's settings, opaque |
#pragma once

#include "base/TByteSatz.h"

class TSetupDk : public TByteSatz<3530>
{
public:
    SATZ_I32(dele, 0)
    SATZ_I32(autore, 4)
};

static_assert(sizeof(TSetupDk) == 3530);
