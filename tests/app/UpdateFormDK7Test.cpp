// The newer-style update window against a scripted controller: the check flow and its three
// outcomes, the start-button and arrangement rules, row symbols for each progress state, the
// run with its failure path, leaving with Escape, and release notes that never go out as http.
#include "../web/CallTestServer.h"
#include "app/FormNachrichten.h"
#include "app/IUpdateFensterCtrl.h"
#include "app/TUpdateCtrl.h"
#include "app/TUpdateFensterCtrl.h"
#include "app/TUpdateFormDK7.h"
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/ToDates.h"
#include "base/ToSetups.h"
#include "ui/ToMessages.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPaintPanel.h"
#include "web/TUpdateAdressen.h"
#include "web/TUpdateFkt.h"
#include "web/TWebSS.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// Offers what the scenario says; a run reports the steps it is given and ends as told.
class SkriptCtrl : public IUpdateFensterCtrl
{
public:
    // InfoLaden copies this record whole into the window's record, so a test can change it between
    // two checks and the next check sees the new offer.
    TUpdateCtrlRec angebot;
    int infoLaden = 0;
    // Return value of LadeDateien. The window goes by it at the end of a run: true leads to the
    // "Fertig" message and DoAutostart, false to "Fehler" and no restart.
    bool laufOk = true;
    std::vector<std::pair<enumUpdateFormFortschritt, QString>> schritte;
    // Runs inside LadeDateien, while the window is in the middle of its run. This is where a test
    // can look at locked controls and send progress reports, since the click that starts the run
    // returns only when the run is over.
    std::function<void(TUpdateCtrlRec&)> waehrendLauf;
    int autostarts = 0;
    // Keeps the calls in the order they came, so a test can prove that the map data are released
    // before the files are loaded and fetched back afterwards.
    QStringList protokoll;
    QString infoDatei;
    bool sprache = false;
    bool alleDaten = false;

    // The label and the progress bar are ignored; the counter tells a test how many checks have
    // run and whether a delayed one has started yet.
    void InfoLaden(TUpdateCtrlRec& R, QLabel*, QProgressBar*) override
    {
        ++infoLaden;
        R = angebot;
    }
    // Logs itself before calling the hook, so whatever the hook does falls after "LadeDateien" in
    // the log. The result is laufOk, whatever the hook did, even if it clicked cancel.
    bool LadeDateien(TUpdateCtrlRec& R, const PFortschrittUpdateForm& f, QLabel*, QProgressBar*,
        const std::function<void(qint64, qint64)>&) override
    {
        protokoll << QStringLiteral("LadeDateien");
        if (waehrendLauf)
            waehrendLauf(R);
        bool abbruch = false;
        for (const auto& [m, s] : schritte)
            f(m, s, abbruch);
        return laufOk;
    }
    void DoAutostart() override { ++autostarts; }
    QString InfoDatei() const override { return infoDatei; }
    void KartenDatenFreigeben() override { protokoll << QStringLiteral("Frei"); }
    void KartenDatenLaden() override { protokoll << QStringLiteral("Laden"); }
    void SetSprachumschaltung(bool b) override { sprache = b; }
    void SetLetztesDatumIgnorieren(bool b) override { alleDaten = b; }
    QString UpdateDateiname() const override { return QStringLiteral("mv6proupd2-64"); }
    QString BetaDateiname() const override { return QStringLiteral("mv6proupdbeta-64"); }
};

// Puts one package on offer in R. An offered package is always enabled, but it is checked and
// marked "laden" only when neu is true; with neu false the row can still be ticked by hand. Other
// entries of R.U stay as they are, so several calls build up one offer.
void biete(TUpdateCtrlRec& R, int item, bool neu, int size = 100)
{
    TUpdateRec& u = R.U[size_t(item)];
    u.enabled = true;
    u.size = size;
    u.checked = neu;
    u.Status = neu ? QStringLiteral("laden") : QString();
    u.aktuellesDatum = QStringLiteral("01.02.2026");
}

// Stands in for the main window where the tests need to see posted messages. The widget getters
// answer null or nullopt, so the code under test has to manage without them.
class RecordingMain : public IMainWindow
{
public:
    std::vector<int> posted;
    QWidget* skalForm() override { return nullptr; }
    QObject* imageCollection(ImageCollection) override { return nullptr; }
    QObject* virtualImageListRechts(int) override { return nullptr; }
    QWidget* splitViewRechts() override { return nullptr; }
    std::optional<QRect> hauptmenueBounds() override { return std::nullopt; }
    std::optional<QRect> titleBarBounds() override { return std::nullopt; }
    QProgressBar* fortschritt() override { return nullptr; }
    QLabel* fortschrittLabel() override { return nullptr; }
    // Keeps the message number and drops both parameters; an empty list therefore proves that the
    // window did not ask the map window for anything.
    void postMessage(int msg, qintptr, qintptr) override { posted.push_back(msg); }
    qintptr sendMessage(int, qintptr, qintptr) override { return 0; }
    void schliesseRechtsCtrl() override { }
};

class UpdateFormDK7Test : public ::testing::Test
{
protected:
    // ToMessages and ToSetups are shared by the whole process. Test mode answers dialogs from
    // testAntworten and records them in testAnzeigen; both lists are emptied so that counts such
    // as "exactly one message" start from zero. The two settings are fixed because
    // setGleichUebersicht changes which page a check ends on.
    void SetUp() override
    {
        ToMessages::instance().setTestModus(true);
        ToMessages::instance().testAntworten.clear();
        ToMessages::instance().testAnzeigen.clear();
        ToSetups.getWeitere()->Upd().setGleichUebersicht(false);
        ToSetups.getWeitere()->Upd().setReleaseInfoGross(false);
    }
    // Switches test mode off again and drops unused answers, which would otherwise answer a dialog
    // in a later test.
    void TearDown() override
    {
        ToMessages::instance().setTestModus(false);
        ToMessages::instance().testAntworten.clear();
        ToMessages::instance().testAnzeigen.clear();
    }
    // The windows get a plain pointer to this controller. As a member of the fixture it outlives
    // every window created in a test body.
    SkriptCtrl ctrl;
};

} // namespace

TEST(TUpdateFormDK7Regeln, ProgressStatesAndFileNames)
{
    struct Datei
    {
        const char* name;
        // The expected row, or -1 when the name belongs to no row; an empty name and a name in
        // capitals both give -1, so the comparison is case-sensitive.
        int zeile;
    };
    const Datei dateien[] = {
        { "mv6proupd2-64.zip", TUpdateFormDK7::eZProgramm },
        { "mv6proupdbeta-64.zip", TUpdateFormDK7::eZProgramm },
        { "dk6callupd-.zip", TUpdateFormDK7::eZCall },
        { "mv6prefix.zip", TUpdateFormDK7::eZPrefix },
        { "mv6prefix-.zip", TUpdateFormDK7::eZPrefix },
        { "dk6iotaupd-.zip", TUpdateFormDK7::eZIOTA },
        { "dk6dokupd-.zip", TUpdateFormDK7::eZDOK },
        { "dk6ldkupd-.zip", TUpdateFormDK7::eZLDK },
        { "proghilfedk6.zip", TUpdateFormDK7::eZHilfe },
        { "proghilfeqn6.zip", TUpdateFormDK7::eZHilfe },
        { "proghilfemv6.zip", TUpdateFormDK7::eZHilfe },
        { "dk6bc.zip", TUpdateFormDK7::eZDXCC },
        { "dk6b.zip", TUpdateFormDK7::eZDXCC },
        { "dk6prefix-.zip", -1 },
        { "", -1 },
        { "MV6PREFIX.ZIP", -1 },
    };
    // The program and beta names are passed in without ".zip", in the form UpdateDateiname and
    // BetaDateiname return them, while the file name carries the ending. Both packages share the
    // program row.
    for (const Datei& d : dateien)
        EXPECT_EQ(TUpdateFormDK7::ZeileFuerDatei(QString::fromLatin1(d.name), QStringLiteral("mv6proupd2-64"),
                      QStringLiteral("mv6proupdbeta-64")),
            d.zeile)
            << d.name;
    EXPECT_EQ(TUpdateFormDK7::PaketText(TUpdateFormDK7::eZPrefix), QStringLiteral("Präfix-Daten"));
    EXPECT_EQ(TUpdateFormDK7::PaketText(TUpdateFormDK7::eZProgramm), QStringLiteral("Programm-Update"));
}

TEST(TUpdateFormDK7Regeln, StartButtonAndArrangement)
{
    struct Case
    {
        std::vector<int> gewaehlt;
        bool start;
    };
    const Case cases[] = {
        { {}, false },
        { { UBeta }, false }, // the beta row does not count
        { { UProgramm }, true },
        { { UCall }, true },
        { { UPrefix }, true },
        { { UIOTA }, true },
        { { UHilfe }, true },
        { { UBeta, UIOTA }, true },
    };
    // Only checked is set here, so the expected result rests on the choice alone. Beta by itself
    // gives false, but beta together with IOTA gives true: the beta row is ignored rather than
    // blocking the start.
    for (const Case& c : cases) {
        TUpdateCtrlRec R;
        for (int i : c.gewaehlt)
            R.U[size_t(i)].checked = true;
        EXPECT_EQ(TUpdateFormDK7::StartMoeglich(R), c.start) << c.gewaehlt.size();
    }

    const QRect kopf(30, 100, 200, 20); // top 100, bottom 119
    struct Platz
    {
        // Inner width, margin and button width. The button fits beside the heading when innen -
        // rand is at least 682 + knopf: 862 - 30 = 832 = 682 + 150 still fits, 861 - 30 = 831 does
        // not. Below the heading, y is its top 100 plus its height 20 plus the 5 passed as last
        // argument, which makes 125.
        int innen, rand, knopf;
        QPoint pos;
    };
    const Platz plaetze[] = {
        { 1000, 30, 150, QPoint(682, 96) }, // 970 ≥ 832: beside the heading
        { 862, 30, 150, QPoint(682, 96) }, // exactly enough
        { 861, 30, 150, QPoint(30, 125) }, // one short: under the heading
        { 600, 30, 150, QPoint(30, 125) },
    };
    for (const Platz& p : plaetze)
        EXPECT_EQ(TUpdateFormDK7::KnopfPosition(p.innen, p.rand, p.knopf, kopf, 682, 5), p.pos) << p.innen;
}

TEST(TUpdateFormDK7Regeln, ReleaseNotesAddressIsAlwaysHttps)
{
    EXPECT_EQ(TUpdateFormDK7::SichereUrl(QStringLiteral("http://update.example/download/updinfomv6-.htm")),
        QUrl(QStringLiteral("https://update.example/download/updinfomv6-.htm")));
    // An explicit port 80 has to go along with the scheme, or the https address would still point
    // at the plain HTTP port.
    EXPECT_EQ(TUpdateFormDK7::SichereUrl(QStringLiteral("http://update.example:80/a.htm")),
        QUrl(QStringLiteral("https://update.example/a.htm")));
    EXPECT_EQ(TUpdateFormDK7::SichereUrl(QStringLiteral("https://update.example/a.htm")),
        QUrl(QStringLiteral("https://update.example/a.htm")));
    // Refusal is an empty QUrl. Other schemes are not rewritten to https but dropped, and an empty
    // address gives the same result.
    EXPECT_TRUE(TUpdateFormDK7::SichereUrl(QStringLiteral("ftp://update.example/a.htm")).isEmpty());
    EXPECT_TRUE(TUpdateFormDK7::SichereUrl(QStringLiteral("file:///etc/passwd")).isEmpty());
    EXPECT_TRUE(TUpdateFormDK7::SichereUrl(QString()).isEmpty());
    // The two spaces before "installiert" belong to the expected text; the check flow compares the
    // panel's version label with this same function.
    EXPECT_EQ(
        TUpdateFormDK7::VersionsZeile(), QStringLiteral("Es ist die aktuelle Version 6.85.0  installiert"));
}

TEST_F(UpdateFormDK7Test, CreationTextsAndControls)
{
    // The window is never shown in this test. The row checks therefore ask isHidden(), which
    // reports an explicit hide; isVisible() would be false for all rows of an unshown window and
    // prove nothing.
    TUpdateFormDK7 f(nullptr, &ctrl);
    EXPECT_EQ(f.pages->currentWidget(), f.tabinfo);
    EXPECT_EQ(f.lPruefenTitel->text(), QStringLiteral("MORVATH auf neue Version prüfen"));
    EXPECT_EQ(f.lErgebnisDatenTitel->text(), QStringLiteral("MORVATH ist aktuell"));
    EXPECT_TRUE(f.btnJetztPruefen->isDefault());
    EXPECT_TRUE(f.TabelleZu());
    // Rows this program never offers stay hidden.
    for (int z : { TUpdateFormDK7::eZDOK, TUpdateFormDK7::eZLDK, TUpdateFormDK7::eZDXCC })
        EXPECT_TRUE(f.zeilen[size_t(z)].check->isHidden()) << z;
    EXPECT_EQ(f.Panel(), f.pFormUpdate);

    // Infoladen changes the heading at once but leaves the check to a timer. The count is still 0
    // directly after the call and rises only when the event loop runs, which the QTRY macro below
    // takes care of.
    f.Infoladen();
    EXPECT_EQ(f.lPruefenTitel->text(), QStringLiteral("MORVATH PRÜFT AUF NEUE VERSION"));
    EXPECT_EQ(ctrl.infoLaden, 0);
    QTRY_COMPARE_WITH_TIMEOUT(ctrl.infoLaden, 1, 5000); // the 1 ms timer runs the check
}

TEST_F(UpdateFormDK7Test, CheckFlowOutcomes)
{
    struct Case
    {
        const char* name;
        // biete also ticks these packages, so a case with an entry here expects an enabled start
        // button, and one without expects it disabled.
        std::vector<int> neu; // offered and new
        std::vector<int> alt; // offered, not new
        // When set, new data skip the "daten" panel and go straight to the overview; the last two
        // cases differ in the page for this reason. The heading stays the same, as it depends on
        // whether a program update is offered.
        bool gleichUebersicht;
        const char* seite; // "update", "daten", "nichts"
        const char* titel;
    };
    const Case cases[] = {
        { "program update offered", { UProgramm, UIOTA }, {}, false, "update",
            "NEUE MORVATH VERSION VERFÜGBAR !" },
        { "nothing to do", {}, { UPrefix, UHilfe }, false, "nichts", "MORVATH IST AKTUELL !" },
        { "data only", { UCall }, { UHilfe }, false, "daten", "MORVATH IST AKTUELL !" },
        { "data only, straight to the overview", { UCall }, {}, true, "update", "MORVATH IST AKTUELL !" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToSetups.getWeitere()->Upd().setGleichUebersicht(c.gleichUebersicht);
        // The controller lives through all cases, so the offer is emptied first; otherwise the
        // program update of the first case would still be on offer in the second.
        ctrl.angebot = {};
        for (int i : c.neu)
            biete(ctrl.angebot, i, true);
        for (int i : c.alt)
            biete(ctrl.angebot, i, false);
        TUpdateFormDK7 f(nullptr, &ctrl);
        f.show();
        // The button runs the check within the click, unlike Infoladen with its timer, so the
        // results can be read on the next lines without waiting.
        QTest::mouseClick(f.btnJetztPruefen, Qt::LeftButton);
        EXPECT_EQ(f.btnJetztPruefen->text(), QStringLiteral("JETZT PRÜFEN"));
        EXPECT_EQ(f.lUebersichtTitel->text(), QString::fromUtf8(c.titel));
        const QString seite = QString::fromLatin1(c.seite);
        if (seite == QLatin1String("update")) {
            EXPECT_EQ(f.pages->currentWidget(), f.tabupdate);
        } else {
            EXPECT_EQ(f.pages->currentWidget(), f.tabinfo);
            EXPECT_TRUE(f.panelPruefen->isHidden());
            // Each panel is compared with its own page name, so the test also fails if both result
            // panels are shown at once.
            EXPECT_EQ(f.panelErgebnisDaten->isHidden(), seite != QLatin1String("daten"));
            EXPECT_EQ(f.panelErgebnisNichts->isHidden(), seite != QLatin1String("nichts"));
            EXPECT_EQ(f.lVersionNichts->text(), TUpdateFormDK7::VersionsZeile());
        }
        // Summary lines follow the offer; the start button follows the choice.
        EXPECT_EQ(f.cSumme[TUpdateFormDK7::eZCall]->isHidden(), !ctrl.angebot.U[UCall].enabled);
        EXPECT_EQ(f.btnStart->isEnabled(), !c.neu.empty());
        EXPECT_EQ(f.btnStart->text(),
            c.neu.empty() ? QStringLiteral("Keine Updates ausgewählt.")
                          : QStringLiteral("Ausgewählte Updates jetzt downloaden und installieren"));
    }
}

TEST_F(UpdateFormDK7Test, SummaryTwinsAndOptionsRerunTheCheck)
{
    // Both packages are offered but not new, so nothing is ticked and the start button begins
    // disabled. Such a check does not end on the overview by itself, which is why the page is
    // switched by hand below.
    biete(ctrl.angebot, UHilfe, false);
    biete(ctrl.angebot, UIOTA, false);
    TUpdateFormDK7 f(nullptr, &ctrl);
    f.show();
    f.Pruefe();
    f.ZeigeUpdateSeite(false);
    EXPECT_FALSE(f.btnStart->isEnabled());
    // setChecked emits toggled but not clicked, so the twin in the table follows only if the link
    // listens for a change of state. The opposite direction, from table to summary, is tried two
    // steps later.
    f.cSumme[TUpdateFormDK7::eZHilfe]->setChecked(true);
    EXPECT_TRUE(f.zeilen[TUpdateFormDK7::eZHilfe].check->isChecked());
    EXPECT_TRUE(f.btnStart->isEnabled());
    f.zeilen[TUpdateFormDK7::eZHilfe].check->setChecked(false);
    EXPECT_FALSE(f.cSumme[TUpdateFormDK7::eZHilfe]->isChecked());
    EXPECT_FALSE(f.btnStart->isEnabled());

    // Opening the table closes the overview; the two are not open together after this call.
    f.AlleUpdatesAnzeigen();
    EXPECT_FALSE(f.TabelleZu());
    EXPECT_TRUE(f.UebersichtZu());
    // Taken here so that earlier checks do not matter. Each of the two options passes its value to
    // the controller and reruns the check once, hence the plus 2.
    const int vorher = ctrl.infoLaden;
    f.cSprache->setChecked(true);
    EXPECT_TRUE(ctrl.sprache);
    f.cAlleErsetzen->setChecked(true);
    EXPECT_TRUE(ctrl.alleDaten);
    EXPECT_EQ(ctrl.infoLaden, vorher + 2);
}

TEST_F(UpdateFormDK7Test, RunShowsRowSymbolsAndLocksTheOptions)
{
    biete(ctrl.angebot, UIOTA, true);
    biete(ctrl.angebot, UHilfe, true);
    TUpdateFormDK7 f(nullptr, &ctrl);
    f.show();
    f.Pruefe();
    f.ZeigeUpdateSeite(true);

    // One report and what the window shows after it: the symbol of the row, the text of lDatName
    // and the text of lSchritt.
    struct Schritt
    {
        enumUpdateFormFortschritt mode;
        const char* datei;
        int zeile;
        const char* symbol;
        const char* dateiname;
        const char* schritt;
    };
    // The order matters, since the two labels keep their text between reports. The end of
    // unpacking replaces the file name by the package text and empties the step; the later failure
    // and cancel reports change only the row's symbol, so "proghilfemv6.zip" and "Lade..." from
    // the load before them remain.
    const Schritt schritte[] = {
        { eUpdateFLadeStart, "dk6iotaupd-.zip", TUpdateFormDK7::eZIOTA, "Update-Lade", "dk6iotaupd-.zip",
            "Lade..." },
        { eUpdateFLadeEnde, "dk6iotaupd-.zip", TUpdateFormDK7::eZIOTA, "Update-Lade", "dk6iotaupd-.zip",
            "Lade..." },
        { eUPdateFExpandStart, "dk6iotaupd-.zip", TUpdateFormDK7::eZIOTA, "Update-Entpacke",
            "dk6iotaupd-.zip", "Entpacke..." },
        { eUpdateFExpandEnde, "dk6iotaupd-.zip", TUpdateFormDK7::eZIOTA, "Update-Fertig", "IOTA-Daten", "" },
        { eUpdateFUpdateStart, "dk6iotaupd-.zip", TUpdateFormDK7::eZIOTA, "Update-Update", "IOTA-Daten",
            "Update..." },
        { eUpdateFUpdateEnde, "dk6iotaupd-.zip", TUpdateFormDK7::eZIOTA, "Update-Fertig", "IOTA-Daten",
            "Fertig" },
        { eUpdateFLadeStart, "proghilfemv6.zip", TUpdateFormDK7::eZHilfe, "Update-Lade", "proghilfemv6.zip",
            "Lade..." },
        { eUpdateFLadeNichtOK, "proghilfemv6.zip", TUpdateFormDK7::eZHilfe, "Update-NichtOK",
            "proghilfemv6.zip", "Lade..." },
        { eUpdateFLadeAbbruch, "mv6prefix.zip", TUpdateFormDK7::eZPrefix, "Update-Abbruch",
            "proghilfemv6.zip", "Lade..." },
        { eUpdateFExpandNichtOK, "dk6callupd-.zip", TUpdateFormDK7::eZCall, "Update-NichtOK",
            "proghilfemv6.zip", "Lade..." },
        { eUpdateFLadeStart, "unbekannt.zip", -1, "", "proghilfemv6.zip",
            "Lade..." }, // unknown: nothing changes
    };
    std::vector<std::tuple<QString, QString, QString, bool, bool, bool>> gesehen;
    // The lambda refers to the window and the table by reference. That holds because it runs
    // within the click on the start button below, while both still exist.
    ctrl.waehrendLauf = [&](TUpdateCtrlRec&) {
        // During the run the check and both options are locked; the start button cancels.
        EXPECT_FALSE(f.btnJetztPruefen->isEnabled());
        EXPECT_FALSE(f.cSprache->isEnabled());
        EXPECT_FALSE(f.cAlleErsetzen->isEnabled());
        EXPECT_EQ(f.btnStart->text(), QStringLiteral("Download &abbrechen"));
        EXPECT_FALSE(f.panelFortschritt->isHidden());
        for (const Schritt& s : schritte) {
            SCOPED_TRACE(std::string(s.datei) + " " + std::to_string(s.mode));
            bool abbruch = false;
            f.UpdateFortschritt(s.mode, QString::fromLatin1(s.datei), abbruch);
            // With -1 there is no row to look at, and size_t(-1) would index far outside zeilen;
            // for such a file only the unchanged labels are compared.
            if (s.zeile >= 0) {
                EXPECT_EQ(f.zeilen[size_t(s.zeile)].symbol->property("symbol").toString(),
                    QString::fromLatin1(s.symbol));
            }
            EXPECT_EQ(f.lDatName->text(), QString::fromUtf8(s.dateiname));
            EXPECT_EQ(f.lSchritt->text(), QString::fromUtf8(s.schritt));
        }
        // A cancel click during the run reaches the next report.
        QTest::mouseClick(f.btnStart, Qt::LeftButton);
        bool abbruch = false;
        // The click only notes the wish to cancel; the window hands it over through the abbruch
        // argument of its next progress report, which a real run uses to stop.
        f.UpdateFortschritt(eUpdateFLadeStart, QStringLiteral("dk6iotaupd-.zip"), abbruch);
        EXPECT_TRUE(abbruch);
    };
    QTest::mouseClick(f.btnStart, Qt::LeftButton);
    // The release must come before the load and the reload after it, so the whole list is compared
    // in order.
    EXPECT_EQ(ctrl.protokoll,
        (QStringList { QStringLiteral("Frei"), QStringLiteral("LadeDateien"), QStringLiteral("Laden") }));
    EXPECT_TRUE(f.btnJetztPruefen->isEnabled());
    EXPECT_TRUE(f.cSprache->isEnabled());
    EXPECT_EQ(f.btnStart->text(), QStringLiteral("Update beendet."));
    EXPECT_TRUE(f.panelFortschritt->isHidden());
    // The scripted run still returns true after the cancel click, so the window treats it as a
    // success: one "Fertig" message and one autostart.
    ASSERT_EQ(ToMessages::instance().testAnzeigen.size(), 1u);
    EXPECT_EQ(ToMessages::instance().testAnzeigen[0].art, QStringLiteral("Fertig"));
    EXPECT_TRUE(ToMessages::instance().testAnzeigen[0].text.startsWith(QStringLiteral("Update beendet.")));
    EXPECT_EQ(ctrl.autostarts, 1);
}

TEST_F(UpdateFormDK7Test, FailedRunShowsFailureAndSkipsTheRestart)
{
    biete(ctrl.angebot, UProgramm, true);
    ctrl.laufOk = false;
    TUpdateFormDK7 f(nullptr, &ctrl);
    f.show();
    f.Pruefe();
    // A new program version takes the check straight to the update page. The test stops here
    // otherwise, because the start button it clicks next belongs to that page's flow.
    ASSERT_EQ(f.pages->currentWidget(), f.tabupdate);
    QTest::mouseClick(f.btnStart, Qt::LeftButton);
    ASSERT_EQ(ToMessages::instance().testAnzeigen.size(), 1u);
    EXPECT_EQ(ToMessages::instance().testAnzeigen[0].art, QStringLiteral("Fehler"));
    EXPECT_EQ(ctrl.autostarts, 0);
    EXPECT_EQ(ctrl.protokoll.back(), QStringLiteral("Laden")); // map data come back all the same
}

TEST_F(UpdateFormDK7Test, UnpackingByteCount)
{
    TUpdateFormDK7 f(nullptr, &ctrl);
    f.ZipFortschritt(500, 900000);
    EXPECT_EQ(f.lAnzByte->text(), QStringLiteral("500/900000"));
    EXPECT_EQ(f.Progress->maximum(), 900000);
    EXPECT_EQ(f.Progress->value(), 500);
    // Reset so that the distance for the large package counts from 0: 50000 is too little and the
    // old text stays, 100001 is enough and is written, 150000 is only 49999 further and leaves the
    // text alone. The progress bar moves to 150000 all the same.
    f.alttotalposition = 0;
    f.ZipFortschritt(50000, 5000000); // large package: only after 100000 more bytes
    EXPECT_EQ(f.lAnzByte->text(), QStringLiteral("500/900000"));
    f.ZipFortschritt(100001, 5000000);
    EXPECT_EQ(f.lAnzByte->text(), QStringLiteral("100001/5000000"));
    f.ZipFortschritt(150000, 5000000);
    EXPECT_EQ(f.lAnzByte->text(), QStringLiteral("100001/5000000"));
    EXPECT_EQ(f.Progress->value(), 150000);
}

TEST_F(UpdateFormDK7Test, EscapeAsksThenReturnsToTheMapOrCloses)
{
    // Declared before the scoped hook, so it is still there when the hook's destructor takes it
    // out again.
    RecordingMain main;
    BaseHooks::ScopedMainWindow hauptfenster(&main);
    using A = ToMessages::Antwort::Aktion;

    // On the map window's page host: "no" keeps it, "yes" posts the message.
    {
        QWidget host;
        // The host with this object name makes the window behave as a page of the map window,
        // where leaving posts a message. Without such a host, in the second half, the same answer
        // closes the window.
        host.setObjectName(QStringLiteral("tabUpdateverwaltung"));
        TUpdateFormDK7 f(nullptr, &ctrl);
        f.pFormUpdate->setParent(&host);
        // Answers are queued before the key is sent, because the question is put and answered
        // within FormKeyDown. The click on pzBitBtn2 is the "no", Enter the "yes".
        ToMessages::instance().testAntworten.push_back({ A::Klick, QStringLiteral("pzBitBtn2") });
        int key = Qt::Key_Escape;
        f.FormKeyDown(key, {});
        // The key is passed by reference and set to 0 to mark it as handled, even when the
        // question was answered with "no".
        EXPECT_EQ(key, 0);
        EXPECT_TRUE(main.posted.empty());
        ToMessages::instance().testAntworten.push_back({ A::Enter, {} });
        key = 27;
        f.FormKeyDown(key, {});
        EXPECT_EQ(main.posted, (std::vector<int> { FormNachrichten::ZurueckZurKarte }));
        ASSERT_GE(ToMessages::instance().testAnzeigen.size(), 2u);
        EXPECT_EQ(
            ToMessages::instance().testAnzeigen.back().text, QStringLiteral("Updateverwaltung verlassen?"));
        // Gives the panel back to its window before the block ends. The window is destroyed first
        // and then takes the panel with it; left on the host, the panel would outlive the window
        // it belongs to.
        f.pFormUpdate->setParent(&f);
    }
    // On its own it closes; the links lead back the same way.
    main.posted.clear();
    TUpdateFormDK7 f(nullptr, &ctrl);
    f.show();
    EXPECT_TRUE(f.aktiv());
    ToMessages::instance().testAntworten.push_back({ A::Enter, {} });
    // Sent as a real key event this time, so the way from the widget to FormKeyDown is covered
    // too.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.aktiv());
    EXPECT_TRUE(main.posted.empty());
}

TEST_F(UpdateFormDK7Test, ReleaseNotesNeverTravelAsPlainHttp)
{
    // A plain HTTP server on the loopback: the window must not send it an HTTP request.
    QTcpServer server;
    // No port is given, so the system picks a free one; the address below is built from
    // serverPort() for that reason.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QByteArray empfangen;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, [&, s] {
            empfangen += s->readAll();
            // Answer like a plain web server would; a TLS client cannot use it.
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhallo");
            s->disconnectFromHost();
        });
    });
    // The address is deliberately given as http, with the local server's port, so an unchanged
    // address would reach the server and show up as a readable request.
    ctrl.infoDatei = QStringLiteral("http://127.0.0.1:%1/download/updinfomv6-.htm").arg(server.serverPort());
    TUpdateFormDK7 f(nullptr, &ctrl);
    f.ReleaseInfoAnzeigen();
    EXPECT_TRUE(f.btnReleaseInfo->isHidden());
    // The failure text appears only after the transfer has ended, so the test waits up to ten
    // seconds with the event loop running, which also serves the local server.
    QTRY_VERIFY_WITH_TIMEOUT(f.browser->toPlainText().contains(QStringLiteral("nicht geladen")), 10000);
    // The server may have received nothing or the start of a TLS handshake; both are fine. A
    // request in the clear would begin with "GET".
    EXPECT_FALSE(empfangen.startsWith("GET")) << empfangen.left(20).toStdString();
    EXPECT_FALSE(f.browser->toPlainText().contains(QStringLiteral("hallo")));
}

// The window as the update controller's page: the real controller fills it, and a check against
// a server that does not answer offers nothing and lands on the "nothing to do" panel.
TEST(TUpdateFensterCtrl, WindowServesAsTheControllersPage)
{
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook { &dienst };
    QTemporaryDir tmp;
    // Copies of the settings, not pointers, since the originals are changed in place below and the
    // guard needs the old values.
    const ToSetupDirs alteOrdner = *ToSetups.getDirs();
    const ToSetupWeitere alteWeitere = *ToSetups.getWeitere();
    const QString alteSicher = ToSetups.DomainSicher();
    const QString alteDownload = TUpdateAdressen::DownloadBasis();
    ToSetups.getDirs()->setDirUpdate(tmp.path() + QStringLiteral("/update/"));
    ToSetups.getDirs()->setDirTemp(tmp.path() + QStringLiteral("/temp/"));
    ToSetups.getWeitere()->Upd().setUpdLetztPrefix(
        ToDates.DateStringToDate(QStringLiteral("01.02.2026"), DatePictureYYYY));
    // Nothing answers here: every transfer fails at once.
    ToSetups.setDomains(QStringLiteral("https://127.0.0.1:1"), ToSetups.DomainHTTPS(false));
    TUpdateAdressen::setDownloadBasis(QStringLiteral("https://127.0.0.1:1"));
    // Makes the controller build its page through TUpdateFensterCtrl; the cast of ctrl.Form()
    // further down checks that a TUpdateFormDK7 came out.
    BaseHooks::ScopedSeam<&TUpdateCtrl::SeitenErsatz> seite(&TUpdateFensterCtrl::ErstelleSeite);
    // Restores the shared settings even when an ASSERT leaves the test early. The controller is
    // declared later and so is destroyed first, still under the test's settings; the temporary
    // folder was declared earlier and goes after the paths to it are gone.
    const auto ende = qScopeGuard([&] {
        ToSetups.setDirs(alteOrdner);
        ToSetups.setWeitere(alteWeitere);
        ToSetups.setDomains(alteSicher, ToSetups.DomainHTTPS(false));
        TUpdateAdressen::setDownloadBasis(alteDownload);
    });

    TUpdateCtrl ctrl(nullptr, false);
    ASSERT_TRUE(ctrl.Execute());
    auto* f = dynamic_cast<TUpdateFormDK7*>(ctrl.Form());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ctrl.GetPanel(), f->pFormUpdate);
    // The date set above reaches the row before any check has run, while its check box stays
    // disabled until the package is offered.
    EXPECT_EQ(f->zeilen[TUpdateFormDK7::eZPrefix].letzt->text(), QStringLiteral("01.02.2026"));
    EXPECT_FALSE(f->zeilen[TUpdateFormDK7::eZPrefix].check->isEnabled());

    f->Pruefe();
    EXPECT_EQ(f->pages->currentWidget(), f->tabinfo);
    EXPECT_FALSE(f->panelErgebnisNichts->isHidden());
    EXPECT_FALSE(f->btnStart->isEnabled());
    EXPECT_FALSE(dienst.shown.empty()); // the failed transfer was reported
    f->cSprache->setChecked(true);
    EXPECT_TRUE(UpdateFkt.sprachumschaltung);
    // UpdateFkt is shared by the process, so the flag is switched off again and later tests do not
    // start with it set.
    f->cSprache->setChecked(false);
    EXPECT_FALSE(UpdateFkt.sprachumschaltung);
    EXPECT_TRUE(TUpdateFormDK7::SichereUrl(ctrl.InfoDatei()).scheme() == QLatin1String("https"));
}

// The whole check through the real controller and engine against a local TLS server that serves
// the update information file: program offered, nothing to do, data only, and a failed fetch.
TEST(TUpdateFensterCtrl, CheckFlowAgainstALocalServer)
{
    QTemporaryDir tmp;
    calltest::TestZertifikat zert { tmp.path() };
    if (!zert.bereit())
        GTEST_SKIP() << "no openssl program or TLS backend to make a test certificate";
    // The server keeps to the certificate it is given by pointer, so the certificate is declared
    // first and outlives it.
    calltest::CallTestServer server(&zert);
    ASSERT_TRUE(server.laeuft());
    QByteArray info;
    bool gibtInfo = true;
    // Reads info and gibtInfo by reference, so each case changes the answer without a new handler.
    // Anything but the information file gets a 404, as does that file once gibtInfo is false.
    server.handler = [&](const calltest::CallAnfrage& a) {
        if (gibtInfo && a.pfad().endsWith("/updinfomv6-.txt"))
            return calltest::CallAntwort { 200, info, {} };
        return calltest::CallAntwort { 404, "fehlt", {} };
    };

    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook { &dienst };
    const ToSetupDirs alteOrdner = *ToSetups.getDirs();
    const ToSetupWeitere alteWeitere = *ToSetups.getWeitere();
    const QString alteSicher = ToSetups.DomainSicher();
    const QString alteDownload = TUpdateAdressen::DownloadBasis();
    ToSetups.getDirs()->setDirUpdate(tmp.path() + QStringLiteral("/update/"));
    ToSetups.getDirs()->setDirTemp(tmp.path() + QStringLiteral("/temp/"));
    // Last-update date for prefix and help data. In the "nothing to do" case the server names the
    // same day for the prefix data and an earlier one, 01.01.2026, for the help, so neither counts
    // as new.
    const int32_t tag = ToDates.DateStringToDate(QStringLiteral("01.02.2026"), DatePictureYYYY);
    ToSetups.getWeitere()->Upd().setUpdLetztPrefix(tag);
    ToSetups.getWeitere()->Upd().setUpdLetztHilfe(tag);
    ToSetups.getWeitere()->Upd().setGleichUebersicht(false);
    ToSetups.getWeitere()->Upd().setReleaseInfoGross(false);
    ToSetups.setDomains(server.basis(), ToSetups.DomainHTTPS(false));
    TUpdateAdressen::setDownloadBasis(server.basis());
    BaseHooks::ScopedSeam<&TUpdateCtrl::SeitenErsatz> seite(&TUpdateFensterCtrl::ErstelleSeite);
    const auto ende = qScopeGuard([&] {
        ToSetups.setDirs(alteOrdner);
        ToSetups.setWeitere(alteWeitere);
        ToSetups.setDomains(alteSicher, ToSetups.DomainHTTPS(false));
        TUpdateAdressen::setDownloadBasis(alteDownload);
        WebSS.vergiss();
    });

    struct Case
    {
        const char* name;
        QByteArray datei;
        bool antwortet;
        const char* seite;
        bool start;
    };
    // The program line has the same date and size in the first and third case; the version
    // decides. 6.85.1 is above the installed 6.85.0 and is offered, 6.85.0 is not, which leaves
    // the IOTA data as the only news.
    const Case cases[] = {
        { "program update offered", "MV6PROUPD2-64;01.02.2024;9000;6.85.1\r\n", true, "update", true },
        { "nothing to do", "DK6PREFIX-;01.02.2026;100\r\nPROGHILFEMV6;01.01.2026;50\r\n", true, "nichts",
            false },
        { "data only", "DK6IOTAUPD-;01.02.2026;100\r\nMV6PROUPD2-64;01.02.2024;9000;6.85.0\r\n", true,
            "daten", true },
        { "server has no information", "", false, "nichts", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind, in WebSS and in the update folder. Otherwise
        // the last case, whose fetch must fail, could find the information file of an earlier one.
        WebSS.vergiss();
        QFile::remove(tmp.path() + QStringLiteral("/update/updinfomv6-.txt"));
        dienst.shown.clear();
        info = c.datei;
        gibtInfo = c.antwortet;
        TUpdateCtrl ctrl(nullptr, false);
        ASSERT_TRUE(ctrl.Execute());
        auto* f = dynamic_cast<TUpdateFormDK7*>(ctrl.Form());
        ASSERT_NE(f, nullptr);
        f->Pruefe();
        const QString seite = QString::fromLatin1(c.seite);
        if (seite == QLatin1String("update")) {
            EXPECT_EQ(f->pages->currentWidget(), f->tabupdate);
            EXPECT_EQ(f->lUebersichtTitel->text(), QStringLiteral("NEUE MORVATH VERSION VERFÜGBAR !"));
        } else {
            EXPECT_EQ(f->pages->currentWidget(), f->tabinfo);
            EXPECT_EQ(f->panelErgebnisDaten->isHidden(), seite != QLatin1String("daten"));
            EXPECT_EQ(f->panelErgebnisNichts->isHidden(), seite != QLatin1String("nichts"));
            EXPECT_EQ(f->lUebersichtTitel->text(), QStringLiteral("MORVATH IST AKTUELL !"));
        }
        EXPECT_EQ(f->btnStart->isEnabled(), c.start);
        // A failed fetch is reported; a served file is not.
        EXPECT_EQ(dienst.shown.empty(), c.antwortet);
    }
}
