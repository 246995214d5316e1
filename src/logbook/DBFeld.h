// One field descriptor of a logbook file, 33 bytes: the entries of a layout's field block.
//
// | offset | size | field  | meaning                         |
// |--------|------|--------|---------------------------------|
// | 0      | 12   | s      | short string of 11, column name |
// | 12     | 1    | typ    | field type character            |
// | 13     | 4    | -      | reserved                        |
// | 17     | 1    | anz    | length                          |
// | 18     | 1    | NKomma | decimals                        |
// | 19     | 9    | Format | short string of 8               |
// | 28     | 5    | -      | reserved                        |
#pragma once

#include "logbook/TByteRecord.h"

inline constexpr RecFeld DBFeldFelder[] = {
    { "s", 0, eRfPzString, 12, 1 },
    { "typ", 12, eRfAnsiChar, 1, 1 },
    { "reserviert13", 13, eRfBytes, 4, 1 },
    { "anz", 17, eRfUInt8, 1, 1 },
    { "NKomma", 18, eRfUInt8, 1, 1 },
    { "Format", 19, eRfPzString, 9, 1 },
    { "reserviert28", 28, eRfBytes, 5, 1 },
};

class DBFeld : public TByteRecord<DBFeld, 33>
{
public:
    static constexpr std::span<const RecFeld> Layout { DBFeldFelder };
    static consteval RecFeld F(std::string_view name) { return RecLayout::feld(Layout, name); }

    QString s() const { return text(F("s")); }
    void sets(const QString& v) { setText(F("s"), v); }

private:
    uint8_t b[33] = {};
};
MORVATH_BYTE_RECORD(DBFeld, DBFeldFelder);
