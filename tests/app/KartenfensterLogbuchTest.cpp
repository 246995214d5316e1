// The map window's "anderes Log öffnen": an ADIF file read through the logbook choice window lands
// in the map's own logbook project, whose QSOs the map marks from then on, and the next start of
// the program shows that logbook again.
#include "ProgrammLaufTest.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "common/StatMarkenText.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqLiteDriver.h"
#include "import/TAssiRec_.h"
#include "import/TLogEinlesenFkt.h"
#include "import/TLogbuchZuordnungCtrl.h"
#include "import/TLogbuchZuordnungForm.h"
#include "logbook/GlobCNr.h"
#include "logbook/QsoTestLog.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "logbook/TdbQSO.h"
#include "logbook/enumSchluessel.h"
#include "map/IKarteQSOQuelle.h"
#include "map/KarteHooks.h"
#include "platform/TColor.h"
#include "radio/TdbPrefix.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPaintPanel.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <utility>

namespace {

const QByteArray kAdif = "Morvath test log <EOH>\n"
                         "<CALL:6>DL2XYZ <QSO_DATE:8>20240102 <TIME_ON:4>1200 <MODE:2>CW "
                         "<GRIDSQUARE:6>JO62QM <EOR>\n"
                         "<CALL:4>G4AB <QSO_DATE:8>20240103 <TIME_ON:4>0815 <MODE:3>SSB "
                         "<GRIDSQUARE:4>IO91 <EOR>\n";

class KartenfensterLogbuch : public ProgrammLaufTest
{
protected:
    // The map's logbook project is made by the start timer once the window shows.
    static void zeigeUndWarte(TwjHauptWin& w, THauptwinDienste& dienste)
    {
        w.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
    }

    // Reads the file through "anderes Log öffnen" of the map's box, as the user would.
    void importiere(TwjHauptWin& w, const QString& pfad, const QByteArray& inhalt,
        const QString& programm = QStringLiteral("ADIF"))
    {
        {
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(inhalt);
        }
        waehle(w, pfad, programm);
    }

    // Chooses a logbook file in the logbook choice of the map's box: a file to read, or with the
    // sibling product's name a logbook of it to link in place.
    static void waehle(TwjHauptWin& w, const QString& pfad, const QString& programm)
    {
        BaseHooks::ScopedSeam<&TLogEinlesenFkt::dateiWahl> wahl([pfad, programm](TAssiRec_& a, bool) {
            a.ImportDatei = pfad;
            a.ImportFilterName = programm;
            return true;
        });
        BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> zuordnung([](TLogbuchZuordnungForm& f) {
            QTest::mouseClick(f.btnUmschaltung, Qt::LeftButton);
            QTest::mouseClick(f.btnImport1, Qt::LeftButton);
            if (f.result() == 0)
                QTest::mouseClick(f.btnaktivb, Qt::LeftButton);
            return f.result();
        });
        auto* knopf = w.pFormUG->findChild<QToolButton*>(QStringLiteral("btnAnderesLog"));
        ASSERT_NE(knopf, nullptr);
        QTest::mouseClick(knopf, Qt::LeftButton);
    }

    // The tables of the logbook file the map's project names.
    static bool tabelleDa(TdbProject* p, const QString& name)
    {
        const TLLogbuch LL = p->getLL_();
        const auto c
            = ToSQLiteDriverListe().InitConnection(eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(LL));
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
    BaseHooks::ScopedSeam<&TLogEinlesenFkt::dateiWahl> wahl([&](TAssiRec_& a, bool) {
        a.ImportDatei = pfad;
        a.ImportFilterName = QStringLiteral("ADIF");
        return true;
    });
    int gezeigt = 0;
    BaseHooks::ScopedSeam<&TLogbuchZuordnungCtrl::ModalErsatz> zuordnung([&](TLogbuchZuordnungForm& f) {
        ++gezeigt;
        QTest::mouseClick(f.btnUmschaltung, Qt::LeftButton);
        QTest::mouseClick(f.btnImport1, Qt::LeftButton);
        if (f.result() == 0)
            QTest::mouseClick(f.btnaktivb, Qt::LeftButton);
        return f.result();
    });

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
    // Marked is every QSO, the one without a locator at its prefix's locator, in call order.
    const std::vector<QString> markiertB { "JA1XYZ", "K1ABC", "VK2AA" };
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

// The locator the starter prefix table gives an entity's main prefix.
QString entitaetLoc(const char* prefix)
{
    TdbPrefix db(ePrefix);
    return db.FindePrefixMenue(QLatin1String(prefix), QString()) ? db.Loc().trimmed() : QString();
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
        EXPECT_TRUE(f2->elogbuch->text().endsWith(QStringLiteral("A.adi")))
            << f2->elogbuch->text().toStdString();
        EXPECT_EQ(eintraege(f2->CheckListMode), (QStringList { "CW", "SSB" }));

        // A new logbook read while the view is open: the view counts it at once.
        importiere(w, b, kAdifB);
        EXPECT_TRUE(f2->elogbuch->text().endsWith(QStringLiteral("B.adi")))
            << f2->elogbuch->text().toStdString();
        EXPECT_EQ(eintraege(f2->checklistband), (QStringList { "15m", "20m", "40m" }));
        EXPECT_EQ(eintraege(f2->CheckListMode), (QStringList { "CW", "FT8" }));
        ASSERT_TRUE(form->Karte_->tsqso);
        EXPECT_EQ(form->Karte_->tsqso->size(), 3u);

        // Squares: worked and confirmed ones; the QSO without a locator has the square of the
        // locator its call's prefix gives.
        f2->rstatLoc->setChecked(true);
        QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
        const QString vk = entitaetLoc("VK");
        ASSERT_EQ(vk.size(), 6);
        QStringList quadrate { "FN42;J", "PM95;N", vk.left(4) + QStringLiteral(";N") };
        quadrate.sort(Qt::CaseInsensitive);
        EXPECT_EQ(statMarkenText(form->Karte_->tsLocAnzeige), quadrate)
            << statMarkenText(form->Karte_->tsLocAnzeige).join(u' ').toStdString();
        // Entities, the one without DXCC number from its call.
        f2->rstatDXCC->setChecked(true);
        QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
        EXPECT_EQ(form->Karte_->tsdxcc.size(), 3)
            << statMarkenText(form->Karte_->tsdxcc).join(u' ').toStdString();

        // "Liste schliessen": the plain map marks the logbook again.
        QTest::mouseClick(f2->btnstatistikschliessen, Qt::LeftButton);
        EXPECT_TRUE(form->Karte_->zeichneQSOs);
        EXPECT_FALSE(form->Karte_->tsqso);
        form->zeichneallewj();
        ASSERT_TRUE(warteBisKarteRuht(*form));
        EXPECT_EQ(gezeichnet(*form), (std::vector<QString> { "JA1XYZ", "K1ABC", "VK2AA" }));
    });
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_TRUE(warteBisKarteRuht(*form));
        EXPECT_TRUE(form->Karte_->zeichneQSOs);
        EXPECT_EQ(gezeichnet(*form), (std::vector<QString> { "JA1XYZ", "K1ABC", "VK2AA" }));
    });
}

// The marks the plain map takes from the map's logbook: call and locator, in call order.
std::vector<std::pair<QString, QString>> markenMitOrt(TdbProject* p)
{
    std::vector<std::pair<QString, QString>> r;
    if (auto quelle = KarteHooks::hooks().qsoQuelle(p))
        quelle->fuerAlle([&](const TKarteQSO& q) {
            r.emplace_back(q.call, q.locator);
            return true;
        });
    return r;
}

// The ADIF numbers of the statistics view's entity circles.
QStringList dxccNummern(const TKarteStatMarken<TKarteDXCCMarke>& tsdxcc)
{
    QStringList r;
    for (const TKarteDXCCMarke& e : tsdxcc)
        r << QString::number(e.adif);
    r.sort();
    return r;
}

const QByteArray kCabrilloOhneLocator = "START-OF-LOG: 3.0\r\n"
                                        "CALLSIGN: DL1ABC\r\n"
                                        "QSO: 14000 CW 2024-08-03 1200 DL1ABC 599 001 YO3ABC 599 017\r\n"
                                        "QSO: 7000 CW 2024-08-03 1201 DL1ABC 599 002 YO8XYZ 599 018\r\n"
                                        "QSO: 7000 CW 2024-08-03 1202 DL1ABC 599 003 QQ1ZZZ 599 019\r\n"
                                        "END-OF-LOG:\r\n";

const QByteArray kAdifOhneLocatorUndDxcc
    = "Another program's log <EOH>\n"
      "<CALL:6>JA1XYZ <QSO_DATE:8>20240302 <TIME_ON:4>2210 <MODE:3>FT8 <EOR>\n"
      "<CALL:5>VK2AA <QSO_DATE:8>20240303 <TIME_ON:4>0600 <MODE:3>FT8 <EOR>\n";

// QSOs without a locator stand at their entities: a contest log read through the logbook
// choice is marked on the plain map at once, and the statistics view's station and entity
// modes show it; a call that resolves to no entity gets no mark and no message. The same holds
// for an ADIF log without locators and DXCC numbers.
TEST_F(KartenfensterLogbuch, QsosWithoutALocatorStandAtTheirEntities)
{
    const QString cabrillo = datenDir.path() + QStringLiteral("/contest.log");
    const QString adif = datenDir.path() + QStringLiteral("/digital.adi");
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(warteBisKarteRuht(*form));
        const QString yo = entitaetLoc("YO");
        ASSERT_EQ(yo.size(), 6) << yo.toStdString();
        EXPECT_TRUE(yo.startsWith(QStringLiteral("KN"))) << yo.toStdString();

        ToMessages::instance().testAnzeigen.clear();
        importiere(w, cabrillo, kCabrilloOhneLocator, QStringLiteral("CABRILLO"));
        ASSERT_EQ(dienste.LabelProjekt()->LogbuchAnzahl(), 3);
        const std::vector<std::pair<QString, QString>> yoMarken { { "YO3ABC", yo }, { "YO8XYZ", yo } };
        EXPECT_EQ(markenMitOrt(dienste.LabelProjekt()), yoMarken);
        ASSERT_TRUE(warteBisKarteRuht(*form));
        EXPECT_EQ(gezeichnet(*form), (std::vector<QString> { "YO3ABC", "YO8XYZ" }));
        // Nothing but the summary was said: no complaint about the call without an entity.
        for (const auto& m : ToMessages::instance().testAnzeigen)
            EXPECT_TRUE(m.text.startsWith(QStringLiteral("3 Sätze gespeichert"))) << m.text.toStdString();

        // The statistics view: stations at their entity, and the entity itself.
        form->menueStatistikClick(form->menueKnopf(QStringLiteral("menueStatistik")));
        Tmv4containerform2* f2 = TKartenfensterAnbindung::von(*form)->form2();
        ASSERT_NE(f2, nullptr);
        f2->rstatStation->setChecked(true);
        QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
        ASSERT_TRUE(form->Karte_->tsqso);
        ASSERT_EQ(form->Karte_->tsqso->size(), 2u);
        for (const TKarteQSO& e : *form->Karte_->tsqso)
            EXPECT_EQ(e.locator, yo) << e.call.toStdString();
        // The legend shows the colours the map draws the chosen kind in.
        const auto legende = [&] {
            return std::make_pair(f2->pLegendeFarbeGearbeitet->palette().color(QPalette::Window),
                f2->pLegendeFarbeBestaetigt->palette().color(QPalette::Window));
        };
        const auto statFarben = std::make_pair(TColors::toQColor(ToSetups.FarbeStatEmpfang_gc()),
            TColors::toQColor(ToSetups.FarbeStatBestaetigt_gc()));
        EXPECT_EQ(legende(), statFarben);
        f2->rstatDXCC->setChecked(true);
        EXPECT_EQ(legende(), statFarben);
        QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
        // A log without a QSL column has no confirmed QSO: its entity is worked.
        EXPECT_EQ(statMarkenText(form->Karte_->tsdxcc), QStringList { QStringLiteral("275;N;") + yo })
            << statMarkenText(form->Karte_->tsdxcc).join(u' ').toStdString();
        f2->rstatLoc->setChecked(true);
        EXPECT_EQ(legende(),
            std::make_pair(TColors::toQColor(form->Karte_->LocAnzeigeFarbe(false)),
                TColors::toQColor(form->Karte_->LocAnzeigeFarbe(true))));
        QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
        // The square is the entity's, worked, not confirmed.
        EXPECT_EQ(
            statMarkenText(form->Karte_->tsLocAnzeige), QStringList { yo.left(4) + QStringLiteral(";N") })
            << statMarkenText(form->Karte_->tsLocAnzeige).join(u' ').toStdString();
        // Confirmed only: nothing to show, and nothing said.
        f2->cstatbestaetigt->setChecked(true);
        for (QRadioButton* art : { f2->rstatLoc, f2->rstatDXCC }) {
            art->setChecked(true);
            QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
            EXPECT_TRUE(form->Karte_->tsLocAnzeige.isEmpty())
                << statMarkenText(form->Karte_->tsLocAnzeige).join(u' ').toStdString();
            EXPECT_TRUE(form->Karte_->tsdxcc.isEmpty())
                << statMarkenText(form->Karte_->tsdxcc).join(u' ').toStdString();
        }
        f2->cstatbestaetigt->setChecked(false);

        // An ADIF log with neither locators nor DXCC numbers, read while the view is open.
        importiere(w, adif, kAdifOhneLocatorUndDxcc);
        f2->rstatDXCC->setChecked(true);
        QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
        EXPECT_EQ(dxccNummern(form->Karte_->tsdxcc), (QStringList { "150", "339" }))
            << statMarkenText(form->Karte_->tsdxcc).join(u' ').toStdString();
        QTest::mouseClick(f2->btnstatistikschliessen, Qt::LeftButton);
        const std::vector<std::pair<QString, QString>> adifMarken { { "JA1XYZ", entitaetLoc("JA") },
            { "VK2AA", entitaetLoc("VK") } };
        EXPECT_EQ(markenMitOrt(dienste.LabelProjekt()), adifMarken);
        form->zeichneallewj();
        ASSERT_TRUE(warteBisKarteRuht(*form));
        EXPECT_EQ(gezeichnet(*form), (std::vector<QString> { "JA1XYZ", "VK2AA" }));

        for (const auto& m : ToMessages::instance().testAnzeigen)
            EXPECT_NE(m.art, QStringLiteral("Fehler")) << m.text.toStdString();
    });
}

// A logbook of the sibling product as that program leaves it: a table named after the logbook in
// the "userlogbuch.db" of its folder, QSOs written field by field and no prefix locator, since
// nothing of ours ever writes that file. Made with the program's own writer on a folder of its
// own and copied into the sibling's folder once every connection is closed.
void legeSiblingLogAn(const QString& ordner, const QString& logName,
    const std::vector<std::vector<std::pair<int, QString>>>& qsos)
{
    QsoTestLog log(logName);
    {
        const std::unique_ptr<TdbQSO> q = log.log();
        ASSERT_TRUE(q->getDB());
        for (const auto& felder : qsos)
            ASSERT_TRUE(QsoTestLog::neu(*q, felder)) << felder.front().second.toStdString();
    }
    ToSQLiteDriverListe().SchliesseConnections(false);
    ASSERT_TRUE(QDir().mkpath(ordner));
    ASSERT_TRUE(QFile::copy(log.logDatei(), ordner + QStringLiteral("userlogbuch.db")));
}

// Every file of a folder with the hash of its bytes.
QStringList ordnerAbdruck(const QString& ordner)
{
    QStringList r;
    for (const QFileInfo& i : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile f(i.filePath());
        const QByteArray hash = f.open(QIODevice::ReadOnly)
            ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()
            : QByteArray("nicht lesbar");
        r << i.fileName() + u' ' + QString::fromLatin1(hash);
    }
    return r;
}

// A logbook of the sibling product linked in place through the logbook choice is never written,
// so its QSOs carry no prefix locator: they stand by their own locator, else the entity their
// DXCC field names, else the entity of their call, on the plain map and in the statistics view's
// entity mode; a call of no entity gets no mark. The sibling's folder keeps every byte.
TEST_F(KartenfensterLogbuch, ALinkedSiblingLogbookStandsAtItsEntitiesAndIsNotWritten)
{
    const QString sibling = datenDir.path() + QStringLiteral("/Torvel 5/Logbuch/");
    namespace G = GlobCNr;
    auto qso = [](const char* call, const char* datum, const char* loc, const char* dxcc) {
        return std::vector<std::pair<int, QString>> { { G::Call, QString::fromLatin1(call) },
            { G::Datum, QString::fromLatin1(datum) }, { G::Band, QStringLiteral("20m") },
            { G::Mode, QStringLiteral("CW") }, { G::Locator, QString::fromLatin1(loc) },
            { G::DXCC, QString::fromLatin1(dxcc) } };
    };
    // A mainland call operated from Hawaii: the DXCC field, not the call, places it.
    legeSiblingLogAn(sibling, QStringLiteral("MEINLOG"),
        { qso("DL2XYZ", "02.01.2024", "JO62QM", ""), qso("YO3ABC", "03.08.2024", "", ""),
            qso("K1ABC", "04.08.2024", "", "KH6"), qso("QQ1ZZZ", "05.08.2024", "", "") });
    if (HasFatalFailure())
        return;
    const QStringList vorher = ordnerAbdruck(sibling);
    ASSERT_EQ(vorher.size(), 1) << vorher.join(u' ').toStdString();

    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(warteBisKarteRuht(*form));
        const QString yo = entitaetLoc("YO");
        const QString kh6 = entitaetLoc("KH6");
        ASSERT_EQ(yo.size(), 6) << yo.toStdString();
        ASSERT_EQ(kh6.size(), 6) << kh6.toStdString();
        ASSERT_NE(kh6, entitaetLoc("K"));

        ToMessages::instance().testAnzeigen.clear();
        waehle(w, sibling + QStringLiteral("MEINLOG.DB"), QStringLiteral("DRASKEL5"));
        TdbProject* label = dienste.LabelProjekt();
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->getLL_().DateiTyp(), enumDateiTyp::SQLite);
        EXPECT_EQ(label->getLL_().Logbuchprogramm(), QStringLiteral("DRASKEL5"));
        EXPECT_EQ(logCalls(label), (std::vector<QString> { "DL2XYZ", "YO3ABC", "K1ABC", "QQ1ZZZ" }));
        const std::vector<std::pair<QString, QString>> marken { { "DL2XYZ", "JO62QM" }, { "K1ABC", kh6 },
            { "YO3ABC", yo } };
        EXPECT_EQ(markenMitOrt(label), marken);
        EXPECT_EQ(form->projekt(), label);
        form->zeichneallewj();
        ASSERT_TRUE(warteBisKarteRuht(*form));
        EXPECT_EQ(gezeichnet(*form), (std::vector<QString> { "DL2XYZ", "K1ABC", "YO3ABC" }));

        form->menueStatistikClick(form->menueKnopf(QStringLiteral("menueStatistik")));
        Tmv4containerform2* f2 = TKartenfensterAnbindung::von(*form)->form2();
        ASSERT_NE(f2, nullptr);
        f2->rstatDXCC->setChecked(true);
        QTest::mouseClick(f2->btnstatistikstart_alt, Qt::LeftButton);
        EXPECT_EQ(dxccNummern(form->Karte_->tsdxcc), (QStringList { "110", "230", "275" }))
            << statMarkenText(form->Karte_->tsdxcc).join(u' ').toStdString();
        QTest::mouseClick(f2->btnstatistikschliessen, Qt::LeftButton);

        for (const auto& m : ToMessages::instance().testAnzeigen)
            EXPECT_NE(m.art, QStringLiteral("Fehler")) << m.text.toStdString();
    });
    // The next start places them again, from the same untouched file.
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        zeigeUndWarte(w, dienste);
        Tmv4containerform* form = dienste.Kartenfenster();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(warteBisKarteRuht(*form));
        EXPECT_EQ(gezeichnet(*form), (std::vector<QString> { "DL2XYZ", "K1ABC", "YO3ABC" }));
    });
    EXPECT_EQ(ordnerAbdruck(sibling), vorher);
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
