// The logbook file kinds, as a layout stores them in DateiTyp (TLLogbuch), and in one table what
// each kind keeps of a QSO and how. The numbers are stored in projects and import settings, so
// they never change; a stored byte outside them is no kind (dateiArt gives it the entry of Keine).
//
// | kind     | number | field area of a QSO record                  | fields found by              |
// |----------|--------|---------------------------------------------|------------------------------|
// | Keine    | 0      | nothing read (opened as the chain of Kette) | -                            |
// | DBF      | 1      | the dBASE record: deletion byte, columns    | column widths                |
// | Getrennt | 2      | length byte + the line                      | the separator                |
// | Fest     | 3      | length byte + the line                      | column widths                |
// | A2000    | 5      | the sibling's fixed record, its own table   | the record's columns         |
// | Kette    | 6      | every text as a length byte and its bytes   | text number                  |
// | ADIF     | 7      | the values joined by the separator          | the separator                |
// | SQLite   | 9      | items keyed by field code, its own table    | field code (GlobCNr)         |
// | Cabrillo, STF, EDI | 14, 15, 16 | as ADIF                        | the separator                |
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum class enumDateiTyp : uint8_t {
    Keine = 0, // no logbook, or none decided yet
    DBF = 1, // dBASE III
    Getrennt = 2, // delimited text
    Fest = 3, // fixed-width text
    A2000 = 5, // the sibling's fixed A2000 records, linked in place
    Kette = 6, // the length-prefixed chain; no import makes it
    ADIF = 7,
    SQLite = 9, // the field-block logbook, linked in place
    Cabrillo = 14, // the contest logs, stored as ADIF is
    STF = 15,
    EDI = 16,
};

// How a kind keeps a QSO's fields in the field area of its record.
enum class enumFeldAblage : uint8_t {
    Keine, // nothing is read from the area
    DbfSatz, // the dBASE record image: the deletion byte, then the columns at their widths
    TextZeile, // a length byte, then the line of text
    WerteZeile, // the values joined by the separator, no length byte
    A2000Satz, // the sibling's fixed record, read through its own layout
    Kette, // every text as a length byte and its characters
    FeldKette, // items of [length][field code][text] (TLbFeldKette)
};

struct DateiArt
{
    enumDateiTyp typ;
    enumFeldAblage ablage;
    bool getrennt; // the fields are split at the layout's separator
    bool festeSpalten; // the fields lie at the column widths of the layout
    bool eigeneTabelle; // linked in place: the logbook is its own SQL table, no reader fills it

    // A reader turns the file into records of the layout's columns (dBASE, text, value lines).
    constexpr bool spaltenDesLayouts() const
    {
        return ablage == enumFeldAblage::DbfSatz || ablage == enumFeldAblage::TextZeile
            || ablage == enumFeldAblage::WerteZeile;
    }
    // The line of the text kinds stands behind a length byte.
    constexpr bool laengenbyte() const { return ablage == enumFeldAblage::TextZeile; }
    // One separated line of the values an import stored: ADIF and the contest logs.
    constexpr bool werteZeile() const { return ablage == enumFeldAblage::WerteZeile; }
    // The field-block logbook: a QSO's items are keyed by field code, so a field's number names
    // its column.
    constexpr bool feldKette() const { return ablage == enumFeldAblage::FeldKette; }
    // The sibling's fixed records, read through their own layout.
    constexpr bool a2000() const { return ablage == enumFeldAblage::A2000Satz; }
    // The length-prefixed chain; a logbook of no kind yet is opened as one.
    constexpr bool kette() const
    {
        return ablage == enumFeldAblage::Kette || ablage == enumFeldAblage::Keine;
    }
    // A logbook made as the chain: its keys are the chain's texts (Fe1, Fe2, ...) and its records
    // note how long their chain is. One of no kind yet is only read as a chain and has neither.
    constexpr bool kettenLog() const { return ablage == enumFeldAblage::Kette; }
};

inline constexpr DateiArt DateiArten[] = {
    { enumDateiTyp::Keine, enumFeldAblage::Keine, false, false, false },
    { enumDateiTyp::DBF, enumFeldAblage::DbfSatz, false, true, false },
    { enumDateiTyp::Getrennt, enumFeldAblage::TextZeile, true, false, false },
    { enumDateiTyp::Fest, enumFeldAblage::TextZeile, false, true, false },
    { enumDateiTyp::A2000, enumFeldAblage::A2000Satz, false, false, true },
    { enumDateiTyp::Kette, enumFeldAblage::Kette, false, false, false },
    { enumDateiTyp::ADIF, enumFeldAblage::WerteZeile, true, false, false },
    { enumDateiTyp::SQLite, enumFeldAblage::FeldKette, false, false, true },
    { enumDateiTyp::Cabrillo, enumFeldAblage::WerteZeile, true, false, false },
    { enumDateiTyp::STF, enumFeldAblage::WerteZeile, true, false, false },
    { enumDateiTyp::EDI, enumFeldAblage::WerteZeile, true, false, false },
};

namespace DateiArtIndex {
// The entry of each stored byte, read for every field of every record: no search.
inline constexpr std::array<uint8_t, 256> eintrag = [] {
    std::array<uint8_t, 256> a {};
    for (size_t i = 0; i < std::size(DateiArten); ++i)
        a[size_t(DateiArten[i].typ)] = uint8_t(i);
    return a;
}();
static_assert(DateiArten[0].typ == enumDateiTyp::Keine);
} // namespace DateiArtIndex

// The entry of a kind; a number that is no kind gets the entry of Keine.
constexpr const DateiArt& dateiArt(enumDateiTyp t)
{
    return DateiArten[DateiArtIndex::eintrag[size_t(t)]];
}
