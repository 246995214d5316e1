// The grayline: the night side of the last finished frame is shaded pixel by pixel from the
// sunrise and sunset at each pixel's position, on the world map flat and on the globe graded by
// the time since sunset or to sunrise. The frame itself stays untouched; the shaded copy goes to
// the map image.
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteSonne.h"
#include "map/TpzInteraktivImage.h"
#include "ui/ToGrafik.h"

#include <QApplication>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <array>

namespace {

TColor alsTColor(QRgb p)
{
    return TColor(((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF));
}

TColor fensterfarbe()
{
    return alsTColor(QApplication::palette().color(QPalette::Window).rgb()) & 0xFFFFFF;
}

struct SonnePixel
{
    int r = 0, s = 0;
    double a = 0;
};

SonnePixel sonne(double lon, double latSued, int tag, const SonnePixel& vorher)
{
    TKarteSonne::Zeiten z;
    if (!TKarteSonne::Berechne(lon, -latSued, tag, z))
        return vorher;
    return { z.aufgang * 60, z.untergang * 60, z.a };
}

} // namespace

double TKarteAllBasis::GraylineFaktor(bool globus, int t, int r, int s, double a, bool& nacht)
{
    nacht = TKarteSonne::Nacht(t, r, s, a);
    if (!globus)
        return nacht ? 0.85 : 1.0;
    if (nacht) {
        double f = 0.8;
        if (t < r && r < s)
            f = 1 - double(r - t) / 43200;
        else if (r < s && s < t)
            f = 1 - double(t - s) / 43200;
        else if (s < t && t < r)
            f = 1 - double(std::min(t - s, r - t)) / 43200;
        return f * 0.7;
    }
    double g = 0.6;
    if (t < s && s < r)
        g = double(s - t) / 43200;
    else if (s < r && r < t)
        g = double(t - r) / 43200;
    else if (r < t && t < s)
        g = double(std::min(t - r, s - t)) / 43200;
    return std::min(g + 0.9, 1.1);
}

void TKarteAllBasis::getGrayLineRec(TGrayLineRec& gcrec) const
{
    GetKarteImageWidthHeight(gcrec.awidth, gcrec.aheight);
    gcrec.RectGlobAz = a.rectglobaz;
    gcrec.d_zoomfaktor = a.d_zoomfaktor;
    gcrec.czeichnedl = a.czeichneDL;
    gcrec.i_zoomoffsetx = a.i_zoomoffsetx;
    gcrec.i_zoomoffsety = a.i_zoomoffsety;
    GetWidthHeightAktzoom(gcrec.awidthaktzoom, gcrec.aheightaktzoom);
    gcrec.d_GlobusXMitte = float(a.d_globusxmitte);
    gcrec.ownerpanel = OwnerPanel;
}

void TKarteAllBasis::zeichneGrayline(bool mitpause)
{
    zeichneGraylineZu(TKarteSonne::TagDesJahres(ToDates.Today()), ToDates.CurrentTimeUTC(), mitpause);
}

void TKarteAllBasis::zeichneGraylineZu(int tag, int sekunde, bool mitpause)
{
    if (a.d_zoomfaktor > 0.25)
        return;
    if (a.azimutal() || baktiv == 2 || TimerResizeEnabled() || tempbitmapA32.isNull()
        || tempbitmapA32.height() == 0)
        return;
    abbruchgrayline = false;
    if (InGrayline)
        abbruchgrayline = true;
    if (a.czeichneDL)
        return;
    InGrayline = true;
    const bool globus = !a.rechteckig();
    int w = 0, h = 0;
    GetKarteImageWidthHeight(w, h);
    // The source may be replaced while the application works; the pass reads its own handle.
    const QImage quelle = tempbitmapA32;
    QImage R = quelle.convertToFormat(QImage::Format_ARGB32);
    w = std::min(w, R.width());
    h = std::min(h, R.height());
    tempbitmapneu = false;

    std::array<TColor, 4> auslassen {};
    auslassen[0] = 0;
    auslassen[1] = ToSetups.HintergrundColor_gc(eFarbschemaStd) & 0xFFFFFF;
    auslassen[2] = aKarten.FarbeHintergrundGlobusDa() ? (aKarten.FarbeHintergrundGlobus_gc() & 0xFFFFFF)
                                                      : fensterfarbe();
    auslassen[3] = fensterfarbe();

    const ToGrafik& gr = grafik();
    auto gestoppt
        = [&] { return abbruchgrayline || stopgrayline || tempbitmapA32.isNull() || tempbitmapneu; };
    bool halt = false;
    for (int i = 0; i < w && !halt; ++i) {
        if (mitpause)
            QApplication::processEvents();
        int reuseUntil = 0;
        SonnePixel gespeichert, p;
        for (int j = 0; j < h; ++j) {
            if (gestoppt()) {
                halt = true;
                break;
            }
            const QRgb src = R.pixel(i, j);
            if (globus) {
                const TColor c = alsTColor(src) & 0xFFFFFF;
                if (std::find(auslassen.begin(), auslassen.end(), c) != auslassen.end())
                    continue;
            }
            double lon = 0, lat = 0;
            if (!xiyi2longlat(i, j, lon, lat))
                continue;
            if (globus || reuseUntil == 0)
                p = sonne(lon, lat, tag, p);
            else
                p = gespeichert;
            if (!globus && j < h - 12 && (j >= reuseUntil || reuseUntil == 0)) {
                // A meridian changes sides only where it crosses the grayline: when the pixel ten
                // rows on lies on the same side, the rows between take this row's times.
                double lon2 = 0, lat2 = 0;
                if (!xiyi2longlat(i, j + 10, lon2, lat2))
                    continue;
                const SonnePixel p2 = sonne(lon2, lat2, tag, p);
                if (TKarteSonne::Nacht(sekunde, p.r, p.s, p.a)
                    == TKarteSonne::Nacht(sekunde, p2.r, p2.s, p2.a)) {
                    reuseUntil = j + 11;
                    gespeichert = p;
                } else {
                    reuseUntil = 0;
                }
            }
            bool nacht = false;
            const double f = GraylineFaktor(globus, sekunde, p.r, p.s, p.a, nacht);
            if (f != 1.0)
                R.setPixel(i, j, gr.GetSchatten32(src, f));
        }
    }
    if (!stopgrayline) {
        graylineBildA = R;
        if (_karteimageA) {
            _karteimageA->setBild(R);
            _karteimageA->repaint();
        }
    }
    InGrayline = false;
}
