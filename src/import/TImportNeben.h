// One column of a named import definition in "WJIN", 54 bytes, stored whole in the column "Rec".
// The system keeps the table beside the heads but reads nothing from it.
//
// | offset | size | field    | meaning                                  |
// |--------|------|----------|------------------------------------------|
// | 0      | 4    | Dele     | deletion mark                            |
// | 4      | 4    | autore   | automatic record number, key 1           |
// | 8      | 4    | RefHaupt | autore of the head the column belongs to |
// | 12     | 21   | Feldname | short string of 20, the column name      |
// | 33     | 1    | AnzChar  | column width in characters               |
// | 34     | 20   | dummy    | reserved                                 |
#pragma once

#include "logbook/TByteRecord.h"

inline constexpr RecFeld TImportNebenFelder[] = {
    { "Dele", 0, eRfInt32, 4, 1 },
    { "autore", 4, eRfInt32, 4, 1 },
    { "RefHaupt", 8, eRfInt32, 4, 1 },
    { "Feldname", 12, eRfPzString, 21, 1 },
    { "AnzChar", 33, eRfUInt8, 1, 1 },
    { "dummy", 34, eRfBytes, 20, 1 },
};

class TImportNeben : public TByteRecord<TImportNeben, 54>
{
public:
    static constexpr std::span<const RecFeld> Layout { TImportNebenFelder };
    static consteval RecFeld F(std::string_view name) { return RecLayout::feld(Layout, name); }

    int32_t autore() const { return zahl(F("autore")); }
    void setautore(int32_t v) { setZahl(F("autore"), v); }
    int32_t RefHaupt() const { return zahl(F("RefHaupt")); }
    void setRefHaupt(int32_t v) { setZahl(F("RefHaupt"), v); }
    QString Feldname() const { return text(F("Feldname")); }
    void setFeldname(const QString& s) { setText(F("Feldname"), s); }
    uint8_t AnzChar() const { return uint8_t(zahl(F("AnzChar"))); }
    void setAnzChar(uint8_t v) { setZahl(F("AnzChar"), v); }

private:
    uint8_t b[54] = {};
};
MORVATH_BYTE_RECORD(TImportNeben, TImportNebenFelder);
