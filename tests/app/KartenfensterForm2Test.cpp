// The map window in the running program with its real second container form: the form is made
// once and its panels sit in the window, a call search through it draws the main map with the
// window's switches, "back to the map" reaches the window and the form, and the whole goes down
// with the program without a fault.
#include "ProgrammLaufTest.h"
#include "app/TEinstellungenProgrammEingRechts.h"
#include "app/THauptwinDienste.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/TwjHauptWin.h"
#include "app/container/Tmv4containerform2.h"
#include "map/KarteHooks.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "stats/tools/TToolKalkLocFkt.h"
#include "stats/tools/TToolsKalklocCtrl.h"
#include "stats/tools/TToolsKalklocForm.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class KartenfensterForm2 : public ProgrammLaufTest
{
protected:
    // A call search leaves its call, locator and country in the shared container functions;
    // the next test starts without them.
    void TearDown() override
    {
        MV4ContainerFkt.webcall.clear();
        MV4ContainerFkt.webloc.clear();
        MV4ContainerFkt.webland.clear();
        MV4ContainerFkt.weblongitude = 0;
        MV4ContainerFkt.weblatitude = 0;
        ProgrammLaufTest::TearDown();
    }
};

TEST_F(KartenfensterForm2, TheRealSecondFormIsMadeOnceAndItsCallSearchDrawsTheMainMap)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = dienste.Kartenfenster();
        ASSERT_NE(f, nullptr);
        TKartenfensterAnbindung* a = TKartenfensterAnbindung::von(*f);
        ASSERT_NE(a, nullptr);
        Tmv4containerform2* f2 = a->form2();
        ASSERT_NE(f2, nullptr);
        EXPECT_EQ(f2->host(), static_cast<IKartenfenster*>(a));
        // Later page changes and preloads use the same form.
        f->StartePreloads();
        f->pagesChange();
        EXPECT_EQ(TKartenfensterAnbindung::von(*f), a);
        EXPECT_EQ(a->form2(), f2);
        // Its panels live in the window: the search panels on the hosted panel, the side lists in
        // the list column, the country page in its tab; found by name even after the move.
        EXPECT_EQ(f2->panelcallmv6->parentWidget(), f->pform);
        EXPECT_EQ(f2->panellisten2->parentWidget(), f->panellisten);
        EXPECT_EQ(f2->paneltablandinfo->parentWidget()->objectName(), QStringLiteral("tablandinfo"));
        EXPECT_EQ(f->mv4containerform2->panel(QStringLiteral("panelcallmv6")), f2->panelcallmv6);
        EXPECT_EQ(a->kontrolle(QStringLiteral("panelwebmv6")), f->panelwebmv6);

        w.resize(1000, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The search panel and the information box are placed on the settled map.
        ASSERT_TRUE(warteBisKarteRuht(*f));
        TKarteallInterface& k = *f->Karte_;

        // A call search: the toolbar's call button is down, the panel open over the map.
        f2->istOnline = [] { return false; };
        f->MenueCallClick(f->menueKnoepfe[5]);
        EXPECT_TRUE(f2->panelcallmv6->isVisible());
        const int vorher = f->zeichnungen;
        k.d_zeigePositionLongitude = 0;
        k.d_zeigePositionLatitude = 0;
        f2->ecallmv6->setText(QStringLiteral("OE1XYZ"));
        QTest::keyClick(f2->ecallmv6, Qt::Key_Return);
        EXPECT_GT(f->zeichnungen, vorher);
        // The search hides the map's tab, never the map: the page stays shown.
        EXPECT_FALSE(f->pages->isTabVisible(f->pages->indexOf(f->tabkarte)));
        EXPECT_TRUE(f->panelKarteUntergrund->isVisible());
        // The starter prefix list keeps coordinates but no locators: the call, unknown to every
        // call list, is still shown at its entity, and the information box comes to rest there.
        EXPECT_NEAR(k.d_zeigePositionLongitude, 13.3, 0.1);
        EXPECT_NEAR(k.d_zeigePositionLatitude, 47.3, 0.1);
        EXPECT_EQ(k._s6_zeigelocators.left(4), QStringLiteral("JN67"));
        // The box grows out of its point first and shows once it is in place.
        EXPECT_TRUE(QTest::qWaitFor([&] { return f2->tplandinfo && f2->tplandinfo->isVisible(); }, 20000));
        ASSERT_TRUE(f2->tplandinfo);
        EXPECT_TRUE(f2->tplandinfo->isVisible());
        EXPECT_EQ(f2->tplandinfo->parentWidget(), f->panelKarteUntergrund);
        EXPECT_TRUE(f->panelKarteUntergrund->rect().contains(f2->tplandinfo->geometry().center()));
        // The search ran through the window: the map choice and the page are the window's own.
        EXPECT_FALSE(f2->lCallgefundenmv6->text().isEmpty());
        EXPECT_TRUE(f->rWeltmv6_->isChecked());
        EXPECT_TRUE(f->menueKnoepfe[5]->isChecked());
        EXPECT_EQ(f->pages->currentWidget(), f->tabkarte);
        // The search panel's background shows the map under it.
        ASSERT_TRUE(f2->ticallmv6);
        EXPECT_EQ(f2->ticallmv6->size(), f2->panelcallmv6->size());

        // "Back to the map" reaches both: the form's panels and the window's boxes, pages and
        // buttons.
        f->panellisten->show();
        f2->PanelIOTA->show();
        dienste.KarteHideAll();
        // The information box goes with the view that showed it.
        EXPECT_FALSE(f2->tplandinfo->isVisible());
        EXPECT_FALSE(f2->panelcallmv6->isVisible());
        EXPECT_FALSE(f2->panelLocatorMv6->isVisible());
        EXPECT_FALSE(f2->panelPrefmv6->isVisible());
        EXPECT_FALSE(f->panellisten->isVisible());
        EXPECT_TRUE(f2->PanelIOTA->isHidden());
        // The side lists' own column stays ready for the next list.
        EXPECT_FALSE(f2->panellisten2->isHidden());
        EXPECT_FALSE(f->menueKnoepfe[5]->isChecked());
        EXPECT_EQ(f->pages->currentWidget(), f->tabkarte);
    });
}

TEST_F(KartenfensterForm2, ItsPagesAndSwitchesAreTheWindowsOwn)
{
    lauf([](TwjHauptWin&, THauptwinDienste& dienste) {
        Tmv4containerform* f = dienste.Kartenfenster();
        ASSERT_NE(f, nullptr);
        TKartenfensterAnbindung* a = TKartenfensterAnbindung::von(*f);
        ASSERT_NE(a, nullptr);
        const struct
        {
            eKartenSeite seite;
            const char* tab;
        } seiten[] = { { eKartenSeite::Landinfo, "tablandinfo" }, { eKartenSeite::Web, "tabweb" },
            { eKartenSeite::Browser3, "tabwebbrowser3" }, { eKartenSeite::Bilder, "tabbilder" },
            { eKartenSeite::Karte, "tabkarte" } };
        for (const auto& s : seiten) {
            SCOPED_TRACE(s.tab);
            QWidget* tab = f->pages->findChild<QWidget*>(QLatin1String(s.tab));
            ASSERT_NE(tab, nullptr);
            const int i = f->pages->indexOf(tab);
            a->setSeiteSichtbar(s.seite, true);
            EXPECT_TRUE(f->pages->isTabVisible(i));
            a->setSeitenTitel(s.seite, QStringLiteral("titel"));
            EXPECT_EQ(f->pages->tabText(i), QStringLiteral("titel"));
            if (s.seite != eKartenSeite::Web && s.seite != eKartenSeite::Browser3) {
                // The web pages start the browsers: that is the second form's own test.
                a->setAktiveSeite(s.seite);
                EXPECT_EQ(f->pages->currentWidget(), tab);
                EXPECT_EQ(a->aktiveSeite(), s.seite);
            }
        }
        a->setAktiveSeite(eKartenSeite::Karte);
        // The grid switches are set without a drawing; the map choice too.
        const int vorher = f->zeichnungen;
        a->setGitterSchalter(true, false);
        EXPECT_TRUE(f->btnLocatormv6_->isChecked());
        EXPECT_FALSE(f->btnGradnetzmv6_->isChecked());
        a->SetBtnWeltDL(false);
        EXPECT_TRUE(f->rDLmv6_->isChecked());
        a->SetBtnWeltDL(true);
        EXPECT_TRUE(f->rWeltmv6_->isChecked());
        EXPECT_EQ(f->zeichnungen, vorher);
        f->menueKnoepfe[6]->setChecked(true);
        EXPECT_TRUE(a->menueprefixDown());
        EXPECT_FALSE(a->menuecallDown());
        EXPECT_EQ(a->Karte(), f->Karte_.get());
        EXPECT_EQ(a->panelKarteUntergrund(), f->panelKarteUntergrund);
    });
}

TEST_F(KartenfensterForm2, TheToolbarOpensAndClosesTheSideLists)
{
    lauf([](TwjHauptWin&, THauptwinDienste& dienste) {
        Tmv4containerform* f = dienste.Kartenfenster();
        ASSERT_NE(f, nullptr);
        TKartenfensterAnbindung* a = TKartenfensterAnbindung::von(*f);
        ASSERT_NE(a, nullptr);
        Tmv4containerform2* f2 = a->form2();
        ASSERT_NE(f2, nullptr);
        QToolButton* welt = f->menueKnopf(QStringLiteral("menueortewelt2"));
        ASSERT_NE(welt, nullptr);
        // The first opening loads the list and drops the jump of its positioning; the suppression
        // ends with the opening, so the user's first pick moves the map.
        EXPECT_TRUE(f2->browOrteWelt->Datenzugriff_gesperrt);
        welt->click();
        EXPECT_FALSE(f2->panelOrteWelt->isHidden());
        EXPECT_FALSE(f2->browOrteWelt->Datenzugriff_gesperrt);
        EXPECT_FALSE(f2->timerOrteWeltScroll->isActive());
        EXPECT_FALSE(f2->keinscroll);
        // Switching the map while a place list shows drops the pending jump.
        f2->scrollstop = false;
        f->rDLmv6_->setChecked(true);
        EXPECT_TRUE(f2->scrollstop);
        f->rWeltmv6_->setChecked(true);
        // A second click on the button closes it through the window.
        welt->setChecked(true);
        welt->click();
        EXPECT_TRUE(f2->panelOrteWelt->isHidden());

        QToolButton* iota = f->menueKnopf(QStringLiteral("menueiota"));
        ASSERT_NE(iota, nullptr);
        iota->click();
        EXPECT_FALSE(f2->PanelIOTA->isHidden());
        EXPECT_FALSE(f2->BrowIOTA->Datenzugriff_gesperrt);
    });
}

TEST_F(KartenfensterForm2, TheStatisticsPanelOpensAndTheWorkedTestsAreWired)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = dienste.Kartenfenster();
        ASSERT_NE(f, nullptr);
        TKartenfensterAnbindung* a = TKartenfensterAnbindung::von(*f);
        ASSERT_NE(a, nullptr);
        // A click on the map asks the container functions through the form's logbook list.
        EXPECT_TRUE(f->mausTests.testQSO);
        EXPECT_TRUE(f->mausTests.testLoc);
        EXPECT_TRUE(f->mausTests.testDXCC);
        EXPECT_TRUE(KarteHooks::hooks().dxccKlick);
        w.resize(1000, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        f->DoMenueStatistik(nullptr, true);
        Tmv4containerform2* f2 = a->form2();
        EXPECT_TRUE(f2->panelstatistik->isVisible());
        EXPECT_TRUE(a->CheckClose(QStringLiteral("Statistik"), true));
        EXPECT_FALSE(f2->panelstatistik->isVisible());
        EXPECT_FALSE(f->Karte_->czeichneLocStat);
        // Nothing drawn as QSO marks: the test does not take the click.
        EXPECT_FALSE(f->mausTests.testQSO(10, 10, QString()));
    });
}

// The locator calculator's take-over reaches both places it is opened from: the locator search
// gets the locator in its search field, the options get it as the own locator.
TEST_F(KartenfensterForm2, TheCalculatorsTakeOverReachesTheSearchFieldAndTheOptions)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = dienste.Kartenfenster();
        ASSERT_NE(f, nullptr);
        TKartenfensterAnbindung* a = TKartenfensterAnbindung::von(*f);
        ASSERT_NE(a, nullptr);
        Tmv4containerform2* f2 = a->form2();
        ASSERT_NE(f2, nullptr);
        w.resize(1000, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const QString erwartet = ToolKalkLocFkt.GetLocFromG(52.5, u'N', 13.4, u'O');
        int gezeigt = 0;
        BaseHooks::ScopedSeam<&TToolsKalklocCtrl::testBeimZeigen> rechner([&](TToolsKalklocForm& k) {
            ++gezeigt;
            k.eGradauswahl->setCurrentIndex(2);
            k.esbgrad3->setText(QStringLiteral("52,5"));
            k.eslgrad3->setText(QStringLiteral("13,4"));
            k.eSLRicht3->setCurrentIndex(1);
            QTest::mouseClick(k.btnLoc3, Qt::LeftButton);
            QTest::mouseClick(k.btnuebernahme, Qt::LeftButton);
        });

        f2->MenueLocatorOpen(5, 6);
        f2->eLocatormv6->setText(QStringLiteral("FN31"));
        QTest::mouseClick(f2->btnLocCalcMv6, Qt::LeftButton);
        EXPECT_EQ(gezeigt, 1);
        EXPECT_EQ(f2->eLocatormv6->text(), erwartet);
        EXPECT_TRUE(f2->LocatorSuchemv6->isEnabled());

        TEinstellungenProgrammEingRechts optionen(nullptr);
        EXPECT_EQ(optionen.Kalkloc(), erwartet);
        EXPECT_EQ(gezeigt, 2);
    });
}

} // namespace
