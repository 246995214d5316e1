// The prefix labels: every valid entity's prefix written at its label position, growing with the
// zoom. The label positions are read from the prefix tables once per map-data lifetime and kept
// as they are stored (offsets and size unscaled); each frame applies its own projection and font
// scale, so a cache filled on the globe serves the flat map just as well.
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "map/TKartePrefixLabel.h"
#include "map/TKarteText.h"
#include "map/TpzInteraktivImage.h"
#include "platform/DelphiMath.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"
#include "refdata/TKarteDB.h"
#include "ui/ToGrafik.h"

#include <QPainter>
#include <cmath>

using DelphiMath::Round;
using DelphiMath::Trunc;

namespace {

void fuellePrefixCache(std::vector<TPrefPos>& cache, const bool& abbruch)
{
    TdbPrefix pref(ePrefix);
    TdbPrefix pos(ePrefixPos);
    QString letzterPrefix, letztesMenue;
    bool erster = true;
    for (bool ok = pref.SearchPrim(QStringLiteral("*"), 14, eDBLimitAll, eDBSearchCheckedAlle, QString());
         ok && !abbruch; ok = pref.Naechste(false, true)) {
        if (!erster && pref.Prefix() == letzterPrefix && pref.Menue() == letztesMenue)
            continue;
        if (!pref.wiePref().trimmed().isEmpty() || pref.IstDeleted())
            continue;
        erster = false;
        letzterPrefix = pref.Prefix();
        letztesMenue = pref.Menue();
        TPrefixPos p {};
        if (pos.FindePrefixMenue(pref.Prefix(), pref.Menue()))
            p = pos.GetRecPrefixPos();
        TPrefPos e;
        if (p.prefix().trimmed().isEmpty()) {
            // Without a label position the entity's locator places it; an entity with no usable
            // locator has no place on the map and gets no label (not one at 0° 0°).
            double lon = 0, lat = 0;
            if (!ToLocator.Loc2Grad(pref.Loc(), lon, lat))
                continue;
            e.Long = lon > 180 ? lon - 360 : lon;
            e.Lat = lat;
            e.DXCC = pref.DXCC();
            e.Prefix = pref.Prefix();
        } else {
            e.Long = p.laenge();
            e.Lat = p.lat();
            e.PosOffsetX = p.posoffsetx();
            e.PosOffsetY = p.posoffsety();
            e.Groesse = p.groesse();
            e.DXCC = p.DXCC();
            e.Prefix = p.prefix();
            e.Nummer = p.autore();
        }
        cache.push_back(e);
    }
}

} // namespace

TKarteAllBasis::PrefixPlatz TKarteAllBasis::PrefixPlatzFuer(const TPrefPos& e) const
{
    PrefixPlatz p;
    const double z = a.d_zoomfaktor;
    const bool flach = a.rechteckig();
    // Offsets are laid out for the flat map; the globe and the azimuthal map place the label at
    // its anchor.
    const int ox = flach ? e.PosOffsetX : 0;
    const int oy = flach ? e.PosOffsetY : 0;
    int xi = 0, yi = 0;
    longlat2xiyi(float(e.Long), float(e.Lat), xi, yi);
    p.x = int(Round(xi + ox * z / 0.35));
    p.y = int(Round(yi + oy * z / 0.35));
    const int groesse = int(Trunc(e.Groesse * FontSkal));
    double s = z / 0.35;
    if (s > 1)
        s = std::sqrt(s);
    p.n = groesse > 7 * FontSkal ? int(Round(groesse * s)) : int(Round(s * 8 * FontSkal));
    p.zeichnen = p.n > (a.azimutal() ? 4 : 7);
    double B = std::max(p.n, 8);
    if (!flach) {
        const double basis = groesse > 7 * FontSkal ? groesse : 8 * FontSkal;
        if (Round(basis * z / 0.1) <= 0)
            p.zeichnen = false;
        B = a.globus() ? std::min(B, 12.0 * FontSkal) : 8.0 * FontSkal;
    }
    p.schrift = int(Round(B));
    return p;
}

void TKarteAllBasis::LoescheKartenControls()
{
    if (QWidget* owner = GetOwner())
        for (TKartePrefixLabel* l : owner->findChildren<TKartePrefixLabel*>())
            if (l->tag() > 199999)
                delete l;
    LoescheFotoBilder();
}

namespace {

// The flat map's control label: the map under it with the prefix written on it, a light and a
// dark copy behind a large text so it stands out on any ground.
QImage prefixBild(const QImage* karte, int x, int y, const QFont& f, TColor farbe, const QString& text)
{
    const int w = TKarteText::Breite(f, text) + 4, h = TKarteText::Hoehe(f) + 2;
    QImage b(w, h, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::transparent);
    QPainter p(&b);
    if (karte)
        p.drawImage(0, 0, *karte, x, y, w, h);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (h > 18) {
        TKarteText::Schreibe(p, f, 0xFFFFFF, 0, 0, text);
        TKarteText::Schreibe(p, f, 0x000000, 2, 2, text);
    }
    TKarteText::Schreibe(p, f, farbe, 1, 1, text);
    return b;
}

} // namespace

void TKarteAllBasis::ZeichnePrefix()
{
    LoescheKartenControls();
    const double z = a.d_zoomfaktor;
    if ((z < 0.05 && !a.azimutal()) || z < 0.01 || a.czeichneDL || !pinsel || !allbitmap())
        return;
    int w = 0, h = 0;
    GetKarteImageWidthHeight(w, h);
    std::vector<TPrefPos>& cache = KarteDB().PrefPosArr;
    if (cache.empty())
        fuellePrefixCache(cache, AbbruchZeichnen);
    const QString gewaehlt = KartePrefix.DXCC().trimmed();
    QPainter& maler = pinsel->painter();
    QWidget* owner = GetOwner();
    const bool interaktiv
        = aKarten.PrefixInteraktiv() && !prefixNurGemalt && !moving && !keineInterpolation && owner;
    const QPoint bild = _karteimageA ? _karteimageA->pos() : QPoint();
    for (const TPrefPos& e : cache) {
        if (AbbruchZeichnen)
            break;
        const PrefixPlatz p = PrefixPlatzFuer(e);
        if (!PosSichtbar(p.x, p.y, w, h, e.Long, e.Lat) || !p.zeichnen)
            continue;
        const bool rot = !gewaehlt.isEmpty() && e.DXCC.trimmed() == gewaehlt;
        const int tag = 200000 + e.Nummer;
        const bool klickbar = !e.Prefix.trimmed().isEmpty();
        if (interaktiv && a.rechteckig()) {
            const TColor grund = TColors::fromQColor(QColor(allbitmap()->pixel(p.x, p.y))) & 0xFFFFFF;
            const TColor farbe = rot ? TColor(0x0000FF) : grafik().GetSchattenHSL(grund, 0.6);
            const QFont f = TKarteText::Schrift(DefFontName, std::max(p.n, 8));
            auto* l = new TKartePrefixLabel(owner, tag, klickbar);
            const QImage b = prefixBild(allbitmap(), p.x, p.y, f, farbe, e.Prefix);
            l->setPixmap(QPixmap::fromImage(b));
            l->setGeometry(p.x + bild.x(), p.y + bild.y(), b.width(), b.height());
            l->show();
            continue;
        }
        TColor farbe = 0;
        if (a.rechteckig())
            farbe = grafik().GetSchatten_tc(
                TColors::fromQColor(QColor(allbitmap()->pixel(p.x, p.y))) & 0xFFFFFF, 0.5);
        if (rot)
            farbe = 0x0000FF;
        const QFont f = TKarteText::Schrift(
            DefFontName, interaktiv ? std::max(p.schrift, int(Round(8 * FontSkal))) : p.schrift);
        if (!a.rechteckig()) {
            const int tw = TKarteText::Breite(f, e.Prefix), th = TKarteText::Hoehe(f);
            if (!PunktAufKugel(p.x, p.y) || !PunktAufKugel(p.x + tw, p.y + th))
                continue;
            double lon = 0, lat = 0;
            if (!xiyi2longlat(p.x, p.y, lon, lat))
                continue;
            int rx = 0, ry = 0;
            longlat2xiyi(float(lon), float(-lat), rx, ry);
            if (!PosSichtbar(rx, ry, w, h, 0, 0))
                continue;
        }
        if (interaktiv) {
            auto* l = new TKartePrefixLabel(owner, tag, klickbar);
            l->setFont(f);
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, TColors::toQColor(farbe));
            l->setPalette(pal);
            l->setText(e.Prefix);
            l->adjustSize();
            l->move(p.x + bild.x(), p.y + bild.y());
            l->show();
            continue;
        }
        TKarteText::Schreibe(maler, f, farbe, p.x, p.y, e.Prefix);
    }
}
