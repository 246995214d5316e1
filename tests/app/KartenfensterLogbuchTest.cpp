// The map window's "anderes Log öffnen": an ADIF file read through the logbook choice window lands
// in the map's own logbook project, whose QSOs the map marks from then on, and the next start of
// the program shows that logbook again.
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "base/RecordingHooks.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqLiteDriver.h"
#include "import/TAssiRec_.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchZuordnungCtrl.h"
#include "import/TLogbuchZuordnungForm.h"
#include "logbook/GlobCNr.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "logbook/enumSchluessel.h"
#include "map/IKarteQSOQuelle.h"
#include "map/KarteHooks.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPaintPanel.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QByteArray kAdif = "Morvath test log <EOH>\n"
                         "<CALL:6>DL2XYZ <QSO_DATE:8>20240102 <TIME_ON:4>1200 <MODE:2>CW "
                         "<GRIDSQUARE:6>JO62QM <EOR>\n"
                         "<CALL:4>G4AB <QSO_DATE:8>20240103 <TIME_ON:4>0815 <MODE:3>SSB "
                         "<GRIDSQUARE:4>IO91 <EOR>\n";

class KartenfensterLogbuch : public ProgrammLaufTest
{
protected:
    void TearDown() override
    {
        TLogEinlesenFkt::dateiWahl() = {};
        TLogbuchZuordnungCtrl::TestHook = {};
        ProgrammLaufTest::TearDown();
    }

    // The map's logbook project is made by the start timer once the window shows.
    static void zeigeUndWarte(TwjHauptWin& w, THauptwinDienste& dienste)
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
    }

    // Reads the file through "anderes Log öffnen" of the map's box, as the user would.
    void importiere(TwjHauptWin& w, const QString& pfad, const QByteArray& inhalt)
    {
        {
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(inhalt);
        }
        TLogEinlesenFkt::dateiWahl() = [pfad](TAssiRec_& a, bool) {
            a.ImportDatei = pfad;
            a.ImportFilterName = QStringLiteral("ADIF");
            return true;
        };
        TLogbuchZuordnungCtrl::TestHook = [](TLogbuchZuordnungForm& f) {
            QTest::mouseClick(f.btnUmschaltung, Qt::LeftButton);
            QTest::mouseClick(f.btnImport1, Qt::LeftButton);
            if (f.result() == 0)
                QTest::mouseClick(f.btnaktivb, Qt::LeftButton);
            return f.result();
        };
        auto* knopf = w.pFormUG->findChild<QToolButton*>(QStringLiteral("btnAnderesLog"));
        ASSERT_NE(knopf, nullptr);
        QTest::mouseClick(knopf, Qt::LeftButton);
    }

    // The tables of the logbook file the map's project names.
    static bool tabelleDa(TdbProject* p, const QString& name)
    {
        const TLLogbuch LL = p->getLL_();
        const auto c = ToSQLiteDriverListe().InitConnection(eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(LL));
        bool da = false;
        QStringList spalten;
        EXPECT_TRUE(c && TSqLiteDriver::TabellenSpalten(*c, name, da, spalten, nullptr));
        return da;
    }

    // The calls of every QSO of the project's log, in record order.
    static std::vector<QString> logCalls(TdbProject* p)
    {
        std::vector<QString> r;
        TdbQSO q(p, eLbLog, eDBFlushNein, QString(), eTreiberSQLite, true);
        for (bool ok = q.Erste(eKAll, eDBLimitAll, QString()); ok; ok = q.Naechste(false, true))
            r.push_back(q.LbGet(GlobCNr::Call));
        return r;
    }

    static std::vector<QString> markierteCalls(TdbProject* p)
    {
        std::vector<QString> r;
        auto quelle = KarteHooks::hooks().qsoQuelle(p);
        if (quelle)
            quelle->fuerAlle([&](const TKarteQSO& q) {
                r.push_back(q.call);
                return true;
            });
        return r;
    }
};

TEST_F(KartenfensterLogbuch, AnAdifFileReadInTheMapWindowIsMarkedAndKept)
{
    const QString pfad = datenDir.path() + QStringLiteral("/Mein Log.ADI");
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kAdif);
    }
    TLogEinlesenFkt::dateiWahl() = [&](TAssiRec_& a, bool) {
        a.ImportDatei = pfad;
        a.ImportFilterName = QStringLiteral("ADIF");
        return true;
    };
    int gezeigt = 0;
    TLogbuchZuordnungCtrl::TestHook = [&](TLogbuchZuordnungForm& f) {
        ++gezeigt;
        QTest::mouseClick(f.btnUmschaltung, Qt::LeftButton);
        QTest::mouseClick(f.btnImport1, Qt::LeftButton);
        if (f.result() == 0)
            QTest::mouseClick(f.btnaktivb, Qt::LeftButton);
        return f.result();
    };

    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_NE(form, nullptr);
        ASSERT_NE(dienste.LabelProjekt(), nullptr);
        // The button lives on the hosted panel, where the user sees it.
        auto* knopf = w.pFormUG->findChild<QToolButton*>(QStringLiteral("btnAnderesLog"));
        ASSERT_NE(knopf, nullptr);
        EXPECT_TRUE(knopf->isEnabled());
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_EQ(gezeigt, 1);
        EXPECT_EQ(dienste.LabelProjekt()->LogbuchAnzahl(), 2);
        EXPECT_EQ(markierteCalls(dienste.LabelProjekt()), (std::vector<QString> { "DL2XYZ", "G4AB" }));
        // The map draws the marks of that logbook from now on.
        EXPECT_EQ(form->projekt(), dienste.LabelProjekt());
    });
    // The next start shows the same logbook without asking.
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        ASSERT_NE(dienste.LabelProjekt(), nullptr);
        EXPECT_EQ(dienste.LabelProjekt()->LogbuchAnzahl(), 2);
        EXPECT_EQ(gezeigt, 1);
    });
    // The input file stays as it was.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kAdif);
}

const QByteArray kAdifB = "Another program's log <EOH>\n"
                          "<CALL:5>K1ABC <QSO_DATE:8>20240301 <TIME_ON:6>101500 <BAND:3>20m "
                          "<FREQ:6>14.025 <MODE:2>CW <RST_SENT:3>599 <RST_RCVD:3>579 <QSL_RCVD:1>Y "
                          "<GRIDSQUARE:4>FN42 <DXCC:3>291 <EOR>\n"
                          "<CALL:6>JA1XYZ <QSO_DATE:8>20240302 <TIME_ON:6>221000 <BAND:3>40m "
                          "<FREQ:5>7.012 <MODE:3>FT8 <RST_SENT:3>-10 <RST_RCVD:3>-12 <QSL_RCVD:1>N "
                          "<GRIDSQUARE:4>PM95 <DXCC:3>339 <EOR>\n"
                          "<CALL:5>VK2AA <QSO_DATE:8>20240303 <TIME_ON:6>060000 <BAND:3>15m "
                          "<FREQ:6>21.074 <MODE:3>FT8 <RST_SENT:3>-05 <RST_RCVD:3>-07 <QSL_RCVD:1>N "
                          "<EOR>\n";

// Logbook A is shown in the statistics view; B, with other columns, is read while the view still
// holds A's table; "Anzeigen" again must show B, and B must be there after the next start.
TEST_F(KartenfensterLogbuch, AnImportWhileTheStatisticsShowAnotherLogbookKeepsEveryQso)
{
    const QString a = datenDir.path() + QStringLiteral("/A.adi");
    const QString b = datenDir.path() + QStringLiteral("/B.adi");
    const std::vector<QString> callsB { "K1ABC", "JA1XYZ", "VK2AA" };
    // Marked are the QSOs with a locator, in call order.
    const std::vector<QString> markiertB { "JA1XYZ", "K1ABC" };
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_NE(form, nullptr);
        importiere(w, a, kAdif);
        ASSERT_EQ(dienste.LabelProjekt()->LogbuchAnzahl(), 2);

        form->menueStatistikClick(form->menueKnopf(QStringLiteral("menueStatistik")));
        Tmv4containerform2* f2 = TKartenfensterAnbindung::von(*form)->form2();
        ASSERT_NE(f2, nullptr);
        QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
        ASSERT_TRUE(f2->dbQSOBrow);

        importiere(w, b, kAdifB);
        EXPECT_EQ(dienste.LabelProjekt()->LogbuchAnzahl(), 3);
        QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);

        EXPECT_FALSE(tabelleDa(dienste.LabelProjekt(), QStringLiteral("WJLB_alt")));
        EXPECT_EQ(logCalls(dienste.LabelProjekt()), callsB);
        EXPECT_EQ(markierteCalls(dienste.LabelProjekt()), markiertB);
        // Nothing was moved aside, so nothing had to be said.
        for (const auto& m : ToMessages::instance().testAnzeigen)
            EXPECT_FALSE(m.text.contains(QStringLiteral("Spaltenlayout"))) << m.text.toStdString();
    });
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        ASSERT_NE(dienste.LabelProjekt(), nullptr);
        EXPECT_EQ(dienste.LabelProjekt()->LogbuchAnzahl(), 3);
        EXPECT_EQ(logCalls(dienste.LabelProjekt()), callsB);
        EXPECT_EQ(markierteCalls(dienste.LabelProjekt()), markiertB);
        EXPECT_FALSE(tabelleDa(dienste.LabelProjekt(), QStringLiteral("WJLB_alt")));
    });
}

// The calls of the marks the map drew last, sorted.
std::vector<QString> gezeichnet(Tmv4containerform& f)
{
    std::vector<QString> r;
    for (const TKarteQSO& q : f.Karte_->gezeichneteQSOs())
        r.push_back(q.call);
    std::sort(r.begin(), r.end());
    return r;
}

QStringList eintraege(QListWidget* l)
{
    QStringList r;
    for (int i = 2; i < l->count(); ++i)
        r << l->item(i)->text().trimmed();
    return r;
}

// An import marks its QSOs on the map at once; the statistics view evaluates that logbook; closing
// the view brings the logbook's marks back; the next start marks them from the beginning.
TEST_F(KartenfensterLogbuch, TheMapMarksAnImportedLogbookAtOnceAndTheStatisticsFollowIt)
{
    const QString a = datenDir.path() + QStringLiteral("/A.adi");
    const QString b = datenDir.path() + QStringLiteral("/B.adi");
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(warteBisKarteRuht(*form));
        importiere(w, a, kAdif);
        ASSERT_TRUE(warteBisKarteRuht(*form));
        EXPECT_TRUE(form->Karte_->zeichneQSOs);
        EXPECT_EQ(gezeichnet(*form), (std::vector<QString> { "DL2XYZ", "G4AB" }));

        // The view names the map's logbook and lists its bands and modes.
        form->menueStatistikClick(form->menueKnopf(QStringLiteral("menueStatistik")));
        Tmv4containerform2* f2 = TKartenfensterAnbindung::von(*form)->form2();
        ASSERT_NE(f2, nullptr);
        EXPECT_TRUE(f2->elogbuch->text().endsWith(QStringLiteral("A.adi"))) << f2->elogbuch->text().toStdString();
        EXPECT_EQ(eintraege(f2->CheckListMode), (QStringList { "CW", "SSB" }));

        // A new logbook read while the view is open: the view counts it at once.
        importiere(w, b, kAdifB);
        EXPECT_TRUE(f2->elogbuch->text().endsWith(QStringLiteral("B.adi"))) << f2->elogbuch->text().toStdString();
        EXPECT_EQ(eintraege(f2->checklistband), (QStringList { "15m", "20m", "40m" }));
        EXPECT_EQ(eintraege(f2->CheckListMode), (QStringList { "CW", "FT8" }));
        ASSERT_TRUE(form->Karte_->tsqso);
        EXPECT_EQ(form->Karte_->tsqso->size(), 2) << form->Karte_->tsqso->join(u' ').toStdString();

        // Squares: worked and confirmed ones. The starter prefix list of a new data folder holds
        // no locators, so the QSO without one has no square here (its placement by its call is
        // tested on a prefix table with locators in the container tests).
        f2->rstatLoc->setChecked(true);
        QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
        EXPECT_EQ(form->Karte_->tsLocAnzeige, (QStringList { "FN42;J", "PM95;N" }))
            << form->Karte_->tsLocAnzeige.join(u' ').toStdString();
        // Entities, the one without DXCC number from its call.
        f2->rstatDXCC->setChecked(true);
        QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
        EXPECT_EQ(form->Karte_->tsdxcc.size(), 3) << form->Karte_->tsdxcc.join(u' ').toStdString();

        // "Liste schliessen": the plain map marks the logbook again.
        QTest::mouseClick(f2->btnstatistikschliessen, Qt::LeftButton);
        EXPECT_TRUE(form->Karte_->zeichneQSOs);
        EXPECT_FALSE(form->Karte_->tsqso);
        form->zeichneallewj();
        ASSERT_TRUE(warteBisKarteRuht(*form));
        EXPECT_EQ(gezeichnet(*form), (std::vector<QString> { "JA1XYZ", "K1ABC" }));
    });
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_TRUE(warteBisKarteRuht(*form));
        EXPECT_TRUE(form->Karte_->zeichneQSOs);
        EXPECT_EQ(gezeichnet(*form), (std::vector<QString> { "JA1XYZ", "K1ABC" }));
    });
}

// Another program holds a write transaction on the label database while the first logbook is
// read into the map: the logbook's table is stored but the label project's record cannot be
// written. The import says so (no "Logbuch eingelesen"), and the next start, whose label record
// still counts no QSO, shows the whole new logbook all the same.
TEST_F(KartenfensterLogbuch, AProjectWriteBlockedByAnotherProgramLosesNoLogbook)
{
    const QString a = datenDir.path() + QStringLiteral("/A.adi");
    sqlite3* anderer = nullptr;
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        ASSERT_NE(dienste.Kartenfenster(), nullptr);
        const QString label = ToSQLiteDriverListe().GetDateiPfad(eTreiberTabUserLabel)
            + ToSQLiteDriverListe().GetDateiName(eTreiberTabUserLabel);
        ASSERT_EQ(sqlite3_open(QFile::encodeName(label).constData(), &anderer), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(anderer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        RecordingMessageService dienst;
        {
            BaseHooks::ScopedMessageService hook(&dienst);
            importiere(w, a, kAdif);
        }
        bool fehler = false;
        for (const auto& m : dienst.shown) {
            EXPECT_NE(m.ueberschrift, QStringLiteral("Logbuch eingelesen"));
            fehler = fehler || m.text.contains(QStringLiteral("nicht geschrieben werden"));
            // SQLite's own words for the lock never reach the user.
            EXPECT_FALSE(m.text.contains(QStringLiteral("locked"))) << m.text.toStdString();
        }
        EXPECT_TRUE(fehler);
        sqlite3_exec(anderer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(anderer);
        anderer = nullptr;
    });
    if (anderer)
        sqlite3_close(anderer);
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        ASSERT_NE(dienste.LabelProjekt(), nullptr);
        EXPECT_EQ(dienste.LabelProjekt()->LogbuchAnzahl(), 2);
        EXPECT_EQ(logCalls(dienste.LabelProjekt()), (std::vector<QString> { "DL2XYZ", "G4AB" }));
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->projekt(), dienste.LabelProjekt());
    });
}

} // namespace
