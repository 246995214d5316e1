#include "map/TProjektionGlobus.h"

#include <algorithm>
#include <cmath>

void TProjektionGlobus::kugel(
    const TKarteAnsicht& a, double lon, double lat, double aw, double ah, double& x, double& y)
{
    const double r = ah / 2.0;
    y = r + std::sin(-lat * GradRad) * r - a.i_zoomoffsety;
    double d = lon - a.MitteLaenge();
    if (d > 180.0)
        d -= 360.0;
    if (d < -180.0)
        d += 360.0;
    d = std::clamp(d, -90.0, 90.0);
    x = aw / 2.0 + std::sin(d * GradRad) * std::cos(lat * GradRad) * r - a.i_zoomoffsetx;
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
