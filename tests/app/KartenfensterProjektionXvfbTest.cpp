// Back from the azimuthal map, whose distance circles stand on the locator switch, the rectangular
// map shows its locator grid as the user had it: the switch unticked and the map on the screen
// drawn without the grid, pixel for pixel as a map drawn with the switch off. Read back on a real
// X display (the test runs itself again under Xvfb, skipped where no X server can start).
#include "ProgrammLaufTest.h"
#include "common/XvfbLauf.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Unity builds paste this file beside the other map window tests: its names are its own.
namespace projektion_x {

class KartenfensterProjektionX : public ProgrammLaufTest
{
protected:
    // The map as the display shows it.
    static QImage schirmbild(Tmv4containerform& f)
    {
        QWidget* bild = f.Karte_->_GetKarteImage();
        QTest::qWait(100);
        const QPoint o = bild->mapToGlobal(QPoint(0, 0));
        return bild->screen()->grabWindow(0, o.x(), o.y(), bild->width(), bild->height()).toImage();
    }
    static void klickeSchalter(Tmv4containerform& f, QCheckBox* c)
    {
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
        ASSERT_TRUE(warteBisKarteRuht(f));
    }
};

} // namespace projektion_x
} // namespace

using namespace projektion_x;

TEST_F(KartenfensterProjektionX, TheLocatorGridOfTheAzimuthalMapGoesWithIt)
{
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX(600000, QStringLiteral("1280x800x24"));
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        QCheckBox* loc = f->btnLocatormv6_;
        ASSERT_EQ(f->combowiemv6_->currentIndex(), 0);
        if (loc->isChecked())
            klickeSchalter(*f, loc);
        ASSERT_FALSE(loc->isChecked());

        f->combowiemv6_->setCurrentIndex(2);
        ASSERT_TRUE(warteBisKarteRuht(*f));
        EXPECT_TRUE(loc->isChecked()) << "the azimuthal map draws its distance circles";
        EXPECT_TRUE(f->Karte_->czeichneLocator);

        f->combowiemv6_->setCurrentIndex(0);
        ASSERT_TRUE(warteBisKarteRuht(*f));
        EXPECT_FALSE(loc->isChecked());
        EXPECT_FALSE(f->Karte_->czeichneLocator);
        EXPECT_FALSE(f->ebenen().loc) << "the layers kept for the next start";
        const QImage zurueck = schirmbild(*f);
        // The same map with the grid and without it, as the user's clicks draw them.
        klickeSchalter(*f, loc);
        ASSERT_TRUE(loc->isChecked());
        const QImage mitGitter = schirmbild(*f);
        klickeSchalter(*f, loc);
        ASSERT_FALSE(loc->isChecked());
        const QImage ohneGitter = schirmbild(*f);
        if (qEnvironmentVariableIsSet("MORVATH_BILDER")) {
            const QString o = qEnvironmentVariable("MORVATH_BILDER");
            zurueck.save(o + QStringLiteral("/projektion-zurueck.png"));
            mitGitter.save(o + QStringLiteral("/projektion-mit-gitter.png"));
        }
        ASSERT_FALSE(zurueck.isNull());
        EXPECT_NE(mitGitter, ohneGitter) << "the grid shows on the screen";
        EXPECT_EQ(zurueck, ohneGitter) << "back from the azimuthal map the screen shows no grid";
    });
}
