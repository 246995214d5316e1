#include "map/TProjektionAzimutal.h"

#include "platform/DelphiMath.h"
#include "radio/ToLocator.h"

#include <algorithm>
#include <cmath>

double TProjektionAzimutal::massstab(const TKarteAnsicht& a, float aw, float ah)
{
    const double s = a.KarteImageRect.Width < a.KarteImageRect.Height ? aw : ah;
    return s / AequatorKm;
}

void TProjektionAzimutal::vorwaerts(
    const TKarteAnsicht& a, double lon, double lat, double& x, double& y) const
{
    float aw, ah;
    a.GetWidthHeightAktzoom(aw, ah);
    double entf = 0, beam = 0;
    ToLocator.GradGrad2Entf(a.MitteLaenge(), a.MitteBreite(), lon, lat, entf, beam);
    double alpha = beam - 90.0;
    if (alpha > 360.0)
        alpha -= 360.0;
    if (alpha < 0.0)
        alpha += 360.0;
    const double r = entf * massstab(a, aw, ah);
    x = aw / 2.0 + std::cos(alpha * GradRad) * r - a.i_zoomoffsetx;
    y = ah / 2.0 + std::sin(alpha * GradRad) * r - a.i_zoomoffsety;
}

bool TProjektionAzimutal::rueckwaerts(const TKarteAnsicht& a, int xi, int yi, double& lon, double& lat) const
{
    lon = 0;
    lat = 0;
    if (float(a.d_zoomfaktor) == 0)
        return false;
    float aw, ah;
    a.GetWidthHeightAktzoom(aw, ah);
    const double dx = xi - (aw / 2.0 - a.i_zoomoffsetx);
    const double dy = yi - (ah / 2.0 - a.i_zoomoffsety);
    const double k = massstab(a, aw, ah);
    if (k <= 0)
        return false;
    // Heading and distance straight from the pixel's offset: the quotient form of the heading
    // has no answer on the centre row, where the own station usually sits.
    const double A = std::atan2(dx, -dy);
    // The distances are measured on a smaller sphere than the one whose equator scales the disc,
    // so a thin band inside the rim lies beyond the antipode; those pixels are held just short
    // of it, where a heading still exists, instead of wrapping back towards the centre.
    const double delta = std::min(std::hypot(dx, dy) / k, AntipodeKm) / ErdradiusKm;
    const double phic = a.MitteBreite() * GradRad;
    const double phi2 = std::asin(std::clamp(
        std::sin(phic) * std::cos(delta) + std::cos(phic) * std::sin(delta) * std::cos(A), -1.0, 1.0));
    // The two-argument form also holds at a pole, where the cosine quotient has no answer.
    const double dl = std::atan2(std::sin(A) * std::sin(delta) * std::cos(phic),
                          std::cos(delta) - std::sin(phic) * std::sin(phi2))
        / GradRad;
    lon = std::remainder(a.MitteLaenge() + dl, 360.0);
    lat = -phi2 / GradRad;
    return true;
}

void TProjektionAzimutal::skalar(
    const TKarteAnsicht& a, double xd, double yd, float, float, double& x, double& y) const
{
    // Through the rounded forward conversion, as the map's own points are placed.
    double fx, fy;
    vorwaerts(a, SkalarLaenge(xd), 90.0 - yd * 180.0, fx, fy);
    x = double(DelphiMath::Round(fx));
    y = double(DelphiMath::Round(fy));
}
