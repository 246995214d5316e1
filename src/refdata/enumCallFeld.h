// The text fields of the call directory and their tags in the two tagged record types
// (0: the type has no such field).
#pragma once

#include <array>
#include <cstdint>

enum class enumCallFeld : uint8_t {
    DIG,
    AGCW,
    ExCall,
    Kennung,
    Name,
    MF,
    DOK,
    ExCall2,
    ExCall3,
    Loc,
    GebDatum,
    EMailwww,
    Mitglied,
    GebJahr,
    M1,
    M2,
    M3,
    M4,
    M5,
    M6,
    M7,
    M8,
    M9,
    M10,
    LDK,
    QTH,
    QSLvia,
    CallBem,
    Op1,
    Op2,
    Op3,
    Op4,
    Op5,
    Op6,
    Op7,
    Op8,
    Op9,
    Op10,
    Anzahl
};

struct TCallFeldTags
{
    uint8_t callDat; // tag in call-data records
    uint8_t callbuch; // tag in callbook records
};

constexpr std::array<TCallFeldTags, size_t(enumCallFeld::Anzahl)> CallFeldTags = { {
    { 1, 1 },
    { 2, 2 },
    { 3, 3 },
    { 4, 0 },
    { 5, 4 },
    { 6, 5 },
    { 7, 6 },
    { 8, 0 },
    { 9, 0 },
    { 10, 7 },
    { 11, 18 },
    { 12, 19 },
    { 13, 20 },
    { 14, 21 },
    { 15, 8 },
    { 16, 9 },
    { 17, 10 },
    { 18, 11 },
    { 19, 12 },
    { 20, 13 },
    { 22, 32 },
    { 23, 33 },
    { 24, 34 },
    { 25, 35 },
    { 21, 14 },
    { 26, 15 },
    { 0, 16 },
    { 0, 17 },
    { 0, 22 },
    { 0, 23 },
    { 0, 24 },
    { 0, 25 },
    { 0, 26 },
    { 0, 27 },
    { 0, 28 },
    { 0, 29 },
    { 0, 30 },
    { 0, 31 },
} };
