/*
 * Drives the real main window against the recording fake and checks start, close, timers, menu,
 * keys, update notice and progress display. Most tests build a TwjHauptWin on the fixture's fake,
 * call FormCreate, act on the window and then compare the fake's lists or the window's public
 * members. The settings, the message log and the start window controller are global, so the
 * fixture sets up the first two and cleans up all three around each test. Timers and resize events
 * need a running event loop, which the tests provide through QTest waits or processEvents. Two
 * tests at the end of the file's range need no window: they check the progress positions and the
 * folder rule directly.
 */
#include "HauptwinFake.h"
#include "app/FormNachrichten.h"
#include "app/TIndexFortschritt.h"
#include "app/TStartWinCtrl.h"
#include "app/TwjHauptWin.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "ui/GridFarben.h"
#include "ui/ToGrafik.h"
#include "ui/ToMessages.h"
#include "ui/UiHooks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class HauptwinTest : public ::testing::Test
{
protected:
    // The settings are copied before anything is changed, because TearDown writes this copy back.
    // The temporary and update folders are set as relative paths so that the start has to put them
    // under the data folder.
    void SetUp() override
    {
        ToMessages::instance().setTestModus(true);
        ToMessages::instance().testAnzeigen.clear();
        altSetups = std::make_unique<TToSetups>(ToSetups);
        const QString daten = datenDir.path() + u'/';
        ToSetups.getExtern()->Programme().setMorvathPfadDaten(daten);
        ToSetups.getDirs()->setDirTemp(QStringLiteral("temp/"));
        ToSetups.getDirs()->setDirUpdate(QStringLiteral("Update/"));
    }
    // A test that stops at a fatal assertion can leave a start window controller behind. It is
    // deleted and the pointer cleared so that the next test starts with none; deleting a null
    // pointer does nothing.
    void TearDown() override
    {
        delete GlobStartWinCtrl;
        GlobStartWinCtrl = nullptr;
        ToSetups = *altSetups;
        ToMessages::instance().setTestModus(false);
    }
    QString daten() const { return datenDir.path() + u'/'; }
    // The top-level windows that show, other than menus.
    static int sichtbareFenster()
    {
        int n = 0;
        // Each comparison yields 0 or 1 and is added to the count.
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->isVisible() && !qobject_cast<QMenu*>(w);
        return n;
    }

    QTemporaryDir datenDir;
    std::unique_ptr<TToSetups> altSetups;
    // A test's window is a local of the test body, so it is destroyed before this fake.
    HauptwinFake fake;
};

TEST_F(HauptwinTest, FailedDatabaseStartEndsBeforeAnyWindow)
{
    fake.datenbankOk = false;
    TwjHauptWin w(fake);
    EXPECT_FALSE(w.FormCreate());
    // InitProjekte runs even before the databases are opened. The list ends with the failing call,
    // so neither the settings check nor the map window was reached.
    EXPECT_EQ(fake.aufrufe,
        (QStringList { QStringLiteral("InitProjekte"), QStringLiteral("Initialisiere_Datenbanken") }));
    EXPECT_EQ(sichtbareFenster(), 0);
    EXPECT_EQ(GlobStartWinCtrl, nullptr);
    // Nothing of the failed start stays installed.
    EXPECT_FALSE(UiHooks::hooks().hilfe);
    EXPECT_EQ(BaseHooks::mainWindow(), nullptr);
}

TEST_F(HauptwinTest, StartRunsInOrderWithTheStartWindowLines)
{
    TwjHauptWin w(fake);
    ASSERT_TRUE(w.FormCreate());
    EXPECT_EQ(fake.aufrufe,
        (QStringList { "InitProjekte", "Initialisiere_Datenbanken", "TestOpenSetup", "OeffneTabellen",
            "Lesesetups", "ErstelleKartenfenster", "InitKartenfenster", "EinlesenTextdateien", "KarteInit",
            "OeffneLocAnzeige", "ResetZoom", "AktiviereKartenfenster" }));
    // Seven lines for twelve calls: the first five, up to Lesesetups, ran while no start window
    // existed, so rufe stored no line for them.
    EXPECT_EQ(fake.startzeilen,
        (QStringList { "ErstelleKartenfenster=Öffne Datenbanken...",
            "InitKartenfenster=Initialisiere Hauptfenster...", "EinlesenTextdateien=...", "KarteInit=...",
            "OeffneLocAnzeige=...", "ResetZoom=...", "AktiviereKartenfenster=..." }));
    // The start window closed at the end of the creation.
    EXPECT_EQ(GlobStartWinCtrl, nullptr);
    EXPECT_TRUE(w.forminitok);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("MORVATH    (Rel.6.85.0)  "));
    EXPECT_EQ(BaseHooks::mainWindow(), &w);
    EXPECT_TRUE(UiHooks::hooks().hilfe);
    // Relative folders went under the data folder, and the temporary folder exists.
    EXPECT_EQ(ToSetups.getDirs()->DirDaten(), daten());
    EXPECT_EQ(ToSetups.getDirs()->DirTemp(), daten() + QStringLiteral("temp/"));
    EXPECT_EQ(ToSetups.getDirs()->DirUpdate(), daten() + QStringLiteral("Update/"));
    EXPECT_TRUE(QDir(daten() + QStringLiteral("temp")).exists());
    // A later start step only pumps messages.
    w.DoStartfenster(1);
    EXPECT_EQ(GlobStartWinCtrl, nullptr);
}

TEST_F(HauptwinTest, GridHighlightFollowsTheSettingsReadAtStart)
{
    ToSetups.getLayout()->setHGColorEingFenster_gc(16053492);
    // Gives the global colour a known value first, so that the check below sees what the start
    // wrote.
    const BaseHooks::ScopedWert highlight(GridHighlightFarbe, TColors::RGB(0x00, 0x00, 0x80));
    {
        TwjHauptWin w(fake);
        ASSERT_TRUE(w.FormCreate());
    }
    // Checked after the window is gone: the colour is global and stays as the start set it.
    EXPECT_EQ(GridHighlightFarbe, grafik().GetColorProzent_gc(16053492, 30));
}

TEST_F(HauptwinTest, CloseReleasesInOrderAndStoresTheGeometry)
{
    TwjHauptWin w(fake);
    ASSERT_TRUE(w.FormCreate());
    w.setGeometry(100, 120, 900, 700);
    // Drops the calls of the start so that the comparison covers only the closing. There the order
    // matters: the setups are written before the tables and databases close.
    fake.aufrufe.clear();
    ASSERT_TRUE(w.close());
    EXPECT_EQ(fake.aufrufe,
        (QStringList { "KartenfensterZurueck", "KarteDeInit", "FreigebenLabelProjekt",
            "SchliesseProjektUndSetup", "Schreibesetups", "FreigebenKartenfenster", "SchliesseTabellen",
            "Schliesse_Datenbanken" }));
    const ToSetupLayout& lay = *ToSetups.getLayout();
    // Compared with the window's actual geometry and not with 900 and 700, since layout limits or
    // the window system may change the requested size.
    EXPECT_EQ(lay.HauptWinWidth(), w.geometry().width());
    EXPECT_EQ(lay.HauptWinHeight(), w.geometry().height());
    EXPECT_EQ(lay.HauptWinLeftNormal(), w.geometry().left());
    EXPECT_EQ(lay.HauptwinState(), 1);
    EXPECT_FALSE(w.forminitok);
    // The close runs once.
    fake.aufrufe.clear();
    w.SchliesseHauptfenster();
    EXPECT_TRUE(fake.aufrufe.isEmpty());
    EXPECT_EQ(BaseHooks::mainWindow(), nullptr);
}

TEST_F(HauptwinTest, UnopenableSettingsTableEndsAsSoonAsTheLoopRuns)
{
    fake.setupOk = false;
    TwjHauptWin w(fake);
    // Unlike a failed database start, a failed TestOpenSetup still lets FormCreate succeed. The
    // wish to end is only noted, and the closing follows once events are processed.
    ASSERT_TRUE(w.FormCreate());
    EXPECT_TRUE(w.BeendenVerlangt());
    w.show();
    // qWaitFor processes events while it waits and returns as soon as the condition holds; 20000
    // ms is only the upper limit.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return fake.aufrufe.contains(QStringLiteral("Schliesse_Datenbanken")); }, 20000));
}

TEST_F(HauptwinTest, TimersAfterShowFireOnce)
{
    TwjHauptWin w(fake);
    ASSERT_TRUE(w.FormCreate());
    // Timer1 already runs after the creation, while Starttimer is still idle before the window is
    // shown.
    EXPECT_TRUE(w.Timer1.isActive());
    EXPECT_FALSE(w.Starttimer.isActive());
    w.show();
    EXPECT_TRUE(w.formshowok);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return fake.aufrufe.contains(QStringLiteral("StartePreloads")); }, 20000));
    // Longer than the 500 ms of Preloadtimer, so a repeating timer would have fired again and
    // raised the count to 2.
    QTest::qWait(600);
    EXPECT_EQ(fake.aufrufe.count(QStringLiteral("SichereLabelProjekt")), 1);
    EXPECT_EQ(fake.aufrufe.count(QStringLiteral("StartePreloads")), 1);
    // The wait above is too short to catch a repeat of Timer1 with its 5000 ms, so the single-shot
    // property is checked directly for each of these timers.
    for (QTimer* t : { &w.Timer1, &w.Preloadtimer, &w.Starttimer, &w.Timerformresize,
             &w.TimerStartwinschliessen, &w.TimerAfterMonitorDpiChanged, &w.StarttimerKomplettladen }) {
        SCOPED_TRACE(t->objectName().toStdString());
        EXPECT_TRUE(t->isSingleShot());
    }
    EXPECT_FALSE(w.zeittimer.isSingleShot());
    EXPECT_EQ(w.Timer1.interval(), 5000);
    EXPECT_EQ(w.Preloadtimer.interval(), 500);
    w.close();
}

TEST_F(HauptwinTest, ShowingAndEachResizeLetTheMapToolBarCheckItsHeight)
{
    TwjHauptWin w(fake);
    ASSERT_TRUE(w.FormCreate());
    fake.aufrufe.clear();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Counts anew at each call, so the same lambda serves before and after every resize.
    const auto pruefungen = [&] { return fake.aufrufe.count(QStringLiteral("CheckChangeToolbarHoehe")); };
    // Showing checks before the preloads start.
    ASSERT_GE(pruefungen(), 1);
    EXPECT_FALSE(fake.aufrufe.contains(QStringLiteral("StartePreloads")));

    // Every resize checks again, also one that only makes the window lower.
    const auto vorher = pruefungen();
    w.resize(w.width(), w.height() - 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(pruefungen(), vorher + 1);
    w.resize(w.width() + 30, w.height() + 80);
    QCoreApplication::processEvents();
    EXPECT_EQ(pruefungen(), vorher + 2);

    // While a monitor change rescales the window the tool bar stays as it is.
    w.sperreresizetoolbar = true;
    w.resize(w.width(), w.height() - 60);
    QCoreApplication::processEvents();
    EXPECT_EQ(pruefungen(), vorher + 2);
    w.close();
}

TEST_F(HauptwinTest, SizeNoticeAfterAFailedUpdateShowsOnce)
{
    // Differs from the 1000 that the fake reports as the program's size, which brings up the
    // notice.
    ToSetups.getWeitere()->Upd().setUpdExeNeuGroesse(999);
    TwjHauptWin w(fake);
    ASSERT_TRUE(w.FormCreate());
    // Called directly instead of waiting for the timer. The first call shows the notice and resets
    // the stored size to 0, so the second finds nothing to report.
    w.StarttimerTimer();
    w.StarttimerTimer();
    int hinweise = 0;
    for (const auto& a : ToMessages::instance().testAnzeigen)
        hinweise += a.ueberschrift == QStringLiteral("Evtl.Update fehlgeschlagen");
    EXPECT_EQ(hinweise, 1);
    EXPECT_EQ(ToSetups.getWeitere()->Upd().UpdExeNeuGroesse(), 0);
}

TEST_F(HauptwinTest, NewerVersionLabelFollowsTheUpdateInformation)
{
    struct Fall
    {
        bool info;
        const char* datei; // nullptr: no file
        bool sichtbar;
        int anfragen;
    };
    // The running version is 6.85.0. 6.86.0 is newer, but 6.9.0 is not, because the parts compare
    // as numbers and 9 is less than 85; a text comparison would get this wrong. A trailing space
    // does no harm, and a line without the fourth field shows no label. In the last row the
    // information is switched off, so no request is made although the file names a newer version.
    const Fall faelle[] = {
        { true, "MV6PROUPD2-64;01.02.2026;12000;6.86.0\r\n", true, 1 },
        { true, "MV6PROUPD2-64;01.02.2026;12000;6.9.0\r\n", false, 1 },
        { true, "MV6PROUPD2-64;01.02.2026;12000;6.85.0 \r\n", false, 1 },
        { true, "MV6PROUPD2-64;01.02.2026;12000\r\n", false, 1 },
        { true, nullptr, false, 1 },
        { false, "MV6PROUPD2-64;01.02.2026;12000;6.86.0\r\n", false, 0 },
    };
    // One window serves all rows, so the second row also proves that a label shown by the first is
    // hidden again.
    TwjHauptWin w(fake);
    ASSERT_TRUE(w.FormCreate());
    const QString updinfo = ToSetups.getDirs()->DirUpdate() + QStringLiteral("updinfomv6-.txt");
    QDir().mkpath(ToSetups.getDirs()->DirUpdate());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei ? f.datei : "no file");
        // The fake fetches nothing, so the file must be in place before the call. Removing the
        // previous row's file first keeps the "no file" row honest.
        QFile::remove(updinfo);
        if (f.datei) {
            // The block closes the file at its end, which flushes the text before TestneueVersion
            // reads it.
            QFile d(updinfo);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(f.datei);
        }
        ToSetups.getWeitere()->setUpdatebereitInfo(f.info);
        fake.updateAnfragen = 0;
        w.TestneueVersion();
        // The window itself is never shown here, so isVisible would be false in every row.
        // isVisibleTo asks whether the label would show together with its window.
        EXPECT_EQ(w.lneueversion->isVisibleTo(&w), f.sichtbar);
        EXPECT_EQ(fake.updateAnfragen, f.anfragen);
    }
}

TEST_F(HauptwinTest, MenuIsBuiltFromTheTable)
{
    TwjHauptWin w(fake);
    ASSERT_TRUE(w.FormCreate());
    const QList<QAction*> bar = w.hauptmenue->actions();
    QStringList captions;
    for (QAction* a : bar)
        captions << a->text();
    EXPECT_EQ(captions,
        (QStringList {
            "Startseite", "    Daten", "    Statistik", "    QSL-Karten", "    Extras", "    Hilfe" }));
    EXPECT_FALSE(w.HauptmenueItemStartseiteEnabled());

    QMenu* datenMenue = bar[1]->menu();
    // Fatal, because the next lines dereference the pointer.
    ASSERT_NE(datenMenue, nullptr);
    QStringList daten;
    for (QAction* a : datenMenue->actions())
        daten << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(daten,
        (QStringList {
            "DXCC", "IOTA", "Lighthouse", "Präfix", "Rufzeichen", "Locator", "Orte", "-", "Beenden" }));
    // Index 6 is "Orte", the only entry of this menu whose submenu is checked.
    QMenu* orte = datenMenue->actions()[6]->menu();
    ASSERT_NE(orte, nullptr);
    ASSERT_EQ(orte->actions().size(), 2);
    orte->actions()[0]->trigger();
    orte->actions()[1]->trigger();
    // The first six entries run from "DXCC" to "Locator". "Orte" was triggered through its
    // submenu, and the separator and "Beenden" are left out.
    for (QAction* a : datenMenue->actions().mid(0, 6))
        a->trigger();
    bar[2]->trigger();
    bar[3]->trigger();
    // The names appear in the order of the triggers above, so the two places entries come first
    // although "Orte" stands near the end of the menu.
    EXPECT_EQ(fake.toolbar,
        (QStringList { "menueortewelt2", "menueortedl2", "menueDXCC", "menueiota", "menuelighthouse",
            "menueprefix", "menuecall", "menuelocator", "menueStatistik", "menueqsl" }));

    QStringList extras;
    for (QAction* a : bar[4]->menu()->actions())
        extras << a->text();
    EXPECT_EQ(extras,
        (QStringList { "Programm-Optionen", "Import aus Morvath 4", "Online-Update", "Datenschutz" }));
    bar[5]->menu()->actions()[0]->trigger();
    EXPECT_EQ(fake.hilfe, (QList<int> { TwjHauptWin::HilfeInhalt }));

    // "Startseite" returns to the map page and is disabled again.
    w.EnableHauptmenueItemStartseite(true);
    bar[0]->trigger();
    EXPECT_FALSE(w.HauptmenueItemStartseiteEnabled());
    EXPECT_TRUE(fake.aufrufe.contains(QStringLiteral("KarteHideAll")));

    // A second build replaces the menu and keeps the home entry's state.
    w.EnableHauptmenueItemStartseite(true);
    w.InitHauptmenue();
    EXPECT_EQ(w.hauptmenue->actions().size(), 6);
    EXPECT_TRUE(w.HauptmenueItemStartseiteEnabled());
    // The old menu bar must be gone at once. With a deferred deletion it would still be a child of
    // the window here, and two would be found.
    EXPECT_EQ(w.findChildren<QMenuBar*>().size(), 1);
}

TEST_F(HauptwinTest, F1HelpsOnlyWhenNoModuleTookTheKey)
{
    using M = IHauptwinDienste::Modul;
    struct Fall
    {
        std::set<M> nehmen;
        QStringList kette;
        bool hilfe;
    };
    // The modules are asked in the order 0, 1, 2, and the chain stops at the first one that sets
    // the key to 0. With Update taking the key, for example, "KeyDown2" is missing. Help opens
    // only if the key survives all three.
    const Fall faelle[] = {
        { {}, { "KeyDown0", "KeyDown1", "KeyDown2" }, true },
        { { M::Karte }, { "KeyDown0" }, false },
        { { M::Update }, { "KeyDown0", "KeyDown1" }, false },
        { { M::QSLBibliothek }, { "KeyDown0", "KeyDown1", "KeyDown2" }, false },
    };
    TwjHauptWin w(fake);
    ASSERT_TRUE(w.FormCreate());
    w.show();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kette.join(u',').toStdString());
        fake.nehmenTaste = f.nehmen;
        fake.aufrufe.clear();
        fake.hilfe.clear();
        // Set anew for each row, because the key is passed by reference and a module that takes it
        // leaves 0 behind.
        int key = Qt::Key_F1;
        w.FormKeyDown(key, Qt::NoModifier);
        EXPECT_EQ(fake.aufrufe, f.kette);
        EXPECT_EQ(fake.hilfe.isEmpty(), !f.hilfe);
    }
    // A real key press reaches the chain once.
    fake.nehmenTaste.clear();
    fake.aufrufe.clear();
    fake.hilfe.clear();
    QTest::keyPress(&w, Qt::Key_F1);
    EXPECT_EQ(fake.aufrufe.count(QStringLiteral("KeyDown0")), 1);
    EXPECT_EQ(fake.hilfe.size(), 1);
    w.close();
}

TEST_F(HauptwinTest, IndexRebuildReachesStatusBarAndStartWindow)
{
    TwjHauptWin w(fake);
    ASSERT_TRUE(w.FormCreate());
    w.show();
    TStartWinCtrl ctrl(nullptr, &w);
    ctrl.Execute();
    TStartWinForm* start = ctrl.StartWinForm();
    // Longer than 40 characters, so that the cut to 40 in the expected line takes effect.
    const QString name = QStringLiteral("WJPREFIXPOSITIONENMITEINEMSEHRLANGENNAMENDERABGESCHNITTENWIRD.DAT");
    TIndexFortschritt::ReXFortschritt(name, ReXFirst, 0, 0, 0, nullptr, 0);
    const QString zeile = (QStringLiteral(" Indexaufbau Datei: ") + name.left(40)) + u' ';
    EXPECT_EQ(w.eFortschrittlabel->text(), zeile);
    EXPECT_TRUE(w.eFortschritt->isVisible());
    EXPECT_EQ(w.eFortschritt->maximum(), 10000);
    EXPECT_EQ(start->Zeile1->text(), zeile);
    EXPECT_TRUE(start->progress->isVisible());
    // The bar ends at 10000 and then starts over, so record 12000 stands at 2000.
    TIndexFortschritt::ReXFortschritt(name, ReXPerform, 0, 12000, 0, nullptr, 0);
    EXPECT_EQ(w.eFortschritt->value(), 2000);
    EXPECT_EQ(start->progress->value(), 2000);
    // 12001 is not a multiple of 1000, so nothing is reported and both bars keep their value.
    TIndexFortschritt::ReXFortschritt(name, ReXPerform, 0, 12001, 0, nullptr, 0);
    EXPECT_EQ(w.eFortschritt->value(), 2000);
    TIndexFortschritt::ReXFortschritt(name, ReXFinal, 0, 0, 0, nullptr, 0);
    // The final step hides the bar and the label of the status bar, but not the bar of the start
    // window.
    EXPECT_FALSE(w.eFortschritt->isVisible());
    EXPECT_FALSE(w.eFortschrittlabel->isVisible());
    // The start window keeps its bar to the end.
    EXPECT_TRUE(start->progress->isVisible());
    // An empty line and position 0 change nothing.
    start->UpdateAnzeige(QString(), 0, 0);
    EXPECT_EQ(start->Zeile1->text(), zeile);
    EXPECT_EQ(start->progress->value(), 2000);
    w.close();
}

TEST(IndexFortschritt, ReportsEachOfTheFirst500ThenEveryThousandth)
{
    QList<int> gesendet;
    // Position returns an empty optional for record numbers that are not reported.
    for (int n = 0; n <= 12345; ++n) {
        if (const auto pos = TIndexFortschritt::Position(n))
            gesendet << *pos;
    }
    QList<int> erwartet;
    for (int n = 0; n < 500; ++n)
        erwartet << n;
    // From 500 to 999 nothing is sent, then every thousandth record modulo 10000: 9000 gives 9000,
    // 10000 gives 0, 11000 gives 1000 and 12000 gives 2000. The numbers up to 12345 add nothing
    // further.
    erwartet << 1000 << 2000 << 3000 << 4000 << 5000 << 6000 << 7000 << 8000 << 9000 << 0 << 1000 << 2000;
    EXPECT_EQ(gesendet, erwartet);
}

TEST(HauptwinOrdner, RelativeFoldersGoUnderTheDataFolder)
{
    struct Fall
    {
        const char* ordner;
        const char* ergebnis;
    };
    // Only a relative folder gets the data folder in front. An empty one stays empty, so it does
    // not turn into the data folder itself. Drive and network paths in Windows form count as
    // absolute on every platform, even where a leading slash is the usual mark.
    const Fall faelle[] = {
        { "temp/", "/daten/temp/" },
        { "", "" },
        { "/var/tmp/mv/", "/var/tmp/mv/" },
        { "C:\\Temp\\", "C:\\Temp\\" },
        { "\\\\server\\share\\", "\\\\server\\share\\" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ordner);
        EXPECT_EQ(TwjHauptWin::OrdnerUnterDaten(QString::fromUtf8(f.ordner), QStringLiteral("/daten/")),
            QString::fromUtf8(f.ergebnis));
    }
}

TEST_F(HauptwinTest, MainWindowRendersToPicture)
{
    TwjHauptWin w(fake);
    ASSERT_TRUE(w.FormCreate());
    w.resize(1000, 650);
    w.show();
    // Both labels are shown by hand so that they appear in the picture; the update information is
    // switched off beforehand, as it decides about the version label.
    ToSetups.getWeitere()->setUpdatebereitInfo(false);
    w.lneueversion->show();
    w.lsqlmonitor->show();
    QTest::qWait(10);
    const QImage bild = w.grab().toImage();
    // grab delivers device pixels: at a ratio of 2, a window of 1000 by 650 gives a picture of
    // 2000 by 1300.
    EXPECT_EQ(bild.size(), w.size() * w.devicePixelRatio());
    // The picture is written only if this environment variable names a file; otherwise the test
    // checks just the size.
    const QByteArray ziel = qgetenv("MORVATH_HAUPTWIN_PNG");
    if (!ziel.isEmpty())
        bild.save(QString::fromLocal8Bit(ziel));
    w.close();
}

} // namespace
