// Display regions and centring: a fixed region, an entity, an IOTA group, a locator or a single
// position becomes zoom, offsets and globe centre; and the two markers of such a request.
#include "base/ToSetups.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TKartePinsel.h"
#include "map/TKarteRegion.h"
#include "map/TpzInteraktivImage.h"
#include "platform/DelphiMath.h"
#include "radio/ToLocator.h"
#include "refdata/TKarteDB.h"

#include <algorithm>
#include <cmath>

using DelphiMath::Round;
using DelphiMath::Trunc;

namespace {

// Divides a distance in kilometres to give a share of the full circle: 10018.8 km, a quarter of
// it, becomes 0.25.
constexpr double Aequator = 40075.217747508315;
// One locator field is 20 of 360 degrees wide and 10 of 180 degrees high, so this one share serves
// both directions.
constexpr float Achtzehntel = 0.0555555559694767f;

// The zoom at which an extent fills the map in the tighter direction, capped by the map's
// largest zoom and by the caller's limit (0: none).
double passenderZoom(double zBreite, double zHoehe, float maxzoomfaktor)
{
    // The smaller of the two zooms shows the extent whole in both directions. With 3 for the width
    // and 2 for the height the result is 2, and a caller's limit of 1.5 lowers it to 1.5.
    double z = std::min(zBreite, zHoehe);
    // A picture rectangle without size would give zero here. Callers store the result as the
    // current zoom and multiply offsets by it, so it has to stay positive.
    if (z <= 0)
        z = 0.01;
    z = std::min(z, KarteHooks::MaxZoomFaktor());
    if (maxzoomfaktor > 0)
        z = std::min(z, double(maxzoomfaktor));
    return z;
}

// These two locators count as "no position given": the caller then shows the map at its reset zoom
// instead of centring on them. The comparison is exact and case-sensitive, and other squares or
// subsquares do not match.
bool platzhalter(const QString& l)
{
    return l == QLatin1String("JO51CN") || l == QLatin1String("JO51");
}

double laengeAusSkalar(double x)
{
    double l = std::clamp(x, 0.0, 1.0) * 360 - 168.75;
    return l > 180 ? l - 360 : l;
}

// Letter number ("A" = 1) and digit value of a locator character.
int buchstabe(QChar c)
{
    // Does not check its input: the caller must have made sure that the character exists and is a
    // letter. "J" and "j" both give 10.
    return c.toUpper().unicode() - 'A' + 1;
}
int ziffer(QChar c)
{
    return c.unicode() - '0';
}

// A region wider than 0.9 straddles the map's edge: it keeps its larger edge piece.
void randStueck(MinMaxRec& r)
{
    // The region came out this wide because its parts lie at both edges. From 0.05 to 0.97 the
    // left piece measures 0.05 and the right one 0.03, so the result is 0 to 0.05. In both
    // branches the inner border is copied before it is overwritten.
    if (r.maxx - r.minx > 0.9) {
        if (r.minx > 1 - r.maxx) {
            r.maxx = r.minx;
            r.minx = 0;
        } else {
            r.minx = r.maxx;
            r.maxx = 1;
        }
    }
}

} // namespace

void TKarteAllBasis::SetStandortLoc(const QString& Loc, double Laenge, double Breite)
{
    // A locator takes precedence over the coordinates passed in, which it overwrites.
    if (!Loc.isEmpty())
        ToLocator.Loc2Grad(Loc, Laenge, Breite);
    // Zero for both coordinates means "not given", so the own locator from the setups steps in. A
    // real position at 0/0 cannot be told apart from that.
    if (Laenge == 0 && Breite == 0)
        ToLocator.Loc2Grad(ToSetups.GetEigLoc(), Laenge, Breite);
    SetStandort(Laenge, Breite);
    SetMitteStandort();
}

void TKarteAllBasis::SetMitteStandort()
{
    // The flat map is placed by its pixel offsets and takes no centre from here.
    if (a.rechteckig())
        return;
    // The reverse of laengeAusSkalar: longitude 11.25 gives 0.5, the middle of the map.
    double x = (a.EigLaenge + 168.75) / 360;
    if (x > 1)
        x -= 1;
    a.d_globusxmitte = x;
    // The globe is turned about its axis alone, so its vertical centre stays at the equator. The
    // azimuthal map is centred on the latitude as well: 45 degrees north gives 0.25.
    a.d_globusymitte = a.globus() ? 0.5 : (90 - a.EigBreite) / 180;
}

// Replaces whatever locator or region marker an earlier request left behind with a single
// position. A new zoom wins over mere positioning, and with both flags false the zoom and offsets
// stay as they are.
void TKarteAllBasis::SetPosition(float lon, float lat, bool zeige, bool neuzoom, bool positionieren)
{
    _s6_zeigelocators.clear();
    eZeichenmodus = eKarteZeichneModusNormal;
    d_zeigePositionLongitude = lon;
    d_zeigePositionLatitude = lat;
    zeigeposition = zeige;
    if (neuzoom) {
        // The jump goes to the largest zoom the map allows; the other branch keeps the current
        // one.
        a.d_zoomfaktor = KarteHooks::MaxZoomFaktor();
        setPositionZoomOffset(-1, 0, 0);
    } else if (positionieren) {
        setPositionZoomOffset(float(a.d_zoomfaktor), 0, 0);
    }
}

void TKarteAllBasis::ResetPosition()
{
    // Zero for both coordinates is what PositionInZoomOffset and ZeichnePosition read as "no
    // position". Zoom and offsets are left alone.
    d_zeigePositionLongitude = 0;
    d_zeigePositionLatitude = 0;
    eZeichenmodus = eKarteZeichneModusNormal;
    zeigeposition = false;
}

// Takes the region as left, top, width and height in shares of the map and stores it as borders,
// in the order left, right, top, bottom. A left of 0.25 with a width of 0.5 gives a right border
// of 0.75.
void TKarteAllBasis::SetLandabgrenzungPrim(float x, float y, float w, float h, bool maximum)
{
    LandAbgrenzung = { x, double(x) + w, y, double(y) + h };
    setLandZoomOffset(0, maximum);
}

// Works from LandAbgrenzung, which has to be filled first. The flat map gets a zoom and offsets
// from the region's width and height, the azimuthal map a zoom from its reach around the centre,
// and the globe a new centre longitude.
void TKarteAllBasis::setLandZoomOffset(float maxzoomfaktor, bool)
{
    const MinMaxRec& r = LandAbgrenzung;
    double fw = r.maxx - r.minx, fh = r.maxy - r.miny;
    const bool azimutal = a.azimutal() && !a.czeichneDL;
    if (azimutal) {
        // A rectangle of shares has no fixed shape on the azimuthal map, so the region is measured
        // by the distance from the map's centre to its farthest corner.
        const double lc = a.MitteLaenge(), bc = a.MitteBreite();
        double D = 0;
        for (const auto& [x, y] :
            { std::pair { r.maxx, r.maxy }, { r.maxx, r.miny }, { r.minx, r.maxy }, { r.minx, r.miny } }) {
            double e, beam;
            ToLocator.GradGrad2Entf(lc, bc, laengeAusSkalar(x), 90 - y * 180, e, beam);
            D = std::max(D, e);
        }
        // The lower bound keeps a region close around the centre from being enlarged without end:
        // a reach of 300 km is treated as 1500 km.
        D = std::clamp(D, 1500.0, Aequator);
        fw = fh = D / Aequator;
    }
    // Both extents become divisors below. A region without width or height leaves the present view
    // untouched.
    if (fw == 0 || fh == 0)
        return;
    const double W = a.KarteImageRect.Width, H = a.KarteImageRect.Height;
    const double w100 = a.GetKarteWidth100(), h100 = a.GetKarteHeight100();
    // On the azimuthal map the reach extends to both sides of the centre, so twice its share has
    // to fit into the picture.
    const double z = passenderZoom(
        W / (w100 * (azimutal ? 2 : 1) * fw), H / (h100 * (azimutal ? 2 : 1) * fh), maxzoomfaktor);
    a.d_zoomfaktor = z;
    // A region that would shrink to less than a pixel gives no usable view, and the globe is not
    // zoomed to a region, so both go to the reset zoom.
    if (fw * z * w100 < 1 || fh * z * h100 < 1 || a.globus()) {
        resetzoomfaktor();
    } else if (azimutal) {
        int px, py;
        // The centre's pixel is computed with the new zoom but the old offsets, so the zoom must
        // be stored before this call. The offsets then move by what is missing: a centre at 900 in
        // a picture 800 wide adds 500.
        longlat2xiyi(float(a.MitteLaenge()), float(a.MitteBreite()), px, py);
        a.i_zoomoffsetx += px - int(W) / 2;
        a.i_zoomoffsety += py - int(H) / 2;
    } else {
        // The middle of the region in pixels of the whole zoomed map, less half the picture. With
        // a zoomed map width of 2000, a region from 0.25 to 0.75 has its middle at 1000, and a
        // picture of 800 starts at 600.
        a.i_zoomoffsetx = int(Trunc((r.minx + fw / 2) * z * w100 - W / 2));
        a.i_zoomoffsety = int(Trunc((r.miny + fh / 2) * z * h100 - H / 2));
    }
    if (a.globus())
        a.d_globusxmitte = r.minx + (r.maxx - r.minx) / 2;
    CheckZoomOffset();
}

// Sets the own position before the region, because regions around the station are computed from
// it. Of the four locator grid flags at most one is set afterwards, and none if mitLocNetz is
// false.
void TKarteAllBasis::SetLandabgrenzung(enumKarteLandabgrenzung e, bool mitLocNetz, const QString& EigLoc)
{
    LandabgrenzungEingestellt = e;
    SetStandortLoc(EigLoc, 0, 0);
    czeichneLocEinfach_NurGroesstFelder = false;
    czeichneLocEinfach_GroesstFelderMitGrossfeldGitter = false;
    czeichneLocEinfach_NurGrossFelderFett = false;
    czeichneLocEinfach_NurGrossFelderDuenn = false;
    const TKarteRegion r = TKarteRegion::fuer(e);
    // Without an entry for the region the grid flags stay cleared and the zoom is not fitted to a
    // region.
    if (!r.vorhanden)
        return;
    switch (r.locModus) {
    case enumKarteRegionLocModus::NurGrossFelderDuenn:
        czeichneLocEinfach_NurGrossFelderDuenn = mitLocNetz;
        break;
    case enumKarteRegionLocModus::GroesstFelderMitGrossfeldGitter:
        czeichneLocEinfach_GroesstFelderMitGrossfeldGitter = mitLocNetz;
        break;
    case enumKarteRegionLocModus::NurGroesstFelder:
        czeichneLocEinfach_NurGroesstFelder = mitLocNetz;
        break;
    case enumKarteRegionLocModus::Keiner:
        break;
    }
    if (!r.umStandort) {
        SetLandabgrenzungPrim(r.x, r.y, r.w, r.h, r.maximum);
        return;
    }
    // Twice the radius as a share of the own latitude circle; near a pole that circle shrinks
    // to nothing, and the region then spans the whole width.
    const float b = TKarteRegion::Breitenkreis(a.EigBreite);
    // A radius of 1000 km on a latitude circle of 40000 km gives a width of 0.05.
    const float w = b > 2 * r.radiusKm ? 2 * r.radiusKm / b : 1.0f;
    const float h = r.h;
    // The region is placed twice. This first call puts one of the right size into the corner, just
    // to fix the zoom; at that zoom the own position is looked up and turned back into a share of
    // the map, around which the second call places the region.
    SetLandabgrenzungPrim(0, 0, w, h, true);
    float xs, ys;
    longlat2xsys(float(a.EigLaenge), float(a.EigBreite), xs, ys);
    const double z = a.d_zoomfaktor;
    const float px = float(xs / (z * 25924)), py = float(ys / (z * 13000));
    // Half the width to the left of the station, but kept inside the map. With a width of 0.1, a
    // station at 0.01 starts the region at 0 and one at 0.98 starts it at 0.9.
    const float x = std::min(std::max(px - w / 2, 0.0f), 1 - w);
    const float y = std::min(std::max(py - h / 2, 0.0f), 1 - h);
    SetLandabgrenzungPrim(x, y, w, h, true);
}

// Builds the box around all pieces of the current entity, which is read from KartePrefix and must
// be set beforehand. The result says whether LandAbgrenzung holds a region that can be shown.
bool TKarteAllBasis::SetLandabgrenzungDXCC()
{
    // Borders turned inside out and outside the range 0 to 1, so that the first matching piece
    // replaces all four.
    LandAbgrenzung = { 2, -1, 2, -1 };
    static const QStringList ohnePrefix { QStringLiteral("EA9"), QStringLiteral("JD1") };
    static const QStringList ohneDXCC { QStringLiteral("KH6"), QStringLiteral("KH7K"), QStringLiteral("KH8"),
        QStringLiteral("ZK1N"), QStringLiteral("ZK1S"), QStringLiteral("3D2") };
    if (ohnePrefix.contains(KartePrefix.Prefix()) || ohneDXCC.contains(KartePrefix.DXCC()))
        return false;
    const int adif = KartePrefix.ADIFNr();
    int32_t nr, ad;
    float minx, miny, maxx, maxy;
    bool eins = false;
    MinMaxRec& r = LandAbgrenzung;
    for (bool ok = KarteDB().WeltPunkteMinFirstRec(nr, ad, minx, miny, maxx, maxy); ok && !AbbruchZeichnen;
         ok = KarteDB().WeltPunkteMinNextRec(nr, ad, minx, miny, maxx, maxy)) {
        if (ad != adif)
            continue;
        // Narrow pieces of this entity do not count, because a single small piece far from the
        // rest would stretch the box across the map.
        if (ad == 6 && maxx - minx < 0.05f)
            continue;
        r.minx = std::min(r.minx, double(minx));
        r.maxx = std::max(r.maxx, double(maxx));
        r.miny = std::min(r.miny, double(miny));
        r.maxy = std::max(r.maxy, double(maxy));
        eins = true;
    }
    // A box without width or height could not be turned into a zoom, so it counts as not found,
    // and the whole map is entered instead.
    const bool ok = eins && r.maxx - r.minx != 0 && r.maxy - r.miny != 0;
    if (!ok) {
        r = { 0, 1, 0, 1 };
        return false;
    }
    // Has to wait until all pieces are joined: pieces at both edges of the map show up as one box
    // almost as wide as the map.
    randStueck(r);
    return true;
}

// Converts two corners given in degrees into shares of the map and sorts them. False means the box
// has no extent; LandAbgrenzung then holds the whole map.
bool TKarteAllBasis::SetLandabgrenzungIOTA(const QString& gruppe, double x1, double y1, double x2, double y2)
{
    if (a.d_zoomfaktor < 0.16)
        a.d_zoomfaktor = 0.16;
    const double w100 = a.GetKarteWidth100(), h100 = a.GetKarteHeight100();
    MinMaxRec& r = LandAbgrenzung;
    // Ten degrees take 720 pixels of the full-size map, and longitude -160 lies at pixel 630.
    // Longitude 10 gives (18 - 1) * 720 + 630 = 12870, which is then divided by the map width.
    r.minx = (((x1 + 170) / 10 - 1) * 720 + 630) / w100;
    // Vertically the count runs down from 90 degrees north at pixel 35: latitude 50 gives (5 - 1)
    // * 720 + 35 = 2915.
    r.miny = (((100 - y1) / 10 - 1) * 720 + 35) / h100;
    r.maxx = (((x2 + 170) / 10 - 1) * 720 + 630) / w100;
    r.maxy = (((100 - y2) / 10 - 1) * 720 + 35) / h100;
    const bool an016 = gruppe == QLatin1String("AN016");
    if (an016) {
        // This group gets a fixed width that takes in nearly the whole map; its height still comes
        // from the corners.
        r.minx = 0.1;
        r.maxx = 0.99;
    }
    // The corners may come in either order.
    if (r.minx > r.maxx)
        std::swap(r.minx, r.maxx);
    if (r.miny > r.maxy)
        std::swap(r.miny, r.maxy);
    if (r.minx < 0.1 && r.maxx > 0.9)
        std::swap(r.minx, r.maxx);
    if (r.miny < 0.1 && r.maxy > 0.9)
        std::swap(r.miny, r.maxy);
    // Longitudes west of the map's left edge come out negative and belong at the right end.
    // Longitude -175 gives pixel -450, a share of about -0.017 on a map 25924 wide, and becomes
    // 0.983.
    if (r.minx < 0 && r.maxx < 0) {
        r.minx += 1;
        r.maxx += 1;
    }
    if (r.maxx - r.minx == 0 || r.maxy - r.miny == 0) {
        r = { 0, 1, 0, 1 };
        return false;
    }
    if (!an016)
        randStueck(r);
    return true;
}

// Expects the box from SetLandabgrenzungIOTA. It centres it like the flat branch of
// setLandZoomOffset, but has no measurement of its own for the azimuthal map.
void TKarteAllBasis::setIOTAZoomOffset(float maxzoomfaktor)
{
    const MinMaxRec& r = LandAbgrenzung;
    const float fw = float(r.maxx - r.minx), fh = float(r.maxy - r.miny);
    if (fw == 0 || fh == 0)
        return;
    const double W = a.KarteImageRect.Width, H = a.KarteImageRect.Height;
    const double w100 = a.GetKarteWidth100(), h100 = a.GetKarteHeight100();
    const double z = passenderZoom(W / (w100 * fw), H / (h100 * fh), maxzoomfaktor);
    a.d_zoomfaktor = z;
    a.i_zoomoffsetx = int(Trunc((r.minx + fw / 2) * z * w100 - W / 2));
    a.i_zoomoffsety = int(Trunc((r.miny + fh / 2) * z * h100 - H / 2));
    if (a.globus())
        a.d_globusxmitte = r.minx + fw / 2.0;
    // The zoom computed above is meant for the flat map; the other projections go back to the
    // reset zoom.
    if (!a.rechteckig())
        resetzoomfaktor();
    CheckZoomOffset();
}

// Centres the map on _s6_zeigelocators, whose length decides the detail: on the world map fewer
// than four characters show a field and longer ones go in to the square; the Germany map needs at
// least four. The position marker is derived from the same locator at the end.
void TKarteAllBasis::setLocZoomOffset(float maxzoomfaktor)
{
    czeichneLocator = true;
    const QString L = _s6_zeigelocators.toUpper();
    const double W = a.KarteImageRect.Width, H = a.KarteImageRect.Height;
    const double w100 = a.GetKarteWidth100(), h100 = a.GetKarteHeight100();
    auto begrenze = [&](double z) {
        if (z <= 0)
            z = 0.01;
        if (maxzoomfaktor > 0)
            z = std::min(z, double(maxzoomfaktor));
        return z;
    };
    // The left border of a field as a share of the map. The map begins inside field A, so B is the
    // first full field at pixel 630 and A is placed after the other seventeen. "J" gives 8/18 plus
    // that start.
    auto feldX = [&](QChar c0) {
        return 630 / w100 + (c0 < u'B' ? 17 * Achtzehntel : (buchstabe(c0) - 2) * Achtzehntel);
    };
    if (!a.czeichneDL) {
        if (L.length() < 4) {
            double xf = 0, yf = 0;
            if (L.length() >= 2) {
                xf = feldX(L[0]);
                // Field letters count from the south, the map from the top. "O" is 15, so its
                // upper border lies at 1 - 15/18 = 3/18, which is 60 degrees north.
                yf = 35 / h100 - buchstabe(L[1]) * Achtzehntel + 1;
            }
            // One field fills the picture, with 20 pixels left over in each direction.
            double z = std::min((W - 20) / (w100 / 18), (H - 20) / (h100 / 18));
            z = begrenze(std::min(z, KarteHooks::MaxZoomFaktor()));
            if (a.rechteckig()) {
                // A narrow panel limits the zoom further: 800 pixels allow at most 0.5. A panel
                // without width would give zero, hence the second check below.
                if (OwnerPanel)
                    z = std::min(z, OwnerPanel->width() / 1600.0);
                if (z <= 0)
                    z = 0.01;
                a.d_zoomfaktor = z;
                // 1/36 is half a field and moves the view from the field's corner to its middle.
                a.i_zoomoffsetx = int(Trunc((xf + 1.0 / 36) * z * w100 - W / 2));
                a.i_zoomoffsety = int(Trunc((yf + 1.0 / 36) * z * h100 - H / 2));
            } else {
                resetzoomfaktor();
                if (a.globus())
                    a.d_globusxmitte = xf + 1.0 / 36;
            }
        } else {
            const double z = begrenze(KarteHooks::MaxZoomFaktor());
            a.d_zoomfaktor = z;
            const double xf = feldX(L[0]) + ziffer(L[2]) * Achtzehntel / 10 - (W / 2) / (w100 * z);
            // The second digit counts from the south too, so square 3 begins six tenths of a field
            // below the field's upper border.
            const double yf = 35 / h100 - buchstabe(L[1]) * Achtzehntel + 1
                + (9 - ziffer(L[3])) * Achtzehntel / 10 - (H / 2) / (h100 * z);
            if (a.rechteckig()) {
                a.i_zoomoffsetx = int(Trunc(xf * z * w100));
                a.i_zoomoffsety = int(Trunc(yf * z * h100));
            } else {
                resetzoomfaktor();
                if (a.globus())
                    a.d_globusxmitte = xf + 1.0 / 36;
            }
        }
        CheckZoomOffset();
    } else {
        // A field is too coarse for the Germany map; view and marker stay as they were.
        if (L.length() < 4)
            return;
        if (L.length() == 4) {
            // Width and height of one square as shares of the Germany map.
            const double fa = 0.2083333283662796, fb = 0.12820513546466827;
            double z = std::min((H - 20) / (h100 * fb), (W - 20) / (w100 * fa));
            z = begrenze(std::min(z, KarteHooks::MaxZoomFaktor()));
            a.d_zoomfaktor = z;
            // Column 3 is the first at the left, so the digit 5 lies two squares further right.
            const double xf = 300 / w100 + (ziffer(L[2]) - 3) * fa;
            // Row 4 of the O fields is the top row, and the rows continue downwards into the field
            // below: digit 9 there gives -(9 - 14) = 5 rows down.
            const double yf
                = L[1] == u'O' ? -10 / h100 - (ziffer(L[3]) - 4) * fb : -10 / h100 - (ziffer(L[3]) - 14) * fb;
            a.i_zoomoffsetx = int(Trunc((xf + fa / 2) * z * w100 - W / 2));
            a.i_zoomoffsety = int(Trunc((yf + fb / 2) * z * h100 - H / 2));
            // A square at the edge of the Germany map would otherwise leave the map: clamped as
            // every other way of placing the map is.
            CheckZoomOffset();
        } else {
            double lon, lat;
            if (ToLocator.Loc2Grad(L, lon, lat)) {
                // The position is stored before setPositionZoomOffset is called, and longitudes
                // above 180 are brought back to the western half.
                d_zeigePositionLongitude = lon > 180 ? lon - 360 : lon;
                d_zeigePositionLatitude = lat;
                zeigeposition = true;
            }
            setPositionZoomOffset(-1, 0, 0);
        }
    }
    // Decided afresh whichever way the view was found, so that no marker of an earlier request
    // remains. It appears if the locator can be converted and has at least four characters.
    zeigeposition = false;
    double lon, lat;
    if (ToLocator.Loc2Grad(L, lon, lat) && L.length() > 3) {
        d_zeigePositionLongitude = lon > 180 ? lon - 360 : lon;
        d_zeigePositionLatitude = lat;
        zeigeposition = true;
    }
}

// Answers whether the marker lies inside the picture. True also means there is nothing to check:
// no marker, no position, another projection than the flat one, or a view starting at the map's
// upper left corner.
bool TKarteAllBasis::PositionInZoomOffset() const
{
    if (!zeigeposition || (d_zeigePositionLongitude == 0 && d_zeigePositionLatitude == 0) || !a.rechteckig()
        || (a.i_zoomoffsetx == 0 && a.i_zoomoffsety == 0))
        return true;
    int x, y;
    if (a.czeichneDL) {
        // The Germany map is linear: 783 pixels per degree of longitude, with 6 degrees east at
        // pixel 300. At zoom 0.5, 10 degrees east lies at 3432 * 0.5 = 1716, less the offset.
        // ZeichnePosition uses the same formula and must stay in step.
        x = int(Round(((d_zeigePositionLongitude - 6) * 783 + 300) * a.d_zoomfaktor - a.i_zoomoffsetx));
        y = int(Round(((55 - d_zeigePositionLatitude) * 1306 - 10) * a.d_zoomfaktor - a.i_zoomoffsety));
    } else {
        longlat2xiyi(float(d_zeigePositionLongitude), float(d_zeigePositionLatitude), x, y);
    }
    const int iw = _karteimageA ? _karteimageA->width() : a.KarteImageRect.Width;
    const int ih = _karteimageA ? _karteimageA->height() : a.KarteImageRect.Height;
    if (x < 0 || y < 0 || x > iw || y > ih)
        return false;
    if (mitTransferBitmap
        && (x < a.i_zoomoffsetx || x > a.i_zoomoffsetx + TransferWidth || y < a.i_zoomoffsety
            || y > a.i_zoomoffsety + TransferHeight))
        return false;
    return true;
}

// Works from the locator to the entity to the IOTA group, and a later step replaces the view of an
// earlier one. eZeichenmodus ends up telling ZeichneLandabgrenzung whether to draw an ellipse or a
// rectangle.
void TKarteAllBasis::_SetPositionLocDXCCIOTA(const QString& aloc, const QString& adxcc, const QString& aiota,
    bool nichtgrossdxcc, float maxzoomfaktor, const std::optional<TIOTAEcken>& iotaEcken)
{
    eZeichenmodus = eKarteZeichneModusNormal;
    _s6_zeigelocators = aloc;
    auto locOderGanz = [&] {
        if (_s6_zeigelocators.isEmpty() || platzhalter(_s6_zeigelocators))
            resetzoomfaktor();
        else
            setLocZoomOffset(maxzoomfaktor);
    };
    // On the world map a group is expected to set the view itself, so the locator is skipped here.
    if (aiota.isEmpty() || a.czeichneDL)
        locOderGanz();
    eZeichenmodus = eKarteZeichneModusNormal;
    if (a.czeichneDL)
        return;
    // Serves to see whether an entity is given and whether it is a large one. The region itself
    // comes from KartePrefix, which the caller must have set to the same entity.
    const QString prefix = !adxcc.isEmpty() ? adxcc : KartePrefix.DXCC();
    if (!prefix.isEmpty()) {
        if (SetLandabgrenzungDXCC()) {
            eZeichenmodus = eKarteZeichneModusMitDXCCGrenze;
            // Russia under the keys of the prefix table (UA, UA9) and those it had before.
            static const QStringList gross { QStringLiteral("RA-EU"), QStringLiteral("VE"),
                QStringLiteral("VK"), QStringLiteral("K"), QStringLiteral("RA-AS"), QStringLiteral("PY"),
                QStringLiteral("UA"), QStringLiteral("UA9") };
            // If the caller does not want large entities shown whole, the view goes to the
            // locator, or to the entity's own one if none was passed.
            if (!nichtgrossdxcc || !gross.contains(prefix)) {
                setLandZoomOffset(maxzoomfaktor, false);
            } else {
                if (_s6_zeigelocators.isEmpty())
                    _s6_zeigelocators = KartePrefix.LOC();
                setLocZoomOffset(maxzoomfaktor);
            }
            // Fitting the entity can leave the marked position outside the picture; the position
            // then matters more than the region.
            if (!PositionInZoomOffset())
                setLocZoomOffset(maxzoomfaktor);
        } else if (aloc.isEmpty()) {
            _s6_zeigelocators = KartePrefix.LOC();
            setLocZoomOffset(maxzoomfaktor);
            if (_s6_zeigelocators.isEmpty() || platzhalter(_s6_zeigelocators))
                resetzoomfaktor();
        }
    }
    if (!aiota.isEmpty()) {
        eZeichenmodus = eKarteZeichneModusNormal;
        if (iotaEcken
            && SetLandabgrenzungIOTA(
                iotaEcken->gruppe, iotaEcken->x1, iotaEcken->y1, iotaEcken->x2, iotaEcken->y2)) {
            setIOTAZoomOffset(maxzoomfaktor);
            eZeichenmodus = eKarteZeichneModusIOTARechteck;
            // A full six-character locator moves the view on to the position, while the drawing
            // mode keeps the group's rectangle.
            if (aloc.length() == 6)
                setLocZoomOffset(maxzoomfaktor);
        }
    }
}

// Marks the region in LandAbgrenzung: an entity by an ellipse, otherwise by a rectangle. Returns 1
// after drawing an ellipse and 0 in all other cases, including when nothing was drawn.
int TKarteAllBasis::ZeichneLandabgrenzung()
{
    const double z = a.d_zoomfaktor;
    if (z == 0 || !pinsel)
        return 0;
    const MinMaxRec& r = LandAbgrenzung;
    const float fw = float(r.maxx - r.minx), fh = float(r.maxy - r.miny);
    float aw, ah;
    GetWidthHeightAktzoom(aw, ah);
    const bool ellipse = eZeichenmodus == eKarteZeichneModusMitDXCCGrenze;
    // An ellipse is there to make a tiny entity findable. Once it reaches 40 pixels in one
    // direction it can be seen without one.
    if (ellipse && !(fw * aw < 40 && fh * ah < 40))
        return 0;
    TKartePinsel& p = *pinsel;
    p.PenColor(TColors::clRed);
    p.PenWidth(1);
    p.PenStyle(Qt::SolidLine);
    p.BrushClear(true);
    // In a small picture a bare outline would hardly show, so the ellipse is filled.
    if (ellipse && allbitmapa.width() < 300) {
        p.BrushClear(false);
        p.BrushColor(TColors::clRed);
    }
    int x1, y1, x2, y2;
    auto ecke = [&](double x, double y, int& xi, int& yi) {
        if (a.rechteckig())
            skalar2xiyi(float(x), float(y), xi, yi, aw, ah);
        else
            longlat2xiyi(float(laengeAusSkalar(x)), float(90 - y * 180), xi, yi);
    };
    ecke(r.minx, r.miny, x1, y1);
    ecke(r.maxx, r.maxy, x2, y2);
    // The margin shrinks as the zoom grows: 2 pixels at zoom 0.5, 1 pixel at zoom 2.
    const double rand = std::sqrt(2 / z);
    if (ellipse) {
        x1 = int(Round(x1 - rand));
        y1 = int(Round(y1 - rand));
        x2 = int(Round(x2 + rand));
        y2 = int(Round(y2 + rand));
        // The ellipse keeps a least size that follows the zoom. At 0.5 this is 30 pixels, so a
        // width of 10 gains 10 on either side.
        const int mind = int(Round(z * 60));
        if (x2 - x1 < z * 60) {
            const int d = (mind - (x2 - x1)) / 2;
            x1 -= d;
            x2 += d;
        }
        if (y2 - y1 < z * 60) {
            const int d = (mind - (y2 - y1)) / 2;
            y1 -= d;
            y2 += d;
        }
        // Ties the size to the owner's width: at 1024 pixels the factor is zero and nothing
        // changes, below that the ellipse shrinks, above it grows.
        const double e = GetOwner() ? GetOwner()->width() : 100;
        x1 = int(Trunc(x1 + (x2 - x1) * (1 - e / 1024) / 2));
        x2 = int(Trunc(x2 - (x2 - x1) * (1 - e / 1024) / 2));
        y1 = int(Trunc(y1 + (y2 - y1) * (1 - e / 1024) / 2));
        y2 = int(Trunc(y2 - (y2 - y1) * (1 - e / 1024) / 2));
        if (x2 - x1 > 5 && y2 - y1 > 5)
            p.PenWidth(2);
        p.Ellipse(x1, y1, x2, y2);
    } else {
        if (!a.rechteckig()) {
            x1 = int(Round(x1 - rand));
            y1 = int(Round(y1 - rand));
            x2 = int(Round(x2 + rand));
            y2 = int(Round(y2 + rand));
        }
        if (std::abs(x2 - x1) < 20) {
            x1 = x1 - (x1 - x2 + 20) / 2;
            x2 = (x1 - x2 + 20) / 2 + x2;
        }
        if (std::abs(y2 - y1) < 20) {
            y1 = y1 - (y1 - y2 + 20) / 2;
            y2 = (y1 - y2 + 20) / 2 + y2;
        }
        p.BrushClear(true);
        // Outside the flat map the projected corners can change sides, so the borders are sorted
        // here.
        rechteckRahmen(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    }
    return ellipse ? 1 : 0;
}

// Kind 0 circles the requested position in red, kind 2 puts a yellow cross on the map's centre,
// and other kinds put a red cross on the own position.
void TKarteAllBasis::ZeichnePosition(uint8_t art)
{
    const QString t = QStringLiteral(" Start ") + LaufzeitText();
    if (!pinsel)
        return;
    const double s = 1;
    const double lon = art == 0 ? d_zeigePositionLongitude : a.EigLaenge;
    const double lat = art == 0 ? d_zeigePositionLatitude : a.EigBreite;
    if (lon == 0 && lat == 0)
        return;
    // The root lets the marker grow more slowly than the map: 9 pixels at zoom 0.25, 18 at 1 and
    // 36 at 4.
    const int f = int(Round(std::sqrt(a.d_zoomfaktor) * 18 * s));
    TKartePinsel& p = *pinsel;
    p.PenWidth(int(Round(s)));
    p.PenColor(art == 2 ? TColors::clYellow : TColors::clRed);
    p.BrushClear(true);
    p.PenStyle(Qt::SolidLine);
    if (art == 0 && allbitmapa.width() < 300 && f < 10) {
        p.BrushClear(false);
        p.BrushColor(TColors::clRed);
    }
    int x, y;
    if (a.czeichneDL) {
        x = int(Round(((lon - 6) * 783 + 300) * a.d_zoomfaktor - a.i_zoomoffsetx));
        y = int(Round(((55 - lat) * 1306 - 10) * a.d_zoomfaktor - a.i_zoomoffsety));
    } else if (art == 2) {
        longlat2xiyi(float(a.MitteLaenge()), float(a.MitteBreite()), x, y);
    } else {
        longlat2xiyi(float(lon), float(lat), x, y);
    }
    if (art != 0) {
        p.Linie(x - f, y, x + f, y);
        p.Linie(x, y - f, x, y + f);
    } else {
        if (f > 5)
            p.PenWidth(int(Round(2 * s)));
        p.Ellipse(x - f, y - f, x + f, y + f);
    }
    protokoll(QStringLiteral(" ZeichnePosition") + QString::number(art) + QStringLiteral(" out ")
        + LaufzeitText() + t + u' ' + AbbruchText());
}
