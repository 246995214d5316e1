// Shading of a colour in hue/saturation/lightness space: the lightness is scaled by a factor and
// the colour converted back. The settings use it for the theme shades; the colour service of the
// look and feel builds on the same conversion.
#pragma once

#include "platform/TColor.h"

namespace HslSchatten {

struct Hsl
{
    double h = 0; // 0 to 1 (a full turn)
    double s = 0; // 0 to 1
    double l = 0; // 0 to 1
};

Hsl RgbToHsl(TColor c);
// Channels rounded half-to-even; the result is a plain colour (top byte 0).
TColor HslToRgb(const Hsl& hsl);

// col with its lightness multiplied by faktor (below 1 darker, above 1 lighter). System colours are
// resolved first; a palette marker does not enter the arithmetic. Lightness beyond 1 gives white.
TColor GetSchattenHSL(TColor col, double faktor);

} // namespace HslSchatten
