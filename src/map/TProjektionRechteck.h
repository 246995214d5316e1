// The rectangular world map: 72 pixels per degree both ways at zoom 1, its left edge near
// 168.7 W; the 4 pixels by which the map is wider than 360 degrees move the date-line wrap.
#pragma once

#include "map/TKarteProjektion.h"

class TProjektionRechteck : public TKarteProjektion
{
public:
    void vorwaerts(const TKarteAnsicht& a, double lon, double lat, double& x, double& y) const override;
    bool rueckwaerts(const TKarteAnsicht& a, int xi, int yi, double& lon, double& lat) const override;
    void skalar(const TKarteAnsicht& a, double xd, double yd, float aw, float ah, double& x,
        double& y) const override;
};
