// The DXCC statistic circles: diameter by zoom and size setting, circles over the map image in
// the state colours (ring or filled), lines without a usable locator skipped, the previous
// frame's circles removed, and the printed circles painted into the picture.
#include "KarteMapUmgebung.h"
#include "map/TKarteDXCCKreis.h"
#include "map/TpzInteraktivImage.h"

#include <QTest>
#include <QWidget>

TEST(KarteDXCC, Durchmesser)
{
    struct Case
    {
        double zoom;
        int groesse, d;
    };
    // Size 0 gives 12 at both 0.25 and 0.01, so the diameter has a lower limit. Size 2 doubles 20
    // to 40 and 12 to 24, so that limit grows with the size setting.
    for (const Case& c : { Case { 1.0, 0, 20 }, { 0.25, 0, 12 }, { 0.01, 0, 12 }, { 1.0, 1, 28 },
             { 1.0, 2, 40 }, { 1.0, 3, 80 }, { 0.25, 2, 24 } }) {
        SCOPED_TRACE(c.zoom);
        SCOPED_TRACE(c.groesse);
        EXPECT_EQ(TKarteAllBasis::DXCCKreisDurchmesser(c.zoom, 1.0, c.groesse), c.d);
    }
}

TEST_F(KarteMapTest, DXCCKreiseUeberDerKarte)
{
    schreibeWelt();
    QWidget fenster;
    fenster.resize(420, 260);
    // The window owns the panel. k is declared after the window and so is destroyed first, while
    // the panel still exists.
    auto* panel = new QWidget(&fenster);
    panel->setGeometry(0, 0, 420, 260);
    TKarteAllBasis k(&fenster, panel, 0, 0, 0, 0, false, false, 0, 0);
    k.setKarteRect(0, 0, 420, 260, false);
    k.initZeichnung_({ .pol = true }, enumProjektionsArt::Rechteck, nullptr);
    k.resetzoomfaktor();
    k.zeichneDXCCs = true;
    // Only the first two entries can be placed: 5 has no locator, and the letters of ZZ99 lie
    // beyond the last field, R. The flag selects the confirmed or the received colour.
    k.tsdxcc = { { 291, QStringLiteral("NN52"), true }, { 230, QStringLiteral("JO62"), false },
        { 5, QString(), false }, { 6, QStringLiteral("ZZ99"), true } };
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    k.stopzeichnen = false;
    // The second round draws the same entries again; circles left over from the first would make
    // the count four.
    for (int runde = 0; runde < 2; ++runde) {
        SCOPED_TRACE(runde);
        k.zeichnealle();
        const auto kreise = panel->findChildren<TKarteDXCCKreis*>();
        ASSERT_EQ(kreise.size(), 2) << "one per entity with a locator, the last frame's removed";
        for (const TKarteDXCCKreis* c : kreise) {
            const bool usa = c->adif() == 291;
            EXPECT_EQ(c->property("tag").toInt(), c->adif());
            EXPECT_EQ(c->rand(), usa ? ToSetups.FarbeStatBestaetigt_gc() : ToSetups.FarbeStatEmpfang_gc());
            EXPECT_EQ(c->fuellung(), TColor(0xFFFFFF));
            int x = 0, y = 0;
            // These are the centres of the locator squares. NN52: 13 * 20 - 180 + 5 * 2 + 1 = 91
            // east and 13 * 10 - 90 + 2 + 0.5 = 42.5 north.
            k.longlat2xiyi(usa ? 91.0f : 13.0f, usa ? 42.5f : 52.5f, x, y);
            const QPoint bild = k._GetKarteImage()->pos();
            // The circle lies in the panel's coordinates and x in the image's, so the image's
            // position is added. QRect::center() rounds for even widths (0 to 19 gives 9), hence
            // the tolerance of 1.
            EXPECT_NEAR(c->geometry().center().x(), bild.x() + x, 1);
            EXPECT_NEAR(c->geometry().center().y(), bild.y() + y, 1);
            EXPECT_EQ(c->width(), TKarteAllBasis::DXCCKreisDurchmesser(k.ansicht().d_zoomfaktor, 1.0, 0));
        }
    }
    // Filled circles: the state colour inside a white rim.
    ToSetupKarten s = *ToSetups.getKarten();
    // The settings are changed in a copy, which setKarten hands back before the next drawing.
    s.setStatKreiseVoll(true);
    ToSetups.setKarten(s);
    k.zeichnealle();
    for (const TKarteDXCCKreis* c : panel->findChildren<TKarteDXCCKreis*>()) {
        EXPECT_EQ(c->rand(), TColor(0xFFFFFF));
        EXPECT_EQ(c->fuellung(),
            c->adif() == 291 ? ToSetups.FarbeStatBestaetigt_gc() : ToSetups.FarbeStatEmpfang_gc());
    }
}

TEST_F(KarteMapTest, DXCCKreiseGedruckt)
{
    schreibeWelt();
    // Without a window or panel there are no circle widgets to look for, so the test reads pixels
    // from transferbitmap.
    TKarteAllBasis k(nullptr, nullptr, 0, 0, 0, 0, false, true, 1024, 520);
    k.initZeichnung_({ .pol = true }, enumProjektionsArt::Rechteck, nullptr);
    k.resetzoomfaktor();
    k.zeichneDXCCs = true;
    k.tsdxcc = { { 291, QStringLiteral("NN52"), true } };
    k.stopzeichnen = false;
    k.zeichnealle(true);
    const QImage& b = k.transferbitmap;
    ASSERT_FALSE(b.isNull());
    int x = 0, y = 0;
    k.longlat2xiyi(91.0f, 42.5f, x, y);
    const int d = TKarteAllBasis::DXCCKreisDurchmesser(k.ansicht().d_zoomfaktor, 1.0, 0);
    EXPECT_EQ(pixel(b, x, y), TColor(0xFFFFFF)) << "white inside";
    // With d = 20 this is x - 10, the leftmost column on the centre row; a smaller circle would
    // not reach it.
    EXPECT_EQ(pixel(b, x - d / 2, y), ToSetups.FarbeStatBestaetigt_gc()) << "confirmed rim";
}
