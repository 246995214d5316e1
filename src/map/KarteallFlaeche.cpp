// Filling one map feature: colour, outline, pen style and width from its colour code, the
// palettes and the layer switches, then a closed polygon or an open line.
#include "base/ToSetups.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "platform/DelphiMath.h"
#include "ui/ToGrafik.h"

namespace {

constexpr TColor KeineFarbe = 0xABCDEF;

} // namespace

TColor TKarteAllBasis::FlaechenFarbe(uint8_t code) const
{
    auto P = [this](int k) { return PalettenFarbe(globfarbenphys_tca, globfarbenindexphys, k); };
    auto D = [this](int k) { return PalettenFarbe(globfarbendl_tca, globfarbenindexdl, k); };
    auto O = [this](int k) { return PalettenFarbe(globfarbenPOL_tca, globfarbenindexPOL, k); };
    switch (code) {
    case 1:
        return P(9);
    case 2:
        return P(10);
    case 3:
        return P(8);
    case 4:
    case 5:
    case 6:
    case 7:
        return P(11 + code - 4);
    case 8:
        return P(7);
    case 9:
    case 10:
        return P(6);
    case 11:
    case 12:
    case 13:
        return P(15 + code - 11);
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
        return UntergrundMuster == ePaintPSeiten ? KeineFarbe : P(code - 14);
    case 20:
        return D(0);
    case 21:
        return czeichnePhysis ? D(1) : KeineFarbe;
    case 22:
        return czeichnePhysis ? D(0) : KeineFarbe;
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
        return czeichnePhysis ? D(2 + code - 23) : KeineFarbe;
    case 31:
    case 32:
    case 33:
        return D(10);
    case 34: {
        const bool kartenfenster
            = KarteHooks::hooks().istKartenfenster && KarteHooks::hooks().istKartenfenster(OwnerForm_alt);
        if (!czeichnePhysis && !czeichnePolitisch && ToSetups.GetKarteFarbeNeutral_Festland() != 0
            && kartenfenster) {
            const TColor stadt = ToSetups.GetKarteFarbeNeutral_Stadt();
            return grafik().GetColorSchwarzWeiss_gc(stadt) == TColors::clWhite
                ? grafik().GetColorProzent_gc(stadt, 50)
                : grafik().GetColorProzent_gc(stadt, -30);
        }
        return D(12);
    }
    case 35:
        return D(11);
    case 36:
        return D(16);
    case 101:
        return O(14);
    case 102:
        return O(15);
    case 103:
        return O(12);
    case 104:
        return O(13);
    case 200:
        return 0xFF0000;
    case 201:
    case 202:
    case 203:
    case 204:
    case 205:
    case 206:
    case 207:
    case 208:
        return O(code - 201);
    case 209:
        return O(9);
    case 222:
        return grafik().GetColorProzent_gc(P(0), 30);
    default:
        return 0;
    }
}

void TKarteAllBasis::ZeichneFlaeche(const QPoint* punkte, int anzahl, bool alsLinie, uint8_t code,
    bool schatten, uint8_t modus, uint8_t hervorheben, int pixelgroesse, double stiftbreite, bool nurUmriss)
{
    bool offen = false;
    if (FlaecheVorbereiten(
            code, alsLinie, schatten, modus, hervorheben, pixelgroesse, stiftbreite, nurUmriss, offen))
        FlaecheAusgeben(punkte, anzahl, code, offen);
}

bool TKarteAllBasis::FlaecheVorbereiten(uint8_t& code, bool alsLinie, bool schatten, uint8_t modus,
    uint8_t hervorheben, int pixelgroesse, double stiftbreite, bool nurUmriss, bool& offen)
{
    if (!pinsel || AbbruchZeichnen)
        return false;
    if (sattransparent && ((code >= 14 && code <= 19) || code == 209))
        return false;
    const ToGrafik& g = grafik();
    auto P = [this](int k) { return PalettenFarbe(globfarbenphys_tca, globfarbenindexphys, k); };
    auto D = [this](int k) { return PalettenFarbe(globfarbendl_tca, globfarbenindexdl, k); };
    auto O = [this](int k) { return PalettenFarbe(globfarbenPOL_tca, globfarbenindexPOL, k); };
    const bool dl = a.czeichneDL;
    const bool ohneArt = !czeichnePhysis && !czeichnePolitisch && !dl;

    TColor L = P(10);
    if (a.azimutal() && !dl && UntergrundMuster == ePaintPNone)
        L = g.GetSchatten_tc(L, 1.2);
    bool neutral = false;
    const bool kartenfenster
        = KarteHooks::hooks().istKartenfenster && KarteHooks::hooks().istKartenfenster(OwnerForm_alt);
    if (!czeichnePhysis && !czeichnePolitisch && ToSetups.GetKarteFarbeNeutral_Festland() != 0
        && kartenfenster) {
        L = ToSetups.GetKarteFarbeNeutral_Festland();
        neutral = true;
        if (ToSetups.getKarten()->FarbenNeutral_Umrisse())
            nurUmriss = true;
    }
    TColor S = g.GetSchatten_tc(P(10), 0.8);
    if (dl && !czeichnePhysis && !schatten)
        S = neutral ? L : g.GetSchatten_tc(D(0), 0.85);
    if (ohneArt && code != 0 && !schatten)
        code = 0;
    if (dl && !czeichnePhysis && !czeichnePolitisch && neutral && !schatten && code != 34)
        code = 0;
    TColor C = FlaechenFarbe(code);
    if (C == KeineFarbe)
        return false;
    TColor F = L, Ou = S;
    if (code != 0)
        F = C;
    Qt::PenStyle stil = Qt::SolidLine;
    int breite = int(DelphiMath::Round(stiftbreite));
    const double z = a.d_zoomfaktor;
    if (code == 33 && z < 0.03)
        return false;
    if (code == 8) {
        if (z < 0.15)
            return false;
        if (z < 0.3)
            stil = Qt::DotLine;
    }
    auto mitStift = [](uint8_t c) {
        return c == 0 || c == 4 || c == 8 || c == 20 || c == 31 || c == 32 || c == 33
            || (c >= 101 && c <= 104) || (c >= 200 && c <= 208);
    };
    if (!mitStift(code) && z < 0.3)
        stil = Qt::NoPen;
    if (!alsLinie) {
        if (czeichnePhysis)
            Ou = L;
        if (code != 0 && !(dl && !czeichnePhysis && code == 20))
            Ou = C;
        if (code > 200 && !neutral)
            Ou = O(8);
    }
    if (code == 0) {
        code = 2;
        C = L;
        F = L;
        if (ohneArt)
            Ou = S;
    }
    if (alsLinie) {
        if ((code == 101 || code == 102) && z > 0.2)
            breite = int(DelphiMath::Round(stiftbreite * 2));
        Ou = C;
    }
    if (schatten) {
        F = g.GetSchatten_tc(F, 0.85);
        Ou = F;
    }
    if (modus == 1) {
        Ou = TColors::clRed;
        breite = pixelgroesse > 100 ? 2 : 1;
    }
    if (hervorheben != 0) {
        const double prozent = czeichnePhysis ? 20 : (czeichnePolitisch ? 100 : 20);
        F = g.GetColorProzent_tc(F, prozent);
        Ou = g.GetColorProzent_tc(Ou, prozent);
    }

    // Output.
    TKartePinsel& p = *pinsel;
    p.BrushColor(F);
    p.PenColor(Ou);
    p.PenStyle(stil);
    p.PenWidth(breite);
    p.BrushClear(temp32 && nurUmriss);
    offen = alsLinie || code == 8 || code == 31 || code == 32 || code == 33 || modus != 0;
    return true;
}

bool TKarteAllBasis::ZeichneFlaecheFlach(const uint8_t* gespeichert, int n, const TKarteFlachProjektion& f,
    uint8_t code, bool schatten, uint8_t hervorheben, bool nurUmriss)
{
    // Open lines and the test mark need their pixels here.
    if (code == 200 || code == 8 || code == 31 || code == 32 || code == 33)
        return false;
    bool offen = false;
    if (FlaecheVorbereiten(code, false, schatten, 0, hervorheben, 0, 1, nurUmriss, offen))
        pinsel->PolygonFlach(gespeichert, n, f, schatten);
    return true;
}

void TKarteAllBasis::FlaecheAusgeben(const QPoint* punkte, int anzahl, uint8_t code, bool offen)
{
    TKartePinsel& p = *pinsel;
    if (anzahl <= 2)
        return;
    if (offen) {
        p.Antialias(temp32);
        p.Polyline(punkte, anzahl);
    } else {
        p.Polygon(punkte, anzahl);
    }
    if (code == 200) {
        // Marks test data.
        p.PenColor(TColors::clRed);
        p.Linie(0, 0, punkte[0].x(), punkte[0].y());
    }
}
