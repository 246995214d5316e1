#include "map/TProjektionRechteck.h"

#include "platform/DelphiMath.h"

#include <algorithm>

void TProjektionRechteck::vorwaerts(
    const TKarteAnsicht& a, double lon, double lat, double& x, double& y) const
{
    const double z = a.d_zoomfaktor;
    double X = (lon + 170.0) / 10.0 - 1.0 >= 0.0 ? ((lon + 170.0) / 10.0 - 1.0) * 720.0 + 630.0
                                                 : ((lon + 360.0 + 170.0) / 10.0 - 1.0) * 720.0 + 630.0;
    X = X * z;
    const double breite = a.GetKarteWidth100() * z;
    if (X > breite)
        X -= double(DelphiMath::Round(breite));
    x = X - a.i_zoomoffsetx;
    y = (((100.0 - lat) / 10.0 - 1.0) * 720.0 + 35.0) * z - a.i_zoomoffsety;
}

bool TProjektionRechteck::rueckwaerts(const TKarteAnsicht& a, int xi, int yi, double& lon, double& lat) const
{
    const double z = float(a.d_zoomfaktor);
    lon = 0;
    lat = 0;
    if (z == 0)
        return false;
    const double xs = (xi + a.i_zoomoffsetx) / z, ys = (yi + a.i_zoomoffsety) / z;
    const double t = ((ys - 35.0) / 720.0 + 1.0) * 10.0;
    lat = std::clamp(t - 100.0, -90.0, 85.0);
    lon = ((xs - 630.0) / 720.0 + 1.0) * 10.0 - 170.0;
    return true;
}

void TProjektionRechteck::skalar(
    const TKarteAnsicht& a, double xd, double yd, float aw, float ah, double& x, double& y) const
{
    x = xd * aw - a.i_zoomoffsetx;
    y = yd * ah - a.i_zoomoffsety;
}
