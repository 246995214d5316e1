// Distance rings and bearing lines of the azimuthal map, with distances and compass bearings
// written along them.
#include "base/ToSetups.h"
#include "base/ToStrings.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "map/TKarteText.h"
#include "platform/DelphiMath.h"
#include "ui/ToGrafik.h"

#include <array>
#include <cmath>
#include <exception>

using DelphiMath::Round;

namespace {

constexpr double Aequator = 40075.217747508315;

} // namespace

TKarteAllBasis::EntfernungsGeometrie TKarteAllBasis::Entfernungsgeometrie() const
{
    EntfernungsGeometrie g;
    float aw, ah;
    GetWidthHeightAktzoom(aw, ah);
    const int iw = a.KarteImageRect.Width, ih = a.KarteImageRect.Height;
    if (iw >= ih && std::abs(int(Round(ah)) - ih) < 5)
        aw = float(iw);
    if (iw < ih && std::abs(int(Round(aw)) - iw) < 5)
        ah = float(ih);
    g.s = iw < ih ? aw : ah;
    g.mx = aw / 2.0 - a.i_zoomoffsetx;
    g.my = ah / 2.0 - a.i_zoomoffsety;
    return g;
}

void TKarteAllBasis::ZeichneEntfernungslinien(int dichte, QString& t)
{
    if (dichte <= 0 || !pinsel)
        return;
    try {
        TKartePinsel& p = *pinsel;
        const double f = SkalEinfach(100, true) > 100 ? SkalEinfach(100, true) / 100.0 : 1.0;
        const double u = f * FontSkal;
        const bool mv
            = KarteHooks::hooks().istKartenfenster && KarteHooks::hooks().istKartenfenster(OwnerForm_alt);
        const double e = ToSetups.getKarten()->Locatorfett() && mv ? 1.4 : 1.0;
        const double z = a.d_zoomfaktor;
        const EntfernungsGeometrie g = Entfernungsgeometrie();
        auto radius = [&](double km) { return km * g.s / Aequator; };
        auto punkt = [&](double winkel, double km, double& x, double& y) {
            const double r = radius(km), w = winkel * M_PI / 180;
            x = g.mx + std::cos(w) * r;
            y = g.my + std::sin(w) * r;
        };
        int xc, yc;
        longlat2xiyi(float(a.MitteLaenge()), float(a.MitteBreite()), xc, yc);
        int W, H;
        GetKarteImageWidthHeight(W, H);

        p.BrushClear(true);
        const bool klein = z <= 0.008 * u;
        for (int k = 1; k <= 6 * dichte; ++k) {
            const bool aussen = k == 6 * dichte;
            if (klein && !aussen)
                continue;
            p.PenColor(!klein && k % (2 * dichte) == 0 ? TColors::clBlack : TColors::clGray);
            p.PenWidth(1);
            const double r = radius(k * 3000.0 / dichte);
            p.Ellipse(int(Round(g.mx - r)), int(Round(g.my - r)), int(Round(g.mx + r)), int(Round(g.my + r)));
        }
        t += QStringLiteral(" Entf.linien ") + LaufzeitText();

        TColor strahl = klein ? TColors::clGray : TColors::clBlack;
        if (UntergrundMuster == ePaintPSeiten)
            strahl
                = grafik().GetColorProzent_gc(PalettenFarbe(globfarbenphys_tca, globfarbenindexphys, 10), 40);
        p.PenColor(strahl);
        p.PenWidth(ToSetups.getKarten()->Locatorfett() && mv ? 2 : 1);
        const int b = std::min(dichte, 2);
        for (int k = 1; k <= 12 * b; ++k) {
            double x, y;
            punkt(360.0 / (12 * b) * k, 20037.609375, x, y);
            p.Linie(xc, yc, int(Round(x)), int(Round(y)));
        }
        t += QStringLiteral(" Gradlinien ") + LaufzeitText();

        const QFont schrift = TKarteText::Schrift(DefFontName, int(Round(8 * u * e)));
        const int th = TKarteText::Hoehe(schrift);
        std::array<bool, 401> ring {};
        for (int k = 12 * dichte; k >= 1; --k) {
            if (dichte == 8 && k % 4 != 0)
                continue;
            const double winkel = 360.0 / (12 * dichte) * k;
            int peilung = int(Round(winkel)) + 90;
            if (peilung > 359)
                peilung -= 360;
            bool peilungDa = false;
            for (int i = 130 * dichte; i >= 1; --i) {
                const bool peilKandidat = !peilungDa;
                if (i > 400)
                    continue;
                bool entfKandidat = !ring[size_t(i)] && z > 0.05 * u && peilung != 90 && i % 20 == 0;
                if (z < 0.1 * u && peilKandidat)
                    entfKandidat = false;
                if (!peilKandidat && !entfKandidat)
                    continue;
                const QString text = peilKandidat
                    ? ToStrings.Str(int32_t(peilung), 3).trimmed()
                    : ToStrings.Str(int32_t(Round(i * 150.0 / dichte)), 5) + QStringLiteral(" km");
                const TColor farbe = peilKandidat ? TColors::clRed : TColor(0xFF0000);
                double sx, sy;
                punkt(winkel, i * 150.0 / dichte, sx, sy);
                const int tw = TKarteText::Breite(schrift, text);
                const int x = int(Round(sx)) - tw / 2;
                int y = int(Round(sy)) - th / 2;
                if (y < 0)
                    y = int(Round(sy));
                if (y < 0)
                    y = int(Round(sy)) + th / 2;
                if (y > H)
                    y = int(Round(sy)) - th / 2;
                if (y > H)
                    y = int(Round(sy)) - th;
                if (!(x >= 0 && x + tw < W && y >= 0 && y + th < H))
                    continue;
                TKarteText::Schreibe(p.painter(), schrift, farbe, x, y, text);
                if (peilKandidat)
                    peilungDa = true;
                if (entfKandidat)
                    ring[size_t(i)] = true;
            }
        }
    } catch (const std::exception&) {
        // The rest of the rings layer is left out.
    }
}
