// Ten colour sets of 20 slots; set i (1..10), slot s is element (i - 1) * 20 + s.
#pragma once

#include "platform/TColor.h"

#include <array>

using TColorArray = std::array<TColor, 200>;

// Slot s of set index; 0 when either is out of range, so a damaged selector draws black
// instead of reading past the array.
inline TColor PalettenFarbe(const TColorArray& a, int index, int slot)
{
    if (index < 1 || index > 10 || slot < 0 || slot > 19)
        return 0;
    return a[size_t((index - 1) * 20 + slot)];
}
