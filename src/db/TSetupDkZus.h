// The sibling product's second settings record in "DKSETUP2": read for the deletion mark and the
// record number only, every other byte carried whole.
//
// | offset | size  | field    | meaning                        |
// |--------|-------|----------|--------------------------------|
// | 0      | 4     | `dele`   | deletion mark                  |
// | 4      | 4     | `autore` | record number, key 1           |
// | 8      | 50400 |          | the sibling's settings, opaque |
#pragma once

#include "base/TByteSatz.h"

class TSetupDkZus : public TByteSatz<50408>
{
public:
    SATZ_I32(dele, 0)
    SATZ_I32(autore, 4)
};

static_assert(sizeof(TSetupDkZus) == 50408);
