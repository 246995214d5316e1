#include "map/TKarteSonne.h"

#include "base/ToDates.h"
#include "platform/DelphiMath.h"

#include <cmath>

namespace {
constexpr double Pi = 3.141592653589793;

[[gnu::always_inline]] inline int minuteDesWinkels(double winkel)
{
    if (winkel < 0)
        winkel += 2 * Pi;
    int m = int(DelphiMath::Trunc(winkel * 720 / Pi + 0.5));
    // A time that rounds up to midnight is the start of the day.
    if (m > 1439)
        m -= 1440;
    return m;
}

// The rule itself; compiled twice below, once for each kind of vector instruction.
[[gnu::always_inline]] inline bool sonnenzeiten(double lon, double lat, int tag, TKarteSonne::Zeiten& z)
{
    constexpr double SinHorizont = TKarteSonne::SinHorizont;
    const double Lw = double(float(-lon)) * Pi / 180;
    const double phi = double(float(lat)) * Pi / 180;
    const double M = (2 * Pi * tag + Lw) / 365.24219 - 0.052708;
    const double c = std::cos(M), sn = std::sin(M);
    const double k = 1 - 0.03343 * c;
    const double sv = 0.99944 * sn / k;
    const double cv = (c - 0.03343) / k;
    const double sinL = -0.97599592 * cv + 0.21778881 * sv;
    const double cosL = 0.21778881 * cv + 0.97599592 * sv;
    const double sinD = 0.39777961 * sinL;
    z.a = SinHorizont - sinD * std::sin(phi);
    const double cphi = std::cos(phi);
    const double B = cphi * cphi * (1 - sinD * sinD) - z.a * z.a;
    if (B <= 0) {
        z.ereignis = false;
        z.aufgang = z.untergang = 0;
        return true;
    }
    const double hA = std::atan(z.a / std::sqrt(B)) - Pi / 2;
    const double c2 = std::cos(M - 1.351248), s2 = std::sin(M - 1.351248);
    const double d = 0.9174811 * s2 * sinL + c2 * cosL;
    if (d == 0)
        return false;
    const double G = std::atan((0.9174811 * c2 * sinL - s2 * cosL) / d);
    z.ereignis = true;
    z.aufgang = minuteDesWinkels(G + hA + Lw + Pi);
    z.untergang = minuteDesWinkels(G - hA + Lw + Pi);
    return true;
}

// On a processor with AVX, libm's sine, cosine and arctangent are its FMA versions, in VEX-encoded
// instructions. This code in the old SSE encoding between those calls pays for every SSE
// instruction on some processors while the upper halves of the vector registers are in use, and
// the C library's own AVX-512 string functions leave zmm16-31 in use without a vzeroupper that
// could clear them. Compiled for AVX, the whole computation is VEX-encoded like libm's and
// meets no such state; without AVX, libm takes its SSE versions and the plain build fits them.
[[gnu::target("avx")]] bool sonnenzeitenAvx(double lon, double lat, int tag, TKarteSonne::Zeiten& z)
{
    return sonnenzeiten(lon, lat, tag, z);
}

bool sonnenzeitenSse(double lon, double lat, int tag, TKarteSonne::Zeiten& z)
{
    return sonnenzeiten(lon, lat, tag, z);
}

} // namespace

bool TKarteSonne::Berechne(double lon, double lat, int tag, Zeiten& z)
{
    static const auto rechnung = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") ? &sonnenzeitenAvx : &sonnenzeitenSse;
    }();
    return rechnung(lon, lat, tag, z);
}

bool TKarteSonne::Nacht(int t, int r, int s, double a)
{
    if (s <= t && t < r)
        return true;
    if (t < s && t < r && r < s)
        return true;
    if (s <= t && r < t && r < s)
        return true;
    return r == 0 && s == 0 && a > 0;
}

QString TKarteSonne::Uhrzeit(int minute)
{
    return QStringLiteral("%1:%2")
        .arg(minute / 60, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

int TKarteSonne::TagDesJahres(int32_t datum)
{
    int t = 0, m = 0, j = 0;
    ToDates.DateToDMY(datum, t, m, j);
    return datum - ToDates.DMYtoDate(1, 1, j) + 1;
}
