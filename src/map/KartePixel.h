// Rounding of projected positions to pixels: half to even, as DelphiMath::Round, but without a
// branch on the fraction. It runs for every point of the world several times a frame, where a
// branch on a random fraction is mispredicted every other point.
#pragma once

#include "platform/DelphiMath.h"
#include "platform/TColor.h"

#include <cfenv>
#include <cstdint>
#include <cstring>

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

// Sets n pixels from z on to v. The areas of a frame are filled run by run, from one pixel to a
// whole row; the compiler's loop for std::fill stores one pixel at a time, this one four (16 bytes,
// the last store overlapping the one before).
inline void fuelle(uint32_t* z, int n, uint32_t v)
{
    if (n >= 4) {
        const uint32_t vier[4] = { v, v, v, v };
        for (int i = 0; i + 4 < n; i += 4)
            std::memcpy(z + i, vier, sizeof vier);
        std::memcpy(z + n - 4, vier, sizeof vier);
    } else {
        for (int i = 0; i < n; ++i)
            z[i] = v;
    }
}

// The opaque pixel of a colour, built from its bytes: marks ask for it by the hundred thousand
// per frame.
inline uint32_t deckend(TColor c)
{
    const TColor rgb = TColors::ColorToRGB(c);
    return 0xFF000000u | uint32_t(TColors::GetRValue(rgb)) << 16 | uint32_t(TColors::GetGValue(rgb)) << 8
        | uint32_t(TColors::GetBValue(rgb));
}

} // namespace KartePixel
