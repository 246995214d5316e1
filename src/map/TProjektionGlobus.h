// The globe: an orthographic view from the equator, turned about its axis to the centre
// longitude. Only the near half is drawn: a single point of the far side is placed well beside
// the picture, and point lists are cut at the rim.
#pragma once

#include "map/TKarteProjektion.h"

#include <QPointF>
#include <functional>
#include <vector>

class TProjektionGlobus : public TKarteProjektion
{
public:
    void vorwaerts(const TKarteAnsicht& a, double lon, double lat, double& x, double& y) const override;
    bool xsysGanzzahlig() const override { return false; }
    bool rueckwaerts(const TKarteAnsicht& a, int xi, int yi, double& lon, double& lat) const override;
    void skalar(const TKarteAnsicht& a, double xd, double yd, float aw, float ah, double& x,
        double& y) const override;

    // Whether a position lies on the near half; the rim counts as near.
    static bool sichtbar(const TKarteAnsicht& a, double lon, double lat);
    // The pixels of a closed point list (an area) cut to the near half: a list wholly on the far
    // side gives none; where a list goes behind the rim, its outline follows the rim to where
    // it comes back. punkt(i, lon, lat) hands out point i in degrees, north positive.
    static void sichtbarerUmriss(const TKarteAnsicht& a, float aw, float ah, int n,
        const std::function<void(int, double&, double&)>& punkt, std::vector<QPointF>& ziel);

private:
    static void kugel(
        const TKarteAnsicht& a, double lon, double lat, double aw, double ah, double& x, double& y);
};
