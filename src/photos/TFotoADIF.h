// Record of a DXCC photo (also its thumbnail and temporary copy): a 78-byte head and up to
// 64000 picture bytes. The same bytes are the legacy ISAM record and the SQL column "Rec".
//
// | offset | size | field      | meaning                                              |
// |--------|------|------------|------------------------------------------------------|
// | 0      | 4    | dele       | ISAM deletion word, not touched here                 |
// | 4      | 4    | ADIF       | DXCC entity number                                   |
// | 8      | 1    | Nr         | part number: 0 first record, 1, 2 ... further parts  |
// | 9      | 4    | BildLaenge | picture bytes in this record                         |
// | 13     | 4    | Autor      | string[3]: author code                               |
// | 17     | 51   | Titel      | string[50]: title, optionally "##" + version         |
// | 68     | 4    | BildNr     | picture number                                       |
// | 72     | 6    | Loc        | locator, padded with 0 bytes                         |
// | 78     | n    | BildDaten  | picture bytes                                        |
#pragma once

#include "base/TByteSatz.h"

class TFotoADIF : public TByteSatz<64078>
{
public:
    static constexpr int Kopf = 78;
    static constexpr int MaxBild = Groesse - Kopf;
    static constexpr int OffLoc = 72;

    SATZ_I32(ADIF, 4)
    SATZ_U8(Nr, 8)
    SATZ_I32(BildLaenge, 9)
    SATZ_STR(Autor, 13, 3)
    SATZ_STR(Titel, 17, 50)
    SATZ_I32(BildNr, 68)
};

static_assert(sizeof(TFotoADIF) == 64078);
