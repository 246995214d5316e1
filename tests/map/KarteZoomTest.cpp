// Zoom, pan and rotation: the fitted zoom, the step factors, the point kept under the mouse or
// moved to the centre (also on the Germany map), the clamp, rotation wrap and held moves that
// stop at the map edge.
#include "base/RecordingHooks.h"
#include "map/KarteHooks.h"
#include "map/TKarteAllBasis.h"

#include <QCheckBox>
#include <QPoint>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class KarteZoomTest : public ::testing::Test
{
protected:
    RecordingTraceMonitor monitor;
    BaseHooks::ScopedTraceMonitor monitorHook { &monitor };
    ~KarteZoomTest() override { KarteHooks::setMaxZoomFaktor(0.65); }

    // An off-screen map that draws (its transfer picture) without map data: every frame is
    // counted by the pre hook.
    struct Karte
    {
        int frames = 0;
        KarteHooks::Scoped hooks;
        TKarteAllBasis k;
        Karte(int w, int h, int art, bool dl = false)
            : hooks([this] {
                TKarteHooks h;
                h.preZeichnealle = [this](TKarteAllBasis*) { ++frames; };
                return h;
            }())
            , k(nullptr, nullptr, 0, 0, 0, 0, false, true, w, h)
        {
            k.SetDarstellungsart(ProjektionsArtAus(art));
            k.setCzeichneDL(dl);
            k.resetzoomfaktor();
            k.keineInterpolation = true;
            k.stopzeichnen = false;
        }
        double z() const { return k.ansicht().d_zoomfaktor; }
    };
};

} // namespace

TEST_F(KarteZoomTest, EinpassenJeKarte)
{
    KarteHooks::setMaxZoomFaktor(10);
    struct Case
    {
        int w, h, art;
        bool dl;
        double z;
    };
    const Case faelle[] = {
        { 1296, 650, 0, false, 1296.0 / 25924 }, { 800, 600, 1, false, 600.0 / 13000 },
        { 600, 900, 2, false, 600.0 / 13000 }, { 745, 500, 0, true, 500.0 / 10200 }, // landscape: by height
        { 400, 900, 0, true, 400.0 / 7447 }, // portrait: by width
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " art " << c.art << " dl " << c.dl);
        Karte m(c.w, c.h, c.art, c.dl);
        EXPECT_NEAR(m.z(), c.z, 1e-6);
        EXPECT_EQ(m.k.GetZoomOffset(true), 0);
        EXPECT_EQ(m.k.GetZoomOffset(false), 0);
    }
    // Capped at the largest zoom.
    KarteHooks::setMaxZoomFaktor(0.65);
    Karte gross(40000, 20000, 0);
    EXPECT_DOUBLE_EQ(gross.z(), 0.65);
}

TEST_F(KarteZoomTest, OffsetWirdAnDieKarteGeklemmt)
{
    Karte m(1296, 650, 0);
    m.k.setPosDaten(m.k.GetZoomfaktor(), 0, 0);
    EXPECT_TRUE(m.k.CheckZoomOffset());
    m.k.setPosDaten(m.k.GetZoomfaktor(), 50, 0);
    EXPECT_EQ(m.k.GetZoomOffset(true), 0); // the whole map fits: nothing to move
    const_cast<TKarteAnsicht&>(m.k.ansicht()).i_zoomoffsetx = 50;
    EXPECT_FALSE(m.k.CheckZoomOffset());
    EXPECT_EQ(m.k.GetZoomOffset(true), 0);
}

TEST_F(KarteZoomTest, ZoomstufenHineinUndHeraus)
{
    KarteHooks::setMaxZoomFaktor(1.0);
    struct Case
    {
        bool plus;
        double von, nach;
    };
    const Case faelle[] = {
        { true, 0.3, 0.6 }, // doubled up to 0.33
        { true, 0.5, 0.65 }, // then times 1.3
        { true, 0.9, 1.0 }, // capped at the largest zoom
        { false, 0.65, 0.65 / 1.6 }, // 0.65 is not above 0.65
        { false, 0.66, 0.66 / 1.3 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(testing::Message() << (c.plus ? "+" : "-") << c.von);
        Karte m(1000, 500, 0);
        m.k.setPosDaten(float(c.von), 2000, 1000);
        const int vorher = m.frames;
        m.k.ZoomPlusMinus(c.plus, 0, 0);
        EXPECT_NEAR(m.z(), c.nach, 1e-6);
        EXPECT_EQ(m.frames, vorher + 1);
    }
    // At the largest zoom a step in changes nothing and draws nothing.
    Karte m(1000, 500, 0);
    m.k.setPosDaten(1.0f, 0, 0);
    m.k.ZoomPlusMinus(true, 0, 0);
    EXPECT_DOUBLE_EQ(m.z(), 1.0);
    EXPECT_EQ(m.frames, 0);
    // Zooming out never goes below the fitted zoom.
    Karte f(1000, 500, 0);
    f.k.setPosDaten(float(f.k.getMinZoomFaktor() * 1.1), 0, 0);
    f.k.ZoomPlusMinus(false, 0, 0);
    EXPECT_NEAR(f.z(), f.k.getMinZoomFaktor(), 1e-7);
}

// Zooming in keeps the point under the mouse under the mouse; zooming out moves it to the
// image centre, on the Germany map as on the world map.
TEST_F(KarteZoomTest, PunktBleibtBeimZoomen)
{
    KarteHooks::setMaxZoomFaktor(1.0);
    struct Case
    {
        const char* name;
        bool dl, plus;
        int mx, my;
        int zielx, ziely;
    };
    const Case faelle[] = {
        { "Welt hinein", false, true, 300, 200, 300, 200 },
        { "Welt heraus", false, false, 300, 200, 500, 250 },
        { "Deutschland hinein", true, true, 300, 200, 300, 200 },
        { "Deutschland heraus", true, false, 300, 200, 500, 250 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        Karte m(1000, 500, 0, c.dl);
        m.k.setPosDaten(0.5f, 1200, 1400);
        double lon, lat;
        ASSERT_TRUE(m.k.xiyi2longlat(c.mx, c.my, lon, lat));
        m.k.ZoomPlusMinus(c.plus, c.mx, c.my);
        int x, y;
        m.k.longlat2xiyi(float(lon), float(-lat), x, y);
        EXPECT_NEAR(x, c.zielx, 1);
        EXPECT_NEAR(y, c.ziely, 1);
    }
}

// The wheel keeps the point under the pointer under the pointer, in and out, on every map and
// projection, at pointer positions across the picture (centre row and column included).
TEST_F(KarteZoomTest, MausradHaeltDenPunktUnterDemZeiger)
{
    KarteHooks::setMaxZoomFaktor(10);
    struct Case
    {
        const char* name;
        int art;
        bool dl;
        double
            zFaktor; // start zoom as a multiple of the fitted one: one step out stays wider than the picture
    };
    const Case faelle[] = {
        { "Welt", 0, false, 4 },
        { "Deutschland", 0, true, 6 },
        { "Globus", 1, false, 6 },
        { "Azimutal", 2, false, 6 },
    };
    const QPoint zeiger[] = { { 500, 250 }, { 137, 250 }, { 500, 61 }, { 860, 430 }, { 222, 400 } };
    for (const Case& c : faelle)
        for (const bool plus : { true, false })
            for (const QPoint& q : zeiger) {
                SCOPED_TRACE(testing::Message()
                    << c.name << (plus ? " hinein " : " heraus ") << q.x() << "," << q.y());
                Karte m(1000, 500, c.art, c.dl);
                const double z = m.z() * c.zFaktor;
                float aw = 0, ah = 0;
                m.k.setPosDaten(float(z), 0, 0);
                m.k.GetWidthHeightAktzoom(aw, ah);
                // Centred on the zoomed map, so no step runs into its edge.
                m.k.setPosDaten(float(z), int(aw / 2 - 500), int(ah / 2 - 250));
                double lon, lat;
                ASSERT_TRUE(m.k.xiyi2longlat(q.x(), q.y(), lon, lat));
                const int frames = m.frames;
                m.k.ZoomMausrad(plus, q.x(), q.y());
                EXPECT_EQ(m.frames, frames + 1);
                EXPECT_NE(m.z(), z);
                EXPECT_EQ(m.z() > z, plus);
                int x, y;
                m.k.longlat2xiyi(float(lon), float(-lat), x, y);
                EXPECT_NEAR(x, q.x(), 1);
                EXPECT_NEAR(y, q.y(), 1);
            }
}

TEST_F(KarteZoomTest, PositionZentrierenMitMindestzoom)
{
    Karte m(1000, 500, 0);
    m.k.setPosDaten(0.1f, 0, 0);
    m.k.d_zeigePositionLongitude = 13.4;
    m.k.d_zeigePositionLatitude = 52.5;
    m.k.setPositionZoomOffset(-1, 0, 0);
    EXPECT_GE(m.z(), 0.16 - 1e-9);
    int x, y;
    m.k.longlat2xiyi(13.4f, 52.5f, x, y);
    EXPECT_NEAR(x, 500, 1);
    EXPECT_NEAR(y, 250, 1);
}

TEST_F(KarteZoomTest, ZoomAufAnteilDesMaximums)
{
    KarteHooks::setMaxZoomFaktor(0.65);
    Karte m(1000, 500, 0);
    m.k.setPosDaten(0.2f, 3000, 1000);
    const double z0 = m.z();
    m.k.incZoomFaktor(1.2f, 0, 0, 0);
    EXPECT_DOUBLE_EQ(m.z(), z0);
    double lon, lat;
    m.k.GetLongLatMitte(lon, lat);
    m.k.incZoomFaktor(1, 0, 0, 0);
    EXPECT_NEAR(m.z(), 0.65, 1e-6);
    int x, y;
    m.k.longlat2xiyi(float(lon), float(-lat), x, y);
    EXPECT_NEAR(x, 500, 1);
    EXPECT_NEAR(y, 250, 1);
}

TEST_F(KarteZoomTest, DrehenLaeuftUm)
{
    Karte m(600, 600, 2);
    m.k.setPosDaten(0.5f, 0, 0);
    const_cast<TKarteAnsicht&>(m.k.ansicht()).d_globusxmitte = 0.02;
    m.k.DrehLeft(true);
    EXPECT_NEAR(m.k.ansicht().d_globusxmitte, 0.97, 1e-12);
    const_cast<TKarteAnsicht&>(m.k.ansicht()).d_globusxmitte = 0.98;
    m.k.DrehRight(true);
    EXPECT_NEAR(m.k.ansicht().d_globusxmitte, 0.03, 1e-12);
    // Up and down turn only the azimuthal map.
    Karte g(600, 600, 1);
    g.k.DrehTop(true);
    EXPECT_DOUBLE_EQ(g.k.ansicht().d_globusymitte, 0.5);
}

TEST_F(KarteZoomTest, GehaltenerSchiebenHaeltAmRand)
{
    Karte m(400, 200, 0);
    m.k.setPosDaten(0.1f, 0, 0);
    const_cast<TKarteAnsicht&>(m.k.ansicht()).i_zoomoffsetx = 2592 - 400 - 3;
    m.k.MoveRight(true); // returns once the edge stopped it
    EXPECT_EQ(m.k.GetZoomOffset(true), int(25924 * 0.1f - 400));
    EXPECT_FALSE(m.k.moving);
    EXPECT_GT(m.frames, 1);
}

TEST_F(KarteZoomTest, SchalterFolgenProjektionUndZoom)
{
    Karte m(1000, 500, 0);
    QCheckBox physis, dl, grad, orte, loc, cq, itu;
    QPushButton links, rechts, oben, unten;
    for (QCheckBox* c : { &physis, &dl, &grad, &orte, &loc, &cq, &itu })
        c->setCheckable(true);
    dl.setChecked(true);
    cq.setChecked(true);
    m.k.stopzeichnen = true;
    m.k.checkbuttons_mv4(&physis, &dl, &grad, &orte, nullptr, &loc, &cq, &itu, nullptr, nullptr, nullptr,
        false, false, enumProjektionsArt::Azimutal, &links, &rechts, &oben, &unten);
    EXPECT_FALSE(m.k.stopzeichnen); // cleared after the quiet changes, whatever it was before
    EXPECT_FALSE(dl.isChecked());
    EXPECT_FALSE(dl.isEnabled());
    EXPECT_FALSE(cq.isChecked());
    EXPECT_EQ(loc.text(), QStringLiteral("Entf"));
    EXPECT_TRUE(loc.isChecked());
    EXPECT_FALSE(loc.isEnabled());
    EXPECT_FALSE(physis.isEnabled());
    EXPECT_TRUE(oben.isEnabled());
    // Back on the rectangular map the locator box is "Loc" again; at zoom 0.3 places stay free
    // (the check boxes switch at 0.5, the drawing at 0.25).
    m.k.setPosDaten(0.3f, 0, 0);
    m.k.checkbuttons_mv4(&physis, &dl, &grad, &orte, nullptr, &loc, &cq, &itu, nullptr, nullptr, nullptr,
        false, false, enumProjektionsArt::Rechteck, &links, &rechts, &oben, &unten);
    EXPECT_EQ(loc.text(), QStringLiteral("Loc"));
    EXPECT_TRUE(orte.isEnabled());
    EXPECT_TRUE(dl.isEnabled());

    QPushButton plus, minus, rect, alle, hand;
    m.k.resetzoomfaktor();
    m.k.resetMoveButtons_mv4(&links, &rechts, &oben, &unten, &plus, &minus, &rect, &alle, &hand);
    EXPECT_FALSE(links.isEnabled());
    EXPECT_FALSE(rechts.isEnabled()); // the whole width is in view
    EXPECT_TRUE(plus.isEnabled());
    EXPECT_FALSE(minus.isEnabled());
    EXPECT_FALSE(hand.isEnabled());
}

// From the whole map, where the picture is smaller than the image rectangle and centred in it,
// the wheel keeps the place under the pointer in the rectangle's pixels: the picture grows and
// moves, the place stays. Notch by notch in, in and out, on the Germany map (narrower than the
// rectangle) and the world map (lower than it).
TEST_F(KarteZoomTest, MausradVonDerGanzenKarteHaeltDenPunkt)
{
    KarteHooks::setMaxZoomFaktor(10);
    struct Case
    {
        const char* name;
        bool dl;
        int w, h;
    };
    const Case faelle[] = { { "Deutschland", true, 1080, 600 }, { "Welt", false, 1080, 640 } };
    for (const Case& c : faelle) {
        Karte m(c.w, c.h, 0, c.dl);
        int bw, bh;
        m.k.GetKarteImageWidthHeight(bw, bh);
        ASSERT_TRUE(c.dl ? bw < c.w : bh < c.h) << c.name; // the whole map leaves the rectangle room
        const QPoint zeiger[] = { { bw / 3, bh / 3 }, { bw * 2 / 3, bh / 2 }, { bw / 4, bh * 3 / 4 } };
        for (const QPoint& q : zeiger) {
            m.k.resetzoomfaktor();
            QPoint p = q;
            for (const bool plus : { true, true, false }) {
                SCOPED_TRACE(testing::Message()
                    << c.name << (plus ? " hinein " : " heraus ") << p.x() << "," << p.y());
                int dx, dy;
                m.k.GetKarteImageWidthHeight(bw, bh);
                m.k.BildVerschiebung(bw, bh, dx, dy);
                const QPoint imRechteck = p + QPoint(dx, dy);
                double lon, lat;
                ASSERT_TRUE(m.k.xiyi2longlat(p.x(), p.y(), lon, lat));
                const double z = m.z();
                m.k.ZoomMausrad(plus, p.x(), p.y());
                EXPECT_EQ(m.z() > z, plus);
                int x, y;
                m.k.longlat2xiyi(float(lon), float(-lat), x, y);
                m.k.GetKarteImageWidthHeight(bw, bh);
                m.k.BildVerschiebung(bw, bh, dx, dy);
                EXPECT_NEAR(x + dx, imRechteck.x(), 1);
                EXPECT_NEAR(y + dy, imRechteck.y(), 1);
                // The pointer has not moved; the picture has.
                p = imRechteck - QPoint(dx, dy);
            }
        }
    }
}

// A wheel notch is a step of 15 % of the current zoom, and a notch out undoes a notch in exactly:
// N notches in and N out at one pointer place (or out first, or in turns) come back to the zoom
// they started from and keep the same place under the pointer, on every map, zoomed in and from
// the whole map, where the picture is smaller than the rectangle and moves instead.
TEST_F(KarteZoomTest, MausradKerbenKehrenZurueck)
{
    KarteHooks::setMaxZoomFaktor(10);
    struct Case
    {
        const char* name;
        int art;
        bool dl;
        int w, h;
        double zFaktor; // start zoom as a multiple of the fitted one; 1: the whole map
        QPoint zeiger; // in the image rectangle
        const char* kerben; // '+' in, '-' out, in this order; as many of each
    };
    const Case faelle[] = {
        { "Welt, 6 hinein und heraus", 0, false, 1000, 500, 4, { 137, 250 }, "++++++------" },
        { "Welt, erst heraus", 0, false, 1000, 500, 4, { 860, 430 }, "---+++" },
        { "Welt, im Wechsel", 0, false, 1000, 500, 1.6, { 300, 120 }, "+-+-+-+-" },
        { "Deutschland, 10 hinein", 0, true, 1000, 500, 6, { 222, 400 }, "++++++++++----------" },
        { "Globus", 1, false, 1000, 500, 6, { 500, 61 }, "++++----" },
        { "Azimutal", 2, false, 1000, 500, 6, { 640, 300 }, "+++---" },
        { "Welt, ganze Karte", 0, false, 1080, 640, 1, { 360, 300 }, "++++++------" },
        { "Deutschland, ganze Karte", 0, true, 1080, 600, 1, { 500, 200 }, "+++++-----" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        Karte m(c.w, c.h, c.art, c.dl);
        if (c.zFaktor != 1) {
            const double z = m.z() * c.zFaktor;
            float aw = 0, ah = 0;
            m.k.setPosDaten(float(z), 0, 0);
            m.k.GetWidthHeightAktzoom(aw, ah);
            m.k.setPosDaten(float(z), int(aw / 2 - c.w / 2), int(ah / 2 - c.h / 2));
        }
        // The picture's corner in the rectangle, and the pointer over the picture.
        const auto verschiebung = [&m] {
            int bw, bh, dx, dy;
            m.k.GetKarteImageWidthHeight(bw, bh);
            m.k.BildVerschiebung(bw, bh, dx, dy);
            return QPoint(dx, dy);
        };
        const double z0 = m.z();
        double lon, lat;
        QPoint p = c.zeiger - verschiebung();
        ASSERT_TRUE(m.k.xiyi2longlat(p.x(), p.y(), lon, lat));
        for (const char* k = c.kerben; *k; ++k) {
            const bool plus = *k == '+';
            const double z = m.z();
            const int frames = m.frames;
            m.k.ZoomMausrad(plus, p.x(), p.y());
            SCOPED_TRACE(testing::Message() << "Kerbe " << (k - c.kerben + 1));
            EXPECT_EQ(m.frames, frames + 1);
            EXPECT_NEAR(m.z() / z, plus ? 1.15 : 1 / 1.15, 1e-12);
            // The pointer stays; the picture under it may move.
            p = c.zeiger - verschiebung();
            int x, y;
            m.k.longlat2xiyi(float(lon), float(-lat), x, y);
            EXPECT_NEAR(x, p.x(), 1);
            EXPECT_NEAR(y, p.y(), 1);
        }
        EXPECT_EQ(m.z(), z0);
        int x, y;
        m.k.longlat2xiyi(float(lon), float(-lat), x, y);
        EXPECT_NEAR(x + verschiebung().x(), c.zeiger.x(), 1);
        EXPECT_NEAR(y + verschiebung().y(), c.zeiger.y(), 1);
    }
}

// At a zoom limit the wheel stops there; the next notch back leaves it at once, by one step from
// the limit, however often the wheel pushed against it. The buttons keep their coarser steps.
TEST_F(KarteZoomTest, MausradAnDenZoomgrenzen)
{
    KarteHooks::setMaxZoomFaktor(1.0);
    Karte m(1000, 500, 0);
    m.k.setPosDaten(0.8f, 2000, 1000);
    const double start = m.z();
    const QPoint p(400, 200);
    const char* kerben = "++++";
    const double erwartet[] = { start * 1.15, 1.0, 1.0, 1.0 };
    for (int i = 0; kerben[i]; ++i) {
        m.k.ZoomMausrad(true, p.x(), p.y());
        EXPECT_NEAR(m.z(), erwartet[i], 1e-12) << "Kerbe " << i + 1;
    }
    m.k.ZoomMausrad(false, p.x(), p.y());
    EXPECT_NEAR(m.z(), 1 / 1.15, 1e-12);

    // At the whole map a notch out changes nothing and draws nothing.
    Karte g(1000, 500, 0);
    const double ganz = g.z();
    g.k.ZoomMausrad(false, 500, 250);
    EXPECT_EQ(g.z(), ganz);
    EXPECT_EQ(g.frames, 0);
    g.k.ZoomMausrad(true, 500, 250);
    EXPECT_NEAR(g.z(), ganz * 1.15, 1e-12);

    // The buttons still double below a third.
    Karte b(1000, 500, 0);
    b.k.setPosDaten(0.2f, 2000, 1000);
    b.k.ZoomPlusMinus(true, 0, 0);
    EXPECT_NEAR(b.z(), 0.4, 1e-6);
}
