// Place names of the world and the Germany map, chosen by zoom level per place and styled by
// kind and size, and the lighthouses as dots or small towers.
#include "base/ToSetups.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteOrtRegeln.h"
#include "map/TKartePinsel.h"
#include "map/TKarteText.h"
#include "platform/DelphiMath.h"
#include "refdata/TKarteDB.h"

#include <cmath>
#include <exception>

using DelphiMath::Round;

namespace {

using R = TKarteOrtRegeln;

// Pen-outlined, brush-filled rectangle over (l, t) .. (r - 1, b - 1).
void rechteck(TKartePinsel& p, int l, int t, int r, int b)
{
    p.FillRect(l, t, r, b);
    p.Linie(l, t, r - 1, t);
    p.Linie(r - 1, t, r - 1, b - 1);
    p.Linie(r - 1, b - 1, l, b - 1);
    p.Linie(l, b - 1, l, t);
    p.Linie(l, t, l, t + 1);
}

} // namespace

bool TKarteAllBasis::PunktAufKugel(int x, int y) const
{
    float W, H;
    GetWidthHeightAktzoom(W, H);
    if (H == 0)
        return false;
    const double c = (y + a.i_zoomoffsety - H / 2.0) / (H / 2.0);
    if (std::fabs(c) > 1)
        return false;
    const double p = std::asin(c);
    const double k = (x + a.i_zoomoffsetx - W / 2.0) / (H / 2.0) / std::cos(p);
    return k > -1 && k < 1;
}

void TKarteAllBasis::ZeichneOrteWelt()
{
    const QString t = QStringLiteral(" Start ") + LaufzeitText();
    int w, h;
    GetKarteImageWidthHeight(w, h);
    if (a.d_zoomfaktor < 0.015 || a.azimutal() || !pinsel)
        return;
    const double zf = std::min(a.d_zoomfaktor, 0.65);
    for (const TOrtRec* o = KarteDB().OrteFirstRec(); o && !AbbruchZeichnen; o = KarteDB().OrteNextRec()) {
        try {
            ZeichneOrt(*o, w, h, zf);
        } catch (const std::exception&) {
            // This place is left out.
        }
    }
    protokoll(QStringLiteral(" ZeichneOrteWelt out ") + LaufzeitText() + t + u' ' + AbbruchText());
}

void TKarteAllBasis::ZeichneOrt(const TOrtRec& ort, int w, int h, double zf)
{
    const QString name = ort.caption.str();
    if (name.isEmpty())
        return;
    const double z = a.d_zoomfaktor;
    const bool fremd = eZeichenmodus == eKarteZeichneModusMitDXCCGrenze && ort.ADIF != 0
        && ort.ADIF != KartePrefix.ADIFNr();
    if (!R::WeltSichtbar(ort.zoom, z, FontSkal))
        return;
    int x, y;
    longlat2xiyi(ort.longitude, ort.latitude, x, y);
    if (!PosSichtbar(x - 1, y - 1, w, h) || !PosSichtbar(x + 1, y + 1, w, h))
        return;
    const uint8_t was = ort.was;
    if ((was == 1 || was == 3 || was == 5 || was == 6) && !czeichnePhysis)
        return;
    auto P = [this](int k) { return PalettenFarbe(globfarbenphys_tca, globfarbenindexphys, k); };
    auto O = [this](int k) { return PalettenFarbe(globfarbenPOL_tca, globfarbenindexPOL, k); };
    const bool neutral = !czeichnePhysis && !czeichnePolitisch
        && ToSetups.GetKarteFarbeNeutral_Festland() != 0 && KarteHooks::hooks().istKartenfenster
        && KarteHooks::hooks().istKartenfenster(OwnerForm_alt);
    const TColor stadt = czeichnePhysis ? P(18) : (neutral ? ToSetups.GetKarteFarbeNeutral_Stadt() : O(10));
    const TColor namenFarbe
        = neutral ? ToSetups.GetKarteFarbeNeutral_Ortsnamen() : (czeichnePhysis ? P(19) : O(11));
    TKartePinsel& p = *pinsel;
    p.BrushClear(false);
    const float g = ort.groesse;
    const int r = R::Radius(g, zf);
    if (a.globus() && (!PunktAufKugel(x - 1, y - 1) || !PunktAufKugel(x + 1, y + 1)))
        return;
    if (was == 0 || was == 10) {
        p.BrushColor(stadt);
        p.PenWidth(1);
        p.PenStyle(Qt::SolidLine);
        const bool quadrat = r > 2 && g > 1;
        const bool maroon = r > 2 && (g > 4 || (g > 0.5f && g <= 1));
        p.PenColor(maroon ? TColor(0x000080) : stadt);
        if (quadrat)
            rechteck(p, x - r, y - r, x + r, y + r);
        else
            p.Ellipse(x - r, y - r, x + r, y + r);
    }
    if (name == QLatin1String("Germany"))
        return;
    const int ax = x + ort.posoffsetx, ay = y + ort.posoffsety;
    TColor farbe = fremd ? TColors::clGray : namenFarbe;
    QString schrift = DefFontName;
    bool fett = false, kursiv = false;
    const bool gross65 = z >= R::SkalZoom(0.65), gross70 = z > R::SkalZoom(0.7);
    int groesse = gross65 ? 10 : 8;
    QString text = name;
    switch (was) {
    case 0:
    case 10:
        if (gross65) {
            if (g > 1) {
                schrift = QStringLiteral("Times New Roman");
                fett = true;
                groesse = gross70 ? 16 : 14;
            } else if (g > 0.5f) {
                fett = true;
                groesse = gross70 ? 14 : 12;
            } else {
                fett = g > 0.1f;
                groesse = 10;
            }
        }
        if (g > 4)
            text = name.toUpper();
        break;
    case 1:
    case 3:
        kursiv = true;
        farbe = 0x800000;
        break;
    case 2:
    case 4:
        kursiv = true;
        farbe = neutral ? ToSetups.GetKarteFarbeNeutral_Ortsnamen() : (czeichnePhysis ? P(19) : O(11));
        break;
    case 5:
    case 6: {
        // A level of 0 gives no size: such a place is left out.
        if (ort.zoom == 0)
            return;
        groesse = int(Round(std::sqrt(R::SkalZoom(zf) * 200 / ort.zoom) * 8));
        if (groesse < 10)
            groesse = 8;
        farbe = was == 5 ? P(19) : TColor(0x800000);
        text = R::Gesperrt(name);
        break;
    }
    case 7:
        schrift = QStringLiteral("Times New Roman");
        kursiv = true;
        groesse = gross70 ? 16 : 12;
        farbe = TColors::clBlack;
        text = R::Gesperrt(name.toUpper());
        break;
    default:
        break;
    }
    const QFont f
        = TKarteText::Schrift(schrift, int(Round(FontSkal * SkalEinfach(groesse, true))), fett, kursiv);
    if (a.globus()) {
        const int tw = TKarteText::Breite(f, text), th = TKarteText::Hoehe(f);
        if (!PunktAufKugel(ax, ay) || !PunktAufKugel(ax + tw, ay + th))
            return;
        double lon, lat;
        xiyi2longlat(ax, ay, lon, lat);
        int bx, by;
        longlat2xiyi(float(lon), float(-lat), bx, by);
        if (!PosSichtbar(bx, by, w, h))
            return;
    }
    TKarteText::Schreibe(p.painter(), f, farbe, ax, ay, text);
}

void TKarteAllBasis::ZeichneOrteDL()
{
    const QString t = QStringLiteral(" Start ") + LaufzeitText();
    auto aus = [&] {
        protokoll(QStringLiteral(" ZeichneOrteDL out ") + LaufzeitText() + t + u' ' + AbbruchText());
    };
    int w, h;
    GetKarteImageWidthHeight(w, h);
    const double z = a.d_zoomfaktor;
    if (z < 0.03 || !pinsel) {
        aus();
        return;
    }
    const double A = _fAktZoom();
    const double zf = std::min(z, 0.65);
    auto D = [this](int k) { return PalettenFarbe(globfarbendl_tca, globfarbenindexdl, k); };
    const bool neutral = !czeichnePhysis && !czeichnePolitisch
        && ToSetups.GetKarteFarbeNeutral_Festland() != 0 && KarteHooks::hooks().istKartenfenster
        && KarteHooks::hooks().istKartenfenster(OwnerForm_alt);
    const TColor stadt = neutral ? ToSetups.GetKarteFarbeNeutral_Stadt() : D(13);
    TKartePinsel& p = *pinsel;
    for (const TOrtRec* o = KarteDB().OrteDLFirstRec(); o && !AbbruchZeichnen;
         o = KarteDB().OrteDLNextRec()) {
        const QString name = o->caption.str();
        if (name.isEmpty())
            continue;
        const int stufe = o->zoom == 0 ? 8 : o->zoom;
        if (!R::DLSichtbar(name, stufe, A, z, aKarten.StartOrtealle()))
            continue;
        const double x = ((o->longitude - 6) * 783 + 300) * z - a.i_zoomoffsetx;
        const double y = ((55 - o->latitude) * 1306 - 10) * z - a.i_zoomoffsety;
        if (!(x > 0 && x < w && y > 0 && y < h))
            continue;
        const int xi = int(Round(x)), yi = int(Round(y));
        if (stufe > 1 && o->groesse <= 0.1f) {
            int r = int(Round(std::sqrt(zf * 64 / stufe)));
            r = std::max(1, int(Round(R::SkalZoom(r))));
            p.BrushClear(false);
            p.PenColor(stadt);
            p.BrushColor(stadt);
            p.PenWidth(1);
            p.Ellipse(xi - r, yi - r, xi + r, yi + r);
        }
        const TColor farbe = neutral ? ToSetups.GetKarteFarbeNeutral_Ortsnamen() : D(stufe == 1 ? 15 : 14);
        QString schrift = QStringLiteral("Arial");
        bool fett = false;
        int groesse = std::max(8, int(Round(std::sqrt(A / stufe * 24))));
        QString text = name;
        if (z >= R::SkalZoom(0.58)) {
            const bool g90 = z >= R::SkalZoom(0.9);
            const float g = o->groesse;
            if (g > 0.05f) {
                schrift = QStringLiteral("Times New Roman");
                fett = true;
                groesse = g > 0.5f ? (g90 ? 18 : 15) : (g90 ? 15 : 13);
                if (g > 0.1f)
                    text = name.toUpper();
            } else {
                schrift = DefFontName;
                fett = g > 0.01f;
                groesse = fett && g90 ? 11 : 10;
            }
        }
        const QFont f = TKarteText::Schrift(schrift, int(Round(FontSkal * SkalEinfach(groesse, true))), fett);
        TKarteText::Schreibe(p.painter(), f, farbe, xi + o->posoffsetx, yi + o->posoffsety, text);
    }
    aus();
}

void TKarteAllBasis::ZeichneLighthouse()
{
    const QString t = QStringLiteral(" Start ") + LaufzeitText();
    const double z = a.d_zoomfaktor;
    if (z < 0.02 || !pinsel)
        return;
    TKartePinsel& p = *pinsel;
    p.BrushClear(false);
    p.BrushColor(TColors::clWhite);
    p.PenColor(TColors::clRed);
    p.PenStyle(Qt::SolidLine);
    p.PenWidth(1);
    int w, h;
    GetKarteImageWidthHeight(w, h);
    auto setze = [&](int x, int y, TColor c) {
        p.BrushColor(c);
        p.FillRect(x, y, x + 1, y + 1);
    };
    for (const TLighthouseRec* l = KarteDB().LightHouseFirstRec(); l && !AbbruchZeichnen;
         l = KarteDB().LightHouseNextRec()) {
        if (l->caption.str().isEmpty())
            continue;
        if (!(z > 0.1) || l->longitude == 0 || l->latitude == 0)
            continue;
        int x, y;
        longlat2xiyi(l->longitude, l->latitude, x, y);
        if (!PosSichtbar(x, y, w, h))
            continue;
        p.PenColor(TColors::clRed);
        if (z < 0.35) {
            p.Ellipse(x - 1, y - 1, x + 1, y + 1);
            continue;
        }
        p.BrushColor(TColors::clWhite);
        rechteck(p, x - 1, y - 2, x + 2, y);
        p.PenColor(TColors::clSilver);
        rechteck(p, x - 1, y - 4, x + 2, y - 2);
        p.PenColor(TColors::clRed);
        rechteck(p, x - 1, y - 6, x + 2, y - 4);
        p.PenColor(TColors::clSilver);
        rechteck(p, x - 1, y - 8, x + 2, y - 6);
        setze(x + 1, y - 1, 0x000080);
        setze(x + 1, y - 2, 0x000080);
        for (int dy : { 3, 4 }) {
            setze(x + 1, y - dy, TColors::clGray);
            setze(x - 1, y - dy, TColors::clGray);
        }
        setze(x + 1, y - 5, 0x000080);
        setze(x + 1, y - 6, 0x000080);
        setze(x + 1, y - 8, TColors::clYellow);
        setze(x - 1, y - 7, TColors::clGray);
        setze(x - 1, y - 8, TColors::clGray);
    }
    protokoll(QStringLiteral(" ZeichneLighthouse out ") + LaufzeitText() + t + u' ' + AbbruchText());
}
