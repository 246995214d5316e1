// The map page of the main window on a fresh data folder: the starter data are drawn as a world
// map, the wheel zooms about the pointer, a held button moves the map, the line under the map
// names position and locator, the projection switch takes effect, and the page's map choice is
// kept with the settings.
#include "ProgrammLaufTest.h"
#include "app/THauptwinDienste.h"
#include "app/TKartenSeite.h"
#include "app/TStartWinCtrl.h"
#include "app/TwjHauptWin.h"
#include "base/ToSetups.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "radio/TToPrefix.h"
#include "ui/ToMessages.h"

#include <QComboBox>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

class KartenSeiteTest : public ProgrammLaufTest
{
protected:
    // The number of distinct colours in a picture, counted on a coarse grid.
    static int farben(const QImage& b)
    {
        QSet<QRgb> s;
        for (int y = 0; y < b.height(); y += 7)
            for (int x = 0; x < b.width(); x += 7)
                s.insert(b.pixel(x, y));
        return int(s.size());
    }

    static void warteAufBild(TKartenSeite& seite)
    {
        for (int i = 0; i < 100 && seite.karte()->_GetKarteImage()->bild().isNull(); ++i)
            QTest::qWait(20);
    }
};

TEST_F(KartenSeiteTest, TheStarterWorldIsDrawnZoomedMovedAndNamed)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        TKartenSeite* seite = dienste.KartenSeite();
        ASSERT_NE(seite, nullptr);
        w.resize(900, 600);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        warteAufBild(*seite);
        TKarteallInterface& k = *seite->karte();
        const QImage welt = k._GetKarteImage()->bild();
        ASSERT_FALSE(welt.isNull());
        // Water, several political colours and borders: the starter outlines were drawn.
        EXPECT_GT(farben(welt), 4);
        if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
            welt.save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/kartenseite.png"));

        // The line under the map: hemisphere letters and a six-character locator.
        const QString info = seite->infoText(welt.width() / 2, welt.height() / 2);
        EXPECT_TRUE(
            info.contains(QRegularExpression(QStringLiteral("[NS] .*[OW] .*[A-R]{2}[0-9]{2}[A-X]{2}"))))
            << info.toStdString();

        // The wheel zooms in about the pointer.
        const float vorher = k.GetZoomfaktor();
        auto* bild = k._GetKarteImage();
        const QPointF mitte(bild->width() / 2.0, bild->height() / 2.0);
        QWheelEvent rad(mitte, bild->mapToGlobal(mitte), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bild, &rad);
        EXPECT_GT(k.GetZoomfaktor(), vorher);

        // A held left button moves the map the way the pointer goes.
        int x0 = 0, y0 = 0;
        float z = 0;
        k.getPosDaten(z, x0, y0);
        QTest::mousePress(bild, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseMove(bild, QPoint(260, 180));
        EXPECT_TRUE(seite->wirdBewegt());
        QTest::mouseRelease(bild, Qt::LeftButton, {}, QPoint(260, 180));
        EXPECT_FALSE(seite->wirdBewegt());
        int x1 = 0, y1 = 0;
        k.getPosDaten(z, x1, y1);
        EXPECT_EQ(x1, x0 + 40);
        // Vertically the map may already stand at its lower edge: it moves at most that far.
        EXPECT_GE(y1, y0);
        EXPECT_LE(y1, y0 + 20);

        // "Ganze Karte" returns to the fit.
        dienste.ResetZoom();
        EXPECT_FLOAT_EQ(k.GetZoomfaktor(), vorher);

        // The globe.
        seite->findChild<QComboBox*>(QStringLiteral("cDarstellung"))->setCurrentIndex(1);
        EXPECT_EQ(k.rectglobaz(), 1);
        EXPECT_GT(farben(k._GetKarteImage()->bild()), 3);

        // The physical map, kept with the settings.
        seite->findChild<QComboBox*>(QStringLiteral("cKartenart"))->setCurrentIndex(1);
        EXPECT_TRUE(dienste.Ebenen().phys);
        EXPECT_FALSE(dienste.Ebenen().pol);
    });
    lauf([](TwjHauptWin&, THauptwinDienste& dienste) {
        EXPECT_TRUE(dienste.Ebenen().phys);
        EXPECT_EQ(
            dienste.KartenSeite()->findChild<QComboBox*>(QStringLiteral("cKartenart"))->currentIndex(), 1);
    });
}

} // namespace
