// The azimuthal equidistant map round a chosen centre: north up, the whole earth a disc.
#pragma once

#include "map/TKarteProjektion.h"

class TProjektionAzimutal : public TKarteProjektion
{
public:
    void vorwaerts(const TKarteAnsicht& a, double lon, double lat, double& x, double& y) const override;
    bool rueckwaerts(const TKarteAnsicht& a, int xi, int yi, double& lon, double& lat) const override;
    void skalar(const TKarteAnsicht& a, double xd, double yd, float aw, float ah, double& x,
        double& y) const override;

private:
    // Farthest distance the inverse hands out: short of the antipode by more than the distance
    // maths' own tolerance, so the position still has a heading and maps back to its pixel.
    static constexpr double AntipodeKm = 19999.9;
    // Pixels per km: the disc's diameter is the smaller side of the fitted map.
    static double massstab(const TKarteAnsicht& a, float aw, float ah);
};
