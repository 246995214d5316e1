// An evaluation (award filter over a logbook), 20098 bytes, always stored whole. Main parts
// (every field is in the table below):
//
// | offset | size | field            | meaning                                        |
// |--------|------|------------------|------------------------------------------------|
// | 4      | 4    | autore           | evaluation number (automatic key)              |
// | 8      | 101  | Name             | short string of 100                            |
// | 109    | 101  | Bemerkung        | short string of 100                            |
// | 214    | 4    | RefLBProject     | number of the logbook project evaluated        |
// | 218    | 2    | Mark, Kennz      | characters of keys 3 and 4                     |
// | 220    | 4    | RefNotiz         | number of its note; 0 or less for none         |
// | 505    | 3073 | LL               | logbook layout                                 |
// | 3578   | 6000 | LBFelder_50      | field definitions 1 to 50                      |
// | 10362  | 1    | ergebnis         | result; key 5 sorts it downwards               |
// | 10767  | 3    | DLinien, ...     | Boolean switches (written as 1)                |
// | 10837  | 1200 | LBFelder_10      | field definitions 51 to 60                     |
// | 12116  | 7982 | reserved         | carried unchanged                              |
#pragma once

#include "logbook/TLBFeld.h"
#include "logbook/TLLogbuch.h"

#include <cstddef>

inline constexpr RecFeld TAuswertungFelder[] = {
    { "Dele", 0, eRfInt32, 4, 1 },
    { "autore", 4, eRfInt32, 4, 1 },
    { "Name", 8, eRfPzString, 101, 1 },
    { "Bemerkung", 109, eRfPzString, 101, 1 },
    { "RefFilterOrig", 210, eRfInt32, 4, 1 },
    { "RefLBProject", 214, eRfInt32, 4, 1 },
    { "Mark", 218, eRfAnsiChar, 1, 1 },
    { "Kennz", 219, eRfAnsiChar, 1, 1 },
    { "RefNotiz", 220, eRfInt32, 4, 1 },
    { "FilterEig", 224, eRfAnsiChar, 1, 1 },
    { "VorauswahlSpaltenIndexe", 225, eRfUInt8, 1, 52 },
    { "AuswahlSpaltenIndexe", 277, eRfUInt8, 1, 52 },
    { "EingereichtSpaltenIndexe", 329, eRfUInt8, 1, 52 },
    { "BestaetigtSpaltenIndexe", 381, eRfUInt8, 1, 52 },
    { "GesperrtSpaltenIndexe", 433, eRfUInt8, 1, 52 },
    { "VorauswahlAnzahl", 485, eRfInt32, 4, 1 },
    { "AuswahlAnzahl", 489, eRfInt32, 4, 1 },
    { "EingereichtAnzahl", 493, eRfInt32, 4, 1 },
    { "BestaetigtAnzahl", 497, eRfInt32, 4, 1 },
    { "GesperrtAnzahl", 501, eRfInt32, 4, 1 },
    { "LL", 505, eRfRecord, 3073, 1 },
    { "LBFelder_50", 3578, eRfRecord, 120, 50 },
    { "VorauswahlAktSchluessel", 9578, eRfUInt8, 1, 1 },
    { "AuswahlAktSchluessel", 9579, eRfUInt8, 1, 1 },
    { "EingereichtAktSchluessel", 9580, eRfUInt8, 1, 1 },
    { "BestaetigtAktSchluessel", 9581, eRfUInt8, 1, 1 },
    { "GesperrtAktSchluessel", 9582, eRfUInt8, 1, 1 },
    { "VorauswahlSpalten", 9583, eRfInt16, 2, 52 },
    { "AuswahlSpalten", 9687, eRfInt16, 2, 52 },
    { "EingereichtSpalten", 9791, eRfInt16, 2, 52 },
    { "BestaetigtSpalten", 9895, eRfInt16, 2, 52 },
    { "GesperrtSpalten", 9999, eRfInt16, 2, 52 },
    { "Exportart", 10103, eRfUInt8, 1, 1 },
    { "exportdatei", 10104, eRfPzString, 256, 1 },
    { "exportqsls_std", 10360, eRfByteBool, 1, 1 },
    { "checkQSOLE_schnell", 10361, eRfByteBool, 1, 1 },
    { "ergebnis", 10362, eRfUInt8, 1, 1 },
    { "DName", 10363, eRfPzString, 101, 1 },
    { "DMName", 10464, eRfPzString, 101, 1 },
    { "DMStrasse", 10565, eRfPzString, 101, 1 },
    { "DMOrt", 10666, eRfPzString, 101, 1 },
    { "DLinien", 10767, eRfBoolean, 1, 1 },
    { "DSchriftart", 10768, eRfBoolean, 1, 1 },
    { "DGCR", 10769, eRfBoolean, 1, 1 },
    { "DBereich", 10770, eRfUInt8, 1, 1 },
    { "DBereichVon", 10771, eRfInt32, 4, 1 },
    { "DBereichBis", 10775, eRfInt32, 4, 1 },
    { "exportletztvon", 10779, eRfInt32, 4, 1 },
    { "exportletztbis", 10783, eRfInt32, 4, 1 },
    { "exportqslsr", 10787, eRfPzString, 11, 1 },
    { "exportqslsszuY", 10798, eRfPzString, 11, 1 },
    { "exportqslcomment", 10809, eRfByteBool, 1, 1 },
    { "exportqslcomment2", 10810, eRfByteBool, 1, 1 },
    { "exportfskrtty", 10811, eRfByteBool, 1, 1 },
    { "exportqslcomment3", 10812, eRfByteBool, 1, 1 },
    { "_exportqslnicht", 10813, eRfAnsiChar, 1, 1 },
    { "sexportqslnicht", 10814, eRfPzString, 5, 1 },
    { "eqslletztdatum", 10819, eRfInt32, 4, 1 },
    { "lotwletztdatum", 10823, eRfInt32, 4, 1 },
    { "seqslnicht", 10827, eRfPzString, 5, 1 },
    { "slotwnicht", 10832, eRfPzString, 5, 1 },
    { "LBFelder_10", 10837, eRfRecord, 120, 10 },
    { "cexporteqslsent", 12037, eRfAnsiChar, 1, 1 },
    { "cexportlotwsent", 12038, eRfAnsiChar, 1, 1 },
    { "cexportOnlineLogsent", 12039, eRfAnsiChar, 1, 1 },
    { "exportendzeit", 12040, eRfByteBool, 1, 1 },
    { "cexportnormalsent", 12041, eRfAnsiChar, 1, 1 },
    { "exportnach", 12042, eRfUInt8, 1, 1 },
    { "exportnachadresse", 12043, eRfPzString, 61, 1 },
    { "exportqslsszuN", 12104, eRfPzString, 3, 1 },
    { "checkQSOLE_voll", 12107, eRfByteBool, 1, 1 },
    { "exportstationcallsign", 12108, eRfByteBool, 1, 1 },
    { "exportstationcallsignZusatz", 12109, eRfPzString, 4, 1 },
    { "bexportqslnicht", 12113, eRfByteBool, 1, 1 },
    { "nExportFT4varaSubmode", 12114, eRfByteBool, 1, 1 },
    { "exportqslcomment4", 12115, eRfByteBool, 1, 1 },
    { "reserviert12116", 12116, eRfBytes, 7982, 1 },
};

class TAuswertung : public TByteRecord<TAuswertung, 20098>
{
public:
    static constexpr std::span<const RecFeld> Layout { TAuswertungFelder };
    static consteval RecFeld F(std::string_view name) { return RecLayout::feld(Layout, name); }

    int32_t autore() const { return zahl(F("autore")); }
    void setautore(int32_t v) { setZahl(F("autore"), v); }
    QString Name() const { return text(F("Name")); }
    void setName(const QString& s) { setText(F("Name"), s); }
    QString Bemerkung() const { return text(F("Bemerkung")); }
    void setBemerkung(const QString& s) { setText(F("Bemerkung"), s); }
    int32_t RefLBProject() const { return zahl(F("RefLBProject")); }
    void setRefLBProject(int32_t v) { setZahl(F("RefLBProject"), v); }
    QChar Mark() const { return zeichen(F("Mark")); }
    void setMark(QChar c) { setZeichen(F("Mark"), c); }
    QChar Kennz() const { return zeichen(F("Kennz")); }
    void setKennz(QChar c) { setZeichen(F("Kennz"), c); }
    uint8_t ergebnis() const { return uint8_t(zahl(F("ergebnis"))); }
    void setergebnis(uint8_t v) { setZahl(F("ergebnis"), v); }

    // The stored order; the fillers hold the fields that the layout table names.
    uint8_t t0[505] = {};
    TLLogbuch LL;
    TLBFelderDK3_50 LBFelder_50;
    uint8_t t1[10837 - 9578] = {};
    TLBFelderDK3_10 LBFelder_10;
    uint8_t t2[20098 - 12037] = {};
};
MORVATH_BYTE_RECORD(TAuswertung, TAuswertungFelder);
static_assert(offsetof(TAuswertung, LL) == TAuswertung::F("LL").offset);
static_assert(offsetof(TAuswertung, LBFelder_50) == TAuswertung::F("LBFelder_50").offset);
static_assert(offsetof(TAuswertung, LBFelder_10) == TAuswertung::F("LBFelder_10").offset);
