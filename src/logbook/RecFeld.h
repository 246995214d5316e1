// One field of a byte-exact stored record: name, offset, kind, element size and element count.
// Every record of the project tables is described by a table of these, in stored order without
// gaps; accessors, column mappings and golden tests are built from the same tables.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum enumRecFeldTyp : uint8_t {
    eRfInt8,
    eRfUInt8,
    eRfInt16,
    eRfUInt16,
    eRfInt32,
    eRfDouble, // 8-byte IEEE
    eRfReal48, // 6-byte real of the older records
    eRfByteBool, // one byte, any non-zero value is true; written as 255
    eRfBoolean, // one byte, any non-zero value is true; written as 1
    eRfAnsiChar, // one Windows-1252 character
    eRfPzString, // length byte plus groesse - 1 characters
    eRfFontStyle, // bits 0 to 3: bold, italic, underline, strike-out
    eRfBytes, // carried unchanged, not interpreted
    eRfRecord // an embedded record with a layout table of its own
};

struct RecFeld
{
    std::string_view name;
    int32_t offset = 0;
    enumRecFeldTyp typ = eRfBytes;
    int32_t groesse = 0; // bytes of one element
    int32_t anzahl = 1; // elements (arrays are 1-based in the accessors)

    constexpr int32_t laenge() const { return groesse * anzahl; }
    constexpr int32_t ende() const { return offset + laenge(); }
    // Characters a short-string element holds.
    constexpr int32_t zeichen() const { return typ == eRfPzString ? groesse - 1 : 0; }
    // Offset of element i (1-based); the first element for an index out of range.
    constexpr int32_t offsetVon(int i) const
    {
        return offset + (i >= 1 && i <= anzahl ? i - 1 : 0) * groesse;
    }
};

namespace RecLayout {

// True when the fields follow each other without gap or overlap and fill exactly groesse bytes.
constexpr bool lueckenlos(std::span<const RecFeld> felder, int32_t groesse)
{
    int32_t pos = 0;
    for (const RecFeld& f : felder) {
        if (f.offset != pos || f.groesse <= 0 || f.anzahl <= 0)
            return false;
        pos = f.ende();
    }
    return pos == groesse;
}

// The field of that name; a name that is not in the table does not compile.
consteval RecFeld feld(std::span<const RecFeld> felder, std::string_view name)
{
    for (const RecFeld& f : felder)
        if (f.name == name)
            return f;
    throw "no such field in the layout";
}

// The field of that name at run time (for tables driven by names); nullptr when there is none.
constexpr const RecFeld* finde(std::span<const RecFeld> felder, std::string_view name)
{
    for (const RecFeld& f : felder)
        if (f.name == name)
            return &f;
    return nullptr;
}

} // namespace RecLayout
