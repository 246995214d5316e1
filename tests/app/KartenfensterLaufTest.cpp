// The map window inside the main window on a fresh data folder: the starter data are drawn as a
// world map, the wheel zooms about the pointer, a held button moves the map, the projection box
// takes effect, the layer switches are kept with the settings, the hosted panel goes back to the
// window before it closes, and a refused privacy consent closes the program with exit code 1.
#include "ProgrammLaufTest.h"
#include "app/THauptwinDienste.h"
#include "app/TMV4ContainerControlLayout.h"
#include "app/TStartWinCtrl.h"
#include "app/Tmv4containerform.h"
#include "app/TwjHauptWin.h"
#include "base/BaseHooks.h"
#include "logbook/TToProjecte.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "ui/TpzPaintPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <optional>

namespace {

class KartenfensterLauf : public ProgrammLaufTest
{
protected:
    static int farben(const QImage& b)
    {
        QSet<QRgb> s;
        for (int y = 0; y < b.height(); y += 7)
            for (int x = 0; x < b.width(); x += 7)
                s.insert(b.pixel(x, y));
        return int(s.size());
    }
};

TEST_F(KartenfensterLauf, TheMapStartsOnTheLabelProjectAndNothingWritesTheSiblingsFile)
{
    lauf([this](TwjHauptWin&, THauptwinDienste& dienste) {
        Tmv4containerform* f = dienste.Kartenfenster();
        ASSERT_NE(f, nullptr);
        // The map draws the QSOs of the label project through which the program holds its
        // logbook, not of the sibling product's current project.
        EXPECT_EQ(f->projekt(), ToProjecte().getAktLabel());
        for (const auto& a : ToMessages::instance().testAnzeigen)
            EXPECT_FALSE((a.ueberschrift + a.text).contains(QStringLiteral("readonly")))
                << a.text.toStdString();
        // The sibling's logbook file, read only, is not made in the data folder.
        EXPECT_FALSE(QFile::exists(datenDir.filePath(QStringLiteral("userlogbuch.db"))));
    });
}

TEST_F(KartenfensterLauf, TheStarterWorldIsDrawnZoomedMovedAndItsSwitchesKept)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = dienste.Kartenfenster();
        ASSERT_NE(f, nullptr);
        // The hosted panel sits in the main window; only the map tab shows.
        EXPECT_EQ(f->pform->parentWidget(), w.pFormUG);
        for (int i = 0; i < f->pages->count(); ++i)
            EXPECT_EQ(f->pages->isTabVisible(i), f->pages->widget(i) == f->tabkarte) << i;
        w.resize(1000, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The status line, the list column and the map settle first.
        ASSERT_TRUE(warteBisKarteRuht(*f));
        TKarteallInterface& k = *f->Karte_;
        const QImage welt = k._GetKarteImage()->bild();
        ASSERT_FALSE(welt.isNull());
        EXPECT_GT(farben(welt), 4);
        if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
            w.grab().save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/kartenfenster.png"));
        // The start switches: the political map; the whole map width is shown.
        EXPECT_TRUE(f->btnPolitischmv6_->isChecked());
        EXPECT_NEAR(k.GetZoomfaktor(), double(k.GetKarteImageRect().Width) / k.GetKarteWidth100(), 1e-6);
        // Once the full-quality pass ran, the boxes on the map show.
        EXPECT_TRUE(f->panelangabenmv6->isVisible());
        EXPECT_TRUE(f->panelzoombuttonsmv6->isVisible());
        EXPECT_FALSE(f->panelwebmv6->isVisible());
        if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
            w.grab().save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/kartenfenster2.png"));

        const float vorher = k.GetZoomfaktor();
        auto* bild = k._GetKarteImage();
        const QPointF mitte(bild->width() / 2.0, bild->height() / 2.0);
        QWheelEvent rad(mitte, bild->mapToGlobal(mitte), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bild, &rad);
        EXPECT_GT(k.GetZoomfaktor(), vorher);
        const int breiteVorher = k.GetKarteImageRect().Width;

        int x0 = 0, y0 = 0;
        float z = 0;
        k.getPosDaten(z, x0, y0);
        // The hand tool drags the map; the pointer rested at the press point first.
        QTest::mouseClick(f->btnZoomHandmv6, Qt::LeftButton);
        EXPECT_EQ(k.b_zoomlinse, 2);
        EXPECT_FALSE(f->btnZoomLinsemv6->isChecked());
        QTest::mouseMove(bild, QPoint(300, 200));
        QTest::mousePress(bild, Qt::LeftButton, {}, QPoint(300, 200));
        QTest::mouseMove(bild, QPoint(260, 200));
        EXPECT_TRUE(f->wirdBewegt());
        QTest::mouseRelease(bild, Qt::LeftButton, {}, QPoint(260, 200));
        EXPECT_FALSE(f->wirdBewegt());
        int x1 = 0, y1 = 0;
        k.getPosDaten(z, x1, y1);
        EXPECT_EQ(x1, x0 + 40);

        EXPECT_EQ(k.GetKarteImageRect().Width, breiteVorher);
        // "Ganze Karte": the whole map width fits the map area again.
        dienste.ResetZoom();
        k.getPosDaten(z, x1, y1);
        EXPECT_EQ(x1, 0);
        EXPECT_EQ(y1, 0);
        EXPECT_NEAR(z, double(k.GetKarteImageRect().Width) / k.GetKarteWidth100(), 1e-6);
        EXPECT_LT(z, k.GetZoomfaktor() + 1e-6f);

        f->combowiemv6_->setCurrentIndex(1);
        EXPECT_EQ(k.rectglobaz(), enumProjektionsArt::Globus);
        f->combowiemv6_->setCurrentIndex(0);

        QTest::mouseClick(f->btnPhysismv6_, Qt::LeftButton);
        EXPECT_TRUE(dienste.Ebenen().phys);
        EXPECT_FALSE(dienste.Ebenen().pol);
    });
    lauf([](TwjHauptWin&, THauptwinDienste& dienste) {
        EXPECT_TRUE(dienste.Ebenen().phys);
        EXPECT_TRUE(dienste.Kartenfenster()->btnPhysismv6_->isChecked());
        EXPECT_FALSE(dienste.Kartenfenster()->btnPolitischmv6_->isChecked());
    });
}

// The left tool bar sizes its pictures to the main window when it shows: a window lower than
// the screen gets smaller pictures than the screen alone would give.
TEST_F(KartenfensterLauf, TheToolBarFitsTheMainWindowWhenItShows)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform& f = *dienste.Kartenfenster();
        TMV4ContainerControlLayout& l = *f.MV4ContainerControlLayout;
        const int schirmGroesse = f.ImageListHaupt.hoehe;
        const int schirm = w.screen()->geometry().height();
        const int klein = std::max(w.minimumHeight(), schirm / 2);
        ASSERT_LT(klein + 60, schirm);
        w.resize(1000, klein);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_LT(f.ImageListHaupt.hoehe, schirmGroesse);
        EXPECT_EQ(f.ImageListHaupt.bilder.at(0).height(), f.ImageListHaupt.hoehe);
        EXPECT_GT(l.aufbauten(), 1);
    });
}

// The first show draws the full map at once: when the resize timer ticks at all, the full map is
// there already. A later change of the window's size draws a quick picture and leaves the full one
// to the timer.
TEST_F(KartenfensterLauf, TheFirstShowDrawsTheFullMapAndAResizeWaitsForTheTimer)
{
    // Counts the full drawings the map had made at each tick of its resize timer.
    struct TimerZeuge : ITraceMonitor
    {
        std::function<int()> volle;
        std::vector<int> beiTick;
        void prot(const QString& text) override
        {
            if (text == QLatin1String("TKarteAllBasis.timerresizeTimer in"))
                beiTick.push_back(volle ? volle() : -1);
        }
        bool anzeigen() const override { return true; }
        void setAnzeigen(bool) override { }
    } zeuge;
    BaseHooks::ScopedTraceMonitor spur(&zeuge);
    lauf([&zeuge](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = dienste.Kartenfenster();
        ASSERT_NE(f, nullptr);
        TKarteallInterface& k = *f->Karte_;
        zeuge.volle = [&k] { return k.VolleZeichnungen(); };
        const auto ohneKarte = qScopeGuard([&zeuge] { zeuge.volle = {}; });
        w.resize(1000, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(warteBisKarteRuht(*f));
        EXPECT_GE(k.VolleZeichnungen(), 1);
        for (const int volle : zeuge.beiTick)
            EXPECT_GE(volle, 1) << "the timer drew the first full map";
        int bw = 0, bh = 0;
        k.GetKarteRectWidthHeight(bw, bh);
        EXPECT_EQ(QSize(bw, bh), f->panelKarteUntergrund->size());

        // A resize: a quick picture at once, the full one from the timer's tick.
        const int volleVorher = k.VolleZeichnungen();
        const size_t ticksVorher = zeuge.beiTick.size();
        const QSize vorher = f->panelKarteUntergrund->size();
        w.resize(1200, 800);
        ASSERT_TRUE(warteBisKarteFolgt(*f, vorher));
        ASSERT_GT(zeuge.beiTick.size(), ticksVorher);
        EXPECT_EQ(zeuge.beiTick.at(ticksVorher), volleVorher) << "a full drawing came before the timer";
        EXPECT_GT(k.VolleZeichnungen(), volleVorher);
    });
}

TEST_F(KartenfensterLauf, ARefusedPrivacyConsentClosesTheProgramAndEndsWithCodeOne)
{
    std::vector<int> codes;
    bool geschlossenBeimEnde = false;
    int gefragt = 0;
    BaseHooks::ScopedSeam<&THauptwinDienste::DatenschutzFrage> ablehnen([&] {
        ++gefragt;
        return false;
    });
    // Installed where the window is at hand, in place until the run is over.
    std::optional<BaseHooks::ScopedSeam<&THauptwinDienste::ProgrammBeenden>> ende;
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        ende.emplace([&](int code) {
            // By then the close sequence ran: the window is gone and the map window has its
            // panel back.
            geschlossenBeimEnde = !w.isVisible() && dienste.Kartenfenster() == nullptr;
            codes.push_back(code);
        });
        Tmv4containerform* f = dienste.Kartenfenster();
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->Starttimer.isActive());
        w.show();
        // The question waits 4000 ms after the map first shows; the test asks at once, however
        // long the window takes to appear.
        EXPECT_TRUE(f->Starttimer.isActive());
        EXPECT_EQ(f->Starttimer.interval(), 4000);
        EXPECT_EQ(gefragt, 0);
        f->Starttimer.stop();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(gefragt, 0);
        f->StarttimerTimer();
        EXPECT_EQ(gefragt, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !codes.empty(); }, 20000));
    });
    EXPECT_EQ(codes, std::vector<int> { 1 });
    EXPECT_TRUE(geschlossenBeimEnde);
}

} // namespace
