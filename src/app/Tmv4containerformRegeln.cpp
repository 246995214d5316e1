#include "app/Tmv4containerformRegeln.h"

#include "map/TKarteText.h"
#include "ui/ToGrafik.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

using namespace TColors;

namespace {

int runde(double v)
{
    // Half to the even neighbour, as the stored sizes were computed.
    return int(std::nearbyint(v));
}

} // namespace

QPoint Tmv4containerformRegeln::GetLandinfoXYEnd(const Landinfo& e)
{
    const int W = e.w, H = e.h, w = e.bw, h = e.bh, D = e.d, L = e.l;
    int x = 0;
    if (e.x1 > L + w + D)
        x = e.x1 - w - D;
    else if (e.x1 > L + w && e.x1 != e.x2)
        x = e.s10;
    else if (e.x2 < W - w - D)
        x = e.x2 + D;
    else if (e.x1 < W - w)
        x = std::max(e.x1 - w, L);
    else if (W - e.x2 > e.x1 || L > 0)
        x = W - w - 10;
    else
        x = e.s10;

    int y = 0;
    if (e.y1 > h + D)
        y = e.y1 - h - D;
    else if (e.y1 > h && e.y1 != e.y2)
        y = e.s10;
    else if (e.y2 < H - h)
        y = e.y2;
    else if (e.y1 < H - h)
        y = std::max(e.y1 - h, e.s10);
    else if (H - e.y2 > e.y1)
        y = H - h - 10;
    else
        y = (H - h) / 2;

    if (x > W || y > H) {
        x = e.s10;
        y = e.s10;
    }
    if (y + h > H - e.s10)
        y = H - h - e.s10;
    return { x, y };
}

QPoint Tmv4containerformRegeln::GetFotoinfoXYEnd(const Fotoinfo& e)
{
    const int W = e.w, H = e.h, bw = e.bw, bh = e.bh, g = e.g, L = e.l;
    int x = 0;
    if (e.x1 > L + bw + g)
        x = e.x1 - bw - g;
    else if (e.x1 > L + bw && e.x1 != e.x2)
        x = e.s10;
    else if (e.x2 < W - bw - g)
        x = e.x2 + g;
    else if (e.x1 < W - bw)
        x = std::max(e.x1 - bw, L);
    else if (W - e.x2 > e.x1 || L > 0)
        x = W - bw;
    else
        x = e.s10;

    int y = 0;
    if (e.y1 > bh + g)
        y = e.y1 - bh - g;
    else if (e.y1 > bh && e.y1 != e.y2)
        y = e.s10;
    else if (e.y2 < H - bh)
        y = e.y2;
    else if (e.y1 < H - bh)
        y = std::max(e.y1 - bh, e.s10);
    else if (H - e.y2 > e.y1)
        y = H - bh;
    else
        y = (H - bh) / 2;

    if (x > W || y > H) {
        x = e.s10;
        y = e.s10;
    }
    // The pop-up keeps clear of the overview map in the top-left corner.
    if (y <= e.uebersicht.height() && x <= e.uebersicht.width())
        y = e.uebersicht.height() + 1;
    if (y + bh > H - e.s10)
        y = H - bh - e.s10;
    return { x, y };
}

std::vector<int> Tmv4containerformRegeln::ErsteReihe(int layout)
{
    switch (layout) {
    case 0:
        return { Orte, Praefix, Grd, Loc, CQ, ITU, LGT, Grayline, Flaggen, Fotos };
    case 1:
        return { Orte, Grd, Loc, CQ, ITU, LGT, Grayline, Flaggen, Fotos };
    case 2:
        return { Orte, Grd, CQ, ITU, LGT, Grayline, Flaggen, Fotos };
    case 3:
        return { Orte, Grd, CQ, LGT, Grayline, Flaggen, Fotos };
    case 4:
        return { Orte, Grd, CQ, LGT, Flaggen, Fotos };
    default:
        return { Orte, Grd, CQ, LGT, Flaggen };
    }
}

int Tmv4containerformRegeln::UnterSchalter(int layout, int schalter)
{
    // Each narrower layout moves one more switch into the second row.
    static constexpr std::array<std::pair<int, int>, 5> kUnter { { { Praefix, Orte }, { Loc, Grd },
        { ITU, CQ }, { Grayline, LGT }, { Fotos, Flaggen } } };
    for (int i = 0; i < std::min(layout, 5); ++i)
        if (kUnter[size_t(i)].first == schalter)
            return kUnter[size_t(i)].second;
    return -1;
}

int Tmv4containerformRegeln::SchalterLayout(int g, int a, const std::array<int, SchalterAnzahl>& w)
{
    if (a >= g + std::accumulate(w.begin(), w.end(), 0))
        return 0;
    for (int layout = 1; layout <= 5; ++layout) {
        int summe = 0;
        for (int s : ErsteReihe(layout))
            summe += w[size_t(s)];
        if (g + summe <= a)
            return layout;
    }
    return 5;
}

int Tmv4containerformRegeln::SpaltenBreite(int layout, int schalter, const std::array<int, SchalterAnzahl>& w)
{
    int breite = w[size_t(schalter)];
    for (int j = 0; j < SchalterAnzahl; ++j)
        if (UnterSchalter(layout, j) == schalter)
            breite = std::max(breite, w[size_t(j)]);
    return breite;
}

int Tmv4containerformRegeln::ReihenBreite(int layout, const std::array<int, SchalterAnzahl>& w)
{
    int summe = 0;
    for (int s : ErsteReihe(layout))
        summe += SpaltenBreite(layout, s, w);
    return summe;
}

Tmv4containerformRegeln::SchalterPlan Tmv4containerformRegeln::SchalterPlanFuer(
    int g, int gGefaltet, int a, const std::array<int, SchalterAnzahl>& w)
{
    SchalterPlan plan;
    plan.layout = SchalterLayout(g, a, w);
    while (plan.layout < 5 && g + ReihenBreite(plan.layout, w) > a)
        ++plan.layout;
    if (g + ReihenBreite(plan.layout, w) <= a || gGefaltet >= g)
        return plan;
    plan.gruppeGefaltet = true;
    // Two rows on the left: the options take two rows as well.
    plan.layout = std::max(1, SchalterLayout(gGefaltet, a, w));
    while (plan.layout < 5 && gGefaltet + ReihenBreite(plan.layout, w) > a)
        ++plan.layout;
    return plan;
}

QSize Tmv4containerformRegeln::UebersichtGroesse(bool dl, int w, int h)
{
    if (dl)
        return { runde((h / 3) * 0.73), h / 3 };
    return { w / 4, runde((w / 4) / 1.99415) };
}

bool Tmv4containerformRegeln::UebersichtSichtbar(float zoom, float minZoom, enumProjektionsArt projektion)
{
    return zoom >= 1.5f * minZoom && projektion == enumProjektionsArt::Rechteck;
}

QRect Tmv4containerformRegeln::UebersichtRahmen(
    int wo, int ho, int w, int h, float aw, float ah, int offx, int offy)
{
    if (aw <= 0 || ah <= 0)
        return {};
    const int fw = runde(double(wo) * w / aw);
    const int fh = runde(double(ho) * h / ah);
    const int l = runde(double(offx) * wo / aw);
    const int t = runde(double(offy) * ho / ah);
    return { l, t, fw, fh };
}

QImage Tmv4containerformRegeln::UebersichtMitRahmen(
    const QImage& uebersicht, const QRect& rahmen, TColor rand)
{
    QImage b = uebersicht.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (rahmen.isEmpty() || b.isNull())
        return b;
    QPainter p(&b);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(rahmen, QColor(255, 255, 255, 100));
    p.setPen(QPen(QColor(GetRValue(rand), GetGValue(rand), GetBValue(rand)), 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen on the rectangle shrunk by one covers exactly its outer pixels.
    p.drawRect(rahmen.adjusted(0, 0, -1, -1));
    return b;
}

QImage Tmv4containerformRegeln::SchattenBild(
    const QImage& karte, QPoint pos, QSize groesse, TColor untergrund, bool nurWeiss)
{
    // Every pixel is opaque: without an alpha channel the box is copied onto the window rather
    // than blended.
    QImage b(groesse, QImage::Format_RGB32);
    if (b.isNull())
        return b;
    const int wb = groesse.width(), hb = groesse.height();
    b.fill(Qt::white);
    if (nurWeiss)
        return b;
    const QImage quelle = (karte.format() == QImage::Format_RGB32 || karte.format() == QImage::Format_ARGB32
                              || karte.format() == QImage::Format_ARGB32_Premultiplied)
        ? karte
        : karte.convertToFormat(QImage::Format_RGB32);
    // The three rings darken each channel on its own, so each ring's shade of every channel
    // value is taken once from the colour service (the boxes are shaded twice per map frame).
    static const std::array<std::array<uint8_t, 256>, 3> schatten = [] {
        static constexpr double kProzent[3] = { -7, -15, -20 };
        std::array<std::array<uint8_t, 256>, 3> t {};
        for (size_t ring = 0; ring < 3; ++ring)
            for (int v = 0; v < 256; ++v)
                t[ring][size_t(v)]
                    = uint8_t(GetRValue(grafik().GetColorProzent_gc(RGB(v, v, v), kProzent[ring])));
        return t;
    }();
    const TColor ug = ColorToRGB(untergrund);
    const QRgb ugPixel = qRgb(GetRValue(ug), GetGValue(ug), GetBValue(ug));
    for (int j = 0; j < hb; ++j) {
        auto* ziel = reinterpret_cast<QRgb*>(b.scanLine(j));
        const int qy = pos.y() + j;
        const QRgb* zeile = qy >= 0 && qy < quelle.height()
            ? reinterpret_cast<const QRgb*>(quelle.constScanLine(qy))
            : nullptr;
        // Inside the rings the box stays white: only the first and last three pixels of a row
        // are shaded, or the whole row within three rows of the top or bottom.
        const bool randZeile = j < 3 || j > hb - 4;
        for (int i = 0; i < wb; ++i) {
            if (!randZeile && i == 3 && wb - 4 > 3)
                i = wb - 3;
            const int r = std::min({ i, j, wb - 1 - i, hb - 1 - j });
            if (r >= 3)
                continue;
            const int qx = pos.x() + i;
            const QRgb q = zeile && qx >= 0 && qx < quelle.width() ? zeile[qx] : ugPixel;
            const auto& s = schatten[size_t(r)];
            ziel[i] = qRgb(s[size_t(qRed(q))], s[size_t(qGreen(q))], s[size_t(qBlue(q))]);
        }
    }
    return b;
}

void Tmv4containerformRegeln::SchattenQuelle(
    const QImage& karte, QPoint pos, QSize groesse, std::vector<QRgb>& ring)
{
    ring.clear();
    const int wb = groesse.width(), hb = groesse.height();
    if (wb <= 0 || hb <= 0)
        return;
    const bool roh = karte.format() == QImage::Format_RGB32 || karte.format() == QImage::Format_ARGB32
        || karte.format() == QImage::Format_ARGB32_Premultiplied;
    const int kw = karte.width(), kh = karte.height();
    // The same pixels SchattenBild reads: whole rows within three of the top or bottom, else the
    // first and last three of a row. This runs for every box at every redraw of the map, so the
    // rows are copied as runs rather than pixel by pixel.
    const auto ganzeZeile = [&](int j) { return j < 3 || j > hb - 4 || wb <= 6; };
    size_t anzahl = 0;
    for (int j = 0; j < hb; ++j)
        anzahl += size_t(ganzeZeile(j) ? wb : 6);
    ring.reserve(anzahl);
    // Pixels i in [von, bis) of the box's row j; those outside the map are 0.
    const auto lauf = [&](int j, int von, int bis) {
        const int qy = pos.y() + j;
        if (qy < 0 || qy >= kh) {
            ring.insert(ring.end(), size_t(bis - von), 0);
            return;
        }
        const int innenVon = std::clamp(-pos.x(), von, bis),
                  innenBis = std::clamp(kw - pos.x(), innenVon, bis);
        ring.insert(ring.end(), size_t(innenVon - von), 0);
        if (roh) {
            const QRgb* zeile = reinterpret_cast<const QRgb*>(karte.constScanLine(qy));
            ring.insert(ring.end(), zeile + (pos.x() + innenVon), zeile + (pos.x() + innenBis));
        } else {
            for (int i = innenVon; i < innenBis; ++i)
                ring.push_back(karte.pixel(pos.x() + i, qy));
        }
        ring.insert(ring.end(), size_t(bis - innenBis), 0);
    };
    for (int j = 0; j < hb; ++j) {
        if (ganzeZeile(j)) {
            lauf(j, 0, wb);
        } else {
            lauf(j, 0, 3);
            lauf(j, wb - 3, wb);
        }
    }
}

namespace {

QString gesperrt(const QString& s)
{
    QString t;
    for (QChar c : s) {
        t += c;
        t += u' ';
    }
    return t;
}

QFont ortFont(const QString& name, int punkte, bool fett, bool kursiv)
{
    return TKarteText::Schrift(name, std::max(1, punkte), fett, kursiv);
}

} // namespace

Tmv4containerformRegeln::OrtSchrift Tmv4containerformRegeln::WeltOrtSchrift(
    const QString& caption, uint8_t was, float groesse, double z, int zoomStufe, int (*skal)(int))
{
    const QString arial = QStringLiteral("Arial");
    const QString times = QStringLiteral("Times New Roman");
    const bool gross = z >= 0.65;
    OrtSchrift o { ortFont(arial, skal(gross ? 10 : 8), false, false), caption };
    switch (was) {
    case 0:
    case 10:
        if (!gross)
            break;
        if (groesse > 4) {
            o.schrift = ortFont(times, skal(14), true, false);
            o.text = caption.toUpper();
        } else if (groesse > 1) {
            o.schrift = ortFont(times, skal(14), true, false);
        } else if (groesse > 0.5f) {
            o.schrift = ortFont(arial, skal(12), true, false);
        }
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        o.schrift = ortFont(arial, skal(gross ? 10 : 8), false, true);
        break;
    case 5:
    case 6:
        if (zoomStufe > 0)
            o.schrift = ortFont(arial, skal(int(std::lround(z * 1600 / zoomStufe))), true, false);
        o.text = gesperrt(caption);
        break;
    default:
        break;
    }
    return o;
}

Tmv4containerformRegeln::OrtSchrift Tmv4containerformRegeln::DLOrtSchrift(
    const QString& caption, float groesse, double z, int (*skal)(int))
{
    const QString arial = QStringLiteral("Arial");
    const QString times = QStringLiteral("Times New Roman");
    OrtSchrift o { ortFont(arial, skal(8), false, false), caption };
    if (z < 0.65)
        return o;
    if (groesse > 0.5f)
        o = { ortFont(times, skal(18), true, false), caption.toUpper() };
    else if (groesse > 0.1f)
        o = { ortFont(times, skal(14), true, false), caption.toUpper() };
    else if (groesse > 0.05f)
        o = { ortFont(times, skal(14), true, false), caption };
    else if (groesse > 0.01f)
        o = { ortFont(arial, skal(11), true, false), caption };
    else
        o = { ortFont(arial, skal(10), false, false), caption };
    return o;
}

bool Tmv4containerformRegeln::AufGlobusScheibe(double x, double y, double W, double H)
{
    if (H <= 0)
        return false;
    const double d = (y - H / 2) / (H / 2);
    if (d < -1 || d > 1)
        return false;
    const double c = std::cos(std::asin(d));
    if (c == 0)
        return false;
    const double q = (x - W / 2) / (H / 2) / c;
    return q > -1 && q < 1;
}

bool Tmv4containerformRegeln::WeltOrtNimmtTeil(
    const QString& caption, int zoomStufe, float groesse, double z, double maxZoom)
{
    if (caption.isEmpty())
        return false;
    return z * 200 >= zoomStufe || (z == maxZoom && zoomStufe <= 9 && groesse > 1);
}

bool Tmv4containerformRegeln::DLOrtNimmtTeil(const QString& caption, int zoomStufe, double z, double aktZoom)
{
    if (caption.isEmpty())
        return false;
    const int stufe = zoomStufe == 0 ? 8 : zoomStufe;
    return stufe <= std::lround(aktZoom) || z > 0.6;
}

Tmv4containerformRegeln::FotoReferenz Tmv4containerformRegeln::FotoReferenzVon(const QString& referenz)
{
    FotoReferenz r;
    r.schluessel = referenz.mid(2);
    const QChar c = referenz.isEmpty() ? QChar() : referenz.at(0);
    if (c == u'V') {
        r.art = eVerzeichnisDirekt;
        r.alsText = true;
    } else if (c == u'O') {
        r.art = eQSLFotoDk;
    } else if (c == u'Q') {
        r.art = eQSLFotoWj;
    }
    return r;
}

QStringList Tmv4containerformRegeln::FotoReferenzen(const QString& eintrag)
{
    QStringList l = eintrag.mid(2).split(u';');
    l.removeAll(QString());
    return l;
}

int Tmv4containerformRegeln::FotoBoxZeilen(int n)
{
    return n > 5 ? 14 : 4 * ((n + 1) / 2) + 5;
}

std::vector<Tmv4containerformRegeln::FotoOrdnerQuelle> Tmv4containerformRegeln::FotoOrdnerQuellen(
    const QString& eintrag, const QString& qslOrdner, const QString& opOrdner)
{
    std::vector<FotoOrdnerQuelle> q;
    if (eintrag.contains(QLatin1String("Morvath"))) {
        // Country photos are many and small: the map is updated after every third.
        q.push_back({ eADIFFoto, {}, false, 3 });
        q.push_back({ eQSLFotoWj, {}, false, 1 });
    }
    if (eintrag.contains(QLatin1String("Scan-Datenbank")))
        q.push_back({ eQSLFotoDk, {}, false, 1 });
    if (eintrag.contains(QLatin1String("QSL-Fotos")) && !qslOrdner.isEmpty())
        q.push_back({ eVerzeichnisDirekt, qslOrdner, false, 1 });
    if (eintrag.contains(QLatin1String("OP-Fotos")) && !opOrdner.isEmpty())
        q.push_back({ eVerzeichnisDirekt, opOrdner, true, 1 });
    if (eintrag.contains(QLatin1String("EQSL-Karten"))) {
        // The folder stands in square brackets behind the caption.
        const qsizetype auf = eintrag.indexOf(u'['), zu = eintrag.lastIndexOf(u']');
        if (auf >= 0 && zu > auf + 1)
            q.push_back({ eVerzeichnisDirekt, eintrag.mid(auf + 1, zu - auf - 1), false, 1 });
    }
    return q;
}
