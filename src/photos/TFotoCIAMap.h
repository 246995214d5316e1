// Record of a country map: a 24-byte head and up to 64000 JPEG bytes, in parts.
//
// | offset | size | field      | meaning                          |
// |--------|------|------------|----------------------------------|
// | 0      | 4    | dele       | ISAM deletion word               |
// | 4      | 4    | ADIF       | DXCC entity number               |
// | 8      | 4    | BildLaenge | picture bytes in this record     |
// | 12     | 1    | Nr         | part number                      |
// | 13     | 11   | reserved   | 0                                |
// | 24     | n    | BildDaten  | picture bytes                    |
#pragma once

#include "base/TByteSatz.h"

class TFotoCIAMap : public TByteSatz<64024>
{
public:
    static constexpr int Kopf = 24;
    static constexpr int MaxBild = Groesse - Kopf;

    SATZ_I32(ADIF, 4)
    SATZ_I32(BildLaenge, 8)
    SATZ_U8(Nr, 12)
};

static_assert(sizeof(TFotoCIAMap) == 64024);
