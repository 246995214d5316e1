// The Germany map: the German land area with its drop shadow, then the areas of the Germany
// point lists (states, water, relief bands) in the Germany palette.
#include "base/ToSetups.h"
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "platform/DelphiMath.h"
#include "refdata/TKarteDB.h"

#include <exception>

using DelphiMath::Round;

namespace {

TDLPunktRec& dlPuffer()
{
    static TDLPunktRec p;
    return p;
}

} // namespace

void TKarteAllBasis::ZeichneDL()
{
    QString t = QStringLiteral(" Start ") + LaufzeitText();
    auto aus
        = [&] { protokoll(QStringLiteral(" ZeichneDL out ") + LaufzeitText() + t + u' ' + AbbruchText()); };
    if (a.d_zoomfaktor == 0 || AbbruchZeichnen || !a.czeichneDL || !pinsel) {
        aus();
        return;
    }
    temp32 = false;
    int w, h;
    GetKarteImageWidthHeight(w, h);
    const float sw = xi2skalarx(w), sh = yi2skalary(h), nw = xi2skalarx(0), nh = yi2skalary(0);
    float aw, ah;
    GetWidthHeightAktzoom(aw, ah);
    if (aw == 0 || ah == 0) {
        aus();
        return;
    }
    const float mx = aKarten.minAufloesung() / aw, my = aKarten.minAufloesung() / ah;
    const double z = a.d_zoomfaktor;
    TDLPunktRec& p = dlPuffer();
    std::vector<QPoint> pixel;
    pixel.reserve(TDLPunktRec::MaxPunkte * 2);

    if (ToSetups.getAnimation()->MitSchatten()) {
        // Each shadow is the outline and, going back, its copy moved towards the south-east;
        // it is held in a buffer of its own size, so an outline of any length keeps its shadow
        // and no outline can take the rest of the map with it.
        std::vector<std::vector<QPoint>> schatten;
        auto pixelVon = [&](double xd, double yd, std::vector<QPoint>& ziel) {
            const int x = int(Round(xd * aw - a.i_zoomoffsetx));
            const int y = int(Round(yd * ah - a.i_zoomoffsety));
            if (ziel.empty() || ziel.back().x() != x || ziel.back().y() != y)
                ziel.emplace_back(x, y);
        };
        for (bool ok = KarteDB().DLPunkteFirstRec(sw, sh, nw, nh, mx, my, p); ok && !AbbruchZeichnen;
             ok = KarteDB().DLPunkteNextRec(sw, sh, nw, nh, mx, my, p)) {
            if (p.farbe_tc != 20)
                continue;
            const int n = std::clamp(p.punkti, 0, TDLPunktRec::MaxPunkte);
            std::vector<QPoint> s;
            s.reserve(size_t(2 * n));
            for (int i = 0; i < n; ++i)
                pixelVon(p.punkted[size_t(i)].sg_x, p.punkted[size_t(i)].sg_y, s);
            for (int i = n - 1; i >= 0; --i) {
                const TSPunkt& q = p.punkted[size_t(i)];
                pixelVon(float(q.sg_x + q.sg_x * 0.001 / z), float(q.sg_y + q.sg_y * 0.001 / z), s);
            }
            schatten.push_back(std::move(s));
        }
        t += QStringLiteral(" Schatten-Punkte->tempMem ") + LaufzeitText();
        const uint8_t code = czeichnePhysis ? 36 : 209;
        for (const std::vector<QPoint>& s : schatten) {
            if (AbbruchZeichnen)
                break;
            ZeichneFlaeche(s.data(), int(s.size()), false, code, true, 0, 0, 0, 1, false);
        }
        t += QStringLiteral(" Schatten zeichnen ") + LaufzeitText();
    }
    t += QStringLiteral(" Map ") + LaufzeitText();
    int64_t gezeichnet = 0;
    for (bool ok = KarteDB().DLPunkteFirstRec(sw, sh, nw, nh, mx, my, p); ok && !AbbruchZeichnen;
         ok = KarteDB().DLPunkteNextRec(sw, sh, nw, nh, mx, my, p)) {
        try {
            const int n = punkteZuPixel(p, aw, ah, pixel);
            gezeichnet += n;
            ZeichneFlaeche(pixel.data(), n, false, p.farbe_tc, false, 0, 0, 0, 1, false);
        } catch (const std::exception&) {
            // The map is drawn without this list.
        }
    }
    t += QStringLiteral(" Zeichne ") + LaufzeitText() + QStringLiteral("(0)[%1]").arg(gezeichnet);
    aus();
}
