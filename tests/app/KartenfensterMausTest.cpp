// The mouse on the main map in a running program: the order in which a left click is offered to
// the QSO, place and lighthouse tests before the zoom tool, the right click that only remembers
// its point and opens the map menu, the overview picture that is ignored, the tool buttons of
// which all may be up, the zoom rectangle, the limit of the zoom, the hover cursor's colours and
// a repeated pointer position.
#include "ProgrammLaufTest.h"
#include "app/Tmv4containerform.h"
#include "base/BaseHooks.h"
#include "map/KarteHooks.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class KartenfensterMaus : public ProgrammLaufTest
{
protected:
    static Tmv4containerform& zeige(TwjHauptWin& w, THauptwinDienste& dienste)
    {
        Tmv4containerform& f = *dienste.Kartenfenster();
        w.resize(1000, 700);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Points and zoom steps are taken on the settled map.
        EXPECT_TRUE(warteBisKarteRuht(f));
        return f;
    }
};

TEST_F(KartenfensterMaus, ALeftClickGoesThroughTheTestsInOrderAndAQSOHitWins)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        TKarteallInterface& k = *f.Karte_;
        QWidget* bild = k._GetKarteImage();
        QStringList gerufen;
        bool qsoTrifft = true;
        bool leuchtturmTrifft = true;
        f.mausTests.testQSO = [&](int, int, const QString&) {
            gerufen << QStringLiteral("qso");
            return qsoTrifft;
        };
        f.mausTests.testLoc = [&](int, int, const QString&) {
            gerufen << QStringLiteral("loc");
            return false;
        };
        f.mausTests.neuerOrt = [&](int, int) {
            gerufen << QStringLiteral("neu");
            return false;
        };
        f.mausTests.ortAufnehmen = [&](int, int) {
            gerufen << QStringLiteral("ort");
            return false;
        };
        f.mausTests.leuchtturm = [&](int, int) {
            gerufen << QStringLiteral("lgt");
            return leuchtturmTrifft;
        };
        k.zeichneQSOs = true;
        k.czeichneLocStat = false;
        const float z0 = k.GetZoomfaktor();

        // A QSO marker takes the click alone, though a place and a lighthouse lie there too.
        QTest::mouseClick(bild, Qt::LeftButton, {}, QPoint(200, 150));
        EXPECT_EQ(gerufen, QStringList { QStringLiteral("qso") });
        EXPECT_EQ(k.GetZoomfaktor(), z0);

        // Nothing of the QSOs there: the lighthouse takes it, still no zoom.
        gerufen.clear();
        qsoTrifft = false;
        QTest::mouseClick(bild, Qt::LeftButton, {}, QPoint(200, 150));
        EXPECT_EQ(gerufen, (QStringList { "qso", "neu", "ort", "lgt" }));
        EXPECT_EQ(k.GetZoomfaktor(), z0);

        // Without markers on the map the QSO test is not asked; the lens zooms in.
        gerufen.clear();
        leuchtturmTrifft = false;
        k.zeichneQSOs = false;
        k.czeichneLocStat = true;
        ASSERT_EQ(k.b_zoomlinse, 1);
        QTest::mouseClick(bild, Qt::LeftButton, {}, QPoint(200, 150));
        EXPECT_EQ(gerufen, (QStringList { "loc", "neu", "ort", "lgt" }));
        EXPECT_GT(k.GetZoomfaktor(), z0);
        k.czeichneLocStat = false;
        f.mausTests = {};
    });
}

TEST_F(KartenfensterMaus, ARightClickKeepsItsPointAndOpensTheMapMenuOnly)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        TKarteallInterface& k = *f.Karte_;
        int tests = 0;
        f.mausTests.leuchtturm = [&](int, int) {
            ++tests;
            return false;
        };
        const float z0 = k.GetZoomfaktor();
        QTest::mouseClick(k._GetKarteImage(), Qt::RightButton, {}, QPoint(123, 77));
        EXPECT_EQ(f.FlaggeNeuPosx, 123);
        EXPECT_EQ(f.FlaggeNeuPosy, 77);
        EXPECT_TRUE(f.kartemenue->isVisible());
        EXPECT_EQ(tests, 0);
        EXPECT_EQ(k.GetZoomfaktor(), z0);
        f.kartemenue->hide();
        const QStringList eintraege { f.kmkleineFlaggesetzen->text(), f.kmZoomMinus->text(),
            f.menLocBestaetigt->text(), f.menLocgearbeitet->text(), f.menLockeineAnzeige->text() };
        EXPECT_EQ(eintraege,
            (QStringList { "kleine Flagge setzen", "Zoom -", "bestätigt", "gearbeitet", "keine Anzeige" }));

        // The overview picture's events are none of these handlers' business.
        if (QWidget* ueb = f.KarteUebersicht->_GetKarteImage()) {
            f.KarteMouseDown(ueb, Qt::RightButton, {}, 5, 6);
            EXPECT_EQ(f.FlaggeNeuPosx, 123);
        }
        f.mausTests = {};
    });
}

TEST_F(KartenfensterMaus, ToolButtonsMayAllBeUpAndTheRectangleZooms)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        TKarteallInterface& k = *f.Karte_;
        QWidget* bild = k._GetKarteImage();
        f.mausTests.leuchtturm = [](int, int) { return false; };
        EXPECT_TRUE(f.btnZoomLinsemv6->isChecked());

        // Pressing the lens while it is down leaves the lens on with no button down.
        QTest::mouseClick(f.btnZoomLinsemv6, Qt::LeftButton);
        EXPECT_FALSE(f.btnZoomLinsemv6->isChecked());
        EXPECT_FALSE(f.btnZoomRectmv6->isChecked());
        EXPECT_FALSE(f.btnZoomHandmv6->isChecked());
        EXPECT_EQ(k.b_zoomlinse, 1);

        QTest::mouseClick(f.btnZoomRectmv6, Qt::LeftButton);
        EXPECT_EQ(k.b_zoomlinse, 0);
        EXPECT_TRUE(f.btnZoomRectmv6->isChecked());
        EXPECT_FALSE(f.btnZoomLinsemv6->isChecked());

        // A rectangle a quarter of the picture wide zooms about four times.
        const float z0 = k.GetZoomfaktor();
        const int bw = bild->width();
        QTest::mousePress(bild, Qt::LeftButton, {}, QPoint(100, 100));
        EXPECT_TRUE(f.shapezoom->isVisible());
        QTest::mouseMove(bild, QPoint(100 + bw / 4, 160));
        QTest::mouseRelease(bild, Qt::LeftButton, {}, QPoint(100 + bw / 4, 160));
        EXPECT_FALSE(f.shapezoom->isVisible());
        EXPECT_NEAR(k.GetZoomfaktor() / z0, 4.0, 0.3);

        // A rectangle too small to mean anything is dropped.
        const float z1 = k.GetZoomfaktor();
        QTest::mouseClick(bild, Qt::LeftButton, {}, QPoint(50, 50));
        EXPECT_FALSE(f.shapezoom->isVisible());
        EXPECT_EQ(k.GetZoomfaktor(), z1);

        // At the zoom limit the lens neither zooms nor starts a rectangle.
        QTest::mouseClick(f.btnZoomLinsemv6, Qt::LeftButton);
        EXPECT_EQ(k.b_zoomlinse, 1);
        {
            const BaseHooks::ScopedEinstellung<&KarteHooks::MaxZoomFaktor, &KarteHooks::setMaxZoomFaktor> max(
                k.GetZoomfaktor());
            QTest::mouseClick(bild, Qt::LeftButton, {}, QPoint(120, 120));
            EXPECT_EQ(k.GetZoomfaktor(), z1);
            EXPECT_EQ(k.mousemoveRecInteraktiv.mousemovex, 120);
        }

        // "Zoom -" from the map menu and the minus button agree.
        float z = 0;
        int ox = 0, oy = 0;
        k.getPosDaten(z, ox, oy);
        // Both start from the very same view: the zoom handed out and taken back is a float, so
        // the first start is set through the same call as the second.
        k.setPosDaten(z, ox, oy);
        f.kmZoomMinus->trigger();
        float nachMenue = 0;
        int mx = 0, my = 0;
        k.getPosDaten(nachMenue, mx, my);
        k.setPosDaten(z, ox, oy);
        QTest::mouseClick(f.btnZoomminusmv6, Qt::LeftButton);
        float nachKnopf = 0;
        int kx = 0, ky = 0;
        k.getPosDaten(nachKnopf, kx, ky);
        EXPECT_NEAR(nachKnopf, nachMenue, 1e-5);
        EXPECT_EQ(QPoint(kx, ky), QPoint(mx, my));
        EXPECT_LT(nachMenue, z);

        // The photo switch shows the folder list while the list can be used.
        f.clfotoordnermv6_->setEnabled(true);
        QTest::mouseClick(f.btnfotosmv6_, Qt::LeftButton, {}, QPoint(4, f.btnfotosmv6_->height() / 2));
        EXPECT_TRUE(f.clfotoordnermv6_->isVisible());
        EXPECT_TRUE(f.lFotoOrdnermv6_->isVisible());
        QTest::mouseClick(f.btnfotosmv6_, Qt::LeftButton, {}, QPoint(4, f.btnfotosmv6_->height() / 2));
        EXPECT_FALSE(f.clfotoordnermv6_->isVisible());
        f.mausTests = {};
    });
}

TEST_F(KartenfensterMaus, AHandDragStartsAtThePressPointThoughNoPointerMoveCameFirst)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        TKarteallInterface& k = *f.Karte_;
        QWidget* bild = k._GetKarteImage();
        f.mausTests.leuchtturm = [](int, int) { return false; };
        k.setPosDaten(k.getMinZoomFaktor() * 3, 200, 100);
        f.zeichneallewj();
        QTest::mouseClick(f.btnZoomHandmv6, Qt::LeftButton);
        ASSERT_EQ(k.b_zoomlinse, 2);
        // The last pointer move the map saw was far from the press point, as when the window
        // opened under a pointer that then pressed without moving.
        f.karteMouseMove(bild, Qt::NoButton, 20, 30);
        float z = 0;
        int x0 = 0, y0 = 0;
        k.getPosDaten(z, x0, y0);
        QTest::mousePress(bild, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseMove(bild, QPoint(260, 200));
        QTest::mouseRelease(bild, Qt::LeftButton, {}, QPoint(260, 200));
        int x1 = 0, y1 = 0;
        k.getPosDaten(z, x1, y1);
        EXPECT_EQ(QPoint(x1, y1), QPoint(x0 + 40, y0));
        f.mausTests = {};
    });
}

TEST_F(KartenfensterMaus, TheSamePointerPositionTwiceChangesNothing)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = zeige(w, dienste);
        QWidget* bild = f.Karte_->_GetKarteImage();
        f.karteMouseMove(bild, Qt::NoButton, 210, 140);
        EXPECT_FALSE(f.lLocator->text().isEmpty());
        f.lLocator->setText(QStringLiteral("x"));
        f.karteMouseMove(bild, Qt::NoButton, 210, 140);
        EXPECT_EQ(f.lLocator->text(), QStringLiteral("x"));
        f.karteMouseMove(bild, Qt::NoButton, 211, 140);
        EXPECT_NE(f.lLocator->text(), QStringLiteral("x"));
    });
}

TEST(KartenfensterHover, HandCursorOverQSOMarkersAndCountedLocatorFields)
{
    struct Fall
    {
        TColor pixel;
        bool locStat, qsos;
        TColor statBest, statEmpf;
        bool hand;
    };
    const TColor locBest = 0x0000F0, locGearb = 0x00A000;
    const Fall faelle[] = {
        { 0xFFFFFE, false, true, 0x0000FF, 0x008000, true },
        { 0xFFFFFF, false, true, 0x0000FF, 0x008000, false },
        { 0xFFFFFE, false, false, 0x0000FF, 0x008000, false },
        // Standard statistics colours: the fields are drawn one step off the map's setting.
        { locBest - 1, true, false, 0x0000FF, 0x008000, true },
        { 0x0000FF, true, false, 0x0000FF, 0x008000, false },
        { locGearb + 1, true, false, 0x0000FF, 0x008000, true },
        // Own statistics colours are taken as they are.
        { 0x123456, true, false, 0x123456, 0x008000, true },
        { 0x654321, true, false, 0x0000FF, 0x654321, true },
        // Both views on: the QSO test decides last.
        { locBest - 1, true, true, 0x0000FF, 0x008000, false },
    };
    for (const Fall& c : faelle)
        EXPECT_EQ(Tmv4containerform::HandCursorFuer(
                      c.pixel, c.locStat, c.qsos, c.statBest, c.statEmpf, locBest, locGearb),
            c.hand)
            << std::hex << c.pixel;
}

} // namespace
