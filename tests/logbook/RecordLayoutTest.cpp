// The stored records byte for byte: every row of the record layouts names its first field at
// its offset, and a golden image built here from those offsets equals the record written
// through the field accessors.
#include "logbook/GlobCNr.h"
#include "logbook/TAuswertung.h"
#include "logbook/TRecLabel.h"
#include "logbook/TRecLabelNotiz.h"
#include "logbook/TRecProject.h"

#include <QByteArray>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <span>

namespace {

// Checks the byte layout of the record classes against offsets written out here as numbers.
// schreibeAnker sends a value for each anchor through the setter that fits its type and puts the
// same value, encoded on its own, into a byte image. pruefeGolden merges the images of several
// tables and compares them with the record's bytes, so a moved field, a changed size or a write
// outside a field shows up. The other tests poke or read single bytes to check embedded records,
// out-of-range lengths and the two kinds of switch, and match the global column table against the
// logbook layout.
struct Anker
{
    const char* name;
    int offset;
    enumRecFeldTyp typ;
    // Bytes of one element. For text this includes the length byte, so 21 holds 20 characters. For
    // some kUInt8 rows, such as tabarray_std, it is the size of the whole block, with anzahl 1.
    int groesse;
    // Elements lie side by side without padding: DBBlock has 52 elements of 33 bytes and ends at
    // 268 + 1716 = 1984, where DateiTyp begins.
    int anzahl;
};

// Short forms of the layout types for the rows below. schreibeAnker compares them with the type in
// the record's own layout and picks the setter and the encoding by them.
constexpr auto kInt8 = eRfInt8;
constexpr auto kUInt8 = eRfUInt8;
constexpr auto kInt16 = eRfInt16;
constexpr auto kUInt16 = eRfUInt16;
constexpr auto kInt32 = eRfInt32;
constexpr auto kDouble = eRfDouble;
// Six bytes with the exponent first, then fraction and sign. Exponent byte 129 stands for a factor
// of 1, and 0 makes the whole number 0.
constexpr auto kReal48 = eRfReal48;
// Both switch types take one byte but store true differently: ByteBool as 255, Boolean as 1.
constexpr auto kByteBool = eRfByteBool;
constexpr auto kBoolean = eRfBoolean;
constexpr auto kAnsiChar = eRfAnsiChar;
// A length byte followed by the characters, in a block of fixed size. Bytes after the text belong
// to the field but not to its value.
constexpr auto kPzString = eRfPzString;
constexpr auto kFontStyle = eRfFontStyle;
constexpr auto kBytes = eRfBytes;
constexpr auto kRecord = eRfRecord;

// One row per line of the record layouts: the row's first field, its offset and type.
const Anker TRecProjectAnker[] = {
    { "dele", 0, kInt32, 4, 1 },
    { "autore", 4, kInt32, 4, 1 },
    { "Name", 8, kPzString, 21, 1 },
    { "LL", 29, kRecord, 3073, 1 },
    { "LBlockGroesse", 3102, kInt32, 4, 1 },
    { "DSAnzahl", 3106, kInt32, 4, 1 },
    { "_lfdNummer", 3110, kInt32, 4, 1 },
    { "Exportart", 3114, kUInt8, 1, 1 },
    { "stabn3c", 3115, kByteBool, 1, 1 },
    { "stabncw", 3133, kByteBool, 1, 1 },
    { "stabposx", 3146, kInt32, 4, 1 },
    { "stab2page", 3162, kUInt8, 1, 1 },
    { "stab3posx", 3163, kInt32, 4, 1 },
    { "logeingabekvisible", 3235, kByteBool, 1, 1 },
    { "LogVorgabe", 3237, kRecord, 1585, 1 },
    { "stabndxcc", 4822, kByteBool, 1, 1 },
    { "DXCCSetupBand1", 4829, kUInt8, 1, 1 },
    { "LEAnzeigeUnten1Std", 4836, kUInt8, 1, 1 },
    { "stabcln3c", 4839, kByteBool, 1, 1 },
    { "stabclncw", 4857, kByteBool, 1, 1 },
    { "stabclndxcc", 4870, kByteBool, 1, 1 },
    { "abgleichnachimport", 4877, kByteBool, 1, 1 },
    { "LBFelder_50", 4881, kRecord, 120, 50 },
    { "stabnLDK", 10881, kByteBool, 1, 1 },
    { "_statalle1_2c", 10890, kByteBool, 1, 1 },
    { "statalle3c", 10891, kByteBool, 1, 1 },
    { "statallebaender", 10909, kByteBool, 1, 1 },
    { "statallecw", 10910, kByteBool, 1, 1 },
    { "statalleDXCC", 10923, kByteBool, 1, 1 },
    { "exportdatei", 10942, kPzString, 256, 1 },
    { "andereLOgVorgabe", 11198, kPzString, 31, 1 },
    { "splitterleftalt", 11229, kUInt16, 2, 1 },
    { "Bemerkung", 11231, kPzString, 201, 1 },
    { "exportqsls_std", 11432, kByteBool, 1, 1 },
    { "weitDatenleft", 11433, kInt32, 4, 1 },
    { "statalleeinzelmodizeigen", 11441, kByteBool, 1, 1 },
    { "statalleEinzelModi", 11442, kPzString, 13, 30 },
    { "stabeinzelmodizeigen", 11832, kByteBool, 1, 1 },
    { "stabEinzelModi", 11833, kPzString, 13, 30 },
    { "stabnBestaetigtZeichen", 12223, kPzString, 11, 1 },
    { "splitterleft2alt", 12234, kUInt16, 2, 1 },
    { "LEAnzeigeUnten2Std", 12236, kUInt8, 1, 1 },
    { "splitterrechts1", 12238, kInt16, 2, 20 },
    { "splittervh_untenStd", 12438, kByteBool, 1, 1 },
    { "exportletztvon", 12439, kInt32, 4, 1 },
    { "exportqslsr", 12447, kPzString, 11, 1 },
    { "stab0p6c", 12469, kByteBool, 1, 1 },
    { "letop", 12471, kInt32, 4, 1 },
    { "exportqslcomment", 12479, kByteBool, 1, 1 },
    { "_leletztelfdnr", 12482, kInt32, 4, 1 },
    { "eqslnickname_", 12486, kPzString, 21, 1 },
    { "eqslnurneu", 12549, kByteBool, 1, 1 },
    { "eqslletztdatum_", 12550, kInt32, 4, 1 },
    { "_eqslnicht_", 12554, kAnsiChar, 1, 1 },
    { "seqslnicht_", 12556, kPzString, 5, 1 },
    { "exportqslcomment3", 12566, kByteBool, 1, 1 },
    { "DXCCSetupQSLr", 12567, kPzString, 11, 1 },
    { "lotwusername_", 12589, kPzString, 21, 1 },
    { "lotwletztdatum_", 12652, kInt32, 4, 1 },
    { "slotwnicht_", 12656, kPzString, 5, 1 },
    { "lotwwebbrow", 12661, kByteBool, 1, 1 },
    { "lotwqsosince_", 12662, kPzString, 11, 1 },
    { "lotwtqsllocation", 12673, kPzString, 21, 1 },
    { "LEAnzeigeUnten3Std", 12715, kUInt8, 1, 1 },
    { "splitterrechts2", 12717, kInt16, 2, 20 },
    { "splittervh_rechts", 12837, kByteBool, 1, 1 },
    { "splitterrechtsv1", 12838, kInt16, 2, 20 },
    { "stabLog7", 12918, kByteBool, 1, 1 },
    { "LBFelder_10", 12926, kRecord, 120, 10 },
    { "stabncall", 14126, kByteBool, 1, 1 },
    { "externautoStd", 14128, kUInt8, 1, 1 },
    { "OnlineLogcall_", 14129, kPzString, 15, 1 },
    { "OnlineLogpasswort_", 14144, kPzString, 12, 1 },
    { "OnlineLogname", 14156, kPzString, 21, 1 },
    { "OnlineLogautoBeiEingabeImport", 14177, kUInt8, 1, 1 },
    { "OnlineLogletztdatum_", 14178, kInt32, 4, 1 },
    { "sOnlineLognicht_", 14182, kPzString, 5, 1 },
    { "OnlineLogbearbeiten", 14187, kByteBool, 1, 1 },
    { "lewidth", 14189, kInt32, 4, 1 },
    { "qsllabelpapier", 14193, kPzString, 31, 1 },
    { "qsllabeltypEMailPapier", 14255, kByteBool, 1, 1 },
    { "externclusternichtschliessenStd", 14260, kUInt8, 1, 1 },
    { "LEEingabeuntenStd", 14262, kByteBool, 1, 1 },
    { "cexportnormalsent", 14263, kAnsiChar, 1, 1 },
    { "externautoOnline", 14264, kUInt8, 1, 1 },
    { "LEAnzeigeUnten1Online", 14267, kUInt8, 1, 1 },
    { "splittervh_untenOnline", 14282, kByteBool, 1, 1 },
    { "externclusternichtschliessenOnline", 14288, kUInt8, 1, 1 },
    { "letzteletempremarks", 14292, kPzString, 21, 1 },
    { "exportnach", 14313, kUInt8, 1, 1 },
    { "exportnachadresse1", 14314, kPzString, 31, 1 },
    { "eqslhintergrundbilder", 14345, kByteBool, 1, 1 },
    { "exportnachadresse2", 14347, kPzString, 31, 1 },
    { "stabn60m", 14378, kByteBool, 1, 1 },
    { "exportqslsszuN", 14384, kPzString, 3, 1 },
    { "nLEScaleFelder", 14387, kByteBool, 1, 1 },
    { "LEScaleI", 14391, kInt16, 2, 1 },
    { "ExportStationCallsign", 14393, kByteBool, 1, 1 },
    { "ExternADIFStationCall1", 14394, kPzString, 15, 1 },
    { "ExternADIFLogSperren", 14409, kByteBool, 1, 1 },
    { "webdbcall_1", 14410, kPzString, 9, 5 },
    { "webdbexportsent", 14455, kAnsiChar, 1, 5 },
    { "webdbexportautoBeiEingabeImport", 14460, kUInt8, 1, 5 },
    { "webdbexportnicht1", 14465, kAnsiChar, 1, 5 },
    { "webdbexportletztdatum", 14470, kInt32, 4, 5 },
    { "webdbexportProgrammende", 14490, kUInt8, 1, 10 },
    { "lotwautoBeiEingabeImport", 14500, kUInt8, 1, 1 },
    { "webdbexportProgrammendeWann", 14501, kUInt8, 1, 30 },
    { "lotwtqslpw", 14531, kPzString, 15, 1 },
    { "reserviert14546", 14546, kBytes, 21, 1 },
    { "OnlineLognichtanzeigen", 14567, kByteBool, 1, 1 },
    { "ExportStationCallsignZusatz", 14574, kPzString, 4, 1 },
    { "opfotosnurneu", 14578, kByteBool, 1, 1 },
    { "splitterobenunten", 14580, kUInt16, 2, 1 },
    { "bexportqslnicht", 14582, kByteBool, 1, 1 },
    { "ExternADIFStationCall2", 14584, kPzString, 15, 1 },
    { "webdbcall_2", 14614, kPzString, 3, 5 },
    { "LEFensterEngStd", 14629, kByteBool, 1, 1 },
    { "webdbcall_3", 14632, kPzString, 3, 5 },
    { "exportqslcomment4", 14647, kByteBool, 1, 1 },
    { "webdbexportnicht2", 14648, kPzString, 4, 5 },
    { "reserviert14668", 14668, kBytes, 28, 1 },
    { "cexporteqslsent_", 14696, kAnsiChar, 1, 1 },
    { "LBB", 14699, kBytes, 40000, 1 },
};

// Ends at 3008 + 65 = 3073, the size that TRecProject, TAuswertung and TRecLabel give their LL
// row. If this record grew, everything behind LL would move in those three: in TRecProject,
// LBlockGroesse stands at 29 + 3073 = 3102.
const Anker TLLogbuchAnker[] = {
    { "ImportDatei", 0, kPzString, 256, 1 },
    { "reserviert256", 256, kBytes, 10, 1 },
    { "Satzlaenge", 266, kUInt16, 2, 1 },
    { "DBBlock", 268, kRecord, 33, 52 },
    { "DateiTyp", 1984, kUInt8, 1, 1 },
    { "_LBSchluessel", 1985, kUInt8, 52, 1 },
    { "_QSOSchluessel", 2037, kUInt8, 52, 1 },
    { "QSOIndexe", 2089, kInt32, 4, 1 },
    { "Trennz", 2097, kAnsiChar, 1, 1 },
    { "TrennzZusammen", 2098, kByteBool, 1, 1 },
    { "ErsteZeile", 2099, kInt32, 4, 1 },
    { "TextZeichen", 2103, kAnsiChar, 1, 1 },
    { "Logbuchprogramm", 2104, kPzString, 21, 1 },
    { "QSOAnzahl", 2125, kInt32, 4, 1 },
    { "LBSpalten_", 2133, kInt16, 2, 52 },
    { "LBAktSchluessel", 2341, kUInt8, 1, 1 },
    { "maximized", 2343, kByteBool, 1, 1 },
    { "MHeight_alt", 2344, kInt16, 2, 1 },
    { "waagerecht", 2352, kByteBool, 1, 1 },
    { "LinksWidth", 2353, kInt16, 2, 1 },
    { "RufZNr", 2357, kInt32, 4, 1 },
    { "IstNichtLogbuch", 2373, kByteBool, 1, 1 },
    { "LBSpaltenIndexe", 2374, kUInt8, 1, 52 },
    { "Suchindex", 2478, kUInt8, 1, 1 },
    { "suchesortchecked", 2479, kByteBool, 1, 1 },
    { "suchewer", 2481, kUInt8, 1, 1 },
    { "QSLrNr", 2482, kInt32, 4, 1 },
    { "ExportSpaltenIndexe", 2510, kUInt8, 1, 52 },
    { "CQNr", 2562, kUInt8, 1, 1 },
    { "QEAktSchluessel", 2568, kUInt8, 1, 1 },
    { "QESchluessel", 2569, kUInt8, 1, 52 },
    { "QEIndexe", 2621, kInt32, 4, 1 },
    { "QESpaltenIndexe", 2625, kUInt8, 1, 52 },
    { "QESpalten_", 2677, kInt16, 2, 52 },
    { "_AM32LBNr", 2781, kUInt8, 1, 1 },
    { "ITUNr", 2782, kUInt8, 1, 1 },
    { "LElSpaltenIndexe", 2785, kUInt8, 1, 52 },
    { "RSTsNr", 2941, kUInt8, 1, 1 },
    { "ExportSpaltenIndexe2", 2975, kUInt8, 1, 20 },
    { "LogNotizNr", 2995, kUInt8, 1, 1 },
    { "reserviert3008", 3008, kBytes, 65, 1 },
};

// Begins with a whole TLogBuchA2000 of 293 bytes, so NutzeCallBook starts at 293. It ends at 1549
// + 36 = 1585, the size of LogVorgabe in TRecProject, where 3237 + 1585 = 4822 is the offset of
// stabndxcc.
const Anker TLogVorgabeAnker[] = {
    { "L_", 0, kRecord, 293, 1 },
    { "NutzeCallBook", 293, kByteBool, 1, 1 },
    { "UTCtOffset", 298, kUInt8, 1, 1 },
    { "Name", 299, kPzString, 31, 1 },
    { "NotizCheck", 330, kByteBool, 1, 1 },
    { "Stationalt", 374, kPzString, 2, 1 },
    { "vState", 376, kByteBool, 1, 1 },
    { "DLDOK", 399, kUInt8, 1, 1 },
    { "slDXCluster", 400, kByteBool, 1, 1 },
    { "notizart", 404, kUInt8, 1, 1 },
    { "fontTextName", 405, kPzString, 51, 1 },
    { "fonttextsize", 456, kInt32, 4, 1 },
    { "fonttextcolor", 460, kInt32, 4, 1 },
    { "fonttextstyle", 464, kFontStyle, 1, 1 },
    { "fontEingName", 465, kPzString, 51, 1 },
    { "fontEingsize", 516, kInt32, 4, 1 },
    { "fontEingcolor", 520, kInt32, 4, 1 },
    { "fontEingstyle", 524, kFontStyle, 1, 1 },
    { "fontSchName", 525, kPzString, 51, 1 },
    { "fontSchsize", 576, kInt32, 4, 1 },
    { "fontSchcolor", 580, kInt32, 4, 1 },
    { "fontSchstyle", 584, kFontStyle, 1, 1 },
    { "satname", 585, kPzString, 31, 1 },
    { "nZusatzfenster_", 616, kByteBool, 1, 1 },
    { "RectGlobusAz", 617, kUInt8, 1, 1 },
    { "swlmode", 618, kByteBool, 1, 1 },
    { "LogEingColor", 620, kInt32, 4, 1 },
    { "nabfrageLoc", 624, kByteBool, 1, 1 },
    { "Stations", 627, kPzString, 3, 1 },
    { "LETab", 630, kUInt8, 1, 1 },
    { "vLDK", 631, kByteBool, 1, 1 },
    { "amSpecial_", 644, kPzString, 61, 1 },
    { "amMyTRX_", 705, kPzString, 61, 1 },
    { "amMyAnt_", 766, kPzString, 61, 1 },
    { "amMyPwr_", 827, kPzString, 61, 1 },
    { "amRemarks_", 888, kPzString, 101, 1 },
    { "LogEditorLayout_b", 989, kUInt8, 1, 1 },
    { "LogListeColor1", 990, kInt32, 4, 1 },
    { "autoqsl", 994, kByteBool, 1, 1 },
    { "stattab_", 1000, kUInt8, 1, 1 },
    { "letabstat", 1001, kByteBool, 1, 1 },
    { "tabarray_std", 1004, kUInt8, 50, 1 },
    { "tabarray_2", 1054, kUInt8, 20, 1 },
    { "tabarray_easy", 1074, kUInt8, 30, 1 },
    { "feldtausch_std", 1104, kUInt8, 20, 1 },
    { "feldtausch_2", 1124, kUInt8, 20, 1 },
    { "feldtausch_easy", 1144, kUInt8, 20, 1 },
    { "_dummy", 1164, kUInt8, 24, 1 },
    { "GridMuster", 1188, kByteBool, 1, 1 },
    { "fontcnameName", 1189, kPzString, 51, 1 },
    { "fontcnamesize", 1240, kInt32, 4, 1 },
    { "fontcnamecolor", 1244, kInt32, 4, 1 },
    { "fontcnamestyle", 1248, kFontStyle, 1, 1 },
    { "LocInLogDL", 1249, kByteBool, 1, 1 },
    { "amL1", 1255, kPzString, 11, 1 },
    { "amL2", 1266, kPzString, 11, 1 },
    { "amL3", 1277, kPzString, 11, 1 },
    { "amL4", 1288, kPzString, 11, 1 },
    { "amL5", 1299, kPzString, 11, 1 },
    { "amL6", 1310, kPzString, 11, 1 },
    { "vm1", 1321, kByteBool, 1, 1 },
    { "amM1", 1328, kPzString, 15, 1 },
    { "amM2", 1343, kPzString, 15, 1 },
    { "amExCall", 1358, kPzString, 15, 1 },
    { "enableusstate", 1373, kByteBool, 1, 1 },
    { "nOptionenleiste", 1380, kUInt8, 15, 1 },
    { "OptionenleisteGruen", 1395, kByteBool, 1, 1 },
    { "amL7", 1397, kPzString, 11, 1 },
    { "amL8", 1408, kPzString, 11, 1 },
    { "amL9", 1419, kPzString, 11, 1 },
    { "amL10", 1430, kPzString, 11, 1 },
    { "sL7", 1441, kByteBool, 1, 1 },
    { "amrstszusatz", 1456, kPzString, 11, 1 },
    { "RSTFeld2", 1467, kUInt8, 1, 1 },
    { "NurRST", 1470, kByteBool, 1, 1 },
    { "keyer_schema", 1475, kUInt8, 1, 1 },
    { "keyer_cq", 1476, kPzString, 6, 1 },
    { "letztelfdnr", 1482, kInt32, 4, 1 },
    { "nqslinfoanzeigen", 1486, kByteBool, 1, 1 },
    { "qsofelderfavoriten", 1488, kUInt8, 52, 1 },
    { "qsofelderfavoritenTexthint", 1540, kByteBool, 1, 1 },
    { "LogListeColor2", 1545, kInt32, 4, 1 },
    { "dummy", 1549, kUInt8, 36, 1 },
};

// Ends at 290 + 3 = 293, the size of L_ in TLogVorgabe. amFreq1_r48 is the one six-byte real in
// these tables.
const Anker TLogBuchA2000Anker[] = {
    { "dele", 0, kInt32, 4, 1 },
    { "amCall", 4, kPzString, 15, 1 },
    { "lcZus", 19, kPzString, 7, 1 },
    { "amDatum", 40, kInt32, 4, 1 },
    { "amUTCf", 44, kInt32, 4, 1 },
    { "amFreq1_r48", 52, kReal48, 6, 1 },
    { "amIOTANr", 64, kPzString, 7, 1 },
    { "amRSTs", 78, kPzString, 11, 1 },
    { "amName", 100, kPzString, 21, 1 },
    { "amRemarks_alt", 142, kPzString, 26, 1 },
    { "amQSL_w", 168, kAnsiChar, 1, 1 },
    { "amSpecial_alt", 170, kPzString, 11, 1 },
    { "amEigLoc", 181, kPzString, 7, 1 },
    { "_amRSTWKD", 188, kPzString, 8, 1 },
    { "amDXCC", 196, kPzString, 7, 1 },
    { "amWAZ", 203, kPzString, 3, 1 },
    { "amMyPwr_alt", 212, kPzString, 11, 1 },
    { "amMyAnt_alt", 223, kPzString, 16, 1 },
    { "amState", 255, kPzString, 3, 1 },
    { "amCountyKZ", 258, kPzString, 7, 1 },
    { "selektiert", 272, kUInt8, 1, 1 },
    { "amSat", 273, kPzString, 7, 1 },
    { "amFestDXCC", 280, kAnsiChar, 1, 1 },
    { "amDOK8", 281, kPzString, 9, 1 },
    { "reserviert290", 290, kBytes, 3, 1 },
};

// LL ends at 505 + 3073 = 3578, where the block of 50 field descriptions begins; that block ends
// at 3578 + 50 * 120 = 9578. Ten more lie apart at 10837. DLinien is kBoolean, unlike the
// kByteBool switches in this table.
const Anker TAuswertungAnker[] = {
    { "Dele", 0, kInt32, 4, 1 },
    { "autore", 4, kInt32, 4, 1 },
    { "Name", 8, kPzString, 101, 1 },
    { "Bemerkung", 109, kPzString, 101, 1 },
    { "RefFilterOrig", 210, kInt32, 4, 1 },
    { "RefLBProject", 214, kInt32, 4, 1 },
    { "Mark", 218, kAnsiChar, 1, 1 },
    { "Kennz", 219, kAnsiChar, 1, 1 },
    { "RefNotiz", 220, kInt32, 4, 1 },
    { "FilterEig", 224, kAnsiChar, 1, 1 },
    { "VorauswahlSpaltenIndexe", 225, kUInt8, 1, 52 },
    { "VorauswahlAnzahl", 485, kInt32, 4, 1 },
    { "LL", 505, kRecord, 3073, 1 },
    { "LBFelder_50", 3578, kRecord, 120, 50 },
    { "VorauswahlAktSchluessel", 9578, kUInt8, 1, 1 },
    { "VorauswahlSpalten", 9583, kInt16, 2, 52 },
    { "Exportart", 10103, kUInt8, 1, 1 },
    { "exportdatei", 10104, kPzString, 256, 1 },
    { "exportqsls_std", 10360, kByteBool, 1, 1 },
    { "ergebnis", 10362, kUInt8, 1, 1 },
    { "DName", 10363, kPzString, 101, 1 },
    { "DLinien", 10767, kBoolean, 1, 1 },
    { "DBereich", 10770, kUInt8, 1, 1 },
    { "DBereichVon", 10771, kInt32, 4, 1 },
    { "exportqslsr", 10787, kPzString, 11, 1 },
    { "exportqslcomment", 10809, kByteBool, 1, 1 },
    { "_exportqslnicht", 10813, kAnsiChar, 1, 1 },
    { "sexportqslnicht", 10814, kPzString, 5, 1 },
    { "eqslletztdatum", 10819, kInt32, 4, 1 },
    { "seqslnicht", 10827, kPzString, 5, 1 },
    { "LBFelder_10", 10837, kRecord, 120, 10 },
    { "cexporteqslsent", 12037, kAnsiChar, 1, 1 },
    { "exportendzeit", 12040, kByteBool, 1, 1 },
    { "cexportnormalsent", 12041, kAnsiChar, 1, 1 },
    { "exportnach", 12042, kUInt8, 1, 1 },
    { "exportnachadresse", 12043, kPzString, 61, 1 },
    { "exportqslsszuN", 12104, kPzString, 3, 1 },
    { "checkQSOLE_voll", 12107, kByteBool, 1, 1 },
    { "exportstationcallsignZusatz", 12109, kPzString, 4, 1 },
    { "bexportqslnicht", 12113, kByteBool, 1, 1 },
    { "reserviert12116", 12116, kBytes, 7982, 1 },
};

// vhoehe starts at 3194, which isn't a multiple of 8. Numbers at such offsets have to be copied
// byte by byte, because reading them through a pointer to the number type would break the
// language's alignment rules.
const Anker TRecLabelAnker[] = {
    { "dele", 0, kInt32, 4, 1 },
    { "autore", 4, kInt32, 4, 1 },
    { "Gruppe", 8, kPzString, 11, 1 },
    { "Name", 19, kPzString, 21, 1 },
    { "_Etikette", 40, kPzString, 31, 1 },
    { "LL", 102, kRecord, 3073, 1 },
    { "LBlockGroesse", 3175, kInt32, 4, 1 },
    { "DSAnzahl", 3179, kInt32, 4, 1 },
    { "lfdNummer", 3183, kInt32, 4, 1 },
    { "ausricht", 3187, kUInt8, 1, 1 },
    { "druckeinzel", 3188, kByteBool, 1, 1 },
    { "druckqualitaet", 3190, kInt16, 2, 1 },
    { "vhoehe", 3194, kDouble, 8, 1 },
    { "RefNotiz", 3210, kInt32, 4, 1 },
    { "reserviert3214", 3214, kBytes, 2, 1 },
    { "schacht", 3216, kInt16, 2, 1 },
    { "drucker_", 3218, kPzString, 16, 1 },
    { "benutzerformat", 3234, kByteBool, 1, 1 },
    { "yresolution", 3238, kInt16, 2, 1 },
    { "einedruckdatei", 3240, kByteBool, 1, 1 },
    { "EMailTyp", 3241, kUInt8, 1, 1 },
    { "EMailBetreff", 3245, kPzString, 31, 1 },
    { "EMailFeld", 3276, kUInt8, 1, 1 },
    { "drucker2", 3282, kPzString, 15, 1 },
    { "VersatzH_neu", 3297, kInt8, 1, 1 },
    { "ausricht_neu", 3299, kUInt8, 1, 1 },
    { "reserviert3301", 3301, kBytes, 16, 1 },
    { "LBB", 3317, kBytes, 60000, 1 },
};

const Anker TRecLabelNotizAnker[] = {
    { "dele", 0, kInt32, 4, 1 },
    { "autore", 4, kInt32, 4, 1 },
    { "LabelRef", 8, kInt32, 4, 1 },
    { "Laenge", 12, kInt32, 4, 1 },
    { "reserviert16", 16, kBytes, 1000, 1 },
    { "LBB", 1016, kBytes, 60000, 1 },
};

// One field description of 67 + 53 = 120 bytes. That is the element size of LBFelder_50 and
// LBFelder_10, so a change of size here moves whatever follows those arrays.
const Anker TLBFeldAnker[] = {
    { "benutzt", 0, kUInt8, 1, 1 },
    { "keylen", 1, kUInt8, 1, 1 },
    { "keylenempfohlen", 2, kUInt8, 1, 1 },
    { "FeldName", 3, kPzString, 16, 1 },
    { "Bemerkung", 19, kPzString, 26, 1 },
    { "Optionen", 45, kInt32, 4, 1 },
    { "Datei", 49, kPzString, 13, 1 },
    { "Wert", 62, kUInt8, 1, 1 },
    { "Fest", 63, kUInt8, 1, 1 },
    { "FeldLaenge", 64, kUInt8, 1, 1 },
    { "stat", 65, kUInt8, 1, 1 },
    { "intern", 66, kUInt8, 1, 1 },
    { "reserviert67", 67, kBytes, 53, 1 },
};

// Repeats Wert, the eighth row of TLBFeldAnker. Each table counts its values from 1, so the
// record's byte goes from 8 to 1, and the merged image has to end with the same 1.
const Anker TLBFeldAnkerExtra[] = { { "Wert", 62, kUInt8, 1, 1 } };

// Fields inside rows of several fields, at the offsets the rows end with.
const Anker TRecProjectMitte[] = {
    { "stabn2189m", 3132, kByteBool, 1, 1 },
    { "stabnpacket", 3145, kByteBool, 1, 1 },
    { "logeingabewwidth", 3231, kInt32, 4, 1 },
    { "statalleLog6", 10941, kByteBool, 1, 1 },
    { "eqslpasswort_", 12507, kPzString, 21, 1 },
    { "lotwpasswort_", 12610, kPzString, 21, 1 },
    { "LEAnzeigeRechts2XPress", 14281, kUInt8, 1, 1 },
    { "cexportOnlineLogsent_", 14698, kAnsiChar, 1, 1 },
};
// Three of these rows name the last byte before an anchor: 373 before Stationalt at 374, 398
// before DLDOK at 399, 1544 before LogListeColor2 at 1545. A missing or wrongly sized field in
// between would shift them. qsofelderfavoritenTexthint is in the main table too and gets 255 both
// times.
const Anker TLogVorgabeMitte[] = {
    { "vPwr", 373, kByteBool, 1, 1 },
    { "slCallList", 398, kByteBool, 1, 1 },
    { "qsofelderfavoritenTexthint", 1540, kByteBool, 1, 1 },
    { "qsofelderfavoritenInfounten", 1544, kByteBool, 1, 1 },
};
const Anker TLLogbuchMitte[] = { { "FreqNr", 2365, kInt32, 4, 1 }, { "CallRemNr", 2974, kUInt8, 1, 1 },
    { "SubModeNr", 3007, kUInt8, 1, 1 } };

// Stores the low bytes of v, lowest first. It shifts instead of copying memory, so the result
// doesn't depend on the machine's byte order: v = 0x81020301 with 4 bytes gives 01 03 02 81. The
// caller has to keep off + bytes within bild.
void legeLE(QByteArray& bild, int off, uint32_t v, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        bild[off + k] = char(uint8_t(v >> (8 * k)));
}

// Writes one distinct value per anchor through the record's accessors and the same value into
// the image at the anchor's own offset; returns the image.
template <class R> QByteArray schreibeAnker(R& rec, std::span<const Anker> anker)
{
    // All zero at first. Bytes that no row sets must then be 0 in the record too, so a setter that
    // writes past its field is found.
    QByteArray bild(R::Groesse, '\0');
    uint32_t wert = 0;
    for (const Anker& a : anker) {
        SCOPED_TRACE(a.name);
        const RecFeld* f = RecLayout::finde(R::Layout, a.name);
        EXPECT_NE(f, nullptr);
        // EXPECT and continue, because ASSERT can't be used in a function that returns a value.
        // Without the skip the next lines would read through a null pointer.
        if (!f)
            continue;
        EXPECT_EQ(f->offset, a.offset);
        EXPECT_EQ(f->typ, a.typ);
        EXPECT_EQ(f->groesse, a.groesse);
        EXPECT_EQ(f->anzahl, a.anzahl);
        // Arrays are checked at their second element, so the element size counts too.
        const int i = a.anzahl > 1 ? 2 : 1;
        // The index i counts from 1. The second element of splitterrechts1, at 12238 with 2 bytes
        // each, lies at 12240; that of statalleEinzelModi, at 11442 with 13 bytes each, at 11455.
        const int off = a.offset + (i - 1) * a.groesse;
        // Numbers the rows from 1, so that mixed-up number or text fields give different bytes.
        // The longest table, for TRecProject, has 124 rows. At 128 the masked value wert & 0x7F
        // would be 0 and look like an untouched byte.
        ++wert;
        switch (a.typ) {
        case eRfInt32:
            // The top bit is set, so the number is negative as int32_t, and the three upper bytes
            // differ from each other, which exposes a wrong byte order or a short write.
            rec.setZahl(*f, int32_t(0x81020300u + wert), i);
            legeLE(bild, off, 0x81020300u + wert, 4);
            break;
        case eRfInt16:
        case eRfUInt16:
            // 0x8100 is 33024 and doesn't fit a signed 16-bit number. The setter has to keep the
            // low 16 bits, so signed and unsigned fields end with the same two bytes.
            rec.setZahl(*f, int32_t(0x8100 + wert), i);
            legeLE(bild, off, 0x8100 + wert, 2);
            break;
        case eRfInt8:
        case eRfUInt8:
        case eRfFontStyle:
            // Masked to 0 to 127, the range that signed and unsigned bytes share. Where one kUInt8
            // row covers a block, such as the 50 bytes of tabarray_std, the value goes into the
            // first byte and the others stay 0.
            rec.setZahl(*f, int32_t(wert & 0x7F), i);
            bild[off] = char(wert & 0x7F);
            break;
        case eRfByteBool:
            rec.setSchalter(*f, true, i);
            bild[off] = char(255);
            break;
        case eRfBoolean:
            rec.setSchalter(*f, true, i);
            bild[off] = 1;
            break;
        case eRfAnsiChar:
            // Ä lies above 127 and is the single byte C4 in Latin-1. A setter that stored UTF-8
            // would produce other bytes and fail here.
            rec.setZeichen(*f, QChar(u'Ä'), i);
            bild[off] = char(0xC4);
            break;
        case eRfPzString: {
            // Fills the field to its capacity of groesse - 1 bytes. fromLatin1 makes one character
            // of each byte, also of those the literal ü consists of, so the field has to hold
            // exactly t. Name of TRecProject, with size 21, gets 20 characters and length byte 20;
            // ImportDatei, with 256, gets 255, the largest length the byte can express.
            const QByteArray t
                = (QByteArray("ü") + QByteArray::number(wert) + QByteArray(300, 'x')).left(a.groesse - 1);
            rec.setText(*f, QString::fromLatin1(t), i);
            bild[off] = char(t.size());
            std::memcpy(bild.data() + off + 1, t.constData(), size_t(t.size()));
            break;
        }
        case eRfDouble: {
            // 1.5 + wert is exact in binary, so equal numbers mean equal bytes; vhoehe is row 13
            // and gets 14.5. The image takes the bytes in the machine's own order.
            const double d = 1.5 + wert;
            rec.setGleitzahl(*f, d, i);
            std::memcpy(bild.data() + off, &d, 8);
            break;
        }
        case eRfReal48:
            rec.setGleitzahl(*f, 1.0, i);
            bild[off] = char(129); // exponent 129 with fraction 0 is 1
            break;
        case eRfBytes:
        case eRfRecord: {
            // Five bytes at most, and fewer where the field is smaller, such as reserviert3214
            // with 2, so the pattern stays inside the field.
            const QByteArray muster(std::min(a.groesse * a.anzahl, 5), char(wert));
            rec.setBytes(*f, muster);
            // Uses a.offset, not off: setBytes is given no index and writes from the start of the
            // field, while off points at the second element for arrays such as DBBlock.
            std::memcpy(bild.data() + a.offset, muster.constData(), size_t(muster.size()));
            break;
        }
        }
    }
    return bild;
}

// Gives the first differing position, or -1 for equal arrays. If one array is the beginning of the
// other, the result is the shorter length. A failing test thus names an offset that can be looked
// up in the tables.
int ersterUnterschied(const QByteArray& a, const QByteArray& b)
{
    for (int k = 0; k < std::min(a.size(), b.size()); ++k)
        if (a[k] != b[k])
            return k;
    return a.size() == b.size() ? -1 : int(std::min(a.size(), b.size()));
}

// Sets the rows of all tables in one record and compares it with an image merged from one image
// per table. teil serves to produce a table's image and is then dropped. schreibeAnker therefore
// runs twice for each table, and a row that disagrees with the layout is reported twice.
template <class R> void pruefeGolden(std::initializer_list<std::span<const Anker>> tabellen)
{
    auto rec = std::make_unique<R>();
    QByteArray bild(R::Groesse, '\0');
    for (std::span<const Anker> t : tabellen) {
        auto teil = std::make_unique<R>();
        const QByteArray b = schreibeAnker(*teil, t);
        schreibeAnker(*rec, t);
        // Lays this table's image over the collected one. Zero bytes are skipped, as they would
        // wipe out what earlier tables set. A field named in two tables ends with the later value,
        // as it does in rec, provided the later value has no zero byte where the earlier one had
        // another.
        for (int k = 0; k < R::Groesse; ++k)
            if (b[k] != 0)
                bild[k] = b[k];
    }
    EXPECT_EQ(ersterUnterschied(rec->alsBytes(), bild), -1);
}

TEST(RecordLayout, GoldenImagesFromTheStoredOffsets)
{
    {
        SCOPED_TRACE("TRecProject");
        pruefeGolden<TRecProject>({ TRecProjectAnker, TRecProjectMitte });
    }
    {
        SCOPED_TRACE("TLLogbuch");
        pruefeGolden<TLLogbuch>({ TLLogbuchAnker, TLLogbuchMitte });
    }
    {
        SCOPED_TRACE("TLogVorgabe");
        pruefeGolden<TLogVorgabe>({ TLogVorgabeAnker, TLogVorgabeMitte });
    }
    {
        SCOPED_TRACE("TLogBuchA2000");
        pruefeGolden<TLogBuchA2000>({ TLogBuchA2000Anker });
    }
    {
        SCOPED_TRACE("TAuswertung");
        pruefeGolden<TAuswertung>({ TAuswertungAnker });
    }
    {
        SCOPED_TRACE("TRecLabel");
        pruefeGolden<TRecLabel>({ TRecLabelAnker });
    }
    {
        SCOPED_TRACE("TRecLabelNotiz");
        pruefeGolden<TRecLabelNotiz>({ TRecLabelNotizAnker });
    }
    {
        SCOPED_TRACE("TLBFeld");
        pruefeGolden<TLBFeld>({ TLBFeldAnker, TLBFeldAnkerExtra });
    }
}

// Sets values through the project's members and reads them back as raw bytes, so the embedded
// objects have to write into the project's own memory. Their offsets add up: amCall lies at 3237
// for LogVorgabe, plus 0 for L_, plus 4 for the field, so at 3241.
TEST(RecordLayout, EmbeddedRecordsSitWhereTheLayoutSaysAndAccessorsHitTheirBytes)
{
    auto p = std::make_unique<TRecProject>();
    p->setautore(0x01020304);
    p->setName(QStringLiteral("Contest-Log mit langem Namen")); // 28 characters, 20 kept
    p->LL.setImportDatei(QStringLiteral("ZU600001.DAT"));
    p->LogVorgabe.L_.setText(TLogBuchA2000::F("amCall"), QStringLiteral("DL1ABC"));
    // feld counts from 1: entry 10 begins at 12926 + 9 * 120 = 14006, and its Wert is at 14006 +
    // 62 = 14068. LBFelder_50 holds the 50 entries before these ten, hence number 60 below.
    p->LBFelder_10.feld(10).setWert(83);
    p->setLBlockGroesseRoh(7);
    const uint8_t* b = p->roh();
    EXPECT_EQ(b[4], 0x04);
    EXPECT_EQ(b[7], 0x01);
    EXPECT_EQ(b[8], 20); // Name: length byte, then offsets 9 to 28
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b + 9), 20), QByteArray("Contest-Log mit lang"));
    EXPECT_EQ(b[29], 12); // ImportDatei of the layout at 29
    EXPECT_EQ(b[30], 'Z');
    EXPECT_EQ(b[3237 + 4], 6); // amCall of the default QSO inside the entry defaults
    EXPECT_EQ(b[3237 + 5], 'D');
    EXPECT_EQ(b[12926 + 9 * 120 + 62], 83); // Wert of field 60
    EXPECT_EQ(b[3102], 7);
    // The stored length is the 14699 bytes before LBB plus the 7 bytes of the block in use, not
    // the block's full 40000.
    EXPECT_EQ(p->GespeicherteLaenge(), 14699 + 7);
}

TEST(RecordLayout, StoredValuesOfOtherWritersReadSafely)
{
    auto p = std::make_unique<TRecProject>();
    const RecFeld stab = TRecProject::F("stabn20m");
    p->roh()[stab.offset] = 1; // another writer's true
    // setSchalter stores true as 255, so a getter that compared with 255 would read this 1 as
    // false.
    EXPECT_TRUE(p->schalter(stab));
    // A length byte beyond the field reads as the field's capacity, never beyond it.
    const RecFeld name = TRecProject::F("Name");
    p->roh()[name.offset] = 200;
    // 20 is the field size 21 less the length byte. Taking the stored 200 at face value would read
    // on into LL, which starts at 29.
    EXPECT_EQ(p->text(name).size(), 20);
    // An out-of-range block length reads clamped, so the stored part stays inside the record.
    p->setLBlockGroesseRoh(40001);
    EXPECT_EQ(p->LBlockGroesse(), 40000);
    EXPECT_EQ(p->GespeicherteLaenge(), 54699);
    // A negative length has to count as 0, which leaves the 14699 bytes before LBB.
    p->setLBlockGroesseRoh(-5);
    EXPECT_EQ(p->GespeicherteLaenge(), 14699);
    auto n = std::make_unique<TRecLabelNotiz>();
    n->setLaengeRoh(70000);
    EXPECT_EQ(n->Laenge(), 60000);
    // The 6-byte real: exponent 0 reads 0 whatever follows.
    auto a = std::make_unique<TLogBuchA2000>();
    const RecFeld f1 = TLogBuchA2000::F("amFreq1_r48");
    std::memset(a->roh() + f1.offset + 1, 0x55, 5);
    EXPECT_EQ(a->gleitzahl(f1), 0.0);
    a->roh()[f1.offset] = 129;
    std::memset(a->roh() + f1.offset + 1, 0, 5);
    EXPECT_EQ(a->gleitzahl(f1), 1.0);
}

// Both fields are given the same true; the type in the layout, not the caller, decides between 1
// and 255.
TEST(RecordLayout, SwitchesAreWrittenAsTheirTypeWants)
{
    // Boolean fields of an evaluation get 1, ByteBool fields 255.
    auto e = std::make_unique<TAuswertung>();
    e->setSchalter(TAuswertung::F("DLinien"), true);
    e->setSchalter(TAuswertung::F("checkQSOLE_schnell"), true);
    EXPECT_EQ(e->roh()[10767], 1);
    // checkQSOLE_schnell has no anchor row: it is the byte between exportqsls_std at 10360 and
    // ergebnis at 10362.
    EXPECT_EQ(e->roh()[10360 + 1], 255);
    e->setSchalter(TAuswertung::F("DLinien"), false);
    EXPECT_EQ(e->roh()[10767], 0);
}

} // namespace

namespace {

// Slots are named by text in the column table, so a misspelt slot or a renamed layout field would
// still compile. This walk over the whole table finds it.
TEST(RecordLayout, ColumnSlotsOfTheGlobalColumnNumbersExistInTheLayout)
{
    for (const GlobCNr::TGlobCNrEintrag& e : GlobCNr::Tabelle) {
        SCOPED_TRACE(e.nr);
        // The address is compared, not the content. If a number stood in the table twice, eintrag
        // would give the same entry for both, and one of the two checks would fail.
        EXPECT_EQ(GlobCNr::eintrag(e.nr), &e);
        if (e.layoutSlot.empty())
            continue;
        const RecFeld* f = RecLayout::finde(TLLogbuch::Layout, e.layoutSlot);
        ASSERT_NE(f, nullptr) << e.layoutSlot;
        // Two widths are allowed, 4 bytes and 1. A slot name that hits a text or a switch by
        // mistake fails here.
        EXPECT_TRUE(f->typ == eRfInt32 || f->typ == eRfUInt8);
    }
    // One step outside the table at either end gives a null pointer, so a caller with a number of
    // unknown origin has to check the result before using it.
    EXPECT_EQ(GlobCNr::eintrag(0), nullptr);
    EXPECT_EQ(GlobCNr::eintrag(GlobCNr::Hoechste + 1), nullptr);
    EXPECT_EQ(GlobCNr::eintrag(GlobCNr::Bestaetigt)->festerName, "Bestätigt");
}

} // namespace
