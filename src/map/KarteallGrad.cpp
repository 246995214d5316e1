// The degree grid: parallels and meridians over the map, their values in the border around it.
#include "base/ToStrings.h"
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "map/TKarteText.h"
#include "map/TProjektionGlobus.h"
#include "platform/DelphiMath.h"

#include <QPainter>
#include <cmath>
#include <vector>

using DelphiMath::Round;
using DelphiMath::Trunc;

QString TKarteAllBasis::GradText(bool dl, bool breite, int t, int nummer)
{
    if (!dl) {
        if (breite)
            return ToStrings.Str(int32_t(Round((9.0 * t + 1 - nummer) * 10 / t)));
        const double l = (nummer - 16.0 * t - 1) * 10 / t;
        if (t == 1 || l == std::floor(l))
            return ToStrings.Str(int32_t(Round(l)));
        return ToStrings.Str(l, 0, 1, u'.');
    }
    // Germany: whole degrees, or degrees "," tens of minutes.
    const double v
        = breite ? 56.0 - double(nummer) / t - double(t - 1) / t : double(nummer) / t + 5 + double(t - 1) / t;
    const double ganz = std::floor(v + 1e-9);
    const double rest = v - ganz;
    if (breite && std::fabs(rest) < 1e-9)
        return ToStrings.Str(int32_t(ganz));
    return ToStrings.Str(int32_t(ganz)) + u',' + ToStrings.Str(int32_t(Round(rest * 6)));
}

void TKarteAllBasis::ZeichneGrad(QImage* rand)
{
    QString t = QStringLiteral(" Start ") + LaufzeitText();
    auto aus
        = [&] { protokoll(QStringLiteral(" ZeichneGrad out ") + LaufzeitText() + t + u' ' + AbbruchText()); };
    const double f = SkalEinfach(100, true) > 100 ? SkalEinfach(100, true) / 100.0 : 1.0;
    const double z = a.d_zoomfaktor;
    if (z < f * 0.01 || !pinsel) {
        aus();
        return;
    }
    std::unique_ptr<QPainter> randMaler;
    QFont schrift;
    if (rand) {
        randMaler = std::make_unique<QPainter>(rand);
        schrift = z < f * 0.015 ? TKarteText::Schrift(QStringLiteral("Small Fonts"), int(Round(6 * f)))
                                : TKarteText::Schrift(QStringLiteral("MS Sans Serif"), int(Round(8 * f)));
        randMaler->setPen(QColor(Qt::white));
    }
    const TColor randFarbe = karterandcolor_tc != 0 ? karterandcolor_tc : TColor(12803865);
    TKartePinsel& p = *pinsel;
    p.PenColor(PalettenFarbe(globfarbenPOL_tca, globfarbenindexPOL, 12));
    p.PenStyle(Qt::SolidLine);
    int ow = 0, oh = 0;
    if (OwnerPanel && GetOwner()) {
        ow = GetOwner()->width();
        oh = GetOwner()->height();
    }
    int W, H;
    GetKarteImageWidthHeight(W, H);
    const bool dl = a.czeichneDL;
    auto beschrifte = [&](int x, int y, const QString& s) {
        if (!randMaler)
            return;
        randMaler->fillRect(QRect(x, y, TKarteText::Breite(schrift, s), TKarteText::Hoehe(schrift)),
            TColors::toQColor(randFarbe));
        TKarteText::Schreibe(*randMaler, schrift, TColors::clBlack, x, y, s);
    };
    auto strich = [&](int x1, int y1, int x2, int y2) {
        if (randMaler)
            randMaler->drawLine(x1, y1, x2, y2);
    };
    const int hoehe8 = rand ? TKarteText::Hoehe(schrift) : 0;

    auto linien = [&](int tt, int breite) {
        p.PenWidth(breite);
        if (a.rechteckig()) {
            const double y0 = dl ? -10 : 35, x0 = dl ? 300 : 630;
            const double zs = dl ? 1306.0 / tt : 720.0 / tt, ss = dl ? 783.0 / tt : 720.0 / tt;
            const int o15 = int(Round(15 * f)), o20 = int(Round(20 * f)), o13 = int(Round(13 * f));
            for (int r = 1; r <= int(Trunc(18.0 * tt)); ++r) {
                if (tt == 1 && z < 0.1 && r % 2 != 0)
                    continue;
                const int y = int(Round((y0 + (r - 1) * zs) * z - a.i_zoomoffsety));
                if (!(y > 0 && y < oh))
                    continue;
                p.Linie(0, y, W, y);
                const int yy = y + o15;
                if (yy < oh) {
                    const QString s = GradText(dl, true, tt, r);
                    const int x = dl && s.contains(u',') ? 1 : 5;
                    beschrifte(x, yy - int(Round(hoehe8 / 2.0)), s);
                    strich(int(Round(23 * f)), yy, W, yy);
                }
            }
            for (int c = 1; c <= int(Trunc(36.0 * tt)); ++c) {
                if (tt == 1 && z < 0.1 && c % 2 == 0)
                    continue;
                const int x = int(Round((x0 + (c - 1) * ss) * z - a.i_zoomoffsetx));
                if (!(x > 0 && x < ow))
                    continue;
                p.Linie(x, 0, x, H);
                const int xx = x + o20;
                if (xx < ow && (c % 2 != 0 || z > 0.05)) {
                    const QString s = GradText(dl, false, tt, c);
                    beschrifte(xx - int(Round(TKarteText::Breite(schrift, s) / 2.0)), 0, s);
                    strich(xx, o13, xx, H);
                }
            }
        } else if (a.globus()) {
            const double lc = a.MitteLaenge();
            for (int i = -int(Trunc(9.0 * tt)); i <= int(Trunc(9.0 * tt)); ++i) {
                const double phi = i * 10.0 / tt;
                double l1 = lc - 90, l2 = lc + 90;
                if (l1 < -180)
                    l1 += 360;
                if (l2 > 180)
                    l2 -= 360;
                int x1, y1, x2, y2;
                longlat2xiyi(float(l1), float(phi), x1, y1);
                if (!(y1 > 0 && y1 < oh))
                    continue;
                longlat2xiyi(float(l2), float(phi), x2, y2);
                p.Linie(x1, y1, x2, y1);
                beschrifte(5, y1 + 15 - int(Round(hoehe8 / 2.0)), ToStrings.Str(int32_t(Round(phi))));
                strich(23, y1 + 15, W, y1 + 15);
            }
            std::vector<QPoint> punkte;
            for (int c = 1; c <= int(Trunc(36.0 * tt)); ++c) {
                const double lambda = c * 10.0 / tt;
                // A meridian behind the globe is not drawn; the far side has no lines.
                if (!TProjektionGlobus::sichtbar(a, lambda > 180 ? lambda - 360 : lambda, 0))
                    continue;
                punkte.clear();
                int minx = ow, maxx = 0;
                int capX = -1;
                for (int b = 90; b >= -90; --b) {
                    int x, y;
                    longlat2xiyi(float(lambda > 180 ? lambda - 360 : lambda), float(b), x, y);
                    punkte.emplace_back(x, y);
                    minx = std::min(minx, x);
                    maxx = std::max(maxx, x);
                    if (capX < 0 && y > 0 && y < oh)
                        capX = x;
                }
                if (maxx > 0 && minx < ow) {
                    p.Polyline(punkte.data(), int(punkte.size()));
                    if (z > 0.1 && capX >= 0) {
                        const QString s = ToStrings.Str(int32_t(Round(lambda > 180 ? lambda - 360 : lambda)));
                        beschrifte(capX + 25 - int(Round(TKarteText::Breite(schrift, s) / 2.0)), 0, s);
                    }
                }
            }
        } else {
            const int E = allbitmapa.width() < allbitmapa.height() ? allbitmapa.height() : allbitmapa.width();
            QPoint A(0, 0), B(0, 0);
            std::vector<QPoint> punkte;
            auto kurve = [&](auto probe, int anzahl) {
                punkte.clear();
                int minx = ow, maxx = 0;
                for (int s = 0; s < anzahl; ++s) {
                    const QPoint P = probe(s);
                    const bool gleichDraussen = (P.x() < 0 && A.x() < 0) || (P.y() < 0 && A.y() < 0)
                        || (P.x() > E && A.x() > E) || (P.y() > E && A.y() > E);
                    if (gleichDraussen)
                        continue;
                    if ((B.x() < 0 && P.x() > 0) || (B.y() < 0 && P.y() > 0) || (B.x() > E && P.x() < E)
                        || (B.y() > E && P.y() < E)) {
                        punkte.push_back(B);
                        minx = std::min(minx, B.x());
                        maxx = std::max(maxx, B.x());
                    }
                    B = P;
                    if (P.x() != A.x() && P.y() != A.y()) {
                        punkte.push_back(P);
                        A = P;
                        minx = std::min(minx, P.x());
                        maxx = std::max(maxx, P.x());
                    }
                }
                if (maxx > 0 && minx < ow && punkte.size() > 1)
                    p.Polyline(punkte.data(), int(punkte.size()));
            };
            for (int i = -int(Trunc(9.0 * tt)); i <= int(Trunc(9.0 * tt)); ++i) {
                const double phi = i * 10.0 / tt;
                kurve(
                    [&](int s) {
                        int x, y;
                        const double l = (s + 1) * 0.1;
                        longlat2xiyi(float(l > 180 ? l - 360 : l), float(phi), x, y);
                        return QPoint(x, y);
                    },
                    3600);
            }
            A = B = QPoint(0, 0);
            for (int c = 1; c <= int(Trunc(36.0 * tt)); ++c) {
                const double lambda = c * 10.0 / tt;
                kurve(
                    [&](int s) {
                        int x, y;
                        longlat2xiyi(float(lambda > 180 ? lambda - 360 : lambda), float(-90 + s * 0.1), x, y);
                        return QPoint(x, y);
                    },
                    1801);
            }
        }
    };

    const int w = z > 0.1 ? 2 : 1;
    linien(1, w);
    t += QStringLiteral(" Linien1 ") + LaufzeitText();
    if (z > f * 0.1 && z < f * 0.2) {
        linien(2, 1);
        t += QStringLiteral(" Linien2 ") + LaufzeitText();
    } else if (z >= f * 0.2 && z < f * 0.4) {
        linien(dl ? 6 : 5, 1);
        t += QStringLiteral(" Linien5/6 ") + LaufzeitText();
    } else if (z > f * 0.4) {
        if (!dl && z >= f * 0.5) {
            linien(2, 2);
            t += QStringLiteral(" Linien22 ") + LaufzeitText();
        }
        linien(dl ? 6 : 10, 1);
        t += QStringLiteral(" Linien10/6 ") + LaufzeitText();
    }
    aus();
}
