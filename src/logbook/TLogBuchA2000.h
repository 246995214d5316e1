// The QSO record of the sibling product's older fixed-record logbooks, 293 bytes; inside the
// entry defaults it is the default QSO of a new entry. Main parts (all fields in the table):
//
// | offset | size | field                   | meaning                                  |
// |--------|------|-------------------------|------------------------------------------|
// | 0      | 4    | dele                    | deletion word, 0 in a live record        |
// | 4      | 15   | amCall                  | short string of 14                       |
// | 40     | 12   | amDatum, amUTCf, amUTCt | day number, start and end time           |
// | 52     | 12   | amFreq1_r48, amFreq2_r48| 6-byte reals (MHz)                       |
// | 168    | 2    | amQSL_w, amQSL_r        | characters                               |
// | 272    | 1    | selektiert              | byte                                     |
// | 290    | 3    | reserved                | carried unchanged                        |
#pragma once

#include "logbook/TByteRecord.h"

inline constexpr RecFeld TLogBuchA2000Felder[] = {
    { "dele", 0, eRfInt32, 4, 1 },
    { "amCall", 4, eRfPzString, 15, 1 },
    { "lcZus", 19, eRfPzString, 7, 1 },
    { "amLOC", 26, eRfPzString, 7, 1 },
    { "amLocPref", 33, eRfPzString, 7, 1 },
    { "amDatum", 40, eRfInt32, 4, 1 },
    { "amUTCf", 44, eRfInt32, 4, 1 },
    { "amUTCt", 48, eRfInt32, 4, 1 },
    { "amFreq1_r48", 52, eRfReal48, 6, 1 },
    { "amFreq2_r48", 58, eRfReal48, 6, 1 },
    { "amIOTANr", 64, eRfPzString, 7, 1 },
    { "amMode", 71, eRfPzString, 7, 1 },
    { "amRSTs", 78, eRfPzString, 11, 1 },
    { "amRSTr", 89, eRfPzString, 11, 1 },
    { "amName", 100, eRfPzString, 21, 1 },
    { "amQTH", 121, eRfPzString, 21, 1 },
    { "amRemarks_alt", 142, eRfPzString, 26, 1 },
    { "amQSL_w", 168, eRfAnsiChar, 1, 1 },
    { "amQSL_r", 169, eRfAnsiChar, 1, 1 },
    { "amSpecial_alt", 170, eRfPzString, 11, 1 },
    { "amEigLoc", 181, eRfPzString, 7, 1 },
    { "_amRSTWKD", 188, eRfPzString, 8, 1 },
    { "amDXCC", 196, eRfPzString, 7, 1 },
    { "amWAZ", 203, eRfPzString, 3, 1 },
    { "amITU", 206, eRfPzString, 3, 1 },
    { "amContinent", 209, eRfPzString, 3, 1 },
    { "amMyPwr_alt", 212, eRfPzString, 11, 1 },
    { "amMyAnt_alt", 223, eRfPzString, 16, 1 },
    { "amMyTRX_alt", 239, eRfPzString, 16, 1 },
    { "amState", 255, eRfPzString, 3, 1 },
    { "amCountyKZ", 258, eRfPzString, 7, 1 },
    { "amWAE", 265, eRfPzString, 7, 1 },
    { "selektiert", 272, eRfUInt8, 1, 1 },
    { "amSat", 273, eRfPzString, 7, 1 },
    { "amFestDXCC", 280, eRfAnsiChar, 1, 1 },
    { "amDOK8", 281, eRfPzString, 9, 1 },
    { "reserviert290", 290, eRfBytes, 3, 1 },
};

class TLogBuchA2000 : public TByteRecord<TLogBuchA2000, 293>
{
public:
    static constexpr std::span<const RecFeld> Layout { TLogBuchA2000Felder };
    static consteval RecFeld F(std::string_view name) { return RecLayout::feld(Layout, name); }

private:
    uint8_t b[293] = {};
};
MORVATH_BYTE_RECORD(TLogBuchA2000, TLogBuchA2000Felder);
