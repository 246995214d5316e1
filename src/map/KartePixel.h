// Rounding of projected positions to pixels: half to even, as DelphiMath::Round, but without a
// branch on the fraction. It runs for every point of the world several times a frame, where a
// branch on a random fraction is mispredicted every other point.
#pragma once

#include "platform/DelphiMath.h"

#include <cfenv>

namespace KartePixel {

// Whether the processor rounds to nearest, which the fast rounding relies on; nobody in the
// program changes it, but a library could.
inline bool schnellGenau()
{
    return std::fegetround() == FE_TONEAREST;
}

// Nearest integer, halves to the even neighbour. Adding 1.5 * 2^52 leaves no bits below the
// units and rounds the sum to nearest with ties to even; subtracting it again is exact. Only
// for |v| < 1e9 and while schnellGenau() holds; anything else goes through DelphiMath::Round.
inline int runde(double v)
{
    constexpr double verschiebung = 6755399441055744.0;
    if (!(v > -1.0e9 && v < 1.0e9)) [[unlikely]]
        return int(DelphiMath::Round(v));
    return int((v + verschiebung) - verschiebung);
}

} // namespace KartePixel
