// One head of the named import definitions "WJIH", 141 bytes, stored whole in the column "Rec"
// and as the record of the legacy file. Little-endian, no padding.
//
// | offset | size   | field                      | meaning                                      |
// |--------|--------|----------------------------|----------------------------------------------|
// | 0      | 4      | dele                       | deletion mark of the table layer             |
// | 4      | 4      | autore                     | automatic record number, key 1               |
// | 8      | 31     | Name                       | short string of 30, key 2                    |
// | 39     | 1      | IsDBF                      | a dBASE definition (255 = true)              |
// | 40     | 1      | TrennZ                     | separator of a delimited file                |
// | 41     | 4 x 4  | RufZNr ModeNr FreqNr BandNr| Int32 column numbers                         |
// | 57     | 63 x 1 | QSLrNr ... SubmodeNr       | column numbers, order below                  |
// | 120    | 21     | dummy                      | reserved                                     |
//
// One-byte column numbers from 57 on: QSLr DXCC DOK IOTA Locator Datum UTC CQ Kontinent State
// County WAE QSLs ITU Name QTH RSTs RSTr SAT QSLvia UTCEnd Freq2 Band2 Nr Rem RSTWKD WKD EigLoc
// MyTRX MyAnt MyPWr Special L1..L6 LDK M1..M6 AGCW DIG MF ExCall CallRem LogNotiz CallNotiz
// CPrefix CSuffix L7..L10 M7..M10 Submode (at 119). A column number is 1-based; 0 = not set.
#pragma once

#include "logbook/TByteRecord.h"

inline constexpr RecFeld TImportFelder[] = {
    { "dele", 0, eRfInt32, 4, 1 },
    { "autore", 4, eRfInt32, 4, 1 },
    { "Name", 8, eRfPzString, 31, 1 },
    { "IsDBF", 39, eRfByteBool, 1, 1 },
    { "TrennZ", 40, eRfAnsiChar, 1, 1 },
    { "RufZNr", 41, eRfInt32, 4, 1 },
    { "ModeNr", 45, eRfInt32, 4, 1 },
    { "FreqNr", 49, eRfInt32, 4, 1 },
    { "BandNr", 53, eRfInt32, 4, 1 },
    { "QSLrNr", 57, eRfUInt8, 1, 1 },
    { "DXCCNr", 58, eRfUInt8, 1, 1 },
    { "DOKNr", 59, eRfUInt8, 1, 1 },
    { "IOTANr", 60, eRfUInt8, 1, 1 },
    { "LocatorNr", 61, eRfUInt8, 1, 1 },
    { "DatumNr", 62, eRfUInt8, 1, 1 },
    { "UTCNr", 63, eRfUInt8, 1, 1 },
    { "CQNr", 64, eRfUInt8, 1, 1 },
    { "KontinentNr", 65, eRfUInt8, 1, 1 },
    { "StateNr", 66, eRfUInt8, 1, 1 },
    { "CountyNr", 67, eRfUInt8, 1, 1 },
    { "WAENr", 68, eRfUInt8, 1, 1 },
    { "QSLsNr", 69, eRfUInt8, 1, 1 },
    { "ITUNr", 70, eRfUInt8, 1, 1 },
    { "NameNr", 71, eRfUInt8, 1, 1 },
    { "QTHNr", 72, eRfUInt8, 1, 1 },
    { "RSTsNr", 73, eRfUInt8, 1, 1 },
    { "RSTrNr", 74, eRfUInt8, 1, 1 },
    { "SATNr", 75, eRfUInt8, 1, 1 },
    { "QSLviaNr", 76, eRfUInt8, 1, 1 },
    { "UTCEndNr", 77, eRfUInt8, 1, 1 },
    { "Freq2Nr", 78, eRfUInt8, 1, 1 },
    { "Band2Nr", 79, eRfUInt8, 1, 1 },
    { "NrNr", 80, eRfUInt8, 1, 1 },
    { "RemNr", 81, eRfUInt8, 1, 1 },
    { "RSTWKDNr", 82, eRfUInt8, 1, 1 },
    { "WKDNr", 83, eRfUInt8, 1, 1 },
    { "EigLocNr", 84, eRfUInt8, 1, 1 },
    { "MyTRXNr", 85, eRfUInt8, 1, 1 },
    { "MyAntNr", 86, eRfUInt8, 1, 1 },
    { "MyPWrNr", 87, eRfUInt8, 1, 1 },
    { "SpecialNr", 88, eRfUInt8, 1, 1 },
    { "L1Nr", 89, eRfUInt8, 1, 1 },
    { "L2Nr", 90, eRfUInt8, 1, 1 },
    { "L3Nr", 91, eRfUInt8, 1, 1 },
    { "L4Nr", 92, eRfUInt8, 1, 1 },
    { "L5Nr", 93, eRfUInt8, 1, 1 },
    { "L6Nr", 94, eRfUInt8, 1, 1 },
    { "LDKNr", 95, eRfUInt8, 1, 1 },
    { "M1Nr", 96, eRfUInt8, 1, 1 },
    { "M2Nr", 97, eRfUInt8, 1, 1 },
    { "M3Nr", 98, eRfUInt8, 1, 1 },
    { "M4Nr", 99, eRfUInt8, 1, 1 },
    { "M5Nr", 100, eRfUInt8, 1, 1 },
    { "M6Nr", 101, eRfUInt8, 1, 1 },
    { "AGCWNr", 102, eRfUInt8, 1, 1 },
    { "DIGNr", 103, eRfUInt8, 1, 1 },
    { "MFNr", 104, eRfUInt8, 1, 1 },
    { "ExCallNr", 105, eRfUInt8, 1, 1 },
    { "CallRemNr", 106, eRfUInt8, 1, 1 },
    { "LogNotizNr", 107, eRfUInt8, 1, 1 },
    { "CallNotizNr", 108, eRfUInt8, 1, 1 },
    { "CPrefixNr", 109, eRfUInt8, 1, 1 },
    { "CSuffixNr", 110, eRfUInt8, 1, 1 },
    { "L7Nr", 111, eRfUInt8, 1, 1 },
    { "L8Nr", 112, eRfUInt8, 1, 1 },
    { "L9Nr", 113, eRfUInt8, 1, 1 },
    { "L10Nr", 114, eRfUInt8, 1, 1 },
    { "M7Nr", 115, eRfUInt8, 1, 1 },
    { "M8Nr", 116, eRfUInt8, 1, 1 },
    { "M9Nr", 117, eRfUInt8, 1, 1 },
    { "M10Nr", 118, eRfUInt8, 1, 1 },
    { "SubmodeNr", 119, eRfUInt8, 1, 1 },
    { "dummy", 120, eRfBytes, 21, 1 },
};

class TImport : public TByteRecord<TImport, 141>
{
public:
    static constexpr std::span<const RecFeld> Layout { TImportFelder };
    static consteval RecFeld F(std::string_view name) { return RecLayout::feld(Layout, name); }

    int32_t autore() const { return zahl(F("autore")); }
    void setautore(int32_t v) { setZahl(F("autore"), v); }
    QString Name() const { return text(F("Name")); }
    void setName(const QString& s) { setText(F("Name"), s); }
    bool IsDBF() const { return schalter(F("IsDBF")); }
    void setIsDBF(bool b) { setSchalter(F("IsDBF"), b); }
    QChar TrennZ() const { return zeichen(F("TrennZ")); }
    void setTrennZ(QChar c) { setZeichen(F("TrennZ"), c); }
    // A column number by its field name ("RufZNr", "SubmodeNr"); 0 for any other name.
    int32_t spaltenNr(std::string_view feld) const
    {
        const RecFeld* f = RecLayout::finde(Layout, feld);
        return f && f->name.ends_with("Nr") ? zahl(*f) : 0;
    }

private:
    uint8_t b[141] = {};
};
MORVATH_BYTE_RECORD(TImport, TImportFelder);
