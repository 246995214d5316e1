// The reference side lists in the running program with its starter data: Germany chosen in the DXCC
// list gets its box and its own card like every other entity, the DXCC list fills its column,
// every button of a place list's edit strip can be reached in the window, and a place added by a
// click on the map is drawn there (on a real X display).
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "base/ToSetups.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "common/XvfbLauf.h"
#include "lists/TDatenOrteEingForm.h"
#include "radio/TdbPrefix.h"
#include "refdata/TdbOrte.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/TpzPanel.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class KartenfensterSeitenlisten : public ProgrammLaufTest
{
protected:
    // Puts the DXCC list on an entity's main record and shows it as a double click does.
    static void waehleEntitaet(Tmv4containerform2& f2, const QString& dxcc)
    {
        TdbPrefix p(ePrefix, eTreiberSQLite);
        ASSERT_EQ(p.FindeDXCC(dxcc, false), 0) << dxcc.toStdString();
        f2.BrowPrefix->SetAndUpdateBrowser(p.getWorkRefNr(), eBrowRefExakt, true);
        ASSERT_EQ(f2.BrowPrefix->GetCurrentDatRef(), p.getWorkRefNr());
        f2.BrowPrefixBrowDoppelKlick();
    }
    static QStringList karten(const Tmv4containerform2& f2)
    {
        QStringList r;
        for (int i = 0; i < f2.ListViewPrefix->count(); ++i)
            r << f2.ListViewPrefix->item(i)->text();
        return r;
    }
};

TEST_F(KartenfensterSeitenlisten, GermanyInTheDxccListShowsItsBoxAndItsOwnCard)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        // One card of France and one of Germany in the card folder.
        const QString karten = datenDir.path() + QStringLiteral("/karten/");
        ASSERT_TRUE(QDir().mkpath(karten));
        QImage bild(60, 40, QImage::Format_RGB32);
        bild.fill(Qt::red);
        ASSERT_TRUE(bild.save(karten + QStringLiteral("F5ABC.JPG")));
        bild.fill(Qt::blue);
        ASSERT_TRUE(bild.save(karten + QStringLiteral("DL1ABC.JPG")));
        ToSetupDirs d = *ToSetups.getDirs();
        d.setDirBildertauschQSL(karten);
        ToSetups.setDirs(d);
        f2->istOnline = [] { return false; };

        QTest::mouseClick(f->menueKnopf(QStringLiteral("menueDXCC")), Qt::LeftButton);
        ASSERT_TRUE(f2->PanelPrefix->isVisible());
        waehleEntitaet(*f2, QStringLiteral("F"));
        EXPECT_EQ(this->karten(*f2), QStringList { QStringLiteral("F5ABC") });
        ASSERT_TRUE(QTest::qWaitFor([&] { return f2->tplandinfo && f2->tplandinfo->isVisible(); }, 20000));

        waehleEntitaet(*f2, QStringLiteral("DL"));
        // The Germany map, with Germany's box and card, France's card gone.
        EXPECT_TRUE(f->rDLmv6_->isChecked());
        ASSERT_TRUE(f2->tilandinfo);
        EXPECT_EQ(f2->tilandinfo->property("tag").toInt(), 230);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f2->tplandinfo && f2->tplandinfo->isVisible(); }, 20000));
        EXPECT_TRUE(f->panelKarteUntergrund->rect().contains(f2->tplandinfo->geometry().center()));
        EXPECT_EQ(this->karten(*f2), QStringList { QStringLiteral("DL1ABC") });
        EXPECT_TRUE(f2->ListViewPrefix->isVisible());
        EXPECT_FALSE(f2->inprefix);
    });
}

// The list keeps the column's height: the picture strip and the search strip take their own
// heights, and nothing of the column stays empty above, between or below them.
TEST_F(KartenfensterSeitenlisten, TheDxccListFillsItsColumn)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        legeKarteAn(*f2, QStringLiteral("F5ABC"), Qt::red);
        ASSERT_FALSE(HasFatalFailure());

        QTest::mouseClick(f->menueKnopf(QStringLiteral("menueDXCC")), Qt::LeftButton);
        for (const char* dxcc : { "OE", "F" }) {
            SCOPED_TRACE(dxcc);
            waehleEntitaet(*f2, QString::fromLatin1(dxcc));
            QTest::qWait(50);
            // Under the call line the column is the list's: its search strip, its rows and the
            // picture strip, with no more than the layout's gaps between them.
            const int spalte
                = f->panellisten->height() - (f->panelglobcall->isVisible() ? f->panelglobcall->height() : 0);
            EXPECT_GE(f2->PanelPrefix->height(), spalte - 12);
            EXPECT_GE(f2->BrowPrefix->height(),
                f2->PanelPrefix->height() - f2->Panel1->height() - f2->panelPrefixUntenUG->height() - 24);
        }
    });
}

// Every button of a place list's strip lies inside the window's list column and under no other,
// in view and in edit mode.
TEST_F(KartenfensterSeitenlisten, EveryButtonOfThePlaceStripsCanBeReached)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        for (const bool welt : { true, false }) {
            SCOPED_TRACE(welt);
            QTest::mouseClick(
                f->menueKnopf(welt ? QStringLiteral("menueortewelt2") : QStringLiteral("menueortedl2")),
                Qt::LeftButton);
            TpzPanel* streifen = welt ? f2->panelOrteWeltUnten : f2->panelOrteDLUnten;
            ASSERT_TRUE(streifen->isVisible());
            QTest::mouseClick(welt ? f2->btnOrteWeltEditieren : f2->btnOrteDLEditieren, Qt::LeftButton);
            QTest::qWait(20);
            const QList<QWidget*> knoepfe { welt ? f2->btnOrteWeltneu : f2->btnOrteDLneu,
                welt ? f2->btnOrteWeltLoeschen : f2->btnOrteDLLoeschen,
                welt ? f2->btnOrteWeltaendern : f2->btnOrteDLAendern,
                welt ? f2->btnOrteWeltschliessen : f2->btnOrteDLschliessen,
                welt ? static_cast<QWidget*>(f2->eOrteweltschnellsuche) : f2->eOrtedlschnellsuche };
            const QRect spalte(f->panellisten->mapToGlobal(QPoint()), f->panellisten->size());
            for (QWidget* k : knoepfe) {
                SCOPED_TRACE(k->objectName().toStdString());
                ASSERT_TRUE(k->isVisible());
                const QRect r(k->mapToGlobal(QPoint()), k->size());
                EXPECT_TRUE(spalte.contains(r));
                // What the user sees at the button's centre is the button itself.
                EXPECT_EQ(QApplication::widgetAt(r.center()), k);
            }
        }
    });
}

// The starter data's world places read German and are found by their English name as well.
TEST_F(KartenfensterSeitenlisten, TheWorldPlacesListFindsMunichAsMuenchen)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        QTest::mouseClick(f->menueKnopf(QStringLiteral("menueortewelt2")), Qt::LeftButton);
        const auto zeilen = [&] {
            QStringList r;
            TBrowDBTabelle* t
                = f2->browOrteWelt->BrowDBGridCtrl ? f2->browOrteWelt->BrowDBGridCtrl->GetDataSet() : nullptr;
            for (int i = 0; t && i < t->RecordCount(); ++i)
                r << t->FeldText(i, QStringLiteral("Name")).trimmed();
            return r;
        };
        for (const char* text : { "München", "munich", "MÜNCHEN" }) {
            SCOPED_TRACE(text);
            f2->eOrteweltschnellsuche->setText(QString::fromUtf8(text));
            EXPECT_TRUE(zeilen().contains(QString::fromUtf8("München"))) << zeilen().join(u',').toStdString();
        }
        // "Milan" is the remark of Mailand: the row reads German.
        f2->eOrteweltschnellsuche->setText(QStringLiteral("Milan"));
        EXPECT_TRUE(zeilen().contains(QStringLiteral("Mailand")));
        EXPECT_FALSE(zeilen().contains(QStringLiteral("Milan")));
    });
}

// A place added by a click on the map shows at once and after the next start, numbered after the
// starter data's 20,000 world places.
TEST_F(KartenfensterSeitenlisten, APlaceAddedByAClickIsDrawnOnTheMap)
{
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX();
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    // The world places list open (it switches the place names on): the same map in both runs.
    const auto mitOrtsliste = [this](TwjHauptWin& w, THauptwinDienste& dienste) -> Tmv4containerform* {
        Tmv4containerform* f = zeige(w, dienste);
        if (!f)
            return nullptr;
        QTest::mouseClick(f->menueKnopf(QStringLiteral("menueortewelt2")), Qt::LeftButton);
        return warteBisKarteRuht(*f) ? f : nullptr;
    };
    const auto ausschnitt = [](Tmv4containerform& f, QPoint p) {
        return f.Karte_->_GetKarteImage()->bild().copy(QRect(p.x() - 10, p.y() - 30, 140, 60));
    };
    const auto unterschiede = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    QImage leer;
    QPoint punkt;
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = mitOrtsliste(w, dienste);
        ASSERT_NE(f, nullptr);
        Tmv4containerform2* f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        TKarteallInterface& k = *f->Karte_;
        // Open sea of the fitted world map, between South America and Africa.
        const QImage bild = k._GetKarteImage()->bild();
        punkt = QPoint(bild.width() * 36 / 100, bild.height() * 42 / 100);
        leer = ausschnitt(*f, punkt);

        QTest::mouseClick(f2->btnOrteWeltEditieren, Qt::LeftButton);
        QTest::mouseClick(f2->btnOrteWeltneu, Qt::LeftButton);
        ASSERT_TRUE(f2->warteaufOrteWeltneu);
        bool gespeichert = false;
        QTimer dialog;
        dialog.setInterval(10);
        QObject::connect(&dialog, &QTimer::timeout, [&] {
            auto* d = qobject_cast<TDatenOrteEingForm*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            dialog.stop();
            QTest::keyClicks(d->eName, QStringLiteral("Atlantikwacht"));
            QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
            gespeichert = true;
        });
        dialog.start();
        f->KarteMouseDown(k._GetKarteImage(), Qt::LeftButton, {}, punkt.x(), punkt.y());
        ASSERT_TRUE(gespeichert);
        TdbOrte db(eOrteWelt2, eTreiberSQLite);
        ASSERT_TRUE(db.FindeName(QStringLiteral("Atlantikwacht")));
        EXPECT_GT(db.getWorkRefNr(), 20000) << "numbered after the starter data";
        ASSERT_TRUE(warteBisKarteRuht(*f));
        EXPECT_GT(unterschiede(leer, ausschnitt(*f, punkt)), 20) << "the new place is drawn";
    });
    // The next start draws it from the table.
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = mitOrtsliste(w, dienste);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->Karte_->_GetKarteImage()->bild().width() * 36 / 100, punkt.x()) << "the same map";
        EXPECT_GT(unterschiede(leer, ausschnitt(*f, punkt)), 20);
    });
}

} // namespace
