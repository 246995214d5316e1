// The column maps of every logbook file kind (enumDateiTyp) a project can hold,
// in one place:
//
// | kind                    | DateiTyp | a QSO field (GlobCNr) is found by                      |
// |-------------------------|----------|--------------------------------------------------------|
// | SQLite log              | 9        | its own number; SQL column names from adifNamen,       |
// |                         |          | sqlNamen, festeBreiten and the project's field table     |
// | A2000 record logbook    | 5        | a2000Spalte (GlobCNr -> record column 1..53);          |
// |                         |          | a2000Spalten gives the column names 1..45              |
// | ISAM / text logbook     | other    | the layout's column slot (GlobCNr::Tabelle.layoutSlot),|
// |                         |          | else a column of DBBlock found by namensSuche          |
//
// Widths are display widths in characters; names are formatted to them by the field-name
// operations of TdbProject. Every table lists numbers in ascending order.
#pragma once

#include "logbook/GlobCNr.h"
#include "logbook/enumDateiTyp.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace LogbuchSpalten {

struct SpaltenName
{
    int nr; // GlobCNr, or the A2000 column number in a2000Spalten
    std::string_view name; // UTF-8; empty: the setting of that field's caption is used
    int breite;
};

// ADIF names of the QSO fields; 7 and 69 take the current captions of the DOK and LDK fields.
inline constexpr SpaltenName adifNamen[] = {
    { 1, "QSO_DATE", 8 },
    { 2, "CALL", 16 },
    { 3, "DXCC_PFX", 6 },
    { 4, "CQZ", 3 },
    { 5, "CONT", 4 },
    { 6, "GRIDSQUARE", 6 },
    { 7, "", 8 },
    { 8, "STATE", 5 },
    { 9, "CNTY", 25 },
    { 10, "IOTA", 6 },
    { 11, "WAE", 6 },
    { 12, "QSL_RCVD", 3 },
    { 13, "QSL_SENT", 3 },
    { 14, "MC", 2 },
    { 15, "BC", 2 },
    { 16, "MODE", 6 },
    { 18, "FREQ", 12 },
    { 19, "NAME", 20 },
    { 20, "QTH", 20 },
    { 21, "ITUZ", 4 },
    { 27, "CALLCOMMENT", 120 },
    { 28, "TIME_ON", 8 },
    { 29, "COMMENT", 25 },
    { 30, "RST_SENT", 10 },
    { 31, "RST_RCVD", 10 },
    { 32, "TX_PWR", 10 },
    { 33, "MY_ANT", 10 },
    { 34, "MY_TRX", 10 },
    { 35, "SAT_NAME", 6 },
    { 36, "QSL_VIA", 10 },
    { 37, "TIME_OFF", 8 },
    { 38, "SPECIAL", 10 },
    { 41, "FREQ_RX", 12 },
    { 42, "MY_GRIDSQUARE", 6 },
    { 44, "TIME_ON", 8 },
    { 45, "WKD", 14 },
    { 48, "RSTWKD", 7 },
    { 50, "CNTY", 25 },
    { 57, "CALLNOTIZ", 120 },
    { 66, "NOTES", 120 },
    { 69, "", 8 },
    { 70, "ENDORSED", 12 },
    { 71, "CONFIRMED", 12 },
    { 72, "NOTCONFIRMED", 12 },
};

// SQLite column names that differ from the ADIF names; never formatted.
inline constexpr SpaltenName sqlNamen[] = {
    { 7, "DOK", 0 },
    { 47, "SEL", 0 },
    { 60, "L1", 0 },
    { 61, "L2", 0 },
    { 62, "L3", 0 },
    { 63, "L4", 0 },
    { 64, "L5", 0 },
    { 65, "L6", 0 },
    { 69, "LDK", 0 },
    { 75, "L7", 0 },
    { 76, "L8", 0 },
    { 77, "L9", 0 },
    { 78, "L10", 0 },
    { 83, "DatumESC", 0 },
};

// Widths of the fixed names (GlobCNr::Tabelle, festerName) of fields that carry no name of
// their own; "Band" (17) is never formatted and has none. 46, 58 and 67 are decided by the
// caller's options (log check, column captions); 58 and 67 are never formatted.
struct FesteBreite
{
    int nr;
    int breite;
};
inline constexpr FesteBreite festeBreiten[] = {
    { 7, 8 },
    { 23, 10 },
    { 24, 6 },
    { 25, 6 },
    { 26, 4 },
    { 27, 120 },
    { 46, 6 },
    { 51, 10 },
    { 52, 10 },
    { 53, 10 },
    { 54, 10 },
    { 55, 10 },
    { 56, 10 },
    { 57, 50 },
    { 58, 0 },
    { 60, 10 },
    { 61, 10 },
    { 62, 10 },
    { 63, 10 },
    { 64, 10 },
    { 65, 10 },
    { 67, 0 },
    { 69, 8 },
    { 70, 12 },
    { 71, 12 },
    { 72, 12 },
    { 75, 10 },
    { 76, 10 },
    { 77, 10 },
    { 78, 10 },
    { 79, 10 },
    { 80, 10 },
    { 81, 10 },
    { 82, 10 },
};
constexpr bool festeNamenVorhanden()
{
    for (const FesteBreite& f : festeBreiten)
        if (f.nr < 1 || f.nr > GlobCNr::Hoechste || GlobCNr::Tabelle[size_t(f.nr - 1)].festerName.empty())
            return false;
    return true;
}
static_assert(festeNamenVorhanden(), "a fixed width without a fixed name");

// Columns of the A2000 record logbook, entry n - 1 is column n.
inline constexpr SpaltenName a2000Spalten[] = {
    { 1, "CALL", 16 },
    { 2, "QSO_DATE", 8 },
    { 3, "TIME_ON", 8 },
    { 4, "FREQ", 12 },
    { 5, "MODE", 6 },
    { 6, "RST_SENT", 10 },
    { 7, "RST_RCVD", 10 },
    { 8, "NAME", 20 },
    { 9, "QSL_VIA", 10 },
    { 10, "COMMENT", 25 },
    { 11, "TIME_OFF", 8 },
    { 12, "FREQ_RX", 12 },
    { 13, "SAT_NAME", 6 },
    { 14, "TX_PWR", 10 },
    { 15, "GRIDSQUARE", 6 },
    { 16, "MY_ANT", 10 },
    { 17, "MY_TRX", 10 },
    { 18, "DOK", 8 },
    { 19, "SPECIAL", 10 },
    { 20, "MY_GRIDSQUARE", 6 },
    { 21, "QTH", 20 },
    { 22, "QSL_RCVD", 3 },
    { 23, "QSL_SENT", 3 },
    { 24, "DXCC_PFX", 6 },
    { 25, "CNTY", 25 },
    { 26, "STATE", 5 },
    { 27, "IOTA", 6 },
    { 28, "RSTWKD", 7 },
    { 29, "CQZ", 3 },
    { 30, "ITUZ", 4 },
    { 31, "CONT", 4 },
    { 32, "WAE", 6 },
    { 33, "AGCW", 6 },
    { 34, "DIG", 6 },
    { 35, "EXCALL", 10 },
    { 36, "MF", 4 },
    { 37, "CALL_COMMENT", 120 },
    { 38, "M1", 10 },
    { 39, "M2", 10 },
    { 40, "M3", 10 },
    { 41, "M4", 10 },
    { 42, "M5", 10 },
    { 43, "M6", 10 },
    { 44, "LOGNOTE", 50 },
    { 45, "CALLNOTE", 50 },
};

// The A2000 record column of each GlobCNr (index GlobCNr); 0: the record has no such column
// (mode code 14, band code 15 and band 17 among them).
inline constexpr std::array<int, 54> a2000Spalte {
    0, 2, 1, 24, 29, 31, 15, 18, 26, 25, 27, // 1 to 10
    32, 22, 23, 0, 0, 5, 0, 4, 8, 21, // 11 to 20
    30, 52, 0, 0, 0, 0, 0, 3, 10, 6, // 21 to 30
    7, 14, 16, 17, 13, 9, 11, 19, 0, 12, // 31 to 40
    12, 20, 0, 3, 6, 46, 51, 28, 50, 53, // 41 to 50
    0, 0, 0, // 51 to 53
};

// Column names searched in an ISAM layout's field block when its column slot is 0.
struct NamensSuche
{
    int nr;
    std::string_view name;
};
// 49 is the column an import adds for the prefix locator (TLocPrefFueller).
inline constexpr NamensSuche namensSuche[] = {
    { 12, "QSL_RCVD" },
    { 13, "QSL_SENT" },
    { 23, "EXCALL" },
    { 24, "DIG" },
    { 25, "AGCW" },
    { 26, "MF" },
    { 27, "CALLCOMMENT" },
    { 28, "TIME_ON" },
    { 29, "COMMENT" },
    { 30, "RST_SENT" },
    { 31, "RST_RCVD" },
    { 32, "TX_PWR" },
    { 33, "OWN_ANT" },
    { 34, "OWN_TRX" },
    { 35, "SAT_NAME" },
    { 36, "QSL_VIA" },
    { 37, "TIME_OFF" },
    { 38, "SPECIAL" },
    { 40, "BAND_RX" },
    { 41, "FREQ_RX" },
    { 42, "OGRIDSQUARE" },
    { 44, "TIME_ON" },
    { 49, "LOCPREF" },
};
// Searched for 42 when "OGRIDSQUARE" is missing.
inline constexpr std::string_view eigLocErsatz = "OWN_GRIDSQU";

// List columns shown when a list's column array is unset (list column 1 first).
inline constexpr std::array<int, 24> standardListeSQLite { 2, 1, 44, 18, 16, 31, 19, 7, 12, 13, 3, 38, 36, 30,
    29, 37, 41, 35, 32, 6, 33, 34, 42, 20 };
inline constexpr std::array<int, 24> standardListeA2000 { 1, 2, 3, 4, 5, 7, 8, 18, 22, 23, 24, 19, 9, 6, 10,
    11, 12, 13, 14, 15, 16, 17, 20, 21 };

// Column slots of an A2000 logbook set up for the sibling's first generation (A2000 columns).
struct SlotWert
{
    std::string_view slot;
    int wert;
};
inline constexpr SlotWert a2000Slots[] = {
    { "RufZNr", 1 },
    { "DatumNr", 2 },
    { "UTCNr", 3 },
    { "FreqNr", 4 },
    { "ModeNr", 5 },
    { "RSTsNr", 6 },
    { "RSTrNr", 7 },
    { "NameNr", 8 },
    { "QSLviaNr", 9 },
    { "SATNr", 13 },
    { "LocatorNr", 15 },
    { "DOKNr", 18 },
    { "QTHNr", 21 },
    { "QSLrNr", 22 },
    { "QSLsNr", 23 },
    { "DXCCNr", 24 },
    { "CountyNr", 25 },
    { "StateNr", 26 },
    { "IOTANr", 27 },
    { "CQNr", 29 },
    { "ITUNr", 30 },
    { "KontinentNr", 31 },
    { "WAENr", 32 },
    { "BandNr", 0 },
};

// The version tag of the sibling's A2000 generation; the later ones are "DRASKEL3" to "DRASKEL6".
inline constexpr std::string_view ProgrammA2000 = "DRASKEL";

// The entry of nr in one of the name tables; nullptr when it has none.
constexpr const SpaltenName* suche(std::span<const SpaltenName> t, int nr)
{
    for (const SpaltenName& n : t)
        if (n.nr == nr)
            return &n;
    return nullptr;
}

} // namespace LogbuchSpalten
