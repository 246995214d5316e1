// The world base maps: political (areas coloured by entity, drop shadows, the current entity
// outlined) and physical (relief and water areas), from the map-data caches.
#include "base/ToSetups.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "map/TProjektionGlobus.h"
#include "platform/DelphiMath.h"
#include "refdata/TKarteDB.h"

#include <QRect>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

using DelphiMath::Round;

namespace {

// One buffer for every pass: a point list may hold 8000 points, and shadows twice as many.
TDLPunktRec& weltPuffer()
{
    // ZeichneWelt and ZeichnePhysis share this buffer, so they must not run at the same time, and
    // each sets nurVerweis anew before reading.
    static TDLPunktRec p;
    return p;
}

// The pixels of one list (a shadow: twice its points).
std::vector<QPoint>& pixelPuffer()
{
    static std::vector<QPoint> p = [] {
        std::vector<QPoint> v;
        // Reserved for the largest shadow, so filling the list does not move its memory while a
        // map is drawn.
        v.reserve(size_t(TDLPunktRec::MaxPunkte) * 2 + 2);
        return v;
    }();
    return p;
}

// The pixel box of a point list, from (1000000, 1000000) to (-1000000, -1000000) when empty.
QRect pixelBox(const std::vector<QPoint>& pixel)
{
    int x0 = 1000000, y0 = 1000000, x1 = -1000000, y1 = -1000000;
    for (const QPoint& q : pixel) {
        x0 = std::min(x0, q.x());
        y0 = std::min(y0, q.y());
        x1 = std::max(x1, q.x());
        y1 = std::max(y1, q.y());
    }
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

} // namespace

// Returns the visible part of the map as the cache queries expect it: sw and sh hold the right and
// lower border, nw and nh the left and upper one.
void TKarteAllBasis::sichtbereich(float ah, float& sw, float& sh, float& nw, float& nh) const
{
    int w, h;
    GetKarteImageWidthHeight(w, h);
    sw = xi2skalarx(w);
    sh = yi2skalary(h);
    nw = xi2skalarx(0);
    nh = yi2skalary(0);
    if (a.globus()) {
        // The globe's iterator takes every list; the window is its rim positions.
        double lon, lat;
        // Minus the offset is the first row of the whole zoomed globe, and its height less the
        // offset the row at its end, so both points lie on the vertical middle line.
        xiyi2longlat(w / 2, -a.i_zoomoffsety, lon, lat);
        nw = float(lon);
        nh = float(lat);
        xiyi2longlat(w / 2, int(DelphiMath::Trunc(ah)) - a.i_zoomoffsety, lon, lat);
        sw = float(lon);
        sh = float(lat);
    }
}

// Projects a stored outline into ziel, whose old content is lost. The result is the number of
// pixels, which can be smaller than the number of points because neighbours falling on one pixel
// are merged.
int TKarteAllBasis::punkteZuPixel(const TDLPunktRec& p, float aw, float ah, std::vector<QPoint>& ziel) const
{
    ziel.clear();
    // The count comes from stored data and is kept within the array it indexes.
    const int n = std::clamp(p.punkti, 0, TDLPunktRec::MaxPunkte);
    if (a.rechteckig() && TKarteFlachProjektion::moeglich()) {
        ziel.resize(size_t(n));
        // The target is made large enough for all points first and then cut to the number actually
        // written.
        const int m = flachProjektion(aw, ah).umriss(p.punkted.data(), n, ziel.data());
        ziel.resize(size_t(m));
        return m;
    }
    if (a.globus()) {
        // Cut at the rim, so nothing of the far side shows through the globe.
        globusPixel(
            n,
            [&p](int i, double& lon, double& lat) {
                lon = SkalarLaenge(p.punkted[size_t(i)].sg_x);
                lat = 90.0 - double(p.punkted[size_t(i)].sg_y) * 180.0;
            },
            aw, ah, ziel);
        return int(ziel.size());
    }
    for (int i = 0; i < n; ++i) {
        const float xd = p.punkted[size_t(i)].sg_x;
        const float yd = p.punkted[size_t(i)].sg_y;
        int x, y;
        skalar2xiyi(xd, yd, x, y, aw, ah);
        // Neighbouring points at (10, 5), (10, 5) and (11, 5) leave two pixels.
        if (ziel.empty() || ziel.back().x() != x || ziel.back().y() != y)
            ziel.emplace_back(x, y);
    }
    return int(ziel.size());
}

// The cut at the rim is made in fractions of a pixel. Rounding comes afterwards and can make
// neighbours equal, so duplicates are removed at this stage.
void TKarteAllBasis::globusPixel(int n, const std::function<void(int, double&, double&)>& punkt, float aw,
    float ah, std::vector<QPoint>& ziel) const
{
    std::vector<QPointF> umriss;
    TProjektionGlobus::sichtbarerUmriss(a, aw, ah, n, punkt, umriss);
    ziel.clear();
    for (const QPointF& q : umriss) {
        const QPoint pt(int(Round(q.x())), int(Round(q.y())));
        if (ziel.empty() || ziel.back() != pt)
            ziel.push_back(pt);
    }
}

// Copies the zoom and offsets by value, so a recorded area is still painted with the view it was
// collected for.
TKarteFlachProjektion TKarteAllBasis::flachProjektion(float aw, float ah) const
{
    TKarteFlachProjektion f;
    f.aw = aw;
    f.ah = ah;
    f.ox = a.i_zoomoffsetx;
    f.oy = a.i_zoomoffsety;
    f.zoom = a.d_zoomfaktor;
    return f;
}

// Tests a list's bounding box instead of its points. The sides are projected at latitude 72, the
// upper and lower border along the left side.
bool TKarteAllBasis::globusBoxSichtbar(float minx, float maxx, float miny, float maxy) const
{
    int w, h;
    GetKarteImageWidthHeight(w, h);
    int x1, x2, y1, y2, d;
    const float l = float(SkalarLaenge(minx));
    longlat2xiyi(l, 72, x1, d);
    longlat2xiyi(float(SkalarLaenge(maxx)), 72, x2, d);
    longlat2xiyi(l, float(90.0 - miny * 180.0), d, y1);
    longlat2xiyi(l, float(90.0 - maxy * 180.0), d, y2);
    // A right side that lands left of the left one means the box is turned away; the other tests
    // catch boxes beside the picture.
    return !(x2 < x1 || x1 > w || x2 < 0 || y1 > h || y2 < 0);
}

// Draws in passes: shadows first, then either all areas or, in the mode for the current entity
// alone, just its outline. With nurUmrisse the shadows are left out.
void TKarteAllBasis::ZeichneWelt(bool nurUmrisse)
{
    QString t = QStringLiteral(" Start ") + LaufzeitText();
    float aw, ah;
    GetWidthHeightAktzoom(aw, ah);
    // Shared by the early exit and the normal end: it paints what was recorded and resets temp32
    // and the antialiasing, so new exits must go through it too.
    auto aus = [&] {
        if (pinsel)
            pinsel->aufnahmeZeichnen();
        protokoll(QStringLiteral(" ZeichneWelt out ") + LaufzeitText() + t + u' ' + AbbruchText());
        temp32 = false;
        if (pinsel)
            pinsel->Antialias(false);
    };
    // The map's width and height are divisors further down and must not be zero.
    if (a.czeichneDL || a.d_zoomfaktor == 0 || aw == 0 || ah == 0 || AbbruchZeichnen || !pinsel) {
        aus();
        return;
    }
    temp32 = true;
    // The areas are collected and painted together at the end, on all processor cores.
    pinsel->aufnahmeStarten();
    try {
        int w, h;
        GetKarteImageWidthHeight(w, h);
        float sw, sh, nw, nh;
        sichtbereich(ah, sw, sh, nw, nh);
        // Converts the finest detail from pixels to shares of the map: 2 pixels on a map 1000 wide
        // give 0.002. The azimuthal map makes do with half the detail.
        float mx = aKarten.minAufloesung() / aw, my = aKarten.minAufloesung() / ah;
        if (a.azimutal()) {
            mx *= 2;
            my *= 2;
        }
        TDLPunktRec& p = weltPuffer();
        // One list's pixels at a time: the lists are drawn as they are read, so the pixels stay
        // in the cache instead of filling megabytes of fresh memory.
        std::vector<QPoint>& pixel = pixelPuffer();
        const enumProjektionsArt rga = a.rectglobaz;
        const double gx = a.d_globusxmitte;
        const bool globus = rga == enumProjektionsArt::Globus;
        // On the globe, lists with a negative left border or a box out of sight are passed over;
        // the other projections take all lists.
        auto weiter = [&](const TDLPunktRec& r) {
            return !(globus && (r.minx < 0 || !globusBoxSichtbar(r.minx, r.maxx, r.miny, r.maxy)));
        };
        // On the flat map a recording painter takes the map points and projects them on the
        // threads that paint them.
        const bool flach
            = rga == enumProjektionsArt::Rechteck && TKarteFlachProjektion::moeglich() && pinsel->nimmtAuf();
        const TKarteFlachProjektion projektion = flachProjektion(aw, ah);
        // Their points stay in the map cache, read there once by the painting thread: shadow
        // and area of a list share them, and the lists are not copied while they are collected.
        p.nurVerweis = flach;

        // All shadows lie under all areas, so they are drawn before any area.
        if (!nurUmrisse && !moving && ToSetups.getAnimation()->MitSchatten() && w > 300
            && rga != enumProjektionsArt::Azimutal && eZeichenmodus != eKarteZeichneModusPolitischAktADIF
            && eZeichenmodus != eKarteZeichneModusPhysischAktADIF) {
            const double z = a.d_zoomfaktor;
            // Whether the areas of a colour code are filled over their shadows, as the second
            // pass will draw them: then a shadow needs only its rim (TKarteFlachProjektion::saum).
            std::array<int8_t, 256> gefuellt;
            gefuellt.fill(-1);
            auto flaecheGefuellt = [&](uint8_t code) {
                int8_t& g = gefuellt[code];
                if (g < 0) {
                    // Asking means preparing the painter as for a real area, so its state is saved
                    // before and put back after.
                    const TKartePinsel::Zustand vorher = pinsel->zustand();
                    uint8_t c = code;
                    bool offen = false;
                    g = code != 200 && code != 8 && code != 31 && code != 32 && code != 33
                        && FlaecheVorbereiten(c, false, false, 0, 0, 0, 1, false, offen) && !offen
                        && !pinsel->zustand().brushLeer;
                    pinsel->setzeZustand(vorher);
                }
                return g == 1;
            };
            for (bool ok = KarteDB().WeltPunkteFirstRec(sw, sh, nw, nh, mx, my, 1, eZeichenmodus, rga, gx, p);
                 ok && !AbbruchZeichnen;
                 ok = KarteDB().WeltPunkteNextRec(sw, sh, nw, nh, mx, my, 1, eZeichenmodus, rga, gx, p)) {
                if (!weiter(p))
                    continue;
                const int n = std::clamp(p.punkti, 0, TDLPunktRec::MaxPunkte);
                TKarteFlachProjektion schattenProjektion = projektion;
                if (rga == enumProjektionsArt::Rechteck && schattenSaum) {
                    const uint8_t code = KarteDB().GetADIFFarbe(p.adif);
                    schattenProjektion.saum = flaecheGefuellt(code == 0 ? 202 : code);
                }
                // If the painter does not take the list directly, the points are fetched and the
                // shadow is built here.
                if (flach && ZeichneFlaecheFlach(p.gespeichert, n, schattenProjektion, 209, true, 0, false))
                    continue;
                // With nurVerweis set, the list holds a reference at first; the points have to be
                // fetched before they are read below.
                p.punkteHolen();
                if (rga == enumProjektionsArt::Rechteck && TKarteFlachProjektion::moeglich()) {
                    pixel.resize(size_t(2 * n + 2));
                    pixel.resize(size_t(schattenProjektion.schatten(p.punkted.data(), n, pixel.data())));
                    ZeichneFlaeche(pixel.data(), int(pixel.size()), false, 209, true, 0, 0, 0, 1, false);
                    continue;
                }
                // A shadow is the outline and, going back, its copy shifted down and right.
                int m = punkteZuPixel(p, aw, ah, pixel);
                if (rga == enumProjektionsArt::Globus) {
                    // On the globe both are cut at the rim.
                    std::vector<QPoint> verschoben;
                    globusPixel(
                        n,
                        [&p, z](int i, double& lon, double& lat) {
                            const TSPunkt& q = p.punkted[size_t(i)];
                            lon = SkalarLaenge(float(q.sg_x + 0.0005 + q.sg_x * 0.0001 / z));
                            lat = 90.0 - double(float(q.sg_y + 0.0005 + q.sg_y * 0.0001 / z)) * 180.0;
                        },
                        aw, ah, verschoben);
                    pixel.resize(size_t(m));
                    // The shifted outline is added backwards, so that outline and copy form one
                    // continuous line enclosing the shadow.
                    pixel.insert(pixel.end(), verschoben.rbegin(), verschoben.rend());
                    ZeichneFlaeche(pixel.data(), int(pixel.size()), false, 209, true, 0, 0, 0, 1, false);
                    continue;
                }
                // Makes room for the copy of n points behind the m pixels already there; the
                // surplus is cut off after the loop.
                pixel.resize(size_t(m + n));
                QPoint* ziel = pixel.data();
                int lx = m > 0 ? ziel[m - 1].x() : 0, ly = m > 0 ? ziel[m - 1].y() : 0;
                for (int i = n - 1; i >= 0; --i) {
                    const TSPunkt& q = p.punkted[size_t(i)];
                    int x, y;
                    // The shift is a fixed part plus one that grows with the coordinate and falls
                    // with the zoom: at 0.5 it is 0.00055 for zoom 1 and 0.0006 for zoom 0.5.
                    const float xd = float(q.sg_x + 0.0005 + q.sg_x * 0.0001 / z),
                                yd = float(q.sg_y + 0.0005 + q.sg_y * 0.0001 / z);
                    if (rga == enumProjektionsArt::Rechteck) {
                        x = int(Round(double(xd) * aw - a.i_zoomoffsetx));
                        y = int(Round(double(yd) * ah - a.i_zoomoffsety));
                    } else {
                        skalar2xiyi(xd, yd, x, y, aw, ah);
                    }
                    // The pixel is written first and the count moves on only if it differs from
                    // the one before; a repeated pixel is overwritten by the next.
                    ziel[m] = QPoint(x, y);
                    m += int(m == 0 || x != lx || y != ly);
                    lx = x;
                    ly = y;
                }
                pixel.resize(size_t(m));
                ZeichneFlaeche(pixel.data(), int(pixel.size()), false, 209, true, 0, 0, 0, 1, false);
            }
            t += QStringLiteral(" Schatten zeichnen ") + LaufzeitText();
        }

        const int aktAdif = KartePrefix.ADIFNr();
        int64_t gezeichnet = 0;
        if (eZeichenmodus != eKarteZeichneModusPolitischAktADIF) {
            for (bool ok = KarteDB().WeltPunkteFirstRec(sw, sh, nw, nh, mx, my, 2, eZeichenmodus, rga, gx, p);
                 ok && !AbbruchZeichnen;
                 ok = KarteDB().WeltPunkteNextRec(sw, sh, nw, nh, mx, my, 2, eZeichenmodus, rga, gx, p)) {
                if (!weiter(p))
                    continue;
                uint8_t code = KarteDB().GetADIFFarbe(p.adif);
                // Entities without a colour of their own get this code; the shadow pass uses the
                // same replacement, so both agree on whether an area is filled.
                if (code == 0)
                    code = 202;
                uint8_t hervor = 0;
                // No current entity (ADIF 0) highlights nothing: lists without an entity share
                // that number.
                if (eZeichenmodus == eKarteZeichneModusPhysischAktADIF)
                    hervor = p._nummer == 0 ? 3 : 0;
                else
                    hervor = aktAdif > 0 && p.adif == aktAdif ? 2 : 0;
                // Handed on unprojected, a list counts with all its stored points.
                const int roh = std::clamp(p.punkti, 0, TDLPunktRec::MaxPunkte);
                // The direct way needs neither fetched nor projected points. If it is refused, the
                // list takes the ordinary way below.
                if (flach
                    && ZeichneFlaecheFlach(p.gespeichert, roh, projektion, code, false, hervor, nurUmrisse)) {
                    gezeichnet += roh;
                    continue;
                }
                p.punkteHolen();
                const int n = punkteZuPixel(p, aw, ah, pixel);
                gezeichnet += n;
                ZeichneFlaeche(pixel.data(), n, false, code, false, 0, hervor, 0, 1, nurUmrisse);
            }
            t += QStringLiteral(" Zeichnen ") + LaufzeitText() + QStringLiteral("(0)[%1]").arg(gezeichnet);
        } else {
            // Widens the line on scaled displays: a scaled 100 of 150 gives 1.5, and smaller
            // scales stay at 1.
            const double dpi = SkalEinfach(100, true) > 100 ? SkalEinfach(100, true) / 100.0 : 1.0;
            for (bool ok = KarteDB().WeltPunkteFirstRec(sw, sh, nw, nh, mx, my, 3, eZeichenmodus, rga, gx, p);
                 ok && !AbbruchZeichnen;
                 ok = KarteDB().WeltPunkteNextRec(sw, sh, nw, nh, mx, my, 3, eZeichenmodus, rga, gx, p)) {
                // ADIF 0 stands for lists without an entity, so it must not match when no entity
                // is current.
                if (!weiter(p) || p.adif <= 0 || p.adif != aktAdif)
                    continue;
                p.punkteHolen();
                const int n = punkteZuPixel(p, aw, ah, pixel);
                gezeichnet += n;
                // The longer side of the outline's pixel box is passed on along with the outline.
                const QRect box = pixelBox(pixel);
                const int x0 = box.left(), y0 = box.top(), x1 = box.right(), y1 = box.bottom();
                uint8_t code = KarteDB().GetADIFFarbe(p.adif);
                if (code == 0)
                    code = 202;
                ZeichneFlaeche(
                    pixel.data(), n, false, code, false, 1, 0, std::max(x1 - x0, y1 - y0), dpi, false);
            }
            t += QStringLiteral(" Zeichne Grenze ") + LaufzeitText()
                + QStringLiteral("(0)[%1]").arg(gezeichnet);
        }
    } catch (const std::exception&) {
        // The frame goes on with what was drawn.
    }
    aus();
}

// The physical counterpart of ZeichneWelt, with one pass and no shadows. Colours come with the
// lists instead of from the entity.
void TKarteAllBasis::ZeichnePhysis()
{
    const QString t = QStringLiteral(" Start ") + LaufzeitText();
    auto aus = [&] {
        if (pinsel)
            pinsel->aufnahmeZeichnen();
        protokoll(QStringLiteral(" ZeichnePhysis out ") + LaufzeitText() + t + u' ' + AbbruchText());
    };
    float aw, ah;
    GetWidthHeightAktzoom(aw, ah);
    if (a.czeichneDL || a.d_zoomfaktor == 0 || AbbruchZeichnen || !pinsel || aw == 0 || ah == 0) {
        aus();
        return;
    }
    int w, h;
    GetKarteImageWidthHeight(w, h);
    float sw, sh, nw, nh;
    sichtbereich(ah, sw, sh, nw, nh);
    float mx = aKarten.minAufloesung() / aw, my = aKarten.minAufloesung() / ah;
    // While the map is being moved, detail up to nine times as coarse is enough, which leaves
    // fewer points to draw.
    if (moving) {
        mx *= 9;
        my *= 9;
    }
    TDLPunktRec& p = weltPuffer();
    std::vector<QPoint> pixel;
    pixel.reserve(TDLPunktRec::MaxPunkte);
    pinsel->aufnahmeStarten();
    const enumProjektionsArt rga = a.rectglobaz;
    const bool flach
        = rga == enumProjektionsArt::Rechteck && TKarteFlachProjektion::moeglich() && pinsel->nimmtAuf();
    const TKarteFlachProjektion projektion = flachProjektion(aw, ah);
    p.nurVerweis = flach;
    for (bool ok = KarteDB().WeltPhysisPunkteFirstRec(sw, sh, nw, nh, mx, my, rga, a.d_globusxmitte, p);
         ok && !AbbruchZeichnen;
         ok = KarteDB().WeltPhysisPunkteNextRec(sw, sh, nw, nh, mx, my, rga, a.d_globusxmitte, p)) {
        // The same test as in ZeichneWelt; both have to agree on what counts as visible on the
        // globe.
        if (rga == enumProjektionsArt::Globus
            && (p.minx < 0 || !globusBoxSichtbar(p.minx, p.maxx, p.miny, p.maxy)))
            continue;
        if (flach
            && ZeichneFlaecheFlach(p.gespeichert, std::clamp(p.punkti, 0, TDLPunktRec::MaxPunkte), projektion,
                p.farbe_tc, false, 0, false))
            continue;
        p.punkteHolen();
        const int n = punkteZuPixel(p, aw, ah, pixel);
        if (rga == enumProjektionsArt::Azimutal) {
            // A feature that shrinks to one pixel or lies outside the picture is not drawn.
            const QRect box = pixelBox(pixel);
            const int x0 = box.left(), y0 = box.top(), x1 = box.right(), y1 = box.bottom();
            // Two pixels enclose no area. The box is compared with the picture here because lists
            // outside it can still come through on this projection.
            if (n <= 2 || (x1 == x0 && y1 == y0) || x1 <= 0 || y1 <= 0 || x0 >= w || y0 >= h)
                continue;
        }
        ZeichneFlaeche(pixel.data(), n, false, p.farbe_tc, false, 0, 0, 0, 1, false);
    }
    aus();
}

// Collects what the look of the base map depends on. A new setting that changes the drawing must
// be entered here and in the comparison of the keys, or a kept picture would be shown although it
// no longer fits.
TKarteGrundbild::Schluessel TKarteAllBasis::grundSchluessel() const
{
    TKarteGrundbild::Schluessel s;
    s.ansicht = a;
    GetKarteImageWidthHeight(s.breite, s.hoehe);
    s.datenstand = KarteDB().Datenstand();
    s.phys = globfarbenphys_tca;
    s.dl = globfarbendl_tca;
    s.pol = globfarbenPOL_tca;
    s.indexPhys = globfarbenindexphys;
    s.indexDL = globfarbenindexdl;
    s.indexPol = globfarbenindexPOL;
    s.untergrund = m_untergrund;
    s.rundum = m_rundum;
    s.physis = czeichnePhysis;
    s.politisch = czeichnePolitisch;
    s.moving = moving;
    s.schatten = ToSetups.getAnimation()->MitSchatten();
    s.sattransparent = sattransparent;
    // The hook may be unset, in which case the answer is false.
    s.kartenfenster
        = KarteHooks::hooks().istKartenfenster && KarteHooks::hooks().istKartenfenster(OwnerForm_alt);
    s.neutralUmrisse = ToSetups.getKarten()->FarbenNeutral_Umrisse();
    s.neutralFestland = ToSetups.GetKarteFarbeNeutral_Festland();
    s.neutralStadt = ToSetups.GetKarteFarbeNeutral_Stadt();
    s.modus = eZeichenmodus;
    s.muster = UntergrundMuster;
    s.aktAdif = KartePrefix.ADIFNr();
    s.minAufloesung = aKarten.minAufloesung();
    return s;
}

// Puts the base map into allbitmapa, either from the kept picture or by drawing it.
// grundbildFrisch tells afterwards whether the kept picture matches what is shown.
void TKarteAllBasis::ZeichneGrundkarte()
{
    if (!pinsel || allbitmapa.isNull())
        return;
    grundbildFrisch = false;
    const TKarteGrundbild::Schluessel s = grundSchluessel();
    // The key is taken before drawing, so it describes the inputs the drawing starts with.
    if (grundkarteMerken && !AbbruchZeichnen && grundbild.nimm(s, allbitmapa, *pinsel)) {
        protokoll(QStringLiteral(" Grundkarte gemerkt ") + LaufzeitText());
        grundbildFrisch = true;
        return;
    }
    if (czeichnePhysis)
        ZeichnePhysis();
    else
        ZeichneWelt(false);
    // An interrupted drawing is not kept, nor one whose inputs changed while it was drawn.
    if (grundkarteMerken && !AbbruchZeichnen && pinsel && !allbitmapa.isNull() && grundSchluessel() == s) {
        grundbild.merke(s, allbitmapa, *pinsel);
        grundbildFrisch = true;
    } else
        grundbild.vergiss();
}
