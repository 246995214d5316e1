#include "base/HslSchatten.h"

#include "platform/DelphiMath.h"

#include <algorithm>
#include <cmath>

namespace HslSchatten {

Hsl RgbToHsl(TColor c)
{
    const float r = float(TColors::GetRValue(c)) / 255.0f;
    const float g = float(TColors::GetGValue(c)) / 255.0f;
    const float b = float(TColors::GetBValue(c)) / 255.0f;
    const float cmax = std::max({ r, g, b });
    const float cmin = std::min({ r, g, b });
    Hsl out;
    out.l = (cmax + cmin) * 0.5f;
    if (cmax == cmin)
        return out; // grey: no hue, no saturation
    const float d = cmax - cmin;
    out.s = out.l < 0.5f ? d / (cmax + cmin) : d / (2.0f - cmax - cmin);
    float h;
    if (r == cmax)
        h = (g - b) / d;
    else if (g == cmax)
        h = 2.0f + (b - r) / d;
    else
        h = 4.0f + (r - g) / d;
    h /= 6.0f;
    if (h < 0)
        h += 1.0f;
    out.h = h;
    return out;
}

namespace {

int kanal(double v)
{
    return int(std::clamp<int64_t>(DelphiMath::Round(255.0 * v), 0, 255));
}

int hueZuKanal(float m1, float m2, float hue)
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
    const float l = std::clamp(hsl.l, 0.0f, 1.0f);
    const float s = std::clamp(hsl.s, 0.0f, 1.0f);
    if (s == 0) {
        const int v = kanal(l);
        return TColors::RGB(v, v, v);
    }
    const float m2 = l <= 0.5f ? l * (1 + s) : l + s - l * s;
    const float m1 = 2 * l - m2;
    return TColors::RGB(hueZuKanal(m1, m2, hsl.h + 1.0f / 3.0f), hueZuKanal(m1, m2, hsl.h),
        hueZuKanal(m1, m2, hsl.h - 1.0f / 3.0f));
}

TColor GetSchattenHSL(TColor col, float faktor)
{
    const TColor rgb = TColors::isSystemColor(col) ? TColors::ColorToRGB(col) : (col & 0x00FFFFFF);
    Hsl hsl = RgbToHsl(rgb);
    hsl.l *= faktor;
    return HslToRgb(hsl);
}

} // namespace HslSchatten
