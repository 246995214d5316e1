// The picks in the side lists that move the map (DXCC, world places, German places) in the running
// program with its starter data: opening a list moves nothing; the user's first pick after the
// opening, the pick of the same entry as last time after a reopening, and a click on the row the
// list stands on each move the map and show the box (and, for an entity, its card).
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "base/ToSetups.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "browse/TpzMouseDBGrid.h"
#include "map/TKarteAnsicht.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPanel.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Liste
{
    const char* name;
    const char* knopf; // the tool bar button that opens the list
    TpzBrow* Tmv4containerform2::*brow;
    TpzEdit* Tmv4containerform2::*suche;
    TpzPanel* Tmv4containerform2::*panel;
    TpzBitBtn* Tmv4containerform2::*schliessen; // "Liste schliessen"
    const char* text; // what the user types; nullptr: a name read from the list's own rows
};

class KartenfensterErsteWahl : public ProgrammLaufTest, public ::testing::WithParamInterface<Liste>
{
protected:
    static bool boxDa(const Tmv4containerform2& f2) { return f2.tplandinfo && f2.tplandinfo->isVisible(); }
};

TEST_P(KartenfensterErsteWahl, FirstPickSameEntryAndCurrentRowMoveTheMapTheOpeningDoesNot)
{
    const Liste& l = GetParam();
    const bool dxcc = l.brow == &Tmv4containerform2::BrowPrefix;
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        if (dxcc) {
            // A card of Jordan in the card folder: the pick shows it beside the list.
            legeKarteAn(*f2, QStringLiteral("JY1AB"), Qt::green);
            ASSERT_FALSE(HasFatalFailure());
        }
        TKarteallInterface& k = *f->Karte_;
        TpzBrow* brow = f2->*l.brow;
        TpzEdit* suche = f2->*l.suche;

        // Opens the list by its tool bar button: the opening alone moves nothing, shows no box,
        // also once its half second is over.
        const auto oeffne = [&] {
            QTest::mouseClick(f->menueKnopf(QString::fromLatin1(l.knopf)), Qt::LeftButton);
            ASSERT_TRUE((f2->*l.panel)->isVisible());
            ASSERT_TRUE(warteBisKarteRuht(*f));
            const TKarteAnsicht vorher = k.ansicht();
            QTest::qWait(900);
            EXPECT_TRUE(k.ansicht() == vorher) << "the opening moved the map";
            EXPECT_FALSE(boxDa(*f2)) << "the opening showed a box";
        };
        // After a pick: the map moved away from where it stood, and the box shows.
        const auto folgt = [&](const TKarteAnsicht& vorher, const char* fall) {
            SCOPED_TRACE(fall);
            EXPECT_TRUE(QTest::qWaitFor([&] { return boxDa(*f2); }, 10000)) << "no box";
            EXPECT_TRUE(warteBisKarteRuht(*f));
            EXPECT_FALSE(k.ansicht() == vorher) << "the map did not move";
            if (dxcc) {
                ASSERT_TRUE(f2->ListViewPrefix->isVisible());
                ASSERT_GE(f2->ListViewPrefix->count(), 1);
                EXPECT_EQ(f2->ListViewPrefix->item(0)->text(), QStringLiteral("JY1AB"));
            }
        };
        const auto tippe = [&](const QString& t) {
            suche->setFocus();
            QTest::keyClicks(suche, t);
            TBrowDBTabelle* tab = brow->BrowDBGridCtrl->GetDataSet();
            ASSERT_TRUE(tab && tab->RecordCount() >= 1) << t.toStdString();
        };

        oeffne();
        QString text = l.text ? QString::fromUtf8(l.text) : QString();
        if (text.isEmpty()) {
            // A place from the middle of the list, as a user would look one up.
            TBrowDBTabelle* tab = brow->BrowDBGridCtrl->GetDataSet();
            ASSERT_TRUE(tab && tab->RecordCount() > 10);
            text = tab->FeldText(tab->RecordCount() / 2, QStringLiteral("Name")).trimmed();
            ASSERT_FALSE(text.isEmpty());
        }

        // The first pick after the opening.
        TKarteAnsicht vorher = k.ansicht();
        tippe(text);
        folgt(vorher, "first pick after the opening");

        // The same entry after the list was closed and opened again.
        QTest::mouseClick(f2->*l.schliessen, Qt::LeftButton);
        ASSERT_FALSE((f2->*l.panel)->isVisible());
        ASSERT_TRUE(warteBisKarteRuht(*f));
        EXPECT_FALSE(boxDa(*f2));
        oeffne();
        vorher = k.ansicht();
        tippe(text);
        folgt(vorher, "same entry as last time");

        // A click on the row the list stands on: the box closed and the whole map shown first.
        f->EscapeSchliesst();
        QTest::mouseClick(f->btnZoomVollmv6, Qt::LeftButton);
        ASSERT_TRUE(warteBisKarteRuht(*f));
        ASSERT_FALSE(boxDa(*f2));
        vorher = k.ansicht();
        TpzMouseDBGrid* grid = brow->BrowDBGridCtrl->DBControl;
        const QModelIndex zeile = grid->currentIndex();
        ASSERT_TRUE(zeile.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(zeile).center());
        EXPECT_EQ(grid->currentIndex().row(), zeile.row());
        folgt(vorher, "click on the current row");
    });
}

INSTANTIATE_TEST_SUITE_P(Seitenlisten, KartenfensterErsteWahl,
    ::testing::Values(
        Liste { "DXCC", "menueDXCC", &Tmv4containerform2::BrowPrefix, &Tmv4containerform2::eDXCCschnellsuche,
            &Tmv4containerform2::PanelPrefix, &Tmv4containerform2::btndxccschliessen, "Jordan" },
        Liste { "OrteWelt", "menueortewelt2", &Tmv4containerform2::browOrteWelt,
            &Tmv4containerform2::eOrteweltschnellsuche, &Tmv4containerform2::panelOrteWelt,
            &Tmv4containerform2::btnOrteWeltschliessen, nullptr },
        Liste { "OrteDL", "menueortedl2", &Tmv4containerform2::browOrteDL,
            &Tmv4containerform2::eOrtedlschnellsuche, &Tmv4containerform2::panelOrteDL,
            &Tmv4containerform2::btnOrteDLschliessen, nullptr }),
    [](const ::testing::TestParamInfo<Liste>& i) { return std::string(i.param.name); });

} // namespace
