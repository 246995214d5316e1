// The logbook layout, 3073 bytes, inside project (at 29), evaluation (at 505) and label (at 102)
// records: the logbook file, its kind, its field descriptors and the column slots of the
// sibling product's older layouts. Main parts (every field is in the table below):
//
// | offset | size | field           | meaning                                        |
// |--------|------|-----------------|------------------------------------------------|
// | 0      | 256  | ImportDatei     | short string of 255, the logbook file          |
// | 266    | 2    | Satzlaenge      | record length of a fixed-record logbook        |
// | 268    | 1716 | DBBlock         | 52 field descriptors of 33 bytes               |
// | 1984   | 1    | DateiTyp        | 9 SQLite logbook, 5 fixed records, else layout |
// | 2089   | 8    | QSOIndexe, ...  | key counts                                     |
// | 2104   | 21   | Logbuchprogramm | short string of 20, owning program generation  |
// | 2125   | 8    | QSOAnzahl, ...  | counts                                         |
// | 2357   | ...  | RufZNr, ...     | column slots (Int32, later ones one byte each) |
// | 3008   | 65   | reserved        | carried unchanged                              |
#pragma once

#include "logbook/DBFeld.h"
#include "logbook/enumDateiTyp.h"

#include <cstring>

inline constexpr RecFeld TLLogbuchFelder[] = {
    { "ImportDatei", 0, eRfPzString, 256, 1 },
    { "reserviert256", 256, eRfBytes, 10, 1 },
    { "Satzlaenge", 266, eRfUInt16, 2, 1 },
    { "DBBlock", 268, eRfRecord, 33, 52 },
    { "DateiTyp", 1984, eRfUInt8, 1, 1 },
    { "_LBSchluessel", 1985, eRfUInt8, 52, 1 },
    { "_QSOSchluessel", 2037, eRfUInt8, 52, 1 },
    { "QSOIndexe", 2089, eRfInt32, 4, 1 },
    { "LBIndexe", 2093, eRfInt32, 4, 1 },
    { "Trennz", 2097, eRfAnsiChar, 1, 1 },
    { "TrennzZusammen", 2098, eRfByteBool, 1, 1 },
    { "ErsteZeile", 2099, eRfInt32, 4, 1 },
    { "TextZeichen", 2103, eRfAnsiChar, 1, 1 },
    { "Logbuchprogramm", 2104, eRfPzString, 21, 1 },
    { "QSOAnzahl", 2125, eRfInt32, 4, 1 },
    { "LogbuchAnzahl", 2129, eRfInt32, 4, 1 },
    { "LBSpalten_", 2133, eRfInt16, 2, 52 },
    { "QSOSpalten_", 2237, eRfInt16, 2, 52 },
    { "LBAktSchluessel", 2341, eRfUInt8, 1, 1 },
    { "QSOAktSchluessel", 2342, eRfUInt8, 1, 1 },
    { "maximized", 2343, eRfByteBool, 1, 1 },
    { "MHeight_alt", 2344, eRfInt16, 2, 1 },
    { "MWidth_alt", 2346, eRfInt16, 2, 1 },
    { "MTop_alt", 2348, eRfInt16, 2, 1 },
    { "MLeft_alt", 2350, eRfInt16, 2, 1 },
    { "waagerecht", 2352, eRfByteBool, 1, 1 },
    { "LinksWidth", 2353, eRfInt16, 2, 1 },
    { "RechtsWidth", 2355, eRfInt16, 2, 1 },
    { "RufZNr", 2357, eRfInt32, 4, 1 },
    { "ModeNr", 2361, eRfInt32, 4, 1 },
    { "FreqNr", 2365, eRfInt32, 4, 1 },
    { "BandNr", 2369, eRfInt32, 4, 1 },
    { "IstNichtLogbuch", 2373, eRfByteBool, 1, 1 },
    { "LBSpaltenIndexe", 2374, eRfUInt8, 1, 52 },
    { "QSOSpaltenIndexe", 2426, eRfUInt8, 1, 52 },
    { "Suchindex", 2478, eRfUInt8, 1, 1 },
    { "suchesortchecked", 2479, eRfByteBool, 1, 1 },
    { "suchebeginnchecked", 2480, eRfByteBool, 1, 1 },
    { "suchewer", 2481, eRfUInt8, 1, 1 },
    { "QSLrNr", 2482, eRfInt32, 4, 1 },
    { "DXCCNr", 2486, eRfInt32, 4, 1 },
    { "DOKNr", 2490, eRfInt32, 4, 1 },
    { "IOTANr", 2494, eRfInt32, 4, 1 },
    { "LocatorNr", 2498, eRfInt32, 4, 1 },
    { "DatumNr", 2502, eRfInt32, 4, 1 },
    { "UTCNr", 2506, eRfInt32, 4, 1 },
    { "ExportSpaltenIndexe", 2510, eRfUInt8, 1, 52 },
    { "CQNr", 2562, eRfUInt8, 1, 1 },
    { "KontinentNr", 2563, eRfUInt8, 1, 1 },
    { "StateNr", 2564, eRfUInt8, 1, 1 },
    { "CountyNr", 2565, eRfUInt8, 1, 1 },
    { "WAENr", 2566, eRfUInt8, 1, 1 },
    { "QSLsNr", 2567, eRfUInt8, 1, 1 },
    { "QEAktSchluessel", 2568, eRfUInt8, 1, 1 },
    { "QESchluessel", 2569, eRfUInt8, 1, 52 },
    { "QEIndexe", 2621, eRfInt32, 4, 1 },
    { "QESpaltenIndexe", 2625, eRfUInt8, 1, 52 },
    { "QESpalten_", 2677, eRfInt16, 2, 52 },
    { "_AM32LBNr", 2781, eRfUInt8, 1, 1 },
    { "ITUNr", 2782, eRfUInt8, 1, 1 },
    { "NameNr", 2783, eRfUInt8, 1, 1 },
    { "QTHNr", 2784, eRfUInt8, 1, 1 },
    { "LElSpaltenIndexe", 2785, eRfUInt8, 1, 52 },
    { "LEcSpaltenIndexe", 2837, eRfUInt8, 1, 52 },
    { "LEoSpaltenIndexe", 2889, eRfUInt8, 1, 52 },
    { "RSTsNr", 2941, eRfUInt8, 1, 1 },
    { "RSTrNr", 2942, eRfUInt8, 1, 1 },
    { "SATNr", 2943, eRfUInt8, 1, 1 },
    { "QSLviaNr", 2944, eRfUInt8, 1, 1 },
    { "UTCEndNr", 2945, eRfUInt8, 1, 1 },
    { "Freq2Nr", 2946, eRfUInt8, 1, 1 },
    { "Band2Nr", 2947, eRfUInt8, 1, 1 },
    { "NrNr", 2948, eRfUInt8, 1, 1 },
    { "RemNr", 2949, eRfUInt8, 1, 1 },
    { "RSTWKDNr", 2950, eRfUInt8, 1, 1 },
    { "WKDNr", 2951, eRfUInt8, 1, 1 },
    { "EigLocNr", 2952, eRfUInt8, 1, 1 },
    { "MyTRXNr", 2953, eRfUInt8, 1, 1 },
    { "MyAntNr", 2954, eRfUInt8, 1, 1 },
    { "MyPWrNr", 2955, eRfUInt8, 1, 1 },
    { "SpecialNr", 2956, eRfUInt8, 1, 1 },
    { "L1Nr", 2957, eRfUInt8, 1, 1 },
    { "L2Nr", 2958, eRfUInt8, 1, 1 },
    { "L3Nr", 2959, eRfUInt8, 1, 1 },
    { "L4Nr", 2960, eRfUInt8, 1, 1 },
    { "L5Nr", 2961, eRfUInt8, 1, 1 },
    { "L6Nr", 2962, eRfUInt8, 1, 1 },
    { "LDKNr", 2963, eRfUInt8, 1, 1 },
    { "M1Nr", 2964, eRfUInt8, 1, 1 },
    { "M2Nr", 2965, eRfUInt8, 1, 1 },
    { "M3Nr", 2966, eRfUInt8, 1, 1 },
    { "M4Nr", 2967, eRfUInt8, 1, 1 },
    { "M5Nr", 2968, eRfUInt8, 1, 1 },
    { "M6Nr", 2969, eRfUInt8, 1, 1 },
    { "AGCWNr", 2970, eRfUInt8, 1, 1 },
    { "DIGNr", 2971, eRfUInt8, 1, 1 },
    { "MFNr", 2972, eRfUInt8, 1, 1 },
    { "ExCallNr", 2973, eRfUInt8, 1, 1 },
    { "CallRemNr", 2974, eRfUInt8, 1, 1 },
    { "ExportSpaltenIndexe2", 2975, eRfUInt8, 1, 20 },
    { "LogNotizNr", 2995, eRfUInt8, 1, 1 },
    { "CallNotizNr", 2996, eRfUInt8, 1, 1 },
    { "cprefixnr", 2997, eRfUInt8, 1, 1 },
    { "csuffixnr", 2998, eRfUInt8, 1, 1 },
    { "L7Nr", 2999, eRfUInt8, 1, 1 },
    { "L8Nr", 3000, eRfUInt8, 1, 1 },
    { "L9Nr", 3001, eRfUInt8, 1, 1 },
    { "L10Nr", 3002, eRfUInt8, 1, 1 },
    { "M7Nr", 3003, eRfUInt8, 1, 1 },
    { "M8Nr", 3004, eRfUInt8, 1, 1 },
    { "M9Nr", 3005, eRfUInt8, 1, 1 },
    { "M10Nr", 3006, eRfUInt8, 1, 1 },
    { "SubModeNr", 3007, eRfUInt8, 1, 1 },
    { "reserviert3008", 3008, eRfBytes, 65, 1 },
};

class TLLogbuch : public TByteRecord<TLLogbuch, 3073>
{
public:
    static constexpr std::span<const RecFeld> Layout { TLLogbuchFelder };
    static consteval RecFeld F(std::string_view name) { return RecLayout::feld(Layout, name); }

    QString ImportDatei() const { return text(F("ImportDatei")); }
    void setImportDatei(const QString& s) { setText(F("ImportDatei"), s); }
    // The stored byte as it is: one that is no kind compares unequal to every kind.
    enumDateiTyp DateiTyp() const { return enumDateiTyp(zahl(F("DateiTyp"))); }
    // What the kind keeps of a QSO and how (the table in enumDateiTyp.h).
    const DateiArt& Art() const { return dateiArt(DateiTyp()); }
    void setDateiTyp(enumDateiTyp v) { setZahl(F("DateiTyp"), int(v)); }
    QString Logbuchprogramm() const { return text(F("Logbuchprogramm")); }
    void setLogbuchprogramm(const QString& s) { setText(F("Logbuchprogramm"), s); }
    int32_t QSOAnzahl() const { return zahl(F("QSOAnzahl")); }
    void setQSOAnzahl(int32_t v) { setZahl(F("QSOAnzahl"), v); }
    int32_t LogbuchAnzahl() const { return zahl(F("LogbuchAnzahl")); }
    void setLogbuchAnzahl(int32_t v) { setZahl(F("LogbuchAnzahl"), v); }
    // Equal in everything but the record counts, which every add and removal changes: the
    // same columns, names, formats and keys, so whatever was derived from one holds for the other.
    bool gleichBisAufAnzahl(const TLLogbuch& o) const
    {
        constexpr size_t von = size_t(F("QSOAnzahl").offset);
        constexpr size_t bis = size_t(F("LogbuchAnzahl").offset) + 4;
        static_assert(bis == size_t(F("LBSpalten_").offset));
        return std::memcmp(roh(), o.roh(), von) == 0
            && std::memcmp(roh() + bis, o.roh() + bis, size_t(Groesse) - bis) == 0;
    }
    // Field descriptor n, 1 to 52.
    DBFeld& DBBlockFeld(int n) { return DBBlock[std::clamp(n, 1, 52) - 1]; }
    const DBFeld& DBBlockFeld(int n) const { return DBBlock[std::clamp(n, 1, 52) - 1]; }

    // The stored order; the fillers hold the fields that the layout table names.
    uint8_t kopf[268] = {};
    DBFeld DBBlock[52];
    uint8_t rest[3073 - 1984] = {};
};
MORVATH_BYTE_RECORD(TLLogbuch, TLLogbuchFelder);
static_assert(
    TLLogbuch::F("DBBlock").offset == 268 && TLLogbuch::F("DBBlock").laenge() == sizeof(DBFeld) * 52);
