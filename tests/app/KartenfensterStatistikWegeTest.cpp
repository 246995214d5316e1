// The statistics view in the running program, however it is reached: the print button stands at
// the right end of the switch bar every time; what another view put on the map (an entity's red
// circle or outline) is not on the statistics map; and what the statistics take off for their
// time ("Grd" in the locator view, "Orte" in the azimuthal projection) comes back afterwards.
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "browse/TpzBrow.h"
#include "radio/TdbPrefix.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

class KartenfensterStatistikWege : public ProgrammLaufTest
{
protected:
    static void klick(Tmv4containerform& f, const char* knopf)
    {
        QToolButton* b = f.menueKnopf(QString::fromLatin1(knopf));
        ASSERT_NE(b, nullptr) << knopf;
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::qWait(20);
    }
    // Puts the DXCC list on an entity and shows it as a double click does.
    static void waehleEntitaet(Tmv4containerform2& f2, const QString& dxcc)
    {
        TdbPrefix p(ePrefix, eTreiberSQLite);
        ASSERT_EQ(p.FindeDXCC(dxcc, false), 0) << dxcc.toStdString();
        f2.BrowPrefix->SetAndUpdateBrowser(p.getWorkRefNr(), eBrowRefExakt, true);
        f2.BrowPrefixBrowDoppelKlick();
    }
    // "Drucken" whole, at the right end of the bar before its margin, and what a click there hits.
    static void druckenAmEnde(Tmv4containerform& f)
    {
        QWidget* bar = f.panelUntenmv6;
        QToolButton* d = f.btndruckmv6;
        ASSERT_TRUE(d->isVisible());
        ASSERT_TRUE(f.panelSchaltermv6->isVisible());
        const QRect r(d->mapTo(bar, QPoint(0, 0)), d->size());
        EXPECT_GE(d->width(), d->sizeHint().width());
        const QRect panel = f.panelSchaltermv6->geometry();
        EXPECT_EQ(panel.right() + 1, bar->width() - f.paneluntenmv6rechts_->width());
        EXPECT_TRUE(panel.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_EQ(bar->childAt(r.center()), d);
    }
};

// Every way into the statistics view: fresh, from each list and search view, after its own close,
// after a second click on its button (which shows the view afresh), and after "Anzeigen".
TEST_F(KartenfensterStatistikWege, ThePrintButtonStandsAtTheEndOfTheBarHoweverTheViewWasReached)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        f2->istOnline = [] { return false; };
        struct Weg
        {
            const char* name;
            std::function<void()> vorher;
        };
        const std::vector<Weg> wege = {
            { "fresh", [] {} },
            { "after DXCC", [&] { klick(*f, "menueDXCC"); } },
            { "after DXCC with an entity shown",
                [&] {
                    klick(*f, "menueDXCC");
                    waehleEntitaet(*f2, QStringLiteral("F"));
                } },
            { "after IOTA", [&] { klick(*f, "menueiota"); } },
            { "after world places", [&] { klick(*f, "menueortewelt2"); } },
            { "after German places", [&] { klick(*f, "menueortedl2"); } },
            { "after the call search", [&] { klick(*f, "menuecall"); } },
            { "after the locator search", [&] { klick(*f, "menuelocator"); } },
            { "after the statistics' own close",
                [&] {
                    klick(*f, "menueStatistik");
                    QTest::mouseClick(f2->btnstatistikschliessen, Qt::LeftButton);
                } },
            { "after a second click on its button",
                [&] {
                    klick(*f, "menueStatistik");
                    klick(*f, "menueStatistik");
                } },
        };
        for (const Weg& weg : wege) {
            SCOPED_TRACE(weg.name);
            weg.vorher();
            klick(*f, "menueStatistik");
            ASSERT_TRUE(f2->panelstatistik->isVisible());
            ASSERT_TRUE(warteBisKarteRuht(*f));
            QTest::qWait(50);
            druckenAmEnde(*f);
            // "Anzeigen" keeps it there.
            QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            QTest::qWait(50);
            druckenAmEnde(*f);
            // Back on the plain map, without it.
            QTest::mouseClick(f2->btnstatistikschliessen, Qt::LeftButton);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            EXPECT_TRUE(f->btndruckmv6->isHidden());
        }
    });
}

// An entity shown from the DXCC list leaves neither its circle nor its outline on the statistics
// map.
TEST_F(KartenfensterStatistikWege, TheDxccMarkIsNotOnTheStatisticsMap)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        f2->istOnline = [] { return false; };
        TKarteallInterface& k = *f->Karte_;
        klick(*f, "menueDXCC");
        waehleEntitaet(*f2, QStringLiteral("JY"));
        ASSERT_TRUE(warteBisKarteRuht(*f));
        ASSERT_FALSE(k.KartePrefix.DXCC().trimmed().isEmpty());
        klick(*f, "menueStatistik");
        ASSERT_TRUE(warteBisKarteRuht(*f));
        EXPECT_FALSE(k.zeigeposition);
        EXPECT_TRUE(k._s6_zeigelocators.isEmpty()) << k._s6_zeigelocators.toStdString();
        EXPECT_TRUE(k.KartePrefix.DXCC().trimmed().isEmpty());
        EXPECT_FALSE(f2->tplandinfo && f2->tplandinfo->isVisible());
    });
}

// "Grd" taken off by the statistics' locator view and "Orte" by the azimuthal projection come back
// when the view ends, and a switch the user had off stays off.
TEST_F(KartenfensterStatistikWege, GridAndPlacesComeBackAfterTheViewsThatTookThemOff)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        // The statistics' locator view as a run over a logbook with QSOs leaves it: the squares
        // marked on the map (this program run has no QSOs to count).
        const auto locatorAnsicht = [&] {
            klick(*f, "menueStatistik");
            f2->rstatLoc->setChecked(true);
            QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
            f->Karte_->czeichneLocStat = true;
            f->zeichneallewj();
            ASSERT_TRUE(warteBisKarteRuht(*f));
        };
        for (const bool grd : { true, false }) {
            SCOPED_TRACE(grd);
            if (f->btnGradnetzmv6_->isChecked() != grd)
                QTest::mouseClick(
                    f->btnGradnetzmv6_, Qt::LeftButton, {}, QPoint(4, f->btnGradnetzmv6_->height() / 2));
            ASSERT_EQ(f->btnGradnetzmv6_->isChecked(), grd);
            locatorAnsicht();
            EXPECT_FALSE(f->btnGradnetzmv6_->isChecked()) << "the locator view shows no grid";
            QTest::mouseClick(f2->btnstatistikschliessen, Qt::LeftButton);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            EXPECT_EQ(f->btnGradnetzmv6_->isChecked(), grd);
            // Left for another view instead of closed: the same.
            locatorAnsicht();
            klick(*f, "menueDXCC");
            ASSERT_TRUE(warteBisKarteRuht(*f));
            f->zeichneallewj();
            EXPECT_EQ(f->btnGradnetzmv6_->isChecked(), grd);
            klick(*f, "menueDXCC");
            ASSERT_TRUE(warteBisKarteRuht(*f));
        }
        for (const bool orte : { true, false }) {
            SCOPED_TRACE(orte);
            if (f->btnOrtemv6_->isChecked() != orte)
                QTest::mouseClick(
                    f->btnOrtemv6_, Qt::LeftButton, {}, QPoint(4, f->btnOrtemv6_->height() / 2));
            ASSERT_EQ(f->btnOrtemv6_->isChecked(), orte);
            f->combowiemv6_->setCurrentIndex(2);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            EXPECT_FALSE(f->btnOrtemv6_->isChecked()) << "the azimuthal map shows no places";
            f->combowiemv6_->setCurrentIndex(0);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            EXPECT_EQ(f->btnOrtemv6_->isChecked(), orte);
        }
    });
}

} // namespace
