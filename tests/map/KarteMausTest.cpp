// The mouse tools on the map: the zoom rectangle zooms to what it encloses, the hand tool moves
// the map by the pointer's way (flat map panned, globe and fitted azimuthal map turned, zoomed
// azimuthal map panned), a fast drag glides on, and a press is recorded.
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

class KarteMausTest : public ::testing::Test
{
protected:
    ~KarteMausTest() override { KarteHooks::setMaxZoomFaktor(0.65); }

    // An off-screen map with a transfer picture and no map data; frames are counted.
    struct Karte
    {
        int frames = 0;
        KarteHooks::Scoped hooks;
        TKarteAllBasis k;
        QString lo, la, en, be, so, loc;
        Karte(int w, int h, int art)
            : hooks([this] {
                TKarteHooks h;
                h.preZeichnealle = [this](TKarteAllBasis*) { ++frames; };
                return h;
            }())
            , k(nullptr, nullptr, 0, 0, 0, 0, false, true, w, h)
        {
            KarteHooks::setMaxZoomFaktor(10);
            k.SetDarstellungsart(ProjektionsArtAus(art));
            k.resetzoomfaktor();
            k.keineInterpolation = true;
            k.stopzeichnen = false;
        }
        TKarteAnsicht& a() { return const_cast<TKarteAnsicht&>(k.ansicht()); }
        void bewege(int x, int y, Qt::MouseButtons b, QWidget* shape = nullptr)
        {
            k.karteMouseMoveIntern(nullptr, b, x, y, lo, la, en, be, so, loc, shape);
        }
        // Hand-tool drag from one point to another in one step.
        void ziehe(int x0, int y0, int x1, int y1)
        {
            k.b_zoomlinse = 2;
            bewege(x0, y0, Qt::NoButton);
            lo.clear();
            bewege(x1, y1, Qt::LeftButton);
        }
        std::pair<double, double> grad(int x, int y) const
        {
            double lon = 0, lat = 0;
            EXPECT_TRUE(k.xiyi2longlat(x, y, lon, lat)) << x << "," << y;
            return { lon, lat };
        }
    };
};

} // namespace

TEST_F(KarteMausTest, RechteckZoomtAufSeinenInhalt)
{
    for (int art : { 0, 1, 2 }) {
        SCOPED_TRACE(testing::Message() << "art " << art);
        const int h = art == 2 ? 600 : 400, cy = h / 2 - 10;
        Karte m(800, h, art);
        // Centred on the equator: the tolerances below are degrees, which are shortest there.
        m.a().d_globusxmitte = m.a().d_globusymitte = 0.5;
        const double z0 = m.k.ansicht().d_zoomfaktor;
        // Drawn leftwards and upwards from the press point: the far corner stays where it was.
        QWidget fenster;
        QWidget shape(&fenster);
        shape.setGeometry(460, cy + 30, 0, 0);
        shape.show();
        m.k.b_zoomlinse = 0;
        m.bewege(420, cy + 10, Qt::LeftButton, &shape);
        m.bewege(360, cy - 30, Qt::LeftButton, &shape);
        EXPECT_EQ(shape.geometry(), QRect(360, cy - 30, 100, 60));
        const auto mitte = m.grad(410, cy);
        const int vorher = m.frames;
        m.k.ExecuteShapeZoom(360, cy - 30, &shape);
        EXPECT_TRUE(shape.isHidden());
        EXPECT_GT(m.frames, vorher);
        EXPECT_NEAR(m.k.ansicht().d_zoomfaktor, z0 * 8, 1e-9);
        // The rectangle's centre is now the image centre (a pixel beside it, where the
        // azimuthal map's inverse is defined).
        const auto jetzt = m.grad(401, h / 2 + 1);
        EXPECT_NEAR(jetzt.first, mitte.first, 0.1);
        EXPECT_NEAR(jetzt.second, mitte.second, 0.1);
    }
}

TEST_F(KarteMausTest, SchmalesRechteckZoomtNicht)
{
    Karte m(800, 400, 0);
    const double z0 = m.k.ansicht().d_zoomfaktor;
    QWidget fenster;
    QWidget shape(&fenster);
    shape.setGeometry(100, 100, 0, 0);
    shape.show();
    m.bewege(101, 150, Qt::LeftButton, &shape);
    const int vorher = m.frames;
    m.k.ExecuteShapeZoom(101, 150, &shape);
    EXPECT_TRUE(shape.isHidden());
    EXPECT_EQ(m.k.ansicht().d_zoomfaktor, z0);
    EXPECT_EQ(m.frames, vorher);
    // Zoom capped at the largest zoom.
    KarteHooks::setMaxZoomFaktor(0.05);
    shape.setGeometry(100, 100, 0, 0);
    shape.show();
    m.k.ExecuteShapeZoom(110, 105, &shape);
    EXPECT_DOUBLE_EQ(m.k.ansicht().d_zoomfaktor, 0.05);
}

TEST_F(KarteMausTest, HandWerkzeugVerschiebtFlacheKarte)
{
    Karte m(800, 400, 0);
    m.k.setPosDaten(float(m.k.ansicht().d_zoomfaktor * 4), 1000, 500);
    const auto punkt = m.grad(300, 200);
    const int vorher = m.frames;
    m.ziehe(300, 200, 350, 230);
    EXPECT_GT(m.frames, vorher);
    EXPECT_EQ(m.k.GetZoomOffset(true), 950);
    EXPECT_EQ(m.k.GetZoomOffset(false), 470);
    const auto jetzt = m.grad(350, 230);
    EXPECT_NEAR(jetzt.first, punkt.first, 1e-6);
    EXPECT_NEAR(jetzt.second, punkt.second, 1e-6);
    // No texts while dragging.
    EXPECT_TRUE(m.lo.isEmpty());
    // Dragging far to the left stops with the map's right edge at the image's right edge.
    const int maxX = int(m.k.ansicht().d_zoomfaktor * m.k.GetKarteWidth100()) - 800;
    m.k.setPosDaten(float(m.k.ansicht().d_zoomfaktor), maxX - 100, 470);
    m.ziehe(700, 200, 400, 200);
    EXPECT_EQ(m.k.GetZoomOffset(true), maxX);
    // Without the hand tool the move only fills the texts.
    m.k.b_zoomlinse = 0;
    m.bewege(400, 200, Qt::LeftButton);
    EXPECT_EQ(m.k.GetZoomOffset(true), maxX);
    EXPECT_FALSE(m.lo.isEmpty());
}

TEST_F(KarteMausTest, HandWerkzeugDrehtGlobusUndAzimutalkarte)
{
    for (int art : { 1, 2 }) {
        SCOPED_TRACE(testing::Message() << "art " << art);
        Karte m(800, 600, art);
        const double x0 = m.k.ansicht().d_globusxmitte, y0 = m.k.ansicht().d_globusymitte;
        const auto p1 = m.grad(410, 290), p2 = m.grad(440, 330);
        m.ziehe(410, 290, 440, 330);
        EXPECT_NEAR(m.k.ansicht().d_globusxmitte, x0 - (p2.first - p1.first) / 360, 1e-9);
        if (art == 2) {
            EXPECT_NEAR(m.k.ansicht().d_globusymitte, y0 - (p2.second - p1.second) / 360, 1e-9);
        } else {
            EXPECT_EQ(m.k.ansicht().d_globusymitte, y0);
        }
        EXPECT_EQ(m.k.GetZoomOffset(true), 0);
        // On the globe the longitude under the pointer followed it.
        if (art == 1) {
            EXPECT_NEAR(m.grad(440, 290).first, p1.first, 0.2);
        }
    }
    // The zoomed azimuthal map is panned, not turned.
    Karte m(800, 600, 2);
    m.k.setPosDaten(float(m.k.ansicht().d_zoomfaktor * 4), 900, 700);
    const double x0 = m.k.ansicht().d_globusxmitte;
    m.ziehe(400, 300, 440, 330);
    EXPECT_EQ(m.k.ansicht().d_globusxmitte, x0);
    EXPECT_EQ(m.k.GetZoomOffset(true), 860);
    EXPECT_EQ(m.k.GetZoomOffset(false), 670);
}

TEST_F(KarteMausTest, LoslassenLaesstKarteGleiten)
{
    Karte m(800, 400, 0);
    m.k.setPosDaten(float(m.k.ansicht().d_zoomfaktor * 4), 1000, 500);
    // A purely horizontal drag does not glide: one redraw only.
    m.ziehe(300, 200, 340, 200);
    int vorher = m.frames;
    m.k.ExecuteShapeZoom(340, 200, nullptr);
    EXPECT_EQ(m.k.GetZoomOffset(true), 960);
    EXPECT_EQ(m.frames, vorher + 1);
    EXPECT_FALSE(m.k.moving);
    // A diagonal fling carries the map on in the pointer's direction.
    m.ziehe(300, 200, 330, 230);
    const int x1 = m.k.GetZoomOffset(true), y1 = m.k.GetZoomOffset(false);
    vorher = m.frames;
    m.k.ExecuteShapeZoom(330, 230, nullptr);
    EXPECT_LT(m.k.GetZoomOffset(true), x1);
    EXPECT_LT(m.k.GetZoomOffset(false), y1);
    EXPECT_GT(m.frames, vorher + 2);
    EXPECT_FALSE(m.k.moving);
    // Not on the azimuthal map.
    Karte az(800, 400, 2);
    az.ziehe(300, 200, 330, 230);
    vorher = az.frames;
    az.k.ExecuteShapeZoom(330, 230, nullptr);
    EXPECT_EQ(az.frames, vorher);
}

TEST_F(KarteMausTest, DruckWirdVermerktUndStopptGleiten)
{
    Karte m(800, 400, 0);
    m.k.KarteMouseDownInteraktiv(nullptr, Qt::RightButton, {}, 10, 20);
    EXPECT_TRUE(m.k.stopmousemove);
    EXPECT_EQ(m.k.mousemoveRecInteraktiv.mousemovex, 0);
    m.k.KarteMouseDownInteraktiv(nullptr, Qt::LeftButton, {}, 10, 20);
    EXPECT_EQ(m.k.mousemoveRecInteraktiv.mousemovex, 10);
    EXPECT_EQ(m.k.mousemoveRecInteraktiv.mousemovexlast, 10);
    EXPECT_EQ(m.k.mousemoveRecInteraktiv.mousemovey, 20);
    EXPECT_EQ(m.k.mousemoveRecInteraktiv.mousemoveylast, 20);
    // The release clears the stop, so the next fling may glide.
    m.k.ExecuteShapeZoom(10, 20, nullptr);
    EXPECT_FALSE(m.k.stopmousemove);
}
