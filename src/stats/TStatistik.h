// One row of a project's statistics table, as the table layer's record buffer holds it
// (72 bytes, little-endian, texts in Windows-1252, no padding):
//
// | offset | size | field       | meaning                                                    |
// |--------|------|-------------|------------------------------------------------------------|
// | 0      | 4    | `dele`      | delete mark of the record layout, not stored               |
// | 4      | 4    | `worked`    | QSOs of the row counted as worked ("worked")               |
// | 8      | 4    | `confirm`   | of those, counted as confirmed ("confirmed")               |
// | 12     | 6    | `confirms`  | pzstring5: confirmation letters seen ("confirms")          |
// | 18     | 4    | `EuWorked`  | worked QSOs with continent EU ("EUWorked")                 |
// | 22     | 4    | `EuConfirm` | of those, confirmed ("EUconfirm")                          |
// | 26     | 1    | `ModeCode`  | mode code letter, "z" on total rows ("Modecode")           |
// | 27     | 13   | `ModeS`     | pzstring12: mode name of a mode-name row ("ModeS")         |
// | 40     | 1    | `BandCode`  | band code letter, "z" on total rows ("Bandcode")           |
// | 41     | 7    | `DXCC`      | pzstring6: qualifier of DOK and LDK rows ("DXCC")          |
// | 48     | 1    | `STyp`      | letter code of the statistic kind ("STyp")                 |
// | 49     | 16   | `SName`     | pzstring15: the counted name ("SName")                     |
// | 65     | 1    | `mcs`       | 0 on rows per mode code, set on rows per mode name ("amcs")|
// | 66     | 4    | `autore`    | automatic row number ("autore")                            |
// | 70     | 2    | `dummy`     | reserved, not stored                                       |
#pragma once

#include "base/TByteSatz.h"

class TStatistik : public TByteSatz<72>
{
public:
    SATZ_I32(dele, 0)
    SATZ_I32(worked, 4)
    SATZ_I32(confirm, 8)
    SATZ_STR(confirms, 12, 5)
    SATZ_I32(EuWorked, 18)
    SATZ_I32(EuConfirm, 22)
    SATZ_U8(ModeCode, 26)
    SATZ_STR(ModeS, 27, 12)
    SATZ_U8(BandCode, 40)
    SATZ_STR(DXCC, 41, 6)
    SATZ_U8(STyp, 48)
    SATZ_STR(SName, 49, 15)
    SATZ_U8(mcs, 65)
    SATZ_I32(autore, 66)
};

using PStatistik = TStatistik*;

static_assert(sizeof(TStatistik) == 72);
