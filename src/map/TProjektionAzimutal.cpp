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
    if (dy == 0)
        return false;
    double A = std::atan(-dx / dy) / GradRad;
    if (dx >= 0 && dy >= 0 && A <= 0)
        A += 180.0;
    else if (dx < 0 && dy > 0)
        A += 180.0;
    else if (dx < 0 && dy < 0)
        A += 360.0;
    const double k = massstab(a, aw, ah);
    const double cosA = std::cos(A * GradRad);
    if (k * cosA == 0)
        return false;
    const double D = std::fabs(dy / (-k * cosA));
    const double delta = D / ErdradiusKm;
    const double phic = a.MitteBreite() * GradRad;
    const double phi2 = std::asin(
        std::clamp(std::sin(phic) * std::cos(delta) + std::cos(phic) * std::sin(delta) * cosA, -1.0, 1.0));
    const double nenner = std::cos(phic) * std::cos(phi2);
    if (nenner == 0)
        return false;
    const double N = std::clamp((std::cos(delta) - std::sin(phic) * std::sin(phi2)) / nenner, -1.0, 1.0);
    const double dl = std::acos(N) / GradRad;
    lon = A > 180.0 ? a.MitteLaenge() - dl : a.MitteLaenge() + dl;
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
