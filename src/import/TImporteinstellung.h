// One import definition of "DKIMPORT", 50664 bytes, stored whole in the column "Rec" and as the
// record of the legacy file: how a logbook file of another program is laid out and which file
// column feeds which QSO field. Little-endian, no padding; short strings are a length byte and
// the declared number of Windows-1252 bytes. Every field is in the table below.
//
// | offset | size     | field(s)                                   | meaning                               |
// |--------|----------|--------------------------------------------|---------------------------------------|
// | 0      | 4        | dele                                       | deletion mark of the table layer      |
// | 4      | 4        | autore                                     | automatic record number, key 1        |
// | 8      | 51       | name                                       | short string of 50, key 2             |
// | 59     | 1        | iFormimportart                             | option of the import form             |
// | 60     | 256      | iFormimportpfad                            | short string of 255 (folder)          |
// | 316    | 256      | importdatei                                | short string of 255 (file)            |
// | 572    | 100      | iFormoptionen                              | carried unchanged                     |
// | 672    | 200      | iFormbemerkung                             | short string of 199, the remark       |
// | 872    | 6 x 1    | iFormnmitdatenabgleich ... iFormnwechselinneulog | switches (255 = true)           |
// | 878    | 56 x 13  | RufZTxt ... CallNotizTxt                   | short strings of 12, text field order |
// | 1606   | 56 x 101 | RufZVTxt ... CallNotizVTxt                 | short strings of 100, same order      |
// | 7262   | 260      | tleer                                      | reserved                              |
// | 7522   | 1        | assiDateiTyp                               | 0 not decided, 2 delimited, 3 fixed   |
// | 7523   | 1        | assiTrennz                                 | separator                             |
// | 7524   | 1        | assiTrennzZusammen                         | a run of separators counts as one     |
// | 7525   | 1        | assiTextzeichen                            | text qualifier, 0 = none              |
// | 7526   | 4        | assiErsteZeile                             | first line of the import              |
// | 7530   | 52 x 33  | assiDBBlock                                | the column descriptors (DBFeld)       |
// | 9246   | 1        | assiKeinLogbuch                            | the file holds no QSOs                |
// | 9247   | 56 x 1   | assiRufZNr ... assiLogNotizNr              | column numbers, column-number order   |
// | 9303   | 52 x 4   | assipzTrenner                              | column breaks of a fixed-width file   |
// | 9511   | 1        | iFormqslersetzung                          | option of the import form             |
// | 9512   | 5 x 7    | iFormqslersetzungSS ... RN                 | short strings of 6                    |
// | 9547   | 4 x 1    | iFormeqslssetzen ... iFormeqslaendern      | switches                              |
// | 9551   | 2 x 1    | iFormeqslsc, iFormeqslrc                   | characters                            |
// | 9553   | 1        | iFormneqslrsttausch                        | switch                                |
// | 9554   | 2 x 1    | assiCPrefixNr, assiCSuffixNr               | column numbers of call prefix, suffix |
// | 9556   | 2 x 13   | cprefixTxt, csuffixTxt                     | short strings of 12                   |
// | 9582   | 4 x 1    | iFormlotwssetzen ... iFormlotwaendern      | switches                              |
// | 9586   | 2 x 1    | iFormlotwsc, iFormlotwrc                   | characters                            |
// | 9588   | 1        | iFormnlotwrsttausch                        | switch                                |
// | 9589   | 8 x 13   | l7Txt ... l10Txt, m7Txt ... m10Txt         | short strings of 12                   |
// | 9693   | 8 x 101  | l7VTxt ... m10VTxt                         | short strings of 100                  |
// | 10501  | 8 x 1    | assiL7Nr ... assiL10Nr, assim7Nr ... assim10Nr | column numbers                    |
// | 10509  | 4 x 1    | iFormOnlineLog_s_setzen ... _aendern       | switches                              |
// | 10513  | 2 x 1    | iFormOnlineLog_sc, iFormOnlineLog_rc       | characters                            |
// | 10515  | 3 x 1    | iFormnOnlineLog_rsttausch, iFormTestVorhanden, iFormHotimport | switches           |
// | 10518  | 1        | assiSubModeNr                              | column number of the sub-mode         |
// | 10519  | 4 x 1    | iFormeqslausinbox ... iFormDataumbenennenVara | options                            |
// | 10523  | 40141    | dummy                                      | reserved                              |
//
// Text field order: RufZ Mode Datum UTC Freq Band QSLr DXCC DOK IOTA Locator CQ Kontinent State
// County WAe QSLs ITU Name QTH RSTs RSTr SAT QSLvia UTCend Freq2 Band2 nr rem rstwkd wkd eigloc
// mytrx myant mypwr special l1..l6 ldk m1..m6 agcw dig mf excall callrem LogNotiz CallNotiz.
// Column-number order differs: RufZ Mode Freq Band Datum UTC QSLr ... (as the text order from
// QSLr on) ... excall callrem CallNotiz LogNotiz: the last two are swapped.
// A column number is the 1-based position of a file column in assiDBBlock; 0 = none.
#pragma once

#include "logbook/DBFeld.h"
#include "logbook/TByteRecord.h"
#include "logbook/enumDateiTyp.h"

inline constexpr RecFeld TImporteinstellungFelder[] = {
    { "dele", 0, eRfInt32, 4, 1 },
    { "autore", 4, eRfInt32, 4, 1 },
    { "name", 8, eRfPzString, 51, 1 },
    { "iFormimportart", 59, eRfUInt8, 1, 1 },
    { "iFormimportpfad", 60, eRfPzString, 256, 1 },
    { "importdatei", 316, eRfPzString, 256, 1 },
    { "iFormoptionen", 572, eRfBytes, 100, 1 },
    { "iFormbemerkung", 672, eRfPzString, 200, 1 },
    { "iFormnmitdatenabgleich", 872, eRfByteBool, 1, 1 },
    { "iFormmitStatistikvoll", 873, eRfByteBool, 1, 1 },
    { "iForminneulog", 874, eRfByteBool, 1, 1 },
    { "iFormnmitautoqsl", 875, eRfByteBool, 1, 1 },
    { "iFormmitautoqslueberschreiben", 876, eRfByteBool, 1, 1 },
    { "iFormnwechselinneulog", 877, eRfByteBool, 1, 1 },
    { "RufZTxt", 878, eRfPzString, 13, 1 },
    { "ModeTxt", 891, eRfPzString, 13, 1 },
    { "DatumTxt", 904, eRfPzString, 13, 1 },
    { "UTCTxt", 917, eRfPzString, 13, 1 },
    { "FreqTxt", 930, eRfPzString, 13, 1 },
    { "BandTxt", 943, eRfPzString, 13, 1 },
    { "QSLrTxt", 956, eRfPzString, 13, 1 },
    { "DXCCTxt", 969, eRfPzString, 13, 1 },
    { "DOKTxt", 982, eRfPzString, 13, 1 },
    { "IOTATxt", 995, eRfPzString, 13, 1 },
    { "LocatorTxt", 1008, eRfPzString, 13, 1 },
    { "CQTxt", 1021, eRfPzString, 13, 1 },
    { "KontinentTxt", 1034, eRfPzString, 13, 1 },
    { "StateTxt", 1047, eRfPzString, 13, 1 },
    { "CountyTxt", 1060, eRfPzString, 13, 1 },
    { "WAeTxt", 1073, eRfPzString, 13, 1 },
    { "QSLsTxt", 1086, eRfPzString, 13, 1 },
    { "ITUTxt", 1099, eRfPzString, 13, 1 },
    { "NameTxt", 1112, eRfPzString, 13, 1 },
    { "QTHTxt", 1125, eRfPzString, 13, 1 },
    { "RSTsTxt", 1138, eRfPzString, 13, 1 },
    { "RSTrTxt", 1151, eRfPzString, 13, 1 },
    { "SATTxt", 1164, eRfPzString, 13, 1 },
    { "QSLviaTxt", 1177, eRfPzString, 13, 1 },
    { "UTCendTxt", 1190, eRfPzString, 13, 1 },
    { "Freq2Txt", 1203, eRfPzString, 13, 1 },
    { "Band2Txt", 1216, eRfPzString, 13, 1 },
    { "nrTxt", 1229, eRfPzString, 13, 1 },
    { "remTxt", 1242, eRfPzString, 13, 1 },
    { "rstwkdTxt", 1255, eRfPzString, 13, 1 },
    { "wkdTxt", 1268, eRfPzString, 13, 1 },
    { "eiglocTxt", 1281, eRfPzString, 13, 1 },
    { "mytrxTxt", 1294, eRfPzString, 13, 1 },
    { "myantTxt", 1307, eRfPzString, 13, 1 },
    { "mypwrTxt", 1320, eRfPzString, 13, 1 },
    { "specialTxt", 1333, eRfPzString, 13, 1 },
    { "l1Txt", 1346, eRfPzString, 13, 1 },
    { "l2Txt", 1359, eRfPzString, 13, 1 },
    { "l3Txt", 1372, eRfPzString, 13, 1 },
    { "l4Txt", 1385, eRfPzString, 13, 1 },
    { "l5Txt", 1398, eRfPzString, 13, 1 },
    { "l6Txt", 1411, eRfPzString, 13, 1 },
    { "ldkTxt", 1424, eRfPzString, 13, 1 },
    { "m1Txt", 1437, eRfPzString, 13, 1 },
    { "m2Txt", 1450, eRfPzString, 13, 1 },
    { "m3Txt", 1463, eRfPzString, 13, 1 },
    { "m4Txt", 1476, eRfPzString, 13, 1 },
    { "m5Txt", 1489, eRfPzString, 13, 1 },
    { "m6Txt", 1502, eRfPzString, 13, 1 },
    { "agcwTxt", 1515, eRfPzString, 13, 1 },
    { "digTxt", 1528, eRfPzString, 13, 1 },
    { "mfTxt", 1541, eRfPzString, 13, 1 },
    { "excallTxt", 1554, eRfPzString, 13, 1 },
    { "callremTxt", 1567, eRfPzString, 13, 1 },
    { "LogNotizTxt", 1580, eRfPzString, 13, 1 },
    { "CallNotizTxt", 1593, eRfPzString, 13, 1 },
    { "RufZVTxt", 1606, eRfPzString, 101, 1 },
    { "ModeVTxt", 1707, eRfPzString, 101, 1 },
    { "DatumVTxt", 1808, eRfPzString, 101, 1 },
    { "UTCVTxt", 1909, eRfPzString, 101, 1 },
    { "FreqVTxt", 2010, eRfPzString, 101, 1 },
    { "BandVTxt", 2111, eRfPzString, 101, 1 },
    { "QSLrVTxt", 2212, eRfPzString, 101, 1 },
    { "DXCCVTxt", 2313, eRfPzString, 101, 1 },
    { "DOKVTxt", 2414, eRfPzString, 101, 1 },
    { "IOTAVTxt", 2515, eRfPzString, 101, 1 },
    { "LocatorVTxt", 2616, eRfPzString, 101, 1 },
    { "CQVTxt", 2717, eRfPzString, 101, 1 },
    { "KontinentVTxt", 2818, eRfPzString, 101, 1 },
    { "StateVTxt", 2919, eRfPzString, 101, 1 },
    { "CountyVTxt", 3020, eRfPzString, 101, 1 },
    { "WAeVTxt", 3121, eRfPzString, 101, 1 },
    { "QSLsVTxt", 3222, eRfPzString, 101, 1 },
    { "ITUVTxt", 3323, eRfPzString, 101, 1 },
    { "NameVTxt", 3424, eRfPzString, 101, 1 },
    { "QTHVTxt", 3525, eRfPzString, 101, 1 },
    { "RSTsVTxt", 3626, eRfPzString, 101, 1 },
    { "RSTrVTxt", 3727, eRfPzString, 101, 1 },
    { "SATVTxt", 3828, eRfPzString, 101, 1 },
    { "QSLviaVTxt", 3929, eRfPzString, 101, 1 },
    { "UTCendVTxt", 4030, eRfPzString, 101, 1 },
    { "Freq2VTxt", 4131, eRfPzString, 101, 1 },
    { "Band2VTxt", 4232, eRfPzString, 101, 1 },
    { "nrVTxt", 4333, eRfPzString, 101, 1 },
    { "remVTxt", 4434, eRfPzString, 101, 1 },
    { "rstwkdVTxt", 4535, eRfPzString, 101, 1 },
    { "wkdVTxt", 4636, eRfPzString, 101, 1 },
    { "eiglocVTxt", 4737, eRfPzString, 101, 1 },
    { "mytrxVTxt", 4838, eRfPzString, 101, 1 },
    { "myantVTxt", 4939, eRfPzString, 101, 1 },
    { "mypwrVTxt", 5040, eRfPzString, 101, 1 },
    { "specialVTxt", 5141, eRfPzString, 101, 1 },
    { "l1VTxt", 5242, eRfPzString, 101, 1 },
    { "l2VTxt", 5343, eRfPzString, 101, 1 },
    { "l3VTxt", 5444, eRfPzString, 101, 1 },
    { "l4VTxt", 5545, eRfPzString, 101, 1 },
    { "l5VTxt", 5646, eRfPzString, 101, 1 },
    { "l6VTxt", 5747, eRfPzString, 101, 1 },
    { "ldkVTxt", 5848, eRfPzString, 101, 1 },
    { "m1VTxt", 5949, eRfPzString, 101, 1 },
    { "m2VTxt", 6050, eRfPzString, 101, 1 },
    { "m3VTxt", 6151, eRfPzString, 101, 1 },
    { "m4VTxt", 6252, eRfPzString, 101, 1 },
    { "m5VTxt", 6353, eRfPzString, 101, 1 },
    { "m6VTxt", 6454, eRfPzString, 101, 1 },
    { "agcwVTxt", 6555, eRfPzString, 101, 1 },
    { "digVTxt", 6656, eRfPzString, 101, 1 },
    { "mfVTxt", 6757, eRfPzString, 101, 1 },
    { "excallVTxt", 6858, eRfPzString, 101, 1 },
    { "callremVTxt", 6959, eRfPzString, 101, 1 },
    { "LogNotizVTxt", 7060, eRfPzString, 101, 1 },
    { "CallNotizVTxt", 7161, eRfPzString, 101, 1 },
    { "tleer", 7262, eRfBytes, 260, 1 },
    { "assiDateiTyp", 7522, eRfUInt8, 1, 1 },
    { "assiTrennz", 7523, eRfAnsiChar, 1, 1 },
    { "assiTrennzZusammen", 7524, eRfByteBool, 1, 1 },
    { "assiTextzeichen", 7525, eRfAnsiChar, 1, 1 },
    { "assiErsteZeile", 7526, eRfInt32, 4, 1 },
    { "assiDBBlock", 7530, eRfRecord, 33, 52 },
    { "assiKeinLogbuch", 9246, eRfByteBool, 1, 1 },
    { "assiRufZNr", 9247, eRfUInt8, 1, 1 },
    { "assiModeNr", 9248, eRfUInt8, 1, 1 },
    { "assiFreqNr", 9249, eRfUInt8, 1, 1 },
    { "assiBandNr", 9250, eRfUInt8, 1, 1 },
    { "assiDatumNr", 9251, eRfUInt8, 1, 1 },
    { "assiUTCNr", 9252, eRfUInt8, 1, 1 },
    { "assiQSLrNr", 9253, eRfUInt8, 1, 1 },
    { "assiDXCCNr", 9254, eRfUInt8, 1, 1 },
    { "assiDOKNr", 9255, eRfUInt8, 1, 1 },
    { "assiIOTANr", 9256, eRfUInt8, 1, 1 },
    { "assiLocatorNr", 9257, eRfUInt8, 1, 1 },
    { "assiCQNr", 9258, eRfUInt8, 1, 1 },
    { "assiKontinentNr", 9259, eRfUInt8, 1, 1 },
    { "assiStateNr", 9260, eRfUInt8, 1, 1 },
    { "assiCountyNr", 9261, eRfUInt8, 1, 1 },
    { "assiWAENr", 9262, eRfUInt8, 1, 1 },
    { "assiQSLsNr", 9263, eRfUInt8, 1, 1 },
    { "assiITUNr", 9264, eRfUInt8, 1, 1 },
    { "assiNameNr", 9265, eRfUInt8, 1, 1 },
    { "assiQTHNr", 9266, eRfUInt8, 1, 1 },
    { "assiRSTsNr", 9267, eRfUInt8, 1, 1 },
    { "assiRSTrNr", 9268, eRfUInt8, 1, 1 },
    { "assiSATNr", 9269, eRfUInt8, 1, 1 },
    { "assiqslviaNr", 9270, eRfUInt8, 1, 1 },
    { "assiUTCEndNr", 9271, eRfUInt8, 1, 1 },
    { "assiFreq2Nr", 9272, eRfUInt8, 1, 1 },
    { "assiBand2Nr", 9273, eRfUInt8, 1, 1 },
    { "assiNrNr", 9274, eRfUInt8, 1, 1 },
    { "assiRemNr", 9275, eRfUInt8, 1, 1 },
    { "assiRSTWKDNr", 9276, eRfUInt8, 1, 1 },
    { "assiWKDNr", 9277, eRfUInt8, 1, 1 },
    { "assiEigLocNr", 9278, eRfUInt8, 1, 1 },
    { "assiMyTRXNr", 9279, eRfUInt8, 1, 1 },
    { "assiMyAntNr", 9280, eRfUInt8, 1, 1 },
    { "assiMyPWrNr", 9281, eRfUInt8, 1, 1 },
    { "assiSpecialNr", 9282, eRfUInt8, 1, 1 },
    { "assiL1Nr", 9283, eRfUInt8, 1, 1 },
    { "assiL2Nr", 9284, eRfUInt8, 1, 1 },
    { "assiL3Nr", 9285, eRfUInt8, 1, 1 },
    { "assiL4Nr", 9286, eRfUInt8, 1, 1 },
    { "assiL5Nr", 9287, eRfUInt8, 1, 1 },
    { "assiL6Nr", 9288, eRfUInt8, 1, 1 },
    { "assiLDKNr", 9289, eRfUInt8, 1, 1 },
    { "assiM1Nr", 9290, eRfUInt8, 1, 1 },
    { "assiM2Nr", 9291, eRfUInt8, 1, 1 },
    { "assiM3Nr", 9292, eRfUInt8, 1, 1 },
    { "assiM4Nr", 9293, eRfUInt8, 1, 1 },
    { "assiM5Nr", 9294, eRfUInt8, 1, 1 },
    { "assiM6Nr", 9295, eRfUInt8, 1, 1 },
    { "assiAGCWNr", 9296, eRfUInt8, 1, 1 },
    { "assiDIGNr", 9297, eRfUInt8, 1, 1 },
    { "assiMFNr", 9298, eRfUInt8, 1, 1 },
    { "assiExCallNr", 9299, eRfUInt8, 1, 1 },
    { "assiCallRemNr", 9300, eRfUInt8, 1, 1 },
    { "assiCallNotizNr", 9301, eRfUInt8, 1, 1 },
    { "assiLogNotizNr", 9302, eRfUInt8, 1, 1 },
    { "assipzTrenner", 9303, eRfInt32, 4, 52 },
    { "iFormqslersetzung", 9511, eRfUInt8, 1, 1 },
    { "iFormqslersetzungSS", 9512, eRfPzString, 7, 1 },
    { "iFormqslersetzungSJ", 9519, eRfPzString, 7, 1 },
    { "iFormqslersetzungSN", 9526, eRfPzString, 7, 1 },
    { "iFormqslersetzungRJ", 9533, eRfPzString, 7, 1 },
    { "iFormqslersetzungRN", 9540, eRfPzString, 7, 1 },
    { "iFormeqslssetzen", 9547, eRfByteBool, 1, 1 },
    { "iFormneqslrsetzen", 9548, eRfByteBool, 1, 1 },
    { "iFormeqslutcsetzen", 9549, eRfByteBool, 1, 1 },
    { "iFormeqslaendern", 9550, eRfByteBool, 1, 1 },
    { "iFormeqslsc", 9551, eRfAnsiChar, 1, 1 },
    { "iFormeqslrc", 9552, eRfAnsiChar, 1, 1 },
    { "iFormneqslrsttausch", 9553, eRfByteBool, 1, 1 },
    { "assiCPrefixNr", 9554, eRfUInt8, 1, 1 },
    { "assiCSuffixNr", 9555, eRfUInt8, 1, 1 },
    { "cprefixTxt", 9556, eRfPzString, 13, 1 },
    { "csuffixTxt", 9569, eRfPzString, 13, 1 },
    { "iFormlotwssetzen", 9582, eRfByteBool, 1, 1 },
    { "iFormnlotwrsetzen", 9583, eRfByteBool, 1, 1 },
    { "iFormlotwutcsetzen", 9584, eRfByteBool, 1, 1 },
    { "iFormlotwaendern", 9585, eRfByteBool, 1, 1 },
    { "iFormlotwsc", 9586, eRfAnsiChar, 1, 1 },
    { "iFormlotwrc", 9587, eRfAnsiChar, 1, 1 },
    { "iFormnlotwrsttausch", 9588, eRfByteBool, 1, 1 },
    { "l7Txt", 9589, eRfPzString, 13, 1 },
    { "l8Txt", 9602, eRfPzString, 13, 1 },
    { "l9Txt", 9615, eRfPzString, 13, 1 },
    { "l10Txt", 9628, eRfPzString, 13, 1 },
    { "m7Txt", 9641, eRfPzString, 13, 1 },
    { "m8Txt", 9654, eRfPzString, 13, 1 },
    { "m9Txt", 9667, eRfPzString, 13, 1 },
    { "m10Txt", 9680, eRfPzString, 13, 1 },
    { "l7VTxt", 9693, eRfPzString, 101, 1 },
    { "l8VTxt", 9794, eRfPzString, 101, 1 },
    { "l9VTxt", 9895, eRfPzString, 101, 1 },
    { "l10VTxt", 9996, eRfPzString, 101, 1 },
    { "m7VTxt", 10097, eRfPzString, 101, 1 },
    { "m8VTxt", 10198, eRfPzString, 101, 1 },
    { "m9VTxt", 10299, eRfPzString, 101, 1 },
    { "m10VTxt", 10400, eRfPzString, 101, 1 },
    { "assiL7Nr", 10501, eRfUInt8, 1, 1 },
    { "assiL8Nr", 10502, eRfUInt8, 1, 1 },
    { "assiL9Nr", 10503, eRfUInt8, 1, 1 },
    { "assiL10Nr", 10504, eRfUInt8, 1, 1 },
    { "assim7Nr", 10505, eRfUInt8, 1, 1 },
    { "assim8Nr", 10506, eRfUInt8, 1, 1 },
    { "assim9Nr", 10507, eRfUInt8, 1, 1 },
    { "assim10Nr", 10508, eRfUInt8, 1, 1 },
    { "iFormOnlineLog_s_setzen", 10509, eRfByteBool, 1, 1 },
    { "iFormnOnlineLog_r_setzen", 10510, eRfByteBool, 1, 1 },
    { "iFormOnlineLog_utc_setzen", 10511, eRfByteBool, 1, 1 },
    { "iFormOnlineLog_aendern", 10512, eRfByteBool, 1, 1 },
    { "iFormOnlineLog_sc", 10513, eRfAnsiChar, 1, 1 },
    { "iFormOnlineLog_rc", 10514, eRfAnsiChar, 1, 1 },
    { "iFormnOnlineLog_rsttausch", 10515, eRfByteBool, 1, 1 },
    { "iFormTestVorhanden", 10516, eRfByteBool, 1, 1 },
    { "iFormHotimport", 10517, eRfByteBool, 1, 1 },
    { "assiSubModeNr", 10518, eRfUInt8, 1, 1 },
    { "iFormeqslausinbox", 10519, eRfUInt8, 1, 1 },
    { "iFormeqslinboxhaken", 10520, eRfUInt8, 1, 1 },
    { "iFormDataumbenennenFT4", 10521, eRfUInt8, 1, 1 },
    { "iFormDataumbenennenVara", 10522, eRfUInt8, 1, 1 },
    { "dummy", 10523, eRfBytes, 40141, 1 },
};

class TImporteinstellung : public TByteRecord<TImporteinstellung, 50664>
{
public:
    static constexpr std::span<const RecFeld> Layout { TImporteinstellungFelder };
    static consteval RecFeld F(std::string_view name) { return RecLayout::feld(Layout, name); }

    int32_t autore() const { return zahl(F("autore")); }
    void setautore(int32_t v) { setZahl(F("autore"), v); }
    QString name() const { return text(F("name")); }
    void setname(const QString& s) { setText(F("name"), s); }
    QString iFormbemerkung() const { return text(F("iFormbemerkung")); }
    void setiFormbemerkung(const QString& s) { setText(F("iFormbemerkung"), s); }
    bool iFormHotimport() const { return schalter(F("iFormHotimport")); }
    void setiFormHotimport(bool b) { setSchalter(F("iFormHotimport"), b); }

    enumDateiTyp assiDateiTyp() const { return enumDateiTyp(zahl(F("assiDateiTyp"))); }
    void setassiDateiTyp(enumDateiTyp v) { setZahl(F("assiDateiTyp"), int(v)); }
    QChar assiTrennz() const { return zeichen(F("assiTrennz")); }
    void setassiTrennz(QChar c) { setZeichen(F("assiTrennz"), c); }
    bool assiTrennzZusammen() const { return schalter(F("assiTrennzZusammen")); }
    void setassiTrennzZusammen(bool b) { setSchalter(F("assiTrennzZusammen"), b); }
    // 0 = no text qualifier.
    QChar assiTextzeichen() const { return zeichen(F("assiTextzeichen")); }
    void setassiTextzeichen(QChar c) { setZeichen(F("assiTextzeichen"), c); }
    int32_t assiErsteZeile() const { return zahl(F("assiErsteZeile")); }
    void setassiErsteZeile(int32_t v) { setZahl(F("assiErsteZeile"), v); }
    bool assiKeinLogbuch() const { return schalter(F("assiKeinLogbuch")); }
    void setassiKeinLogbuch(bool b) { setSchalter(F("assiKeinLogbuch"), b); }
    // Column break i (1 to 52) of a fixed-width file.
    int32_t assipzTrenner(int i) const { return zahl(F("assipzTrenner"), i); }
    void setassipzTrenner(int i, int32_t v) { setZahl(F("assipzTrenner"), v, i); }

    // Column descriptor n, 1 to 52.
    DBFeld& assiDBFeld(int n) { return assiDBBlock[std::clamp(n, 1, 52) - 1]; }
    const DBFeld& assiDBFeld(int n) const { return assiDBBlock[std::clamp(n, 1, 52) - 1]; }

    // A column number by its field name ("assiRufZNr"); 0 for a name that is no column number.
    uint8_t spaltenNr(std::string_view feld) const;
    void setSpaltenNr(std::string_view feld, uint8_t nr);

    // The stored order; the fillers hold the fields that the layout table names.
    uint8_t kopf[7530] = {};
    DBFeld assiDBBlock[52];
    uint8_t rest[50664 - 9246] = {};
};
MORVATH_BYTE_RECORD(TImporteinstellung, TImporteinstellungFelder);
static_assert(TImporteinstellung::F("assiDBBlock").offset == 7530
    && TImporteinstellung::F("assiDBBlock").laenge() == sizeof(DBFeld) * 52);
