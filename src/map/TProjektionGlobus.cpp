#include "map/TProjektionGlobus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A point this little behind the rim still counts as on it: map fractions and single-precision
// longitudes put points meant for the rim a few millionths of a degree off.
constexpr double RandToleranzGrad = 1e-4;
// How far beside the globe a far-side point is placed, in radii: beyond any picture, on the side
// it lies behind, so range tests on pixels keep their order.
constexpr double WeitDaneben = 1000.0;
// Step of the rim between where an outline leaves and re-enters the near half.
constexpr double RandSchrittRad = 3.0 * std::numbers::pi / 180.0;

double unterschied(double lon, double mitte)
{
    double d = lon - mitte;
    if (d > 180.0)
        d -= 360.0;
    if (d < -180.0)
        d += 360.0;
    return d;
}

} // namespace

void TProjektionGlobus::kugel(
    const TKarteAnsicht& a, double lon, double lat, double aw, double ah, double& x, double& y)
{
    const double r = ah / 2.0;
    y = r + std::sin(-lat * GradRad) * r - a.i_zoomoffsety;
    double d = unterschied(lon, a.MitteLaenge());
    if (std::fabs(d) > 90.0 + RandToleranzGrad && std::cos(lat * GradRad) > 1e-12) {
        x = aw / 2.0 + (d > 0 ? WeitDaneben : -WeitDaneben) * r - a.i_zoomoffsetx;
        return;
    }
    d = std::clamp(d, -90.0, 90.0);
    x = aw / 2.0 + std::sin(d * GradRad) * std::cos(lat * GradRad) * r - a.i_zoomoffsetx;
}

bool TProjektionGlobus::sichtbar(const TKarteAnsicht& a, double lon, double lat)
{
    return std::fabs(unterschied(lon, a.MitteLaenge())) <= 90.0 + RandToleranzGrad
        || std::cos(lat * GradRad) <= 1e-12;
}

void TProjektionGlobus::sichtbarerUmriss(const TKarteAnsicht& a, float aw, float ah, int n,
    const std::function<void(int, double&, double&)>& punkt, std::vector<QPointF>& ziel)
{
    ziel.clear();
    if (n <= 0)
        return;
    const double r = ah / 2.0;
    const double cx = aw / 2.0 - a.i_zoomoffsetx, cy = r - a.i_zoomoffsety;
    const double mitte = a.MitteLaenge();
    // East, north and towards the viewer, on the unit sphere.
    struct V
    {
        double x, y, z;
    };
    const double toleranz = -std::sin(RandToleranzGrad * GradRad);
    const auto vektor = [&](int i) {
        double lon = 0, lat = 0;
        punkt(i, lon, lat);
        const double d = unterschied(lon, mitte) * GradRad, p = lat * GradRad;
        return V { std::cos(p) * std::sin(d), std::sin(p), std::cos(p) * std::cos(d) };
    };
    const auto pixel = [&](double x, double y) { ziel.emplace_back(cx + x * r, cy - y * r); };
    const auto bogen = [&](double w0, double w1) {
        // The short way round the rim.
        const double dw = std::remainder(w1 - w0, 2 * std::numbers::pi);
        const int k = int(std::ceil(std::fabs(dw) / RandSchrittRad));
        for (int j = 1; j < k; ++j) {
            const double w = w0 + dw * j / k;
            pixel(std::cos(w), std::sin(w));
        }
    };
    V vor = vektor(n - 1);
    bool vorSichtbar = vor.z >= toleranz;
    bool draussen = false, ersterEintritt = false;
    double austritt = 0, eintritt0 = 0;
    bool einSichtbarer = false;
    for (int i = 0; i < n; ++i) {
        const V v = vektor(i);
        const bool sichtbar = v.z >= toleranz;
        if (sichtbar != vorSichtbar) {
            // Where the edge crosses the rim, pushed onto the rim.
            const double t = std::clamp(vor.z / (vor.z - v.z), 0.0, 1.0);
            double x = vor.x + t * (v.x - vor.x), y = vor.y + t * (v.y - vor.y);
            const double l = std::hypot(x, y);
            if (l > 0) {
                x /= l;
                y /= l;
            }
            const double w = std::atan2(y, x);
            if (vorSichtbar) {
                pixel(x, y);
                austritt = w;
                draussen = true;
            } else {
                if (draussen)
                    bogen(austritt, w);
                else if (!ersterEintritt) {
                    ersterEintritt = true;
                    eintritt0 = w;
                }
                draussen = false;
                pixel(x, y);
            }
        }
        if (sichtbar) {
            einSichtbarer = true;
            pixel(v.x, v.y);
        }
        vor = v;
        vorSichtbar = sichtbar;
    }
    if (!einSichtbarer) {
        ziel.clear();
        return;
    }
    // The list began behind the rim: the outline closes along the rim to its first entry.
    if (draussen && ersterEintritt)
        bogen(austritt, eintritt0);
}

void TProjektionGlobus::vorwaerts(const TKarteAnsicht& a, double lon, double lat, double& x, double& y) const
{
    float aw, ah;
    a.GetWidthHeightAktzoom(aw, ah);
    kugel(a, lon, lat, aw, ah, x, y);
}

bool TProjektionGlobus::rueckwaerts(const TKarteAnsicht& a, int xi, int yi, double& lon, double& lat) const
{
    lon = 0;
    lat = 0;
    if (float(a.d_zoomfaktor) == 0)
        return false;
    float aw, ah;
    a.GetWidthHeightAktzoom(aw, ah);
    const double r = ah / 2.0;
    const double u = (yi + a.i_zoomoffsety - r) / r;
    if (u > 1.0 || u < -1.0)
        return false;
    lat = std::asin(u) / GradRad;
    const double v = std::clamp((xi + a.i_zoomoffsetx - aw / 2.0) / r / std::cos(lat * GradRad), -1.0, 1.0);
    lon = std::asin(v) / GradRad + a.MitteLaenge();
    return true;
}

void TProjektionGlobus::skalar(
    const TKarteAnsicht& a, double xd, double yd, float aw, float ah, double& x, double& y) const
{
    kugel(a, SkalarLaenge(xd), 90.0 - yd * 180.0, aw, ah, x, y);
}
