// Conversions between geographic positions, map fractions and image pixels.
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteProjektion.h"
#include "platform/DelphiMath.h"
#include "radio/ToLocator.h"

using DelphiMath::Round;

void TKarteAllBasis::longlat2xiyi(float lon, float lat, int& xi, int& yi) const
{
    double x, y;
    KarteProjektion(a).vorwaerts(a, lon, lat, x, y);
    xi = int(Round(x));
    yi = int(Round(y));
}

void TKarteAllBasis::longlat2xsys(float lon, float lat, float& xs, float& ys) const
{
    const TKarteProjektion& p = KarteProjektion(a);
    double x, y;
    p.vorwaerts(a, lon, lat, x, y);
    if (p.xsysGanzzahlig()) {
        x = double(Round(x));
        y = double(Round(y));
    }
    xs = float(x);
    ys = float(y);
}

bool TKarteAllBasis::xiyi2longlat(int xi, int yi, double& lon, double& lat) const
{
    return KarteProjektion(a).rueckwaerts(a, xi, yi, lon, lat);
}

void TKarteAllBasis::skalar2xiyi(float xd, float yd, int& xi, int& yi, float aw, float ah) const
{
    if (a.rechteckig() && aw < 0 && ah < 0)
        a.GetWidthHeightAktzoom(aw, ah);
    double x, y;
    KarteProjektion(a).skalar(a, xd, yd, aw, ah, x, y);
    xi = int(Round(x));
    yi = int(Round(y));
}

void TKarteAllBasis::skalar2xsys(float xd, float yd, float& xs, float& ys, float aw, float ah) const
{
    if (a.rechteckig() && aw < 0 && ah < 0)
        a.GetWidthHeightAktzoom(aw, ah);
    double x, y;
    KarteProjektion(a).skalar(a, xd, yd, aw, ah, x, y);
    xs = float(x);
    ys = float(y);
}

float TKarteAllBasis::xi2skalarx(int xi) const
{
    float aw, ah;
    a.GetWidthHeightAktzoom(aw, ah);
    return aw == 0 ? 0.0f : float((xi + a.i_zoomoffsetx) / double(aw));
}

float TKarteAllBasis::yi2skalary(int yi) const
{
    float aw, ah;
    a.GetWidthHeightAktzoom(aw, ah);
    return ah == 0 ? 0.0f : float((yi + a.i_zoomoffsety) / double(ah));
}

void TKarteAllBasis::GetWidthHeightAktzoom(float& aw, float& ah) const
{
    a.GetWidthHeightAktzoom(aw, ah);
}

bool TKarteAllBasis::PosSichtbar(int xi, int yi, int awidth, int aheight, double, double)
{
    return xi > 0 && xi < awidth && yi > 0 && yi < aheight;
}

bool TKarteAllBasis::PosSichtbarF(float xs, float ys, int awidth, int aheight)
{
    return xs > 0 && xs < awidth && ys > 0 && ys < aheight;
}

bool TKarteAllBasis::LocSichtbar(const QString& aloc) const
{
    int w, h;
    GetKarteImageWidthHeight(w, h);
    auto sichtbar = [&](const QString& loc) {
        double lon = 0, lat = 0;
        ToLocator.Loc2Grad(loc, lon, lat);
        int x, y;
        longlat2xiyi(float(lon), float(lat), x, y);
        return PosSichtbar(x, y, w, h, lon, lat);
    };
    if (aloc.length() == 4)
        return sichtbar(aloc + QStringLiteral("AA")) || sichtbar(aloc + QStringLiteral("XX"));
    return sichtbar(aloc);
}

void TKarteAllBasis::GetLongLatMitte(double& lon, double& lat) const
{
    int w, h;
    GetKarteImageWidthHeight(w, h);
    xiyi2longlat(w / 2, h / 2, lon, lat);
}

void TKarteAllBasis::ZeigeInWebbrow(QWidget* wb, const QString& loc)
{
    QString l = loc.trimmed();
    if (l.isEmpty()) {
        double lon = 0, lat = 0;
        GetLongLatMitte(lon, lat);
        l = ToLocator.Grad2Loc(lon, lat);
    }
    const auto& zeige = KarteHooks::hooks().zeigeInWebbrow;
    if (zeige && !l.isEmpty())
        zeige(wb, l);
}
