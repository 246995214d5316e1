// The map of Germany: 783 pixels per degree east-west and 1306 north-south at zoom 1, 6 E at
// x 300 and 55 N at y -10.
#pragma once

#include "map/TProjektionRechteck.h"

class TProjektionDL : public TProjektionRechteck
{
public:
    void vorwaerts(const TKarteAnsicht& a, double lon, double lat, double& x, double& y) const override;
    bool rueckwaerts(const TKarteAnsicht& a, int xi, int yi, double& lon, double& lat) const override;
};
