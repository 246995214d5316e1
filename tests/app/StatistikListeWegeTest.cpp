// The map window's views in the running program, left every way the user can leave them: the
// statistics' QSO list after a test narrowed it to an entity, a square or a station shows next
// what its heading and the view's choices name; the map shows the logbook's QSO marks again after
// the update page that covered a view is closed, with no search panel left over that page; and
// the layer switches a view turned for its time come back as the user had them.
#include "ProgrammKind.h"
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "browse/TBrowDBModel.h"
#include "browse/TBrowDBTabelle.h"
#include "browse/TpzBrow.h"
#include "browse/TpzBrowDBGridCtrl.h"
#include "logbook/GlobCNr.h"
#include "logbook/TdbQSO.h"
#include "map/TKarteDXCCKreis.h"
#include "radio/ToLocator.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/pzTag.h"
#include "web/TUpdateFkt.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {
namespace liste_wege {

struct Qso
{
    const char* call;
    const char* loc;
};
// Three stations in the USA, one in each of four other entities; each in a square of its own.
const Qso kQsos[] = { { "K1ABC", "FN42" }, { "W2XYZ", "FN20" }, { "N3AA", "FM19" }, { "DL1AAA", "JO62" },
    { "F5ABC", "JN18" }, { "G4AB", "IO91" }, { "OE1XYZ", "JN88" } };
const char* const kAlle = "DL1AAA F5ABC G4AB K1ABC N3AA OE1XYZ W2XYZ";

QByteArray adif()
{
    QByteArray a = "Wege <EOH>\n";
    int tag = 1;
    for (const Qso& q : kQsos) {
        const QByteArray call(q.call), loc(q.loc);
        a += "<CALL:" + QByteArray::number(call.size()) + '>' + call + " <QSO_DATE:8>202401"
            + QByteArray::number(tag++).rightJustified(2, '0') + " <TIME_ON:4>1200 <BAND:3>20m <MODE:2>CW"
            + " <GRIDSQUARE:4>" + loc + " <EOR>\n";
    }
    return a;
}

class AnsichtWege : public ProgrammLaufTest
{
protected:
    QTemporaryDir tmp;

    void TearDown() override
    {
        UpdateFkt.EntferneWennVohanden();
        ProgrammLaufTest::TearDown();
    }

    // The program with the fixture log read into the map's logbook, the map settled.
    void mitLog(const std::function<void(TwjHauptWin&, Tmv4containerform&, Tmv4containerform2&)>& koerper)
    {
        const QString pfad = datenDir.path() + QStringLiteral("/wege.adi");
        {
            QFile d(pfad);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(adif());
        }
        lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
            // The update page finds nothing to fetch and reaches no server.
            ToSetups.getDirs()->setDirUpdate(tmp.path() + QStringLiteral("/update/"));
            ToSetups.getDirs()->setDirTemp(tmp.path() + QStringLiteral("/temp/"));
            ToSetups.setDomains(QStringLiteral("https://127.0.0.1:1"), ToSetups.DomainHTTPS(false));
            ToSetups.getWeitere()->setUpdatebereitInfo(false);
            Tmv4containerform* f = zeige(w, dienste);
            ASSERT_NE(f, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
            ProgrammKind::waehleLog(w, pfad);
            ASSERT_TRUE(warteBisKarteRuht(*f));
            Tmv4containerform2* f2 = form2(*f);
            ASSERT_NE(f2, nullptr);
            f2->istOnline = [] { return false; };
            koerper(w, *f, *f2);
        });
    }

    static void klick(Tmv4containerform& f, const char* knopf)
    {
        QToolButton* b = f.menueKnopf(QString::fromLatin1(knopf));
        ASSERT_NE(b, nullptr) << knopf;
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::qWait(20);
    }
    static QAction* aktion(TwjHauptWin& w, const QString& text)
    {
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    static QWidget* updateTab(Tmv4containerform& f)
    {
        return f.pages->findChild<QWidget*>(QStringLiteral("tabUpdateverwaltung"));
    }
    // "Online-Update" from the main menu: the page covers the map.
    static void oeffneUpdate(TwjHauptWin& w, Tmv4containerform& f)
    {
        QAction* online = aktion(w, QStringLiteral("Online-Update"));
        ASSERT_NE(online, nullptr);
        online->trigger();
        QCoreApplication::processEvents();
        ASSERT_EQ(f.pages->currentWidget(), updateTab(f));
    }
    // The page's own "Schließen".
    static void schliesseUpdate(Tmv4containerform& f)
    {
        auto* b = updateTab(f)->findChild<QPushButton*>(QStringLiteral("btnEndedk4"));
        ASSERT_NE(b, nullptr);
        b->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(f.pages->currentWidget(), f.tabkarte);
    }

    // The calls of the rows the list shows, sorted.
    static std::string zeilen(Tmv4containerform2& f2)
    {
        TBrowDBTabelle* t = f2.browlogbuch->BrowDBGridCtrl->Model()->Tabelle();
        if (!t || !f2.dbQSOBrow)
            return "<keine Tabelle>";
        TdbQSO q(f2.dbQSOBrow->getdbProjectFest(), eLbLog, eDBFlushNein, QString(), eTreiberSQLite, false);
        QStringList r;
        for (int z = 0; z < t->RecordCount(); ++z)
            if (const TBrowDBTabelle::Zeile* zeile = t->GetZeile(z))
                r << (q.FindByRef(zeile->ref) ? q.LbGet(GlobCNr::Call) : QStringLiteral("?"));
        r.sort();
        return r.join(u' ').toStdString();
    }
    static std::string ueberschrift(Tmv4containerform2& f2)
    {
        return f2.lstatQSOUeberschrift->isVisible() ? f2.lstatQSOUeberschrift->text().toStdString()
                                                    : std::string();
    }

    // The point of a locator's centre on the map picture.
    static QPoint punkt(Tmv4containerform& f, const char* loc)
    {
        double lon = 0, lat = 0;
        EXPECT_TRUE(ToLocator.Loc2Grad(QString::fromLatin1(loc), lon, lat)) << loc;
        int x = 0, y = 0;
        f.Karte_->longlat2xiyi(float(lon > 180 ? lon - 360 : lon), float(lat), x, y);
        return { x, y };
    }
    // A left click on the map as the user makes it: the pointer there first, then the button.
    static void klickeKarte(Tmv4containerform& f, QPoint p)
    {
        QWidget* bild = f.Karte_->_GetKarteImage();
        QTest::mouseMove(bild, p);
        QTest::mousePress(bild, Qt::LeftButton, {}, p);
        QTest::qWait(20);
    }
};

// ---- the statistics' list after a test ----

TEST_F(AnsichtWege, TheListShownAfterATestsListIsTheOneItsHeadingNames)
{
    mitLog([this](TwjHauptWin& w, Tmv4containerform& f, Tmv4containerform2& f2) {
        struct Test
        {
            const char* name;
            QRadioButton* Tmv4containerform2::*art;
            std::function<void()> klick;
            const char* kopf;
            const char* liste;
        };
        const std::vector<Test> tests = {
            { "an entity's ring", &Tmv4containerform2::rstatDXCC,
                [&] {
                    TKarteDXCCKreis* usa = nullptr;
                    for (TKarteDXCCKreis* k : w.findChildren<TKarteDXCCKreis*>())
                        if (pzTag(k) == 291 && k->isVisible())
                            usa = k;
                    ASSERT_NE(usa, nullptr);
                    QTest::mouseClick(usa, Qt::LeftButton, {}, usa->rect().center());
                },
                "QSO's mit DXCC \"K\"", "K1ABC N3AA W2XYZ" },
            { "a square", &Tmv4containerform2::rstatLoc, [&] { klickeKarte(f, punkt(f, "JO62")); },
                "QSO's mit Locator \"JO62\"", "DL1AAA" },
            { "a station", &Tmv4containerform2::rstatStation, [&] { klickeKarte(f, punkt(f, "JN18")); },
                "QSO's mit Rufzeichen \"F5ABC\"", "F5ABC" },
        };
        struct Weg
        {
            const char* name;
            std::function<void()> gehe;
        };
        const std::vector<Weg> wege = {
            { "another view, then the statistics",
                [&] {
                    klick(f, "menueDXCC");
                    klick(f, "menueStatistik");
                } },
            { "\"Liste schliessen\", then the statistics",
                [&] {
                    QTest::mouseClick(f2.btnstatistikschliessen, Qt::LeftButton);
                    klick(f, "menueStatistik");
                } },
            { "a second click on the statistics", [&] { klick(f, "menueStatistik"); } },
            { "the update page, then the statistics",
                [&] {
                    oeffneUpdate(w, f);
                    schliesseUpdate(f);
                    klick(f, "menueStatistik");
                } },
            { "another logbook chosen in the map's box",
                [&] { ProgrammKind::waehleLog(w, datenDir.path() + QStringLiteral("/wege.adi")); } },
            { "another logbook chosen in the view",
                [&] {
                    f2.logbuchZuordnen = [](TdbProject*) {};
                    QTest::mouseClick(f2.btnstatistiklogaendern, Qt::LeftButton);
                } },
        };
        for (const Test& t : tests)
            for (const Weg& weg : wege) {
                SCOPED_TRACE(std::string(t.name) + ", left by " + weg.name);
                klick(f, "menueStatistik");
                ASSERT_TRUE(warteBisKarteRuht(f));
                (f2.*t.art)->setChecked(true);
                QTest::mouseClick(f2.btnstatistikstart_alt, Qt::LeftButton);
                ASSERT_TRUE(warteBisKarteRuht(f));
                EXPECT_EQ(zeilen(f2), kAlle);
                t.klick();
                ASSERT_EQ(ueberschrift(f2), t.kopf);
                ASSERT_EQ(zeilen(f2), t.liste);
                weg.gehe();
                ASSERT_TRUE(warteBisKarteRuht(f));
                ASSERT_TRUE(f2.panelstatistik->isVisible());
                // No heading: the list holds the whole logbook (all bands and modes chosen),
                // and the map has no test's bubble.
                EXPECT_EQ(ueberschrift(f2), "");
                EXPECT_EQ(zeilen(f2), kAlle);
                EXPECT_TRUE(f2.browlogbuch->GetFDFilter().isEmpty())
                    << f2.browlogbuch->GetFDFilter().toStdString();
                // The next run and test narrow it afresh.
                QTest::mouseClick(f2.btnstatistikstart_alt, Qt::LeftButton);
                ASSERT_TRUE(warteBisKarteRuht(f));
                EXPECT_EQ(zeilen(f2), kAlle);
                t.klick();
                EXPECT_EQ(ueberschrift(f2), t.kopf);
                EXPECT_EQ(zeilen(f2), t.liste);
                QTest::mouseClick(f2.btnstatistikschliessen, Qt::LeftButton);
                ASSERT_TRUE(warteBisKarteRuht(f));
            }
    });
}

} // namespace liste_wege
} // namespace
