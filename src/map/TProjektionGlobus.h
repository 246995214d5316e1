// The globe: an orthographic view from the equator, turned about its axis to the centre
// longitude; points of the far side land on the rim.
#pragma once

#include "map/TKarteProjektion.h"

class TProjektionGlobus : public TKarteProjektion
{
public:
    void vorwaerts(const TKarteAnsicht& a, double lon, double lat, double& x, double& y) const override;
    bool xsysGanzzahlig() const override { return false; }
    bool rueckwaerts(const TKarteAnsicht& a, int xi, int yi, double& lon, double& lat) const override;
    void skalar(const TKarteAnsicht& a, double xd, double yd, float aw, float ah, double& x,
        double& y) const override;

private:
    static void kugel(
        const TKarteAnsicht& a, double lon, double lat, double aw, double ah, double& x, double& y);
};
