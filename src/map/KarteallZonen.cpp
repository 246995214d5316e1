// CQ and ITU zones: boundary lines from the zone caches and zone numbers from the zone labels
// of the place table, on the rectangular world map only.
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "map/TKarteText.h"
#include "platform/DelphiMath.h"
#include "refdata/TKarteDB.h"
#include "refdata/TdbOrte.h"

#include <vector>

int TKarteAllBasis::ZonenSchrift(double z, float fontSkal)
{
    if (z > 0.3)
        return 50;
    const int g = z > 0.12 ? 32 : (z > 0.05 ? 16 : 8);
    return int(DelphiMath::Round(g * fontSkal));
}

void TKarteAllBasis::ZeichneCQ()
{
    ZeichneZone(true);
}

void TKarteAllBasis::ZeichneITU()
{
    ZeichneZone(false);
}

void TKarteAllBasis::ZeichneZone(bool cq)
{
    if (a.czeichneDL || !a.rechteckig() || a.d_zoomfaktor < 0.01 || !pinsel)
        return;
    QString t = QStringLiteral(" Start ") + LaufzeitText();
    const uint8_t code = cq ? 101 : 102;
    const TColor farbe = PalettenFarbe(globfarbenPOL_tca, globfarbenindexPOL, cq ? 14 : 15);
    const double f = SkalEinfach(100, true) > 100 ? SkalEinfach(100, true) / 100.0 : 1.0;
    int w, h;
    GetKarteImageWidthHeight(w, h);
    const float sw = xi2skalarx(w), sh = yi2skalary(h), nw = xi2skalarx(0), nh = yi2skalary(0);
    std::vector<QPoint> pixel;
    pixel.reserve(10000);
    auto grenzen = [&](auto erste, auto naechste) {
        for (auto r = erste(); r && !AbbruchZeichnen; r = naechste()) {
            if (!(sw > r->sg_minx && r->sg_maxx > nw && sh > r->sg_miny && r->sg_maxy > nh))
                continue;
            pixel.clear();
            const int n = std::clamp(r->li_AnzPunkte, 0, int(r->arr_TP.size()));
            for (int i = 0; i < n; ++i) {
                int x, y;
                skalar2xiyi(r->arr_TP[size_t(i)].sg_x, r->arr_TP[size_t(i)].sg_y, x, y, -1, -1);
                pixel.emplace_back(x, y);
            }
            ZeichneFlaeche(pixel.data(), int(pixel.size()), true, code, false, 0, 0, 0, f, false);
        }
    };
    if (cq)
        grenzen([] { return KarteDB().CQFirstRec(); }, [] { return KarteDB().CQNextRec(); });
    else
        grenzen([] { return KarteDB().ITUFirstRec(); }, [] { return KarteDB().ITUNextRec(); });
    t += QStringLiteral(" Zeichne ") + LaufzeitText();

    const QChar typ = cq ? u'c' : u'i';
    TdbOrte db(eITUCQ, eTreiberSQLite);
    const QFont schrift = TKarteText::Schrift(DefFontName, ZonenSchrift(a.d_zoomfaktor, FontSkal));
    for (bool ok = db.SearchTyp(QString(typ), eDBLimitAll); ok && db.ITUCQ() == typ && !AbbruchZeichnen;
         ok = db.Naechste(false, true)) {
        int x, y;
        longlat2xiyi(float(db.Longitude()), float(db.Latitude()), x, y);
        if (!PosSichtbar(x, y, w, h))
            continue;
        TKarteText::Schreibe(pinsel->painter(), schrift, farbe, x, y, db.Nummer().trimmed());
    }
    t += QStringLiteral(" Beschriftung ") + LaufzeitText();
    protokoll((cq ? QStringLiteral(" ZeichneCQ out ") : QStringLiteral(" ZeichneITU out ")) + LaufzeitText()
        + t + u' ' + AbbruchText());
}
