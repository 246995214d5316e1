#include "map/TProjektionDL.h"

void TProjektionDL::vorwaerts(const TKarteAnsicht& a, double lon, double lat, double& x, double& y) const
{
    const double z = a.d_zoomfaktor;
    x = ((lon - 5.0 - 1.0) * 783.0 + 300.0) * z - a.i_zoomoffsetx;
    y = ((-lat + 56.0 - 1.0) * 1306.0 - 10.0) * z - a.i_zoomoffsety;
}

bool TProjektionDL::rueckwaerts(const TKarteAnsicht& a, int xi, int yi, double& lon, double& lat) const
{
    const double z = float(a.d_zoomfaktor);
    lon = 0;
    lat = 0;
    if (z == 0)
        return false;
    const double xs = (xi + a.i_zoomoffsetx) / z, ys = (yi + a.i_zoomoffsety) / z;
    lat = -(56.0 - ((ys + 10.0) / 1306.0 + 1.0));
    lon = (xs - 300.0) / 783.0 + 1.0 + 5.0;
    return true;
}
