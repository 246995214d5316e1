// Global column numbers: the one small number by which every part of the program names a QSO
// field, whatever the logbook's layout. The table gives, per number, the default field name and
// description, the column slot of the layout record that holds its column in the sibling
// product's older layouts, and the fixed column name of the sibling's SQLite logbooks.
#pragma once

#include <array>
#include <string_view>

namespace GlobCNr {

enum : int {
    Datum = 1,
    Call = 2,
    DXCC = 3,
    WAZ = 4,
    Kontinent = 5,
    Locator = 6,
    DOK = 7,
    USState = 8,
    USCounty = 9,
    IOTA = 10,
    WAE = 11,
    QSLr = 12,
    QSLs = 13,
    ModeCode = 14,
    BandCode = 15,
    Mode = 16,
    Band = 17,
    Freq1 = 18,
    Name = 19,
    QTH = 20,
    ITU = 21,
    FestDXCC = 22,
    UTCKurz = 28,
    Remarks = 29,
    QSLvia = 36,
    UTCEnde = 37,
    Special = 38,
    Band2 = 40,
    Freq2 = 41,
    EigLoc = 42,
    UTC = 44,
    LCZus = 46,
    LocPref = 49,
    Nummer = 59,
    L1 = 60,
    Lognotiz = 66,
    KM = 68,
    LDK = 69,
    Eingereicht = 70,
    Bestaetigt = 71,
    Gesperrt = 72,
    L7 = 75,
    DatumESC = 83,
    SubMode = 86,
    Reserviert = 87,
    Hoechste = 87
};

struct TGlobCNrEintrag
{
    int nr;
    std::string_view feldName; // default field name; empty when no default field exists
    std::string_view bemerkung; // default description
    std::string_view layoutSlot; // column slot of the layout record; empty when none
    std::string_view festerName; // column name in the sibling's SQLite logbooks; empty when none
};

// Entry n - 1 is number n; texts are UTF-8.
inline constexpr std::array<TGlobCNrEintrag, Hoechste> Tabelle { {
    { 1, "Datum", "Datum des QSO", "DatumNr", "" },
    { 2, "Call", "Rufzeichen Gegenstation", "RufZNr", "" },
    { 3, "DXCC", "DXCC-Prefix QSO-Partner", "DXCCNr", "" },
    { 4, "WAZ", "CQ-Zone QSO-Partner", "CQNr", "" },
    { 5, "Kontinent", "Kontinent QSO-Partner", "KontinentNr", "" },
    { 6, "Locator", "Locator der Gegenstation", "LocatorNr", "" },
    { 7, "DOK", "DOK / Gebiete 1", "DOKNr", "DOK" },
    { 8, "US-State", "US-Staat QSO-Partner", "StateNr", "" },
    { 9, "US-County", "US-County QSO-Partner", "CountyNr", "" },
    { 10, "IOTA", "IOTA-Nummer", "IOTANr", "" },
    { 11, "WAE", "WAE QSO-Partner", "WAENr", "" },
    { 12, "QSLr", "QSL empfangen", "QSLrNr", "" },
    { 13, "QSLs", "QSL senden", "QSLsNr", "" },
    { 14, "", "", "ModeNr", "" },
    { 15, "", "", "BandNr", "" },
    { 16, "Mode", "Mode", "ModeNr", "" },
    { 17, "", "", "BandNr", "Band" },
    { 18, "Freq1", "Frequenz 1", "FreqNr", "" },
    { 19, "Name", "Name des QSO-Partners", "NameNr", "" },
    { 20, "QTH", "QTH des QSO-Partners", "QTHNr", "" },
    { 21, "ITU", "ITU-Zone QSO-Partner", "ITUNr", "" },
    { 22, "FESTDXCC", "Feld wird intern genutzt", "", "" },
    { 23, "", "", "ExCallNr", "EXCALL" },
    { 24, "", "", "DIGNr", "DIG" },
    { 25, "", "", "AGCWNr", "AGCW" },
    { 26, "", "", "MFNr", "MF" },
    { 27, "", "", "CallRemNr", "Call-Bem" },
    { 28, "", "", "UTCNr", "" },
    { 29, "Remarks", "Anmerkungen zum QSO", "RemNr", "" },
    { 30, "RSTs", "RST gesendet", "RSTsNr", "" },
    { 31, "RSTr", "RST empfangen", "RSTrNr", "" },
    { 32, "Eig.PWR", "Eigene Power (Watt)", "MyPWrNr", "" },
    { 33, "Eig.Ant", "Eigene Antenne", "MyAntNr", "" },
    { 34, "Eig.TRX", "Eigene Station", "MyTRXNr", "" },
    { 35, "SAT", "Satellit", "SATNr", "" },
    { 36, "QSLvia", "QSL via", "QSLviaNr", "" },
    { 37, "End", "Endzeit des QSO (UTC)", "UTCEndNr", "" },
    { 38, "Special", "keine Inhaltsvorgabe", "SpecialNr", "" },
    { 39, "", "", "", "" },
    { 40, "", "", "Band2Nr", "" },
    { 41, "Freq2", "Frequenz 2", "Freq2Nr", "" },
    { 42, "Eig.Loc", "eigene Locator", "EigLocNr", "" },
    { 43, "", "", "", "" },
    { 44, "UTC", "Startzeit des QSO (UTC)", "UTCNr", "" },
    { 45, "WKD", "Call 2.QSO-Partner (SWL)", "WKDNr", "" },
    { 46, "LCZus", "Feld wird intern genutzt.", "", "LogCheck" },
    { 47, "Selektiert", "Feld wird intern genutzt", "", "" },
    { 48, "RST WKD", "RST 2.QSO-Partner (SWL)", "RSTWKDNr", "" },
    { 49, "LocPref", "Feld wird intern genutzt.", "", "" },
    { 50, "", "", "", "" },
    { 51, "", "", "M1Nr", "M1" },
    { 52, "", "", "M2Nr", "M2" },
    { 53, "", "", "M3Nr", "M3" },
    { 54, "", "", "M4Nr", "M4" },
    { 55, "", "", "M5Nr", "M5" },
    { 56, "", "", "M6Nr", "M6" },
    { 57, "", "", "CallNotizNr", "CALLNOTE" },
    { 58, "", "", "", "CN" },
    { 59, "Nummer", "Nummer des QSO", "NrNr", "" },
    { 60, "L 1", "keine Inhaltsvorgabe", "L1Nr", "L1" },
    { 61, "L 2", "keine Inhaltsvorgabe", "L2Nr", "L2" },
    { 62, "L 3", "keine Inhaltsvorgabe", "L3Nr", "L3" },
    { 63, "L 4", "keine Inhaltsvorgabe", "L4Nr", "L4" },
    { 64, "L 5", "keine Inhaltsvorgabe", "L5Nr", "L5" },
    { 65, "L 6", "keine Inhaltsvorgabe", "L6Nr", "L6" },
    { 66, "Lognotiz", "weitere QSO-Notizen", "LogNotizNr", "" },
    { 67, "", "", "", "LN" },
    { 68, "KM", "Entfernung", "", "" },
    { 69, "LDK", "LDK / Gebiete 2", "LDKNr", "LDK" },
    { 70, "Eingreicht", "Diplomverwaltung", "", "Eingereicht" },
    { 71, "Bestätigt", "Diplomverwaltung", "", "Bestätigt" },
    { 72, "Gesperrt", "Diplomverwaltung", "", "Gesperrt" },
    { 73, "", "", "cprefixnr", "" },
    { 74, "", "", "csuffixnr", "" },
    { 75, "L 7", "keine Inhaltsvorgabe", "L7Nr", "L7" },
    { 76, "L 8", "keine Inhaltsvorgabe", "L8Nr", "L8" },
    { 77, "L 9", "keine Inhaltsvorgabe", "L9Nr", "L9" },
    { 78, "L 10", "keine Inhaltsvorgabe", "L10Nr", "L10" },
    { 79, "", "", "M7Nr", "M7" },
    { 80, "", "", "M8Nr", "M8" },
    { 81, "", "", "M9Nr", "M9" },
    { 82, "", "", "M10Nr", "M10" },
    { 83, "Datum ESC", "Datum des QSO", "", "" },
    { 84, "", "", "", "" },
    { 85, "", "", "", "" },
    { 86, "", "", "SubModeNr", "" },
    { 87, "res", "Erweiterung Notiz", "", "" },
} };

// The entry of a number, nullptr outside 1 to Hoechste.
constexpr const TGlobCNrEintrag* eintrag(int nr)
{
    return nr >= 1 && nr <= Hoechste ? &Tabelle[size_t(nr - 1)] : nullptr;
}

} // namespace GlobCNr
