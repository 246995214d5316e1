// Record of a presentation-group entry: a 57-byte head and up to 64000 bytes, which hold the
// file path of a folder member (aQSLNr 100000 and above), a byte per character.
//
// | offset | size | field      | meaning                                                  |
// |--------|------|------------|----------------------------------------------------------|
// | 0      | 4    | dele       | ISAM deletion word, not touched here                     |
// | 4      | 4    | reserved   | 0                                                        |
// | 8      | 31   | Name       | string[30]: group name                                   |
// | 39     | 4    | aQSLNr     | QSLNr of the member; 0 marks the group's empty record    |
// | 43     | 1    | VonDK      | flag: the member lies in the sibling's library           |
// | 44     | 9    | reserved   | 0                                                        |
// | 53     | 4    | BildLaenge | bytes in BildDaten                                       |
// | 57     | n    | BildDaten  | picture bytes or file path                               |
#pragma once

#include "base/TByteSatz.h"

class TFotoQSLGruppe : public TByteSatz<64057>
{
public:
    static constexpr int Kopf = 57;
    static constexpr int MaxBild = Groesse - Kopf;

    SATZ_STR(Name, 8, 30)
    SATZ_I32(aQSLNr, 39)
    SATZ_BOOL(VonDK, 43)
    SATZ_I32(BildLaenge, 53)
};

static_assert(sizeof(TFotoQSLGruppe) == 64057);
