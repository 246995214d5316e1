// The map window's views in the running program, left every way the user can leave them: the
// statistics' QSO list after a test narrowed it to an entity, a square or a station shows next
// what its heading and the view's choices name, and however it is reached (opened, counted, after
// another logbook) it holds the QSOs of the view's dates, bands, modes and confirmation under a
// heading that names them; the map shows the logbook's QSO marks again after the update page
// that covered a view is closed, with no search panel left over that page; and the layer
// switches a view turned for its time, or the map held for it, come back as the user had them.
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
#include "map/TKarteallInterface.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "ui/pzTag.h"
#include "web/TUpdateFkt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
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
    // Puts the DXCC list on an entity and shows it as a double click does.
    static void waehleEntitaet(Tmv4containerform2& f2, const QString& dxcc)
    {
        TdbPrefix p(ePrefix, eTreiberSQLite);
        ASSERT_EQ(p.FindeDXCC(dxcc, false), 0) << dxcc.toStdString();
        f2.BrowPrefix->SetAndUpdateBrowser(p.getWorkRefNr(), eBrowRefExakt, true);
        f2.BrowPrefixBrowDoppelKlick();
    }

    using Feld = QCheckBox* Tmv4containerform::*;
    struct Schalter
    {
        Feld feld;
        bool ansicht; // what the view sets while it is open
        // The map holds it so while the view lasts: a click of the user does not stay.
        bool erzwungen = false;
    };
    struct Ansicht
    {
        const char* name;
        const char* knopf; // the toolbar button that opens it; none for the projection
        std::function<void()> nachOeffnen;
        std::function<void()> schliesse;
        std::function<bool()> offen;
        std::vector<Schalter> schalter;
    };
    static bool gespeichert(const SetupsPersistenzHooks::Ebenen& e, Feld feld)
    {
        return feld == &Tmv4containerform::btnPrefixmv6_    ? e.prefix
            : feld == &Tmv4containerform::btnLighthousemv6_ ? e.lh
            : feld == &Tmv4containerform::btnOrtemv6_       ? e.orte
            : feld == &Tmv4containerform::btnLocatormv6_    ? e.loc
                                                            : e.grad;
    }
    static bool gezeichnet(const TKarteAllBasis& k, Feld feld)
    {
        return feld == &Tmv4containerform::btnPrefixmv6_    ? k.czeichnePrefix
            : feld == &Tmv4containerform::btnLighthousemv6_ ? k.czeichneLighthouse
            : feld == &Tmv4containerform::btnOrtemv6_       ? k.czeichneOrte
            : feld == &Tmv4containerform::btnLocatormv6_    ? k.czeichneLocator
                                                            : k.czeichneGradnetz;
    }
    void schalterWege(
        TwjHauptWin& w, Tmv4containerform& f, Tmv4containerform2& f2, const std::vector<Ansicht>& ansichten);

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

// ---- what the statistics' list holds, as its heading and the view's choices say ----
// (the same list whichever way it is reached, and no edit button on it)

// Ten QSOs, one a day from 01.05.2024 (DL1MAI on the 1st ... DL0MAI on the 10th): 20m on odd
// days, 40m on even ones, CW on the first three days and SSB after, the card received on the
// 2nd, 4th and 6th.
QByteArray maiAdif()
{
    QByteArray a = "Mai <EOH>\n";
    for (int tag = 1; tag <= 10; ++tag) {
        const QByteArray call = "DL" + QByteArray::number(tag % 10) + "MAI";
        a += "<CALL:" + QByteArray::number(call.size()) + '>' + call + " <QSO_DATE:8>202405"
            + QByteArray::number(tag).rightJustified(2, '0') + " <TIME_ON:4>1200 <BAND:3>"
            + (tag % 2 ? "20m" : "40m") + " <MODE:" + (tag <= 3 ? "2>CW" : "3>SSB") + " <GRIDSQUARE:4>JO62"
            + (tag % 2 == 0 && tag <= 6 ? " <QSL_RCVD:1>Y" : "") + " <EOR>\n";
    }
    return a;
}

std::string maiCalls(std::initializer_list<int> tage)
{
    QStringList r;
    for (int t : tage)
        r << QStringLiteral("DL%1MAI").arg(t % 10);
    r.sort();
    return r.join(u' ').toStdString();
}

TEST_F(AnsichtWege, TheStatisticsListShowsWhatItsHeadingAndTheViewsChoicesSay)
{
    mitLog([this](TwjHauptWin& w, Tmv4containerform& f, Tmv4containerform2& f2) {
        // The same QSOs under two names: each logbook chosen is another one.
        const QString mai[]
            = { datenDir.path() + QStringLiteral("/mai.adi"), datenDir.path() + QStringLiteral("/mai2.adi") };
        for (const QString& pfad : mai) {
            QFile d(pfad);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(maiAdif());
        }
        int naechstes = 0;
        ProgrammKind::waehleLog(w, mai[naechstes++ % 2]);
        ASSERT_TRUE(warteBisKarteRuht(f));

        struct Wahl
        {
            const char* name;
            const char* von; // with "bis": the date range ticked; both null: "Datum" unticked
            const char* bis;
            const char* band; // null: every band
            const char* mode;
            bool bestaetigt;
            QRadioButton* Tmv4containerform2::*art;
            std::string liste;
            const char* kopf;
            // After another logbook the band and mode lists are filled anew, every entry chosen.
            std::string listeNeu;
            const char* kopfNeu;
        };
        const auto alle = maiCalls({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 });
        const std::vector<Wahl> wahlen = {
            { "no choice", nullptr, nullptr, nullptr, nullptr, false, &Tmv4containerform2::rstatStation, alle,
                "", alle, "" },
            { "01.05. to 05.05.", "01.05.2024", "05.05.2024", nullptr, nullptr, false,
                &Tmv4containerform2::rstatStation, maiCalls({ 1, 2, 3, 4, 5 }),
                "QSO's vom 01.05.2024 bis 05.05.2024", maiCalls({ 1, 2, 3, 4, 5 }),
                "QSO's vom 01.05.2024 bis 05.05.2024" },
            { "from 06.05.", "06.05.2024", "", nullptr, nullptr, false, &Tmv4containerform2::rstatDXCC,
                maiCalls({ 6, 7, 8, 9, 10 }), "QSO's vom 06.05.2024 bis heute", maiCalls({ 6, 7, 8, 9, 10 }),
                "QSO's vom 06.05.2024 bis heute" },
            { "up to 03.05.", "", "03.05.2024", nullptr, nullptr, false, &Tmv4containerform2::rstatLoc,
                maiCalls({ 1, 2, 3 }), "QSO's bis 03.05.2024", maiCalls({ 1, 2, 3 }),
                "QSO's bis 03.05.2024" },
            { "20m", nullptr, nullptr, "20m", nullptr, false, &Tmv4containerform2::rstatStation,
                maiCalls({ 1, 3, 5, 7, 9 }), "QSO's auf 20m", alle, "" },
            { "CW", nullptr, nullptr, nullptr, "CW", false, &Tmv4containerform2::rstatDXCC,
                maiCalls({ 1, 2, 3 }), "QSO's in CW", alle, "" },
            { "dates, band and mode", "01.05.2024", "05.05.2024", "20m", "SSB", false,
                &Tmv4containerform2::rstatStation, maiCalls({ 5 }),
                "QSO's vom 01.05.2024 bis 05.05.2024 auf 20m in SSB", maiCalls({ 1, 2, 3, 4, 5 }),
                "QSO's vom 01.05.2024 bis 05.05.2024" },
            { "confirmed DXCC", nullptr, nullptr, nullptr, nullptr, true, &Tmv4containerform2::rstatDXCC,
                maiCalls({ 2, 4, 6 }), "QSO's, nur bestätigte", maiCalls({ 2, 4, 6 }),
                "QSO's, nur bestätigte" },
            // The station kind counts every QSO and colours the confirmed ones.
            { "confirmed stations", nullptr, nullptr, nullptr, nullptr, true,
                &Tmv4containerform2::rstatStation, alle, "", alle, "" },
        };
        // Ticks one entry of a band or mode list as a click does; null ticks "alle abwählen",
        // which leaves every entry unticked and so chooses all.
        const auto kreuze = [&](QListWidget* l, const char* eintrag) {
            int i = 1;
            if (eintrag) {
                for (i = 2; i < l->count() && l->item(i)->text().trimmed() != QLatin1String(eintrag); ++i) { }
                ASSERT_LT(i, l->count()) << eintrag;
            }
            l->item(i)->setCheckState(Qt::Checked);
            f2.checklistbandClickCheck(l, i);
        };
        const auto waehle = [&](const Wahl& wahl) {
            f2.checkDatum->setChecked(wahl.von != nullptr);
            f2.checkDatumClick();
            f2.eDatumVon->setText(QString::fromLatin1(wahl.von ? wahl.von : ""));
            f2.eDatumBis->setText(QString::fromLatin1(wahl.bis ? wahl.bis : ""));
            kreuze(f2.checklistband, nullptr);
            kreuze(f2.CheckListMode, nullptr);
            if (wahl.band)
                kreuze(f2.checklistband, wahl.band);
            if (wahl.mode)
                kreuze(f2.CheckListMode, wahl.mode);
            f2.cstatbestaetigt->setChecked(wahl.bestaetigt);
            f2.cstatbestaetigtClick();
            (f2.*wahl.art)->setChecked(true);
        };
        struct Weg
        {
            const char* name;
            std::function<void()> gehe;
            bool neuesLog;
        };
        const std::vector<Weg> wege = {
            { "the view closed and opened",
                [&] {
                    QTest::mouseClick(f2.btnstatistikschliessen, Qt::LeftButton);
                    klick(f, "menueStatistik");
                },
                false },
            { "\"Anzeigen\"", [&] { QTest::mouseClick(f2.btnstatistikstart_alt, Qt::LeftButton); }, false },
            { "a second click on the statistics", [&] { klick(f, "menueStatistik"); }, false },
            { "another view, then the statistics",
                [&] {
                    klick(f, "menueDXCC");
                    klick(f, "menueStatistik");
                },
                false },
            { "another logbook chosen in the view",
                [&] { ProgrammKind::waehleLogMit(f2.btnstatistiklogaendern, mai[naechstes++ % 2]); }, true },
            { "another logbook chosen in the map's box",
                [&] { ProgrammKind::waehleLog(w, mai[naechstes++ % 2]); }, true },
            { "another logbook, then the view opened again",
                [&] {
                    ProgrammKind::waehleLogMit(f2.btnstatistiklogaendern, mai[naechstes++ % 2]);
                    ASSERT_TRUE(warteBisKarteRuht(f));
                    klick(f, "menueStatistik");
                },
                true },
        };
        for (const Wahl& wahl : wahlen)
            for (const Weg& weg : wege) {
                SCOPED_TRACE(std::string(wahl.name) + ", by " + weg.name);
                klick(f, "menueiota");
                klick(f, "menueiota");
                klick(f, "menueStatistik");
                ASSERT_TRUE(warteBisKarteRuht(f));
                ASSERT_TRUE(f2.panelstatistik->isVisible());
                waehle(wahl);
                weg.gehe();
                ASSERT_TRUE(warteBisKarteRuht(f));
                ASSERT_TRUE(f2.panelstatistik->isVisible());
                EXPECT_EQ(zeilen(f2), weg.neuesLog ? wahl.listeNeu : wahl.liste);
                EXPECT_EQ(ueberschrift(f2), weg.neuesLog ? wahl.kopfNeu : wahl.kopf);
                // The list shows what is counted: it offers no editing of its cells, whose
                // editing mode would keep neither a changed QSO nor the list's narrowing.
                EXPECT_FALSE(f2.browlogbuch->EditButton->isVisibleTo(f2.browlogbuch));
                EXPECT_FALSE(f2.browlogbuch->GetEditorModus());
                // "Anzeigen" counts what the list shows.
                QTest::mouseClick(f2.btnstatistikstart_alt, Qt::LeftButton);
                ASSERT_TRUE(warteBisKarteRuht(f));
                EXPECT_EQ(zeilen(f2), weg.neuesLog ? wahl.listeNeu : wahl.liste) << "counted";
                EXPECT_EQ(ueberschrift(f2), weg.neuesLog ? wahl.kopfNeu : wahl.kopf) << "counted";
            }

        // A test on the map narrows the list under its own heading; its second click brings
        // back the counted list and the heading that names it.
        klick(f, "menueiota");
        klick(f, "menueiota");
        klick(f, "menueStatistik");
        ASSERT_TRUE(warteBisKarteRuht(f));
        waehle(wahlen[1]);
        f2.rstatDXCC->setChecked(true);
        QTest::mouseClick(f2.btnstatistikstart_alt, Qt::LeftButton);
        ASSERT_TRUE(warteBisKarteRuht(f));
        TKarteDXCCKreis* dl = nullptr;
        for (TKarteDXCCKreis* k : w.findChildren<TKarteDXCCKreis*>())
            if (pzTag(k) == 230 && k->isVisible())
                dl = k;
        ASSERT_NE(dl, nullptr);
        QTest::mouseClick(dl, Qt::LeftButton, {}, dl->rect().center());
        EXPECT_EQ(ueberschrift(f2), "QSO's mit DXCC \"DL\"");
        EXPECT_EQ(zeilen(f2), maiCalls({ 1, 2, 3, 4, 5 }));
        QTest::mouseClick(dl, Qt::LeftButton, {}, dl->rect().center());
        EXPECT_EQ(ueberschrift(f2), "QSO's vom 01.05.2024 bis 05.05.2024");
        EXPECT_EQ(zeilen(f2), maiCalls({ 1, 2, 3, 4, 5 }));
        QTest::mouseClick(f2.btnstatistikschliessen, Qt::LeftButton);
        ASSERT_TRUE(warteBisKarteRuht(f));
    });
}

// ---- the QSO marks after a page covered a view ----

TEST_F(AnsichtWege, BackFromTheUpdatePageTheMapMarksTheLogbookAndNoPanelOutlastsTheView)
{
    mitLog([this](TwjHauptWin& w, Tmv4containerform& f, Tmv4containerform2& f2) {
        const auto suche = [&] {
            klick(f, "menuelocator");
            f2.eLocatormv6->setText(QStringLiteral("JO62"));
            QTest::mouseClick(f2.LocatorSuchemv6, Qt::LeftButton);
        };
        struct Ansicht
        {
            const char* name;
            std::function<void()> oeffne;
        };
        const std::vector<Ansicht> ansichten = {
            { "the plain map", [] {} },
            { "the DXCC list", [&] { klick(f, "menueDXCC"); } },
            { "the IOTA list", [&] { klick(f, "menueiota"); } },
            { "the lighthouse list", [&] { klick(f, "menuelighthouse"); } },
            { "the world places", [&] { klick(f, "menueortewelt2"); } },
            { "the German places", [&] { klick(f, "menueortedl2"); } },
            { "the call search", [&] { klick(f, "menuecall"); } },
            { "the prefix search", [&] { klick(f, "menueprefix"); } },
            { "the locator search", [&] { klick(f, "menuelocator"); } },
            { "a locator searched", suche },
            { "the statistics counted",
                [&] {
                    klick(f, "menueStatistik");
                    f2.rstatDXCC->setChecked(true);
                    QTest::mouseClick(f2.btnstatistikstart_alt, Qt::LeftButton);
                } },
        };
        struct Weg
        {
            const char* name;
            std::function<void()> gehe;
        };
        const std::vector<Weg> wege = {
            { "\"Schließen\"", [&] { schliesseUpdate(f); } },
            { "\"Startseite\"",
                [&] {
                    QAction* a = aktion(w, QStringLiteral("Startseite"));
                    ASSERT_NE(a, nullptr);
                    a->trigger();
                } },
            { "Escape",
                [&] {
                    int key = Qt::Key_Escape;
                    w.FormKeyDown(key, {});
                    QCoreApplication::processEvents();
                } },
        };
        for (const Ansicht& a : ansichten)
            for (const Weg& weg : wege) {
                SCOPED_TRACE(std::string(a.name) + ", back by " + weg.name);
                a.oeffne();
                ASSERT_TRUE(warteBisKarteRuht(f));
                oeffneUpdate(w, f);
                const auto bild = [&](const char* wann) {
                    if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
                        w.grab().save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/wege-")
                            + QString::fromLatin1(wann) + QStringLiteral(".png"));
                };
                if (QByteArray(a.name) == "a locator searched" && QByteArray(weg.name) == "\"Schließen\"")
                    bild("update");
                // Nothing of the view floats over the page.
                for (QWidget* p : { static_cast<QWidget*>(f2.panelLocatorMv6),
                         static_cast<QWidget*>(f2.panelcallmv6), static_cast<QWidget*>(f2.panelPrefmv6) })
                    EXPECT_FALSE(p->isVisible()) << p->objectName().toStdString();
                EXPECT_FALSE(f2.panelstatistik->isVisible());
                for (QToolButton* b : f.menueKnoepfe)
                    EXPECT_FALSE(b && b->isChecked()) << b->objectName().toStdString();
                const int vorher = f.Karte_->VolleZeichnungen();
                weg.gehe();
                ASSERT_TRUE(warteBisKarteRuht(f));
                EXPECT_EQ(f.pages->currentWidget(), f.tabkarte);
                EXPECT_EQ(UpdateFkt.GetPanel(), nullptr);
                // The plain map, drawn anew with the logbook's QSOs marked.
                EXPECT_TRUE(f.Karte_->zeichneQSOs);
                EXPECT_FALSE(f.Karte_->zeichneDXCCs);
                EXPECT_GT(f.Karte_->VolleZeichnungen(), vorher);
                // DL1AAA's mark, on the world map as on the Germany map.
                const QPoint dl = punkt(f, "JO62");
                EXPECT_GE(f.Karte_->GetTestQSO(dl.x(), dl.y()), 0);
                EXPECT_FALSE(f2.panelLocatorMv6->isVisible());
                if (QByteArray(a.name) == "a locator searched" && QByteArray(weg.name) == "\"Schließen\"")
                    bild("karte");
            }
    });
}

// ---- the switches a view turns for its time ----

// Every view with its switches, ended every way: its own close, another view, its button again,
// the update page, Escape, and a logbook change (which leaves a view open: it ends afterwards).
// While the view is open a switch stands as the view sets it, the map draws it so and the layers
// kept for the next start are the user's; afterwards it stands as the user had it, or as he
// clicked it meanwhile.
void AnsichtWege::schalterWege(
    TwjHauptWin& w, Tmv4containerform& f, Tmv4containerform2& f2, const std::vector<Ansicht>& ansichten)
{
    (void)f2;
    const auto escape = [&] {
        // Pressed on the map: a search field with the focus would take the key itself.
        if (QWidget* fokus = QApplication::focusWidget())
            fokus->clearFocus();
        int key = Qt::Key_Escape;
        w.FormKeyDown(key, {});
        QCoreApplication::processEvents();
    };
    struct Weg
    {
        const char* name;
        std::function<void(const Ansicht&)> gehe;
    };
    const std::vector<Weg> wege = {
        { "its own close", [](const Ansicht& a) { a.schliesse(); } },
        { "another view", [&](const Ansicht&) { klick(f, "menueiota"); } },
        { "its button again", [&](const Ansicht& a) { klick(f, a.knopf); } },
        { "the update page",
            [&](const Ansicht&) {
                oeffneUpdate(w, f);
                schliesseUpdate(f);
            } },
        { "Escape",
            [&](const Ansicht& a) {
                // The first Escape takes a box off the map, the next the view.
                for (int i = 0; i < 3 && a.offen(); ++i) {
                    escape();
                    ASSERT_TRUE(warteBisKarteRuht(f));
                }
            } },
        { "another logbook",
            [&](const Ansicht&) {
                ProgrammKind::waehleLog(w, datenDir.path() + QStringLiteral("/wege.adi"));
            } },
    };
    // The user's own click on a switch (the world map first: the Germany map disables some).
    const auto setze = [&](QCheckBox* c, bool an) {
        if (!f.rWeltmv6_->isChecked())
            QTest::mouseClick(f.rWeltmv6_, Qt::LeftButton, {}, QPoint(4, f.rWeltmv6_->height() / 2));
        if (c->isChecked() != an)
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
        ASSERT_EQ(c->isChecked(), an) << c->objectName().toStdString();
    };
    const auto name = [&](const Schalter& s) { return (f.*s.feld)->objectName().toStdString(); };
    for (const Ansicht& a : ansichten)
        for (const Weg& weg : wege)
            for (const bool nutzerKlickt : { false, true }) {
                if (!a.knopf && QByteArray(weg.name) == "its button again")
                    continue;
                // The switch the user clicks: one the map does not hold for the view.
                const auto erster = std::find_if(
                    a.schalter.begin(), a.schalter.end(), [](const Schalter& s) { return !s.erzwungen; });
                if (nutzerKlickt && erster == a.schalter.end())
                    continue;
                SCOPED_TRACE(std::string(a.name) + ", ended by " + weg.name
                    + (nutzerKlickt ? ", the user clicking its switch meanwhile" : ""));
                klick(f, "menueiota");
                klick(f, "menueiota");
                if (f.combowiemv6_->currentIndex() != 0)
                    f.combowiemv6_->setCurrentIndex(0);
                ASSERT_TRUE(warteBisKarteRuht(f));
                for (const Schalter& s : a.schalter)
                    setze(f.*s.feld, !s.ansicht);
                if (a.knopf)
                    klick(f, a.knopf);
                a.nachOeffnen();
                ASSERT_TRUE(warteBisKarteRuht(f));
                ASSERT_TRUE(a.offen());
                const auto wieAnsicht = [&](const char* wann) {
                    SCOPED_TRACE(wann);
                    const SetupsPersistenzHooks::Ebenen e = f.ebenen();
                    for (const Schalter& s : a.schalter) {
                        EXPECT_EQ((f.*s.feld)->isChecked(), s.ansicht) << name(s);
                        // The settings keep the user's layers, not the view's.
                        EXPECT_EQ(gespeichert(e, s.feld), !s.ansicht) << name(s) << " kept";
                        // The map draws the layer as the view switched it.
                        EXPECT_EQ(gezeichnet(*f.Karte_, s.feld), s.ansicht) << name(s) << " drawn";
                    }
                };
                wieAnsicht("while the view is open");
                // The user sets the switch as the view has it: from then on his.
                if (nutzerKlickt) {
                    QCheckBox* c = f.*erster->feld;
                    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
                    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
                    ASSERT_TRUE(warteBisKarteRuht(f));
                    EXPECT_EQ(c->isChecked(), erster->ansicht);
                }
                weg.gehe(a);
                ASSERT_TRUE(warteBisKarteRuht(f));
                // A way that leaves the view open leaves its switches to it; it ends afterwards.
                if (a.offen()) {
                    for (const Schalter& s : a.schalter) {
                        if (s.erzwungen) {
                            EXPECT_EQ((f.*s.feld)->isChecked(), s.ansicht) << name(s) << " while still open";
                        }
                    }
                    a.schliesse();
                    ASSERT_TRUE(warteBisKarteRuht(f));
                    ASSERT_FALSE(a.offen());
                }
                const SetupsPersistenzHooks::Ebenen e = f.ebenen();
                for (const Schalter& s : a.schalter) {
                    QCheckBox* c = f.*s.feld;
                    // The Germany map, which the German places leave, shows its places
                    // always: there the switch stands ticked by the map's own rule.
                    if (c == f.btnOrtemv6_ && f.rDLmv6_->isChecked()) {
                        EXPECT_TRUE(c->isChecked());
                        continue;
                    }
                    const bool nutzer = nutzerKlickt && &s == &*erster ? s.ansicht : !s.ansicht;
                    EXPECT_EQ(c->isChecked(), nutzer) << name(s);
                    EXPECT_EQ(gespeichert(e, s.feld), nutzer) << name(s) << " kept";
                    EXPECT_EQ(gezeichnet(*f.Karte_, s.feld), nutzer) << name(s) << " drawn";
                }
            }
}

TEST_F(AnsichtWege, TheSwitchesAViewTurnsComeBackAsTheUserHadThemHoweverItEnds)
{
    mitLog([this](TwjHauptWin& w, Tmv4containerform& f, Tmv4containerform2& f2) {
        const auto klickeZu = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
        const auto sichtbar = [](QWidget* p) { return [p] { return p->isVisible(); }; };
        const std::vector<Ansicht> ansichten = {
            { "DXCC list", "menueDXCC", [] {}, [&] { klickeZu(f2.btndxccschliessen); },
                sichtbar(f2.PanelPrefix), { { &Tmv4containerform::btnPrefixmv6_, true } } },
            { "lighthouse list", "menuelighthouse", [] {}, [&] { klickeZu(f2.btnlighthouseschliessen); },
                sichtbar(f2.panelLightHouse), { { &Tmv4containerform::btnLighthousemv6_, true } } },
            { "world places", "menueortewelt2", [] {}, [&] { klickeZu(f2.btnOrteWeltschliessen); },
                sichtbar(f2.panelOrteWelt), { { &Tmv4containerform::btnOrtemv6_, true } } },
            { "German places", "menueortedl2", [] {}, [&] { klickeZu(f2.btnOrteDLschliessen); },
                sichtbar(f2.panelOrteDL), { { &Tmv4containerform::btnOrtemv6_, true } } },
            { "prefix search", "menueprefix", [] {}, [&] { klickeZu(f2.PrefSchliessenmv6); },
                sichtbar(f2.panelPrefmv6), { { &Tmv4containerform::btnPrefixmv6_, true } } },
            { "locator search", "menuelocator",
                [&] {
                    f2.eLocatormv6->setText(QStringLiteral("JO62"));
                    klickeZu(f2.LocatorSuchemv6);
                },
                [&] { klickeZu(f2.Locatorschliessenmv6); }, sichtbar(f2.panelLocatorMv6),
                { { &Tmv4containerform::btnLocatormv6_, true },
                    { &Tmv4containerform::btnGradnetzmv6_, false } } },
        };
        schalterWege(w, f, f2, ansichten);
    });
}

// The switches the map itself holds while a view lasts: "Orte" ticked when a pick or a search
// zooms in, "Loc" ticked and "Grd" off in the statistics' locator view, "Loc" ticked and "Orte"
// off in the azimuthal projection (which its projection box ends).
TEST_F(AnsichtWege, TheSwitchesTheMapHoldsForAViewComeBackAsTheUserHadThem)
{
    mitLog([this](TwjHauptWin& w, Tmv4containerform& f, Tmv4containerform2& f2) {
        const auto klickeZu = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
        const auto sichtbar = [](QWidget* p) { return [p] { return p->isVisible(); }; };
        const std::vector<Ansicht> ansichten = {
            { "a DXCC pick", "menueDXCC", [&] { waehleEntitaet(f2, QStringLiteral("F")); },
                [&] { klickeZu(f2.btndxccschliessen); }, sichtbar(f2.PanelPrefix),
                { { &Tmv4containerform::btnPrefixmv6_, true },
                    { &Tmv4containerform::btnOrtemv6_, true, true } } },
            { "a call searched", "menuecall",
                [&] {
                    f2.ecallmv6->setText(QStringLiteral("F5ABC"));
                    klickeZu(f2.CallSuchemv6);
                },
                [&] { klickeZu(f2.CallSchliessenmv6); }, sichtbar(f2.panelcallmv6),
                { { &Tmv4containerform::btnOrtemv6_, true, true } } },
            { "a locator searched", "menuelocator",
                [&] {
                    f2.eLocatormv6->setText(QStringLiteral("JN18DU"));
                    klickeZu(f2.LocatorSuchemv6);
                },
                [&] { klickeZu(f2.Locatorschliessenmv6); }, sichtbar(f2.panelLocatorMv6),
                { { &Tmv4containerform::btnLocatormv6_, true },
                    { &Tmv4containerform::btnGradnetzmv6_, false },
                    { &Tmv4containerform::btnOrtemv6_, true, true } } },
            { "the statistics' locator view", "menueStatistik",
                [&] {
                    f2.rstatLoc->setChecked(true);
                    klickeZu(f2.btnstatistikstart_alt);
                },
                [&] { klickeZu(f2.btnstatistikschliessen); },
                // Shown afresh (its button again) the view has counted nothing yet.
                [&] { return f2.panelstatistik->isVisible() && f.Karte_->czeichneLocStat; },
                { { &Tmv4containerform::btnLocatormv6_, true, true },
                    { &Tmv4containerform::btnGradnetzmv6_, false, true } } },
            { "the azimuthal projection", nullptr, [&] { f.combowiemv6_->setCurrentIndex(2); },
                [&] { f.combowiemv6_->setCurrentIndex(0); },
                [&] { return f.combowiemv6_->currentIndex() == 2; },
                { { &Tmv4containerform::btnLocatormv6_, true, true },
                    { &Tmv4containerform::btnOrtemv6_, false, true } } },
        };
        schalterWege(w, f, f2, ansichten);
    });
}

} // namespace liste_wege
} // namespace
