// The saved settings of one list: the key and layout it was left in, the width of the short
// list and the column widths per key, kept in the registry value "Liste" + list id as text
// "key-layout-width-" followed, for keys 1 to 50, by that key's widths and ":-".
#pragma once

#include <array>
#include <cstdint>

struct TRegArr
{
    static constexpr int MaxKey = 60; // rows 1..60 are read, 1..50 written
    static constexpr int MaxSpalte = 50; // columns 0..50
    static constexpr int GeschriebeneKeys = 50;

    uint8_t aktKey = 0;
    uint8_t aktAnsicht = 0;
    int32_t KurzBreite = 0;
    // Spalten[key][column]; row 0 unused.
    std::array<std::array<int32_t, MaxSpalte + 1>, MaxKey + 1> Spalten {};

    void clear() { *this = TRegArr {}; }
};
