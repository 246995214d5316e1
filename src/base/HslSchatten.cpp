#include "base/HslSchatten.h"

#include "platform/DelphiMath.h"

#include <algorithm>
#include <cmath>

namespace HslSchatten {

Hsl RgbToHsl(TColor c)
{
    const double r = double(TColors::GetRValue(c)) / 255.0;
    const double g = double(TColors::GetGValue(c)) / 255.0;
    const double b = double(TColors::GetBValue(c)) / 255.0;
    const double cmax = std::max({ r, g, b });
    const double cmin = std::min({ r, g, b });
    Hsl out;
    out.l = (cmax + cmin) * 0.5;
    if (cmax == cmin)
        return out; // grey: no hue, no saturation
    const double d = cmax - cmin;
    out.s = out.l < 0.5 ? d / (cmax + cmin) : d / (2.0 - cmax - cmin);
    double h;
    if (r == cmax)
        h = (g - b) / d;
    else if (g == cmax)
        h = 2.0 + (b - r) / d;
    else
        h = 4.0 + (r - g) / d;
    h /= 6.0;
    if (h < 0)
        h += 1.0;
    out.h = h;
    return out;
}

namespace {

int kanal(double v)
{
    return int(std::clamp<int64_t>(DelphiMath::Round(255.0 * v), 0, 255));
}

int hueZuKanal(double m1, double m2, double hue)
{
    hue -= std::floor(hue);
    double v;
    if (6 * hue < 1)
        v = m1 + (m2 - m1) * hue * 6;
    else if (2 * hue < 1)
        v = m2;
    else if (3 * hue < 2)
        v = m1 + (m2 - m1) * (2.0 / 3.0 - hue) * 6;
    else
        v = m1;
    return kanal(v);
}

} // namespace

TColor HslToRgb(const Hsl& hsl)
{
    const double l = std::clamp(hsl.l, 0.0, 1.0);
    const double s = std::clamp(hsl.s, 0.0, 1.0);
    if (s == 0) {
        const int v = kanal(l);
        return TColors::RGB(v, v, v);
    }
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    return TColors::RGB(hueZuKanal(m1, m2, hsl.h + 1.0 / 3.0), hueZuKanal(m1, m2, hsl.h),
        hueZuKanal(m1, m2, hsl.h - 1.0 / 3.0));
}

TColor GetSchattenHSL(TColor col, double faktor)
{
    const TColor rgb = TColors::isSystemColor(col) ? TColors::ColorToRGB(col) : (col & 0x00FFFFFF);
    Hsl hsl = RgbToHsl(rgb);
    hsl.l *= faktor;
    return HslToRgb(hsl);
}

} // namespace HslSchatten
