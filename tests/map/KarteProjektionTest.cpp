// Projections and coordinate conversion: fixed points of each map, the date-line wrap, the
// globe's rim and far side, the azimuthal centre lines, and round trips pixel -> position ->
// pixel on a tiny viewport of every projection.
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"

#include <gtest/gtest.h>

namespace {

// An off-screen map of the given size with projection, zoom and offsets set directly.
struct ProjKarte
{
    TKarteAllBasis k;
    ProjKarte(int w, int h, int art, bool dl = false)
        : k(nullptr, nullptr, 0, 0, 0, 0, false, true, w, h)
    {
        k.SetDarstellungsart(art);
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
    // A point of the far side lands on the rim.
    p.k.longlat2xiyi(mitte + 150, 0, x, y);
    EXPECT_EQ(x, 700);
    p.k.longlat2xiyi(mitte - 150, 0, x, y);
    EXPECT_EQ(x, 100);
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

TEST(KarteProjektion, AzimutalMittellinien)
{
    MaxZoomZurueck zurueck;
    ProjKarte p(600, 600, 2);
    p.ansicht(600.0 / 13000.0, 0, 0);
    double lon, lat;
    EXPECT_FALSE(p.k.xiyi2longlat(100, 300, lon, lat)); // on the horizontal through the centre
    ASSERT_TRUE(p.k.xiyi2longlat(300, 200, lon, lat)); // straight above the centre, short of the pole
    EXPECT_NEAR(lon, p.k.ansicht().MitteLaenge(), 1e-6);
    EXPECT_LT(-lat, 90);
    EXPECT_GT(-lat, p.k.ansicht().MitteBreite()); // due north of the centre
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
