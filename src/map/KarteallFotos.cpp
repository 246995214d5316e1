// Photos on the map: a small thumbnail per spot for the pictures of the chosen stores, later
// pictures on an occupied spot listed behind the first.
#include "base/BaseHooks.h"
#include "map/IKarteFotoQuelle.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteFotoBild.h"
#include "map/TpzInteraktivImage.h"
#include "photos/TFotoFkt.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"
#include "ui/ToGrafik.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTransform>
#include <cmath>
#include <exception>
#include <memory>

void TKarteAllBasis::LoescheFotoBilder()
{
    if (!OwnerPanel)
        return;
    const auto bilder = OwnerPanel->findChildren<TKarteFotoBild*>(Qt::FindDirectChildrenOnly);
    for (TKarteFotoBild* b : bilder)
        delete b;
}

void TKarteAllBasis::ZeichnealleFotosAufKarte(const std::vector<FotoQuelle>& quellen)
{
    int w = 0, h = 0;
    GetKarteImageWidthHeight(w, h);
    fotoBelegung.Neu(w, h);
    m_fotoFehler = 0;
    std::unique_ptr<TdbPrefix> prefix;
    // The walk can take a while over large stores: a progress line, shown once a source starts
    // and moved at every tenth picture.
    std::unique_ptr<IProgressWindow> fortschritt = BaseHooks::createProgress(
        { nullptr, QString(), QStringLiteral("Zeichne Fotos"), 1000, false, false, false });
    bool gezeigt = false;
    int32_t gezaehlt = 0;
    for (const FotoQuelle& q : quellen) {
        if (!q.store)
            continue;
        if (!gezeigt && fortschritt) {
            fortschritt->Execute();
            gezeigt = true;
        }
        int neu = 0;
        for (bool ok = q.store->Erste(); ok && !AbbruchZeichnen; ok = q.store->Naechste()) {
            if (ZeichneFoto(*q.store, prefix, q.sichtbar) && ++neu % std::max(q.updateJe, 1) == 0
                && OwnerPanel)
                OwnerPanel->update();
            if (++gezaehlt % 10 == 0 && fortschritt) {
                bool abbruch = false;
                fortschritt->UpdateAnzeige(QString(), gezaehlt % 1000, abbruch, 0);
            }
        }
        if (!q.sichtbar && OwnerPanel)
            for (TKarteFotoBild* b : OwnerPanel->findChildren<TKarteFotoBild*>(Qt::FindDirectChildrenOnly))
                b->show();
        if (OwnerPanel)
            OwnerPanel->update();
    }
    fortschritt.reset();
    // One notice for the whole walk, not one modal box per picture.
    if (m_fotoFehler > 0)
        BaseHooks::messages().pzHinweis(
            QStringLiteral("Fotos"), QStringLiteral("Fehler"), QStringLiteral("Fehler"), false);
}

bool TKarteAllBasis::ZeichneFoto(IKarteFotoQuelle& foto, std::unique_ptr<TdbPrefix>& prefix, bool sichtbar)
{
    int w = 0, h = 0;
    GetKarteImageWidthHeight(w, h);
    const QString titel = foto.Titel();
    QString loc;
    const bool ausCache = !titel.isEmpty() && FotoFkt().getLocCache(titel, loc) && !loc.isEmpty();
    if (!ausCache) {
        loc = foto.Loc();
        if (loc.isEmpty()) {
            const int32_t adif = foto.ADIF();
            if (adif <= 0)
                return false;
            if (!prefix)
                prefix = std::make_unique<TdbPrefix>(ePrefix);
            if (prefix->ADIFNr() != adif && !prefix->FindeADIF(adif))
                return false;
            loc = prefix->Loc();
        }
        if (loc.isEmpty())
            return false;
        if (!titel.isEmpty())
            FotoFkt().SetLocCache(titel, loc);
    }
    double lon = 0, lat = 0;
    if (!ToLocator.Loc2Grad(loc, lon, lat))
        return false;
    int x = 0, y = 0;
    longlat2xiyi(float(lon > 180 ? lon - 360 : lon), float(lat), x, y);
    if (!PosSichtbar(x, y, w, h, 0, 0) || !PosSichtbar(x, y + 20, w, h, 0, 0))
        return false;
    const QPoint bild = _karteimageA ? _karteimageA->pos() : QPoint();
    const int left = x + bild.x(), top = y + bild.y();
    const QString eintrag = foto.Eintrag();
    const TKarteFotoBelegung::Platz platz = fotoBelegung.Platziere(x, y, eintrag);
    if (!platz.neu) {
        if (platz.markieren && OwnerPanel)
            for (TKarteFotoBild* b : OwnerPanel->findChildren<TKarteFotoBild*>(Qt::FindDirectChildrenOnly))
                if (b->tag() == TKarteFotoBelegung::Tagbasis + platz.zeile)
                    b->Markiere();
        return false;
    }
    try {
        auto control
            = std::make_unique<TKarteFotoBild>(OwnerPanel, TKarteFotoBelegung::Tagbasis + platz.zeile);
        if (!ErstelleFotoBild(foto, *control, left, top)) {
            fotoBelegung.Verwerfe(platz.zeile);
            return false;
        }
        control->move(left, top);
        control->setErsterEintrag(eintrag);
        control->setVisible(sichtbar && OwnerPanel);
        // Owned by the panel from here on; without a panel nothing would show it.
        if (OwnerPanel)
            control.release();
        return true;
    } catch (const std::exception&) {
        fotoBelegung.Verwerfe(platz.zeile);
        ++m_fotoFehler;
        return false;
    }
}

namespace {

void linie(QPainter& p, const std::initializer_list<QPointF>& punkte, QRgb farbe)
{
    p.setPen(QPen(QColor::fromRgba(farbe), 1));
    const QPointF halb(0.5, 0.5);
    auto it = punkte.begin();
    QPointF a = *it + halb;
    for (++it; it != punkte.end(); ++it) {
        const QPointF b = *it + halb;
        p.drawLine(a, b);
        a = b;
    }
}

} // namespace

bool TKarteAllBasis::ErstelleFotoBild(IKarteFotoQuelle& foto, TKarteFotoBild& image, int left, int top)
{
    QImage b1;
    if (!foto.LadeBild(b1) || b1.isNull())
        return false;
    b1 = b1.convertToFormat(QImage::Format_ARGB32);
    QImage b2(30, 20, QImage::Format_ARGB32);
    b2.fill(0);
    {
        QPainter p(&b2);
        grafik().ScaleImage(b1, p, b1.width(), b1.height(), 30, 20);
    }
    const QRgb weiss = 0xFFFFFFFF, fast = 0xFF010101, grau = 0xFF7F7F7F;
    if (a.rechteckig()) {
        QPainter p(&b2);
        p.setRenderHint(QPainter::Antialiasing);
        linie(p, { { 29, 0 }, { 0, 0 }, { 0, 19 } }, weiss);
        linie(p, { { 1, 18 }, { 28, 18 }, { 28, 1 } }, fast);
        linie(p, { { 0, 19 }, { 29, 19 }, { 29, 0 } }, grau);
        image.setBild(b2);
        return true;
    }
    // Bent to the sphere: 0 below means empty, so no picture pixel may be 0.
    for (int y = 0; y < b2.height(); ++y) {
        auto* z = reinterpret_cast<QRgb*>(b2.scanLine(y));
        for (int x = 0; x < b2.width(); ++x)
            if (z[x] == 0)
                z[x] = 0x00010101;
    }
    int w = 0, h = 0;
    GetKarteImageWidthHeight(w, h);
    const int cx = w / 2, cy = h / 2;
    double l1 = 0, b1g = 0, l2 = 0, b2g = 0;
    xiyi2longlat(cx + 15, cy, l1, b1g);
    xiyi2longlat(cx - 15, cy, l2, b2g);
    const double dLon = std::abs(l1 - l2);
    xiyi2longlat(cx, cy + 10, l1, b1g);
    xiyi2longlat(cx, cy - 10, l2, b2g);
    const double dLat = std::abs(b1g - b2g);
    double c = std::clamp(a.d_globusxmitte, 0.0, 1.0) * 360 - 168.75;
    if (c > 180)
        c -= 360;
    if (c < -180)
        c += 360;
    const QPoint bild = _karteimageA ? _karteimageA->pos() : QPoint();
    double lon0 = 0, lat0 = 0;
    xiyi2longlat(left - bild.x(), top - bild.y(), lon0, lat0);
    // lat0 grows southward; the conversion back takes it north positive.
    auto xBei = [&](double lon, double latSued) {
        int xi = 0, yi = 0;
        longlat2xiyi(float(lon), float(-latSued), xi, yi);
        return double(xi + bild.x() - left);
    };
    const double lonRechts = lon0 > c && lon0 + dLon - c > 90 ? c + 90 : lon0 + dLon;
    QPointF e[4] = { { 0, 0 }, { xBei(lonRechts, lat0), 0 }, { xBei(lon0 + dLon, lat0 + dLat), 19 },
        { xBei(lon0, lat0 + dLat), 19 } };
    if ((e[0].x() + 1 >= e[1].x() && e[3].x() + 1 >= e[2].x()) || e[2].x() < 0)
        return false;
    if (e[3].x() < 0) {
        const double d = -e[3].x();
        for (QPointF& p : e)
            p.rx() += d;
    }
    QTransform t;
    if (!QTransform::quadToQuad(QPolygonF({ QPointF(0, 0), QPointF(29, 0), QPointF(29, 19), QPointF(0, 19) }),
            QPolygonF({ e[0], e[1], e[2], e[3] }), t))
        return false;
    b1 = QImage(b2.size(), QImage::Format_ARGB32);
    b1.fill(0);
    {
        QPainter p(&b1);
        p.setTransform(t);
        p.drawImage(QPointF(0, 0), b2, QRectF(0, 0, 29, 19));
    }
    b2.fill(0);
    if (!tempbitmapA32.isNull()) {
        QPainter p(&b2);
        p.drawImage(QPoint(0, 0), tempbitmapA32.copy(left - bild.x(), top - bild.y(), 30, 20));
    }
    for (int y = 0; y < b2.height(); ++y) {
        const auto* q = reinterpret_cast<const QRgb*>(b1.constScanLine(y));
        auto* z = reinterpret_cast<QRgb*>(b2.scanLine(y));
        for (int x = 0; x < b2.width(); ++x)
            if (q[x] != 0)
                z[x] = q[x];
    }
    QPointF r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = QPointF(std::round(e[i].x()), std::round(e[i].y()));
    {
        QPainter p(&b2);
        p.setRenderHint(QPainter::Antialiasing);
        linie(p, { r[1], r[0], r[3] }, weiss);
        linie(p,
            { QPointF(r[3].x() + 1, r[3].y() - 1), QPointF(r[2].x() - 1, r[2].y() - 1),
                QPointF(r[1].x() - 1, r[1].y() + 1) },
            fast);
        linie(p, { r[3], r[2], r[1] }, grau);
    }
    image.setBild(b2);
    return true;
}
