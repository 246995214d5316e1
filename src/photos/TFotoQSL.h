// Record of a QSL-card scan (own, sibling's, and their thumbnails): a 429-byte head and up to
// 64000 picture bytes, or the path of a picture file when Verzeichnis is set.
//
// | offset | size | field        | meaning                                                |
// |--------|------|--------------|--------------------------------------------------------|
// | 0      | 4    | dele         | ISAM deletion word, not touched here                   |
// | 4      | 4    | ADIF         | DXCC entity number                                     |
// | 8      | 4    | QSLNr        | picture number of the scan                             |
// | 12     | 1    | Nr           | part number                                            |
// | 13     | 4    | BildLaenge   | picture bytes in this record                           |
// | 17     | 51   | Titel        | string[50]: title                                      |
// | 68     | 256  | Bemerkung    | string[255]: remark                                    |
// | 324    | 4    | RueckseiteNr | QSLNr of the other side of the card, 0 for none        |
// | 328    | 1    | IstEins      | flag (0xFF/0): set on every record the store adds      |
// | 329    | 1    | Verzeichnis  | flag: BildDaten holds a file path, a byte per character|
// | 330    | 6    | Loc          | locator, padded with 0 bytes                           |
// | 336    | 93   | reserved     | 0                                                      |
// | 429    | n    | BildDaten    | picture bytes or file path                             |
#pragma once

#include "base/TByteSatz.h"

class TFotoQSL : public TByteSatz<64429>
{
public:
    static constexpr int Kopf = 429;
    static constexpr int MaxBild = Groesse - Kopf;
    static constexpr int OffLoc = 330;

    SATZ_I32(ADIF, 4)
    SATZ_I32(QSLNr, 8)
    SATZ_U8(Nr, 12)
    SATZ_I32(BildLaenge, 13)
    SATZ_STR(Titel, 17, 50)
    SATZ_STR(Bemerkung, 68, 255)
    SATZ_I32(RueckseiteNr, 324)
    SATZ_BOOL(IstEins, 328)
    SATZ_BOOL(Verzeichnis, 329)
};

static_assert(sizeof(TFotoQSL) == 64429);
