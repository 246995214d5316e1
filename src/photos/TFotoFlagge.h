// Record of a flag picture (small and large flags): a 24-byte head and up to 32000 bytes of
// a BMP file.
//
// | offset | size | field      | meaning                          |
// |--------|------|------------|----------------------------------|
// | 0      | 4    | dele       | ISAM deletion word               |
// | 4      | 4    | ADIF       | DXCC entity number               |
// | 8      | 4    | BildLaenge | picture bytes                    |
// | 12     | 12   | reserved   | 0                                |
// | 24     | n    | BildDaten  | BMP file bytes                   |
#pragma once

#include "base/TByteSatz.h"

class TFotoFlagge : public TByteSatz<32024>
{
public:
    static constexpr int Kopf = 24;
    static constexpr int MaxBild = Groesse - Kopf;

    SATZ_I32(ADIF, 4)
    SATZ_I32(BildLaenge, 8)
};

static_assert(sizeof(TFotoFlagge) == 32024);
