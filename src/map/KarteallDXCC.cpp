// The DXCC statistic circles: one circle per entity mark of the statistics at the locator the
// statistics placed it, worked or confirmed by colour; on screen a small control over the map image
// (so a click reaches the map window), when printing painted into the picture.
#include "base/ToSetups.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteDXCCKreis.h"
#include "map/TKartePinsel.h"
#include "map/TpzInteraktivImage.h"
#include "platform/DelphiMath.h"
#include "radio/ToLocator.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <memory>

using DelphiMath::Round;
using DelphiMath::Trunc;

int TKarteAllBasis::DXCCKreisDurchmesser(double zoom, double maxZoom, int groesse)
{
    int d = maxZoom > 0 ? int(Round(std::sqrt(std::max(zoom, 0.0) / maxZoom) * 20)) : 20;
    d = std::max(d, 12);
    switch (groesse) {
    case 1:
        d = int(Round(d * 1.4));
        break;
    case 2:
        d *= 2;
        break;
    case 3:
        d *= 4;
        break;
    default:
        break;
    }
    return SkalEinfach(d, false);
}

void TKarteAllBasis::DXCCKreisImBild(int& x, int& y, int d, int w, int h) const
{
    // Where the picture ends with the map itself (the whole map fitted, or panned to its edge),
    // there is nothing to drag into view: a ring at that edge, such as those beyond the date line
    // at the map's east end (Samoa, Johnston), is moved in by the part the edge would cut, so it
    // is whole and can be clicked. Inside the map the picture's edge cuts nothing for good.
    const double z = a.d_zoomfaktor;
    const bool linksEnde = a.i_zoomoffsetx <= 0;
    const bool rechtsEnde = a.i_zoomoffsetx + w >= int(Trunc(a.GetKarteWidth100() * z));
    const bool obenEnde = a.i_zoomoffsety <= 0;
    const bool untenEnde = a.i_zoomoffsety + h >= int(Trunc(a.GetKarteHeight100() * z));
    const int r = d / 2;
    if (rechtsEnde && w >= d)
        x = std::min(x, w - (d - r));
    if (linksEnde && w >= d)
        x = std::max(x, r);
    if (untenEnde && h >= d)
        y = std::min(y, h - (d - r));
    if (obenEnde && h >= d)
        y = std::max(y, r);
}

TKarteDXCCKreis* TKarteAllBasis::DXCCKreisBei(int x, int y, int toleranz) const
{
    if (!OwnerPanel)
        return nullptr;
    const QPoint bild = _karteimageA ? _karteimageA->pos() : QPoint();
    const QPoint p(bild.x() + x, bild.y() + y);
    TKarteDXCCKreis* naechster = nullptr;
    int abstand = 0;
    for (TKarteDXCCKreis* k : OwnerPanel->findChildren<TKarteDXCCKreis*>(Qt::FindDirectChildrenOnly)) {
        if (k->adif() <= 0 || !k->isVisible())
            continue;
        const QRect r = k->geometry();
        // Distance from the ring's edge (0 inside it).
        const int dx = std::max({ r.left() - p.x(), 0, p.x() - r.right() });
        const int dy = std::max({ r.top() - p.y(), 0, p.y() - r.bottom() });
        const int a = std::max(dx, dy);
        if (a <= toleranz && (!naechster || a < abstand)) {
            naechster = k;
            abstand = a;
        }
    }
    return naechster;
}

void TKarteAllBasis::LoescheDXCCKreise()
{
    if (!OwnerPanel)
        return;
    const auto kreise = OwnerPanel->findChildren<TKarteDXCCKreis*>(Qt::FindDirectChildrenOnly);
    for (TKarteDXCCKreis* k : kreise)
        if (k->adif() > 0)
            delete k;
}

void TKarteAllBasis::zeichneDXCC(bool druck)
{
    int w = 0, h = 0;
    GetKarteImageWidthHeight(w, h);
    const TColor worked = ToSetups.FarbeStatEmpfang_gc();
    const TColor bestaetigt = ToSetups.FarbeStatBestaetigt_gc();
    const int d
        = DXCCKreisDurchmesser(a.d_zoomfaktor, KarteHooks::MaxZoomFaktor(), aKarten.StatKreiseGroesse());
    for (const TKarteDXCCMarke& m : tsdxcc) {
        double lon = 0, lat = 0;
        if (!ToLocator.Loc2Grad(m.loc, lon, lat))
            continue;
        const TColor farbe = m.bestaetigt ? bestaetigt : worked;
        int x = 0, y = 0;
        longlat2xiyi(float(lon > 180 ? lon - 360 : lon), float(lat), x, y);
        if (x < 0 || x >= w || y < 0 || y >= h)
            continue;
        DXCCKreisImBild(x, y, d, w, h);
        if (druck) {
            if (!pinsel)
                continue;
            pinsel->PenColor(farbe);
            pinsel->PenWidth(2);
            pinsel->PenStyle(Qt::SolidLine);
            pinsel->BrushClear(false);
            pinsel->BrushColor(0xFFFFFF);
            pinsel->Ellipse(x - d / 2, y - d / 2, x + d / 2, y + d / 2);
            continue;
        }
        if (!OwnerPanel)
            continue;
        const bool voll = aKarten.StatKreiseVoll();
        auto* kreis = new TKarteDXCCKreis(
            OwnerPanel, m.adif, voll ? TColor(0xFFFFFF) : farbe, voll ? farbe : TColor(0xFFFFFF));
        const QPoint bild = _karteimageA ? _karteimageA->pos() : QPoint();
        kreis->setGeometry(bild.x() + x - d / 2, bild.y() + y - d / 2, d, d);
        kreis->show();
        kreis->raise();
    }
}
