// Projections and coordinate conversion: fixed points of each map, the date-line wrap, the
// globe's rim and far side, the azimuthal centre lines, and round trips pixel -> position ->
// pixel on a tiny viewport of every projection.
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"
#include "map/TProjektionGlobus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// An off-screen map of the given size with projection, zoom and offsets set directly.
struct ProjKarte
{
    TKarteAllBasis k;
    ProjKarte(int w, int h, int art, bool dl = false)
        : k(nullptr, nullptr, 0, 0, 0, 0, false, true, w, h)
    {
        k.SetDarstellungsart(ProjektionsArtAus(art));
        k.setCzeichneDL(dl);
    }
    void ansicht(double z, int offx, int offy)
    {
        KarteHooks::setMaxZoomFaktor(100);
        k.setPosDaten(float(z), 0, 0);
        // setPosDaten clamps the offsets to the map; the tests want them as given.
        k.VerschiebeZoomOffset(0, 0);
        verschiebe(offx, offy);
    }
    void verschiebe(int offx, int offy)
    {
        // Offsets beyond the clamp are reached through the zoom-offset pair directly.
        float z;
        int x, y;
        k.getPosDaten(z, x, y);
        k.VerschiebeZoomOffset(offx - x, offy - y);
    }
};

struct MaxZoomZurueck
{
    ~MaxZoomZurueck() { KarteHooks::setMaxZoomFaktor(0.65); }
};

} // namespace

TEST(KarteProjektion, RechteckFestpunkteUndDatumsgrenze)
{
    MaxZoomZurueck zurueck;
    ProjKarte p(25924, 13000, 0);
    p.ansicht(1, 0, 0);
    struct Case
    {
        float lon, lat;
        int x, y;
    };
    const Case faelle[] = {
        { -160, 0, 630, 6515 },
        { 180, 90, 25110, 35 },
        { -180, -90, 25110, 12995 },
        { -168.75f, 0, 25920, 6515 }, // 25920 <= 25924: no wrap
        { -168.6f, 0, 7, 6515 }, // wraps to the left edge
        { 0, 0, 12150, 6515 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.lon << "/" << c.lat);
        int x, y;
        p.k.longlat2xiyi(c.lon, c.lat, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(KarteProjektion, RechteckUmkehrungBegrenztBreite)
{
    MaxZoomZurueck zurueck;
    ProjKarte p(25924, 13000, 0);
    p.ansicht(1, 0, 0);
    double lon, lat;
    ASSERT_TRUE(p.k.xiyi2longlat(100, 0, lon, lat));
    EXPECT_DOUBLE_EQ(lat, -90); // above the top: 90 N, south-positive
    ASSERT_TRUE(p.k.xiyi2longlat(100, 12990, lon, lat));
    EXPECT_DOUBLE_EQ(lat, 85); // never further south than 85 S
    // Past the date line the longitude runs on beyond 180 instead of wrapping.
    ASSERT_TRUE(p.k.xiyi2longlat(25500, 100, lon, lat));
    EXPECT_GT(lon, 180);
}

TEST(KarteProjektion, ZoomNullGibtKeinePosition)
{
    for (int art : { 0, 1, 2 }) {
        SCOPED_TRACE(art);
        ProjKarte p(100, 100, art);
        p.k.setPosDaten(0, 0, 0);
        double lon = 7, lat = 7;
        EXPECT_FALSE(p.k.xiyi2longlat(10, 10, lon, lat));
        EXPECT_EQ(lon, 0);
        EXPECT_EQ(lat, 0);
    }
}

TEST(KarteProjektion, GlobusRandUndRueckseite)
{
    MaxZoomZurueck zurueck;
    // Fitted to 800 x 600: the globe's box takes the image width and sits centred.
    ProjKarte p(800, 600, 1);
    p.ansicht(600.0 / 13000.0, 0, 0);
    float aw, ah;
    p.k.GetWidthHeightAktzoom(aw, ah);
    EXPECT_EQ(aw, 800);
    int x, y;
    const float mitte = float(p.k.ansicht().MitteLaenge());
    p.k.longlat2xiyi(mitte, 0, x, y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    // The rim itself is still drawn on; a point of the far side lies beside the picture, on the
    // side it lies behind.
    p.k.longlat2xiyi(mitte + 90, 0, x, y);
    EXPECT_EQ(x, 700);
    p.k.longlat2xiyi(mitte - 90, 0, x, y);
    EXPECT_EQ(x, 100);
    p.k.longlat2xiyi(mitte + 150, 0, x, y);
    EXPECT_GT(x, 800);
    EXPECT_FALSE(TKarteAllBasis::PosSichtbar(x, y, 800, 600));
    p.k.longlat2xiyi(mitte - 150, 0, x, y);
    EXPECT_LT(x, 0);
    double lon, lat;
    // Above or below the disc: no position.
    EXPECT_FALSE(p.k.xiyi2longlat(400, -5, lon, lat));
    EXPECT_FALSE(p.k.xiyi2longlat(400, 605, lon, lat));
    // Beside the disc at a reachable height: the rim's longitude.
    ASSERT_TRUE(p.k.xiyi2longlat(790, 300, lon, lat));
    EXPECT_NEAR(lon, mitte + 90, 1e-4);
    ASSERT_TRUE(p.k.xiyi2longlat(5, 300, lon, lat));
    EXPECT_NEAR(lon, mitte - 90, 1e-4);
}

// Nothing of the far half shows on the globe: single points near, behind and on the rim, and
// point lists near, behind and across the rim, at several turns of the globe.
TEST(KarteProjektion, GlobusZeigtNurDieVorderseite)
{
    MaxZoomZurueck zurueck;
    ProjKarte p(800, 600, 1);
    p.ansicht(600.0 / 13000.0, 0, 0);
    const double mx = 400, my = 300, r = 300;
    for (const double dreh : { 0.0, 0.25, 0.5, 0.9 }) {
        SCOPED_TRACE(testing::Message() << "Drehung " << dreh);
        auto& a = const_cast<TKarteAnsicht&>(p.k.ansicht());
        a.d_globusxmitte = dreh;
        const double lc = a.MitteLaenge();
        struct Punkt
        {
            double dl, lat;
            bool sichtbar;
        };
        for (const Punkt q :
            { Punkt { 0, 0, true }, { 60, 45, true }, { -89.9, -20, true }, { 90, 0, true }, { 30, 80, true },
                { 120, 0, false }, { -100, 60, false }, { 180, -30, false }, { 91, 10, false } }) {
            SCOPED_TRACE(testing::Message() << q.dl << "/" << q.lat);
            const double lon = std::remainder(lc + q.dl, 360.0);
            EXPECT_EQ(TProjektionGlobus::sichtbar(a, lon, q.lat), q.sichtbar);
            int x, y;
            p.k.longlat2xiyi(float(lon), float(q.lat), x, y);
            EXPECT_EQ(TKarteAllBasis::PosSichtbar(x, y, 800, 600) && std::hypot(x - mx, y - my) <= r + 1,
                q.sichtbar);
        }

        // A square of 40 degrees, put at a distance from the centre longitude.
        const auto viereck = [&](double dl, std::vector<QPointF>& aus) {
            std::vector<std::pair<double, double>> ecken;
            for (int i = 0; i <= 40; ++i)
                ecken.emplace_back(dl - 20 + i, -20);
            for (int i = 0; i <= 40; ++i)
                ecken.emplace_back(dl + 20, -20 + i);
            for (int i = 0; i <= 40; ++i)
                ecken.emplace_back(dl + 20 - i, 20);
            for (int i = 0; i <= 40; ++i)
                ecken.emplace_back(dl - 20, 20 - i);
            float aw, ah;
            p.k.GetWidthHeightAktzoom(aw, ah);
            TProjektionGlobus::sichtbarerUmriss(
                a, aw, ah, int(ecken.size()),
                [&](int i, double& lon, double& lat) {
                    lon = std::remainder(lc + ecken[size_t(i)].first, 360.0);
                    lat = ecken[size_t(i)].second;
                },
                aus);
            return int(ecken.size());
        };
        struct Liste
        {
            double dl;
            const char* name;
            bool leer, amRand;
        };
        for (const Liste l : { Liste { 0, "vorn", false, false }, { 60, "vorn rechts", false, false },
                 { 150, "hinten", true, false }, { -150, "hinten links", true, false },
                 { 180, "gegenueber", true, false }, { 85, "ueber den Rand rechts", false, true },
                 { -90, "ueber den Rand links", false, true } }) {
            SCOPED_TRACE(l.name);
            std::vector<QPointF> aus;
            const int n = viereck(l.dl, aus);
            EXPECT_EQ(aus.empty(), l.leer);
            int amRand = 0;
            for (const QPointF& q : aus) {
                const double d = std::hypot(q.x() - mx, q.y() - my);
                EXPECT_LE(d, r + 1e-6) << q.x() << "," << q.y();
                amRand += d > r - 1e-6;
            }
            if (!l.leer && !l.amRand) {
                EXPECT_EQ(int(aus.size()), n);
            }
            // Cut at the rim: the outline runs along it where the square goes behind.
            EXPECT_EQ(amRand >= 3, l.amRand) << amRand;
        }
    }
}

TEST(KarteProjektion, AzimutalMittellinien)
{
    MaxZoomZurueck zurueck;
    ProjKarte p(600, 600, 2);
    p.ansicht(600.0 / 13000.0, 0, 0);
    const double lc = p.k.ansicht().MitteLaenge(), bc = p.k.ansicht().MitteBreite();
    double lon, lat;
    // The centre row, where the own station sits, has positions: west of the centre to the left,
    // east to the right.
    ASSERT_TRUE(p.k.xiyi2longlat(300, 300, lon, lat));
    EXPECT_NEAR(lon, lc, 1e-9);
    EXPECT_NEAR(-lat, bc, 1e-9);
    ASSERT_TRUE(p.k.xiyi2longlat(280, 300, lon, lat));
    EXPECT_LT(std::remainder(lon - lc, 360.0), 0);
    ASSERT_TRUE(p.k.xiyi2longlat(320, 300, lon, lat));
    EXPECT_GT(std::remainder(lon - lc, 360.0), 0);
    ASSERT_TRUE(p.k.xiyi2longlat(300, 270, lon, lat)); // straight above the centre, short of the pole
    EXPECT_NEAR(lon, lc, 1e-6);
    EXPECT_LT(-lat, 90);
    EXPECT_GT(-lat, bc); // due north of the centre
}

// Every pixel of the disc has a position that maps back to it within a pixel: the centre row and
// column, the rim where the antipode lies, and centres on the own station, on the date line and
// in the south, in landscape and portrait pictures.
TEST(KarteProjektion, AzimutalJedesPixelDerScheibeHinUndZurueck)
{
    MaxZoomZurueck zurueck;
    struct Case
    {
        const char* name;
        int w, h;
        double lon, lat; // centre
    };
    const Case faelle[] = {
        { "JO62MM quer", 401, 301, 13.0417, 52.5208 },
        { "JO62MM hoch", 301, 401, 13.0417, 52.5208 },
        { "Datumsgrenze", 301, 301, 180.0, 0.0 },
        { "Sueden", 351, 301, -70.6, -33.4 },
        { "nahe Nordpol", 301, 301, 40.0, 88.5 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        ProjKarte p(c.w, c.h, 2);
        p.ansicht(std::min(c.w, c.h) / 13000.0, 0, 0);
        auto& a = const_cast<TKarteAnsicht&>(p.k.ansicht());
        a.d_globusxmitte = std::fmod(c.lon + 168.75 + 360.0, 360.0) / 360.0;
        a.d_globusymitte = (90.0 - c.lat) / 180.0;
        float aw, ah;
        p.k.GetWidthHeightAktzoom(aw, ah);
        const double mx = aw / 2.0, my = ah / 2.0, r = std::min(c.w, c.h) / 2.0;
        int fehler = 0, geprueft = 0, rand = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const double d = std::hypot(x - mx, y - my);
                if (d > r - 0.5)
                    continue;
                rand += d > r - 2;
                double lon, lat;
                ++geprueft;
                if (!p.k.xiyi2longlat(x, y, lon, lat)) {
                    ++fehler;
                    ADD_FAILURE() << x << "," << y << " has no position";
                } else {
                    int x2, y2;
                    p.k.longlat2xiyi(float(lon), float(-lat), x2, y2);
                    if (std::abs(x2 - x) > 1 || std::abs(y2 - y) > 1) {
                        ++fehler;
                        ADD_FAILURE()
                            << x << "," << y << " -> " << lon << "/" << -lat << " -> " << x2 << "," << y2;
                    }
                }
                if (fehler > 5)
                    return;
            }
        EXPECT_GT(geprueft, int(3.1 * r * r));
        EXPECT_GT(rand, 100); // the rim, where the antipode lies, was among them
    }
}

TEST(KarteProjektion, SichtbarkeitIstStreng)
{
    struct Case
    {
        int x, y;
        bool sichtbar;
    };
    for (const Case c :
        { Case { 0, 5, false }, { 100, 5, false }, { 1, 1, true }, { 99, 99, true }, { 5, 0, false } }) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(TKarteAllBasis::PosSichtbar(c.x, c.y, 100, 100), c.sichtbar);
        EXPECT_EQ(TKarteAllBasis::PosSichtbarF(float(c.x), float(c.y), 100, 100), c.sichtbar);
    }
}

// Every pixel of a tiny viewport, turned into a position and back, lands where it started: on
// each projection, across the date line, on the globe's far side turned to the front and on a
// portrait azimuthal map.
TEST(KarteProjektion, RundreiseAufKleinemAusschnitt)
{
    MaxZoomZurueck zurueck;
    struct Case
    {
        const char* name;
        int w, h, art;
        bool dl;
        double z;
        int offx, offy;
        double globusx = 0.5, globusy = 0.5;
    };
    const Case faelle[] = {
        { "Rechteck Europa", 24, 16, 0, false, 1.0, 12000, 2500 },
        { "Rechteck Datumsgrenze", 24, 16, 0, false, 1.0, 25098, 6000 }, // 180 lies at x 25110
        { "Rechteck gezoomt", 24, 16, 0, false, 0.3, 3000, 1000 },
        { "Deutschland", 24, 16, 0, true, 0.5, 1500, 2000 },
        { "Globus Mitte", 24, 16, 1, false, 0.05, 313, 313 },
        // The far side of the default centre, turned to the front.
        { "Globus Rueckseite", 24, 16, 1, false, 0.05, 313, 313, 0.0 },
        { "Azimutal quer", 24, 16, 2, false, 0.05, 300, 330 },
        { "Azimutal hoch", 16, 24, 2, false, 0.05, 330, 300, 0.3, 0.2 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        ProjKarte p(c.w, c.h, c.art, c.dl);
        p.ansicht(c.z, 0, 0);
        // The view state is set field by field: the clamp of setPosDaten would move the offsets.
        const_cast<TKarteAnsicht&>(p.k.ansicht()).i_zoomoffsetx = c.offx;
        const_cast<TKarteAnsicht&>(p.k.ansicht()).i_zoomoffsety = c.offy;
        const_cast<TKarteAnsicht&>(p.k.ansicht()).d_globusxmitte = c.globusx;
        const_cast<TKarteAnsicht&>(p.k.ansicht()).d_globusymitte = c.globusy;
        int fehler = 0, geprueft = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                double lon, lat;
                if (!p.k.xiyi2longlat(x, y, lon, lat))
                    continue;
                ++geprueft;
                int x2, y2;
                p.k.longlat2xiyi(float(lon), float(-lat), x2, y2);
                if (x2 != x || y2 != y) {
                    ++fehler;
                    ADD_FAILURE() << x << "," << y << " -> " << lon << "/" << -lat << " -> " << x2 << ","
                                  << y2;
                }
                if (fehler > 5)
                    return;
            }
        EXPECT_GT(geprueft, c.w * c.h / 2);
    }
}
