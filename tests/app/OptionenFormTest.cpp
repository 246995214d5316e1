// The program options dialog driven through its form: the page menu, colour changes stored and
// drawn at once, Cancel writing back palettes, settings and "wjweb.txt" as they were at opening,
// a palette switch keeping the edits of the palette left, the linked programs, and the debug-log
// switch that follows "Protokoll für Hotline" without letting the QRZ password into the log.
#include "ProgrammLaufTest.h"
#include "app/TEinstellungenProgrammEingCtrl.h"
#include "app/TEinstellungenProgrammEingForm.h"
#include "app/Tmv4containerform.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "base/Tssobject.h"
#include "common/CaptionsPassen.h"
#include "common/GanzZuSehen.h"
#include "common/XvfbLauf.h"
#include "logbook/TToProjecte.h"
#include "logbook/TdbProject.h"
#include "map/TKarteallInterface.h"
#include "radio/ToLocator.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzPanel.h"
#include "ui/pzTag.h"
#include "web/TAsync.h"
#include "web/TMultipartFormData.h"
#include "web/TWebSS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Ctrl = TEinstellungenProgrammEingCtrl;
using Form = TEinstellungenProgrammEingForm;
// The options' dialogs, answered by stand-ins for one scope.
using Dialoge = BaseHooks::ScopedSeam<&Ctrl::dialoge>;

// Keeps the errors and notices the options give, and answers every question with no.
struct Meldungen : IMessageService
{
    // Both question methods below answer no without recording anything, so a dialog step that
    // waits for a yes takes its refusing path in these tests.
    void pzFehler(const QString& f) override { fehler << f; }
    // Only the second text is kept, so checks on notices compare against that one. The fixed false
    // is what the caller gets as the user's answer.
    bool pzHinweis(const QString&, const QString& u, const QString&, bool) override
    {
        hinweise << u;
        return false;
    }
    bool pzJaNeinFrage(const QString&, const QString&, const QString&, bool) override { return false; }
    bool pzWeiter(const QString&, const QString&, const QString&, bool) override { return false; }
    QStringList fehler;
    QStringList hinweise;
    // Declared last on purpose: members are built in order and destroyed in reverse, so both lists
    // exist for as long as this object is hooked in as the message service.
    BaseHooks::ScopedMessageService hook { this };
};

// Runs each test inside the program set up by the base fixture and adds two lookups for the tests:
// a colour field by its tag and the raw bytes of a file.
class OptionenForm : public ProgrammLaufTest
{
protected:
    void TearDown() override
    {
        // The two log switches are shared by the whole process, and the test that presses OK turns
        // them on. They are cleared here rather than at the end of that test, so a failed
        // assertion cannot leave logging on for the tests that follow.
        Tssobject::setDebugLog(false);
        WebSS.setWebProtokoll(false);
        ProgrammLaufTest::TearDown();
    }

    // Walks the form's colour fields and returns the first with this tag, or nullptr when none has
    // it. The tests use the result directly, so they must pass a tag that the form really has.
    static TpzPanel* feld(Form& f, int tag)
    {
        for (TpzPanel* p : f.farbfelder)
            if (pzTag(p) == tag)
                return p;
        return nullptr;
    }

    // A file that cannot be opened gives the same empty array as an empty file. Comparing two
    // results therefore says something only when the file is known to have content.
    static QByteArray lies(const QString& pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(OptionenForm, TheMenuSwitchesThePagesAndTheTabsStayHidden)
{
    // The form keeps working with the controller passed to it, so the controller is declared first
    // and is destroyed after the form.
    Ctrl c;
    Form f(nullptr, &c);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Optionen"));
    // The designed 581 x 541 and the layout engine's title strip, which makes the form 30 taller.
    EXPECT_EQ(f.size(), QSize(581, 571));
    EXPECT_EQ(f.pages->currentWidget(), f.tsallgemein);
    // The form has not been shown yet, so isVisible() would be false for every child.
    // isVisibleTo() asks whether the tab bar would appear once the form does.
    EXPECT_FALSE(f.pages->tabBar()->isVisibleTo(&f));
    // Showing the form is needed from here on: the search below accepts only visible labels, and
    // the click should reach a window that is really exposed.
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The layout engine turns the designed entries into labels of the menu column.
    const std::pair<int, QWidget*> faelle[] = { { 1003, f.tsphys }, { 1005, f.tsweb }, { 1002, f.tspol },
        { 1004, f.tsdl }, { 1001, f.tsallgemein } };
    // The order of the cases matters: the general page is current at the start and comes last, so
    // every click has to change the page. A click without effect cannot pass by chance.
    for (const auto& [tag, seite] : faelle) {
        QLabel* eintrag = nullptr;
        // Requiring visibility keeps a hidden label with the same tag from being clicked. If
        // several visible ones matched, the last would be used.
        for (QLabel* l : f.findChildren<QLabel*>())
            if (pzTag(l) == tag && l->isVisible())
                eintrag = l;
        ASSERT_NE(eintrag, nullptr) << tag;
        // Clicks near the top left corner of the label instead of its centre, which is where
        // mouseClick aims when no point is given.
        QTest::mouseClick(eintrag, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(f.pages->currentWidget(), seite) << tag;
    }
}

TEST_F(OptionenForm, EveryCaptionFitsOnEachPage)
{
    Ctrl c;
    Form f(nullptr, &c);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The names serve only as trace texts, so a failure tells which page was open when a caption
    // did not fit.
    const std::pair<const char*, QWidget*> seiten[] = { { "general", f.tsallgemein },
        { "political", f.tspol }, { "physical", f.tsphys }, { "Germany", f.tsdl }, { "web", f.tsweb } };
    for (const auto& [name, seite] : seiten) {
        SCOPED_TRACE(name);
        // A tab widget shows one page at a time, so each page has to be made current before the
        // check over the whole form can see its captions.
        f.pages->setCurrentWidget(seite);
        EXPECT_TRUE(captions_passen::allePassen(&f));
    }
}

// The title strip the layout engine adds at the top covered each page's first lines ("Standort-
// Locator", "Zum Ändern einzelner Farben ...") and the menu's heading: every caption of the menu
// and of each page reads whole, on a real X display with its fonts and offscreen.
void ersteZeilenGanz()
{
    // A fatal assertion in this function ends only the function, not the test that called it. That
    // is enough here, since both callers do nothing afterwards.
    Ctrl c;
    Form f(nullptr, &c);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QWidget* menue = f.findChild<QWidget*>(QStringLiteral("panelmenue"));
    ASSERT_NE(menue, nullptr);
    const std::pair<const char*, QWidget*> seiten[] = { { "general", f.tsallgemein },
        { "political", f.tspol }, { "physical", f.tsphys }, { "Germany", f.tsdl }, { "web", f.tsweb } };
    for (const auto& [name, seite] : seiten) {
        SCOPED_TRACE(name);
        f.pages->setCurrentWidget(seite);
        // Lets the event loop run for a moment, so that pending layout and paint events of the
        // newly chosen page are handled before positions are measured.
        QTest::qWait(20);
        EXPECT_TRUE(ganz_zu_sehen::alleGanz(&f, seite));
        // The menu is checked again with every page, because the page beside it changes while the
        // menu stays in view.
        EXPECT_TRUE(ganz_zu_sehen::alleGanz(&f, menue));
    }
    f.pages->setCurrentWidget(f.tsallgemein);
    // Looks once more at the label that sits in the first line of the general page, this time
    // printing the reasons line by line if it is covered.
    for (QLabel* l : f.tsallgemein->findChildren<QLabel*>())
        if (l->text() == QLatin1String("Standort-Locator:")) {
            EXPECT_TRUE(ganz_zu_sehen::fehler(&f, l).isEmpty())
                << ganz_zu_sehen::fehler(&f, l).join(u'\n').toStdString();
        }
    // Saves a picture for inspection by eye when the variable names a folder. The platform name is
    // part of the file name, so a run on X and an offscreen run do not overwrite each other.
    if (qEnvironmentVariableIsSet("MORVATH_BILDER"))
        f.grab().save(qEnvironmentVariable("MORVATH_BILDER") + QStringLiteral("/optionen-")
            + QGuiApplication::platformName() + QStringLiteral(".png"));
}

TEST_F(OptionenForm, TheFirstLinesOfEveryPageReadWholeOnXcb)
{
    // Outside X this test starts itself again on an X display and only passes on that run's
    // outcome: skipped with the reason if it could not run, otherwise passed or failed with its
    // output. The run on X finds aufX() true and goes on to the real check below.
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX();
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    ersteZeilenGanz();
}

TEST_F(OptionenForm, TheFirstLinesOfEveryPageReadWholeOffscreen)
{
    // The X run is covered by the test above, so repeating it here would only measure the same
    // thing twice.
    if (xvfb_lauf::aufX())
        GTEST_SKIP() << "the offscreen run";
    ersteZeilenGanz();
}

TEST_F(OptionenForm, ColourChangesShowAtOnceAndCancelRestoresWhatWasRead)
{
    lauf([this](TwjHauptWin&, THauptwinDienste& dienste) {
        Ctrl c;
        // The controller draws on the map window it is given. Without it there would be no drawing
        // counter to compare below.
        c.kartenfenster = dienste.Kartenfenster();
        ASSERT_NE(c.kartenfenster, nullptr);
        // Writes a web file with known content first, so that the comparison after Cancel is
        // between real bytes and not between two missing files.
        Ctrl::SchreibeWebDatei({ QStringLiteral("https://a.example/"), QStringLiteral("https://b.example/"),
                                   QString(), QString() },
            QStringLiteral("dl1abc"), QStringLiteral("alt"));
        const QByteArray webVorher = lies(Ctrl::WebDateiPfad());
        // This is a copy by value, not a pointer to the live settings. It keeps the old colours
        // while the dialog changes the originals.
        const ToSetupKarten vorher = *ToSetups.getKarten();
        const int pal = vorher.FarbenIndexPolBunt();
        const TColor stat = ToSetups.FarbeStatEmpfang_gc();
        Ctrl::TDialoge ersatz;
        // Stands in for the colour dialog: the chosen colour goes back through the reference, and
        // true means that a colour was picked.
        ersatz.farbe = [](TColor& f) {
            f = 0x123456;
            return true;
        };
        bool gezeigt = false;
        // Takes the place of showing the dialog modally. It receives the finished form, acts as
        // the user, and the number it returns is the dialog result that Execute goes by.
        ersatz.anzeigen = [&](Form& f) {
            gezeigt = true;
            // The count is taken before the click, so the later comparison sees only drawings
            // caused by the actions in this dialog.
            const int zeichnungen = c.kartenfenster->zeichnungen;
            // Setting the text alone is not the save under test. The link is expected in the file
            // only after the colour click further down, which stores all fields together.
            f.eweb[2]->setText(QStringLiteral("https://c.example/##call"));
            f.StatistikStandard();
            // Tags count from 1 while Farbe() counts its slots from 0, so the field with tag 3 is
            // read back as slot 2.
            TpzPanel* land3 = feld(f, 3);
            EXPECT_NE(land3->Color(), TColor(0x123456));
            QTest::mouseClick(land3, Qt::LeftButton);
            // Stored into the settings and drawn before the dialog closes.
            EXPECT_EQ(land3->Color(), TColor(0x123456));
            EXPECT_EQ(ToSetups.getKarten()->Farbe(eKartenFarbenPol, pal, 2), TColor(0x123456));
            EXPECT_GT(c.kartenfenster->zeichnungen, zeichnungen);
            // A colour change stores the whole form, the web page included.
            EXPECT_TRUE(lies(Ctrl::WebDateiPfad()).contains("https://c.example/##call"));
            // This is the default that StatistikStandard() put into the form. It reached the
            // settings together with the rest of the form.
            EXPECT_EQ(ToSetups.FarbeStatEmpfang_gc(), TColor(0x008000));
            // Rejected plays the Cancel button. Execute then returns false and writes back what it
            // read at opening.
            return int(QDialog::Rejected);
        };
        const Dialoge dialoge(std::move(ersatz));
        EXPECT_FALSE(c.Execute());
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(
            ToSetups.getKarten()->Farbe(eKartenFarbenPol, pal, 2), vorher.Farbe(eKartenFarbenPol, pal, 2));
        EXPECT_EQ(ToSetups.getKarten()->FarbenIndexPolBunt(), pal);
        EXPECT_EQ(ToSetups.FarbeStatEmpfang_gc(), stat);
        // Compared byte for byte, so the restored file must match in its layout too, not just in
        // its links.
        EXPECT_EQ(lies(Ctrl::WebDateiPfad()), webVorher);
        EXPECT_EQ(c.Form, nullptr);
    });
}

TEST_F(OptionenForm, APaletteSwitchKeepsTheEditsOfThePaletteLeft)
{
    lauf([this](TwjHauptWin&, THauptwinDienste&) {
        Ctrl c;
        // The palette number in the settings counts from 1 and the combo box from 0. Palette 3,
        // for example, is entry 2.
        const int start = ToSetups.getKarten()->FarbenIndexPolBunt() - 1;
        // Picks an entry that always differs from the start: entry 1 leads to 2, and every other
        // entry, such as 0 or 2, leads to 1.
        const int andere = start == 1 ? 2 : 1;
        Ctrl::TDialoge ersatz;
        ersatz.farbe = [](TColor& f) {
            f = 0xABCDEF;
            return true;
        };
        ersatz.anzeigen = [&](Form& f) {
            // The same panel shows slot 5 of whichever palette is chosen, so this pointer stays
            // useful across both switches and only its colour changes.
            TpzPanel* land5 = feld(f, 5);
            QTest::mouseClick(land5, Qt::LeftButton);
            // Changing the entry must first save the fields under the old palette and then load
            // the new one. In the other order the edit of field 5 would be lost or land in the
            // wrong palette.
            f.comboPol->setCurrentIndex(andere);
            EXPECT_EQ(f.altindexpol, andere);
            EXPECT_EQ(land5->Color(), ToSetups.getKarten()->Farbe(eKartenFarbenPol, andere + 1, 4));
            EXPECT_EQ(ToSetups.getKarten()->FarbenIndexPolBunt(), andere + 1);
            // Going back loads the first palette again, so the colour seen now comes from the
            // stored edit and not from what the panel last showed.
            f.comboPol->setCurrentIndex(start);
            EXPECT_EQ(land5->Color(), TColor(0xABCDEF));
            // "Standardeinstellung" on the physical page drops a chosen globe background.
            QTest::mouseClick(f.HintergrundGlobus, Qt::LeftButton);
            EXPECT_EQ(ToSetups.getKarten()->FarbeHintergrundGlobusDa(), 1);
            f.btnStandardPhys->click();
            EXPECT_EQ(ToSetups.getKarten()->FarbeHintergrundGlobusDa(), 0);
            EXPECT_NE(f.HintergrundGlobus->Color(), TColor(0xABCDEF));
            return int(QDialog::Accepted);
        };
        const Dialoge dialoge(std::move(ersatz));
        EXPECT_TRUE(c.Execute());
        // With OK the edit stays in the palette it was made in, and the palette chosen last is the
        // start palette again.
        EXPECT_EQ(ToSetups.getKarten()->Farbe(eKartenFarbenPol, start + 1, 4), TColor(0xABCDEF));
        EXPECT_EQ(ToSetups.getKarten()->FarbenIndexPolBunt(), start + 1);
    });
}

TEST_F(OptionenForm, LinkedProgramsAreCheckedAndKeptThroughCancel)
{
    lauf([](TwjHauptWin&, THauptwinDienste&) {
        Ctrl c;
        QString antwort;
        Ctrl::TDialoge ersatz;
        ersatz.programmDatei = [&](const QString&) { return antwort; };
        ersatz.anzeigen = [&](Form& f) {
            antwort = QStringLiteral("C:\\Prog\\CB\\callbook.exe");
            f.btnCallbook->click();
            EXPECT_EQ(f.lcallbook->text(), antwort);
            // The settings keep the folder without the file name, while the label shows the full
            // path that was picked.
            EXPECT_EQ(ToSetups.getExtern()->Callbook().EinCB(0)->Pfad(), QStringLiteral("C:\\Prog\\CB"));

            const QString vorher = ToSetups.getExtern()->Programme().DraskelPfadProg();
            // Created only now, so the message counts below begin with the first refused file.
            Meldungen m;
            antwort = QStringLiteral("D:\\DK\\draskel7.exe");
            f.btnDraskel->click();
            EXPECT_EQ(m.fehler, QStringList { QStringLiteral("Draskel-Anwendung nicht gefunden!") });
            // A refused file must leave the old path in place, not empty it.
            EXPECT_EQ(ToSetups.getExtern()->Programme().DraskelPfadProg(), vorher);
            antwort = QStringLiteral("C:\\CB\\callbook2.exe");
            f.btnCallbook->click();
            // The list keeps growing: one error from the refused draskel7.exe and one from
            // callbook2.exe make two.
            EXPECT_EQ(m.fehler.size(), 2);
            EXPECT_EQ(ToSetups.getExtern()->Callbook().EinCB(0)->Pfad(), QStringLiteral("C:\\Prog\\CB"));

            antwort = QStringLiteral("D:\\DK\\draskel5.exe");
            f.btnDraskel->click();
            EXPECT_TRUE(
                ToSetups.getExtern()->Programme().DraskelPfadProg().startsWith(QStringLiteral("D:\\DK")));
            EXPECT_EQ(f.ldraskel->text(), c.DKPfad);
            // The changed folder asks for a restart.
            EXPECT_TRUE(m.hinweise.contains(QStringLiteral("Draskel-Pfad geändert")));
            // Cancel follows on purpose after both programs were accepted. Unlike colours,
            // settings and web links, these paths are stored on the click and are not written
            // back, as the two checks after Execute show.
            return int(QDialog::Rejected);
        };
        const Dialoge dialoge(std::move(ersatz));
        c.Execute();
        EXPECT_EQ(ToSetups.getExtern()->Callbook().EinCB(0)->Pfad(), QStringLiteral("C:\\Prog\\CB"));
        EXPECT_TRUE(ToSetups.getExtern()->Programme().DraskelPfadProg().startsWith(QStringLiteral("D:\\DK")));
    });
}

TEST_F(OptionenForm, ASiblingFolderWithItsOwnSettingsDropsTheLabelLogbookFile)
{
    lauf([](TwjHauptWin&, THauptwinDienste&) {
        // The skip leaves only this lambda, which is the whole body of the test, so nothing after
        // it runs without a label project.
        TdbProject* label = ToProjecte().getAktLabel();
        if (!label || !label->getLLP())
            GTEST_SKIP() << "no label project in this data folder";
        // Works on a copy of the logbook record and hands it back with setLL(). The import file is
        // filled in so that finding it empty at the end can only be due to the folder change.
        TLLogbuch ll = *label->getLLP();
        ll.setImportDatei(QStringLiteral("/elsewhere/log.adi"));
        label->setLL(ll);

        // The sibling's program folder lists its settings folder, which holds its settings file.
        QTemporaryDir dk;
        ASSERT_TRUE(QDir(dk.path()).mkpath(QStringLiteral("Einst")));
        QFile liste(dk.filePath(QStringLiteral("DKVerzeichnisse.dat")));
        ASSERT_TRUE(liste.open(QIODevice::WriteOnly));
        // Each line holds a key, a colon and a folder relative to the program folder. The first
        // one leads to the Einst folder made above.
        liste.write("DirEinstellungen:Einst/\r\nDirLogbuch:Logs/\r\n");
        liste.close();
        QFile setup(dk.filePath(QStringLiteral("Einst/dksetup.dat")));
        // Opening for writing creates the file, and it stays empty: its presence is what this
        // setup provides.
        ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
        setup.close();

        Ctrl c;
        Meldungen m;
        Ctrl::TDialoge ersatz;
        // No such program file is created. Its name, accepted in capitals too, and the folder
        // around it are all that this test supplies.
        ersatz.programmDatei = [&](const QString&) { return dk.filePath(QStringLiteral("DRASKEL.EXE")); };
        const Dialoge dialoge(std::move(ersatz));
        // Called on the controller without a form, so changing the folder has to work when no
        // dialog is open.
        c.GetDraskel();
        // The settings folder now comes from the sibling's list, which shows that its folders were
        // taken over before the logbook file is checked.
        EXPECT_TRUE(ToSetups.getDirs()->DirEinstellungen().endsWith(QStringLiteral("Einst/")));
        EXPECT_TRUE(ToProjecte().getAktLabel()->getLLP()->ImportDatei().isEmpty());
    });
}

TEST_F(OptionenForm, OkStoresTheFormAndTheDebugLogNeverHoldsThePassword)
{
    lauf([](TwjHauptWin&, THauptwinDienste&) {
        // An unusual text, so that finding it in the log means that the password itself was
        // written and not some ordinary word.
        const QString pw = QStringLiteral("Geheim-42x");
        Ctrl c;
        Ctrl::TDialoge ersatz;
        // The locator calculator gives no answer.
        ersatz.kalkloc = [] { return QString(); };
        ersatz.anzeigen = [&](Form& f) {
            // Each dialog starts with the hotline switches off.
            EXPECT_FALSE(f.cProtokoll->isChecked());
            EXPECT_FALSE(f.cProtokollStart->isChecked());
            // The locator is typed key by key because the change to capitals is expected in the
            // field itself while the user types, before anything is stored.
            f.eEigLoc->clear();
            QTest::keyClicks(f.eEigLoc, QStringLiteral("jo40ab"));
            EXPECT_EQ(f.eEigLoc->text(), QStringLiteral("JO40AB"));
            f.eqrzcom_user->setText(QStringLiteral("dl1abc"));
            f.eqrzcom_pw->setText(pw);
            f.cProtokoll->setChecked(true);
            // The locator calculator's answer replaces the locator; no answer leaves it.
            f.btnKalkloc->click();
            EXPECT_EQ(f.eEigLoc->text(), QStringLiteral("JO40AB"));
            // The marker for the next start comes and goes with its box at once.
            const bool marker = QFileInfo::exists(Ctrl::HotlineMarkerPfad());
            f.cProtokollStart->setChecked(true);
            EXPECT_TRUE(QFileInfo::exists(Ctrl::HotlineMarkerPfad()));
            f.cProtokollStart->setChecked(false);
            EXPECT_FALSE(QFileInfo::exists(Ctrl::HotlineMarkerPfad()));
            if (marker)
                Ctrl::SetzeHotlineMarker(true);
            return int(QDialog::Accepted);
        };
        const Dialoge dialoge(std::move(ersatz));
        EXPECT_TRUE(c.Execute());
        EXPECT_EQ(ToSetups.getEigDaten()->EigLoc(), QStringLiteral("JO40AB"));
        // Ticking the box is followed by both switches after OK: the general debug log and the log
        // of web traffic.
        EXPECT_TRUE(Tssobject::debugLog());
        EXPECT_TRUE(WebSS.webProtokoll());

        // A login sent while the log is on: its request lines are logged, its secrets are not.
        const QString log = ToSetups.DirTemp() + Tssobject::debugDateiName();
        // Removes what the program logged so far, so the checks below see only lines written by
        // the two requests that follow.
        QFile::remove(log);
        {
            // The inner block ends the life of both objects before the log is read. The request
            // object is declared second and so goes first, while the network manager it uses still
            // exists.
            QNetworkAccessManager nam;
            TAsync async(&nam, true, false);
            TMultipartFormData daten;
            daten.AddField(QStringLiteral("username"), QStringLiteral("dl1abc"));
            daten.AddField(QStringLiteral("password"), pw);
            // The password travels in two ways that a log could reveal: here as a form field, and
            // in the next request inside the address itself. The target is the local machine, and
            // the outcome of the requests does not matter.
            async.Post(QStringLiteral("https://127.0.0.1:9/login"), daten, {}, {}, {}, true, 2000);
            async.Get(
                QStringLiteral("https://dl1abc:") + pw + QStringLiteral("@127.0.0.1:9/seite"), {}, {}, 2000);
        }
        const QByteArray inhalt = lies(log);
        // Proves that the log was written at all. Without this, an empty or missing file would
        // pass the password check below.
        EXPECT_TRUE(inhalt.contains("Post in")) << inhalt.constData();
        EXPECT_FALSE(inhalt.contains(pw.toUtf8())) << inhalt.constData();

        // Opening again and pressing OK without ticking the box turns the log off.
        Ctrl::TDialoge nochmal;
        nochmal.kalkloc = [] { return QStringLiteral("jo62qm"); };
        nochmal.anzeigen = [](Form& f) {
            f.btnKalkloc->click();
            return int(QDialog::Accepted);
        };
        const Dialoge zweiterDialog(std::move(nochmal));
        EXPECT_TRUE(c.Execute());
        // The box was not ticked this time, and the new dialog did not take over its earlier
        // state, so OK switches both logs off again.
        EXPECT_FALSE(Tssobject::debugLog());
        EXPECT_FALSE(WebSS.webProtokoll());
        // The calculator answered in small letters, yet the locator is stored in capitals.
        EXPECT_EQ(ToSetups.getEigDaten()->EigLoc(), QStringLiteral("JO62QM"));
    });
}

// OK refuses an own locator that is no locator, in German, and keeps the dialog open and the stored
// locator as it was, also through a colour change in between; a locator of 2, 4 or 6 characters
// is taken in any case.
TEST_F(OptionenForm, OkRefusesAnOwnLocatorThatIsNoLocator)
{
    lauf([](TwjHauptWin&, THauptwinDienste&) {
        // The refused cases each break one rule: a zero typed for the letter O, field letters
        // beyond R, a last letter beyond X, an odd length of 5 or 3, eight characters, or nothing
        // but blanks. The accepted ones show mixed case and blanks around the text.
        struct Fall
        {
            const char* eingabe;
            const char* gespeichert; // nullptr: refused
        } const faelle[] = {
            { "J062MM", nullptr },
            { "ZZ99ZZ", nullptr },
            { "JO62MY", nullptr },
            { "JO62M", nullptr },
            { "JO6", nullptr },
            { "JO62MM12", nullptr },
            { "", nullptr },
            { "   ", nullptr },
            { "jo40ab", "JO40AB" },
            { "FN31", "FN31" },
            { " IO91wm ", "IO91WM" },
            { "JO", "JO" },
            { "JO62MM", "JO62MM" },
        };
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.eingabe);
            // Read anew in every round, because an accepted case changes the stored locator: after
            // "FN31", the next case starts from FN31.
            const QString vorher = ToSetups.getEigDaten()->EigLoc();
            ASSERT_TRUE(ToLocator.IstLocator(vorher));
            const QString eingabe = QString::fromLatin1(f.eingabe);
            // A new collector per case, so that the check for exactly one error does not count
            // those of earlier cases.
            Meldungen m;
            Ctrl c;
            Ctrl::TDialoge ersatz;
            bool offen = false;
            ersatz.anzeigen = [&](Form& form) {
                form.eEigLoc->setText(eingabe);
                // Presses the real button instead of returning Accepted, since the refusal happens
                // on the way from the button to the dialog's result.
                form.btnOK->click();
                if (form.result() == QDialog::Accepted)
                    return int(QDialog::Accepted);
                // Refused: the dialog stays, and what a colour change stores leaves the locator.
                offen = true;
                // The wrong text stays as it was typed, blanks included, so the user can correct
                // it.
                EXPECT_EQ(form.eEigLoc->text(), eingabe);
                // Stores the form just as a colour change does. The invalid locator has to be left
                // out without another message, which the count of one error below confirms.
                form.speicherfarben();
                EXPECT_EQ(ToSetups.getEigDaten()->EigLoc(), vorher);
                // The dialog is still open after the refusal, so it is closed with Cancel and its
                // own result is returned.
                form.btnAbbrechen->click();
                return form.result();
            };
            const Dialoge dialoge(std::move(ersatz));
            const bool ok = c.Execute();
            if (f.gespeichert) {
                EXPECT_TRUE(ok);
                EXPECT_FALSE(offen);
                EXPECT_TRUE(m.fehler.isEmpty()) << m.fehler.join(u'\n').toStdString();
                EXPECT_EQ(ToSetups.getEigDaten()->EigLoc(), QString::fromLatin1(f.gespeichert));
                // The station's coordinates must follow the locator: the stored latitude is
                // compared with the one worked out from the expected text. The longitude is only
                // needed for the call.
                double lon = 0, lat = 0;
                ASSERT_TRUE(ToLocator.Loc2Grad(QString::fromLatin1(f.gespeichert), lon, lat));
                EXPECT_DOUBLE_EQ(ToSetups.getEigDaten()->eigBreite(), lat);
            } else {
                EXPECT_FALSE(ok);
                EXPECT_TRUE(offen);
                ASSERT_EQ(m.fehler.size(), 1);
                EXPECT_TRUE(m.fehler.at(0).contains(QStringLiteral("Standort-Locator")))
                    << m.fehler.at(0).toStdString();
                // For blank input there is no text to quote, so only the field's name is expected.
                // Otherwise the message has to repeat what was typed, without the blanks around
                // it.
                if (!eingabe.trimmed().isEmpty()) {
                    EXPECT_TRUE(m.fehler.at(0).contains(eingabe.trimmed())) << m.fehler.at(0).toStdString();
                }
                EXPECT_EQ(ToSetups.getEigDaten()->EigLoc(), vorher);
            }
        }
    });
}

// The side panel stores on every change: a locator typed halfway is not stored, the whole one is.
TEST_F(OptionenForm, TheSidePanelStoresOnlyAWholeOwnLocator)
{
    lauf([](TwjHauptWin&, THauptwinDienste&) {
        const QString vorher = ToSetups.getEigDaten()->EigLoc();
        Ctrl c;
        TEinstellungenProgrammEingAlleCtrlRec r;
        c.InitDatenRec(r, 2);
        QString getippt;
        // Saves after every letter, as typing in the panel does. "F" keeps the old locator, "FN"
        // is stored, "FN3" leaves "FN", "FN31" is stored, "FN31P" leaves "FN31", and "FN31PR" is
        // stored.
        for (const QChar z : QStringLiteral("FN31PR")) {
            getippt += z;
            r.Prog.eEigLoc_text = getippt;
            c.SpeichereDatenRec(r, 2);
            // Every beginning of even length is a valid locator here, so an odd length means that
            // the last stored one is the text without its final letter.
            const bool ganz = getippt.size() % 2 == 0;
            EXPECT_EQ(ToSetups.getEigDaten()->EigLoc(),
                ganz ? getippt : (getippt.size() == 1 ? vorher : getippt.chopped(1)))
                << getippt.toStdString();
        }
        EXPECT_EQ(ToSetups.getEigDaten()->EigLoc(), QStringLiteral("FN31PR"));
    });
}

} // namespace

// The azimuthal map is centred on the own station, and a new own locator given in the options
// moves the centre (and the globe's turn) with it.
TEST_F(OptionenForm, TheAzimuthalMapFollowsTheOwnLocator)
{
    lauf([](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* f = dienste.Kartenfenster();
        ASSERT_NE(f, nullptr);
        // Size, exposure and a map at rest are all needed before the view is read, as a map still
        // being laid out or drawn would give changing centres and picture sizes.
        w.resize(1000, 700);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(warteBisKarteRuht(*f));
        TKarteallInterface& k = *f->Karte_;
        // Checks the centre in two ways: by the angles held in the view, and by turning the middle
        // pixel of the picture back into a position on the earth.
        const auto mitteIst = [&k](const QString& loc) {
            double lon = 0, lat = 0;
            ToLocator.Loc2Grad(loc, lon, lat);
            // The remainder by 360 treats longitudes a full turn apart as equal: 190 and -170
            // differ by 360, which gives 0.
            EXPECT_NEAR(std::remainder(k.ansicht().MitteLaenge() - lon, 360.0), 0, 1e-6) << loc.toStdString();
            EXPECT_NEAR(k.ansicht().MitteBreite(), lat, 1e-6) << loc.toStdString();
            // The own station sits in the middle of the picture, not thousands of km away.
            double mlon = 0, mlat = 0;
            ASSERT_TRUE(k.xiyi2longlat(
                k.GetKarteImageRect().Width / 2, k.GetKarteImageRect().Height / 2, mlon, mlat));
            double entf = 0, beam = 0;
            // The latitude from the picture has the opposite sign to the one from the locator, so
            // it is negated before the distance is taken.
            ToLocator.GradGrad2Entf(lon, lat, mlon, -mlat, entf, beam);
            // The middle is a whole pixel, and its position is only as exact as the picture's
            // scale, so some distance is allowed here while the angles above must match closely.
            EXPECT_LT(entf, 50) << loc.toStdString();
        };
        const QString eigen = ToSetups.getEigDaten()->EigLoc();
        ASSERT_FALSE(eigen.isEmpty());
        f->combowiemv6_->setCurrentIndex(2);
        ASSERT_EQ(k.rectglobaz(), enumProjektionsArt::Azimutal);
        // Confirms the starting point, so that the check after the dialog shows a real move and
        // not a centre that was wrong from the beginning.
        mitteIst(eigen);

        Ctrl c;
        // Passes the open map window to the controller, so that accepting the new locator can
        // reach the view that is checked here.
        c.kartenfenster = f;
        Ctrl::TDialoge ersatz;
        ersatz.anzeigen = [](Form& form) {
            form.eEigLoc->setText(QStringLiteral("FN31PR"));
            return int(QDialog::Accepted);
        };
        const Dialoge dialoge(std::move(ersatz));
        EXPECT_TRUE(c.Execute());
        mitteIst(QStringLiteral("FN31PR"));

        // The globe turns to the new station; its centre stays on the equator.
        f->combowiemv6_->setCurrentIndex(1);
        double lon = 0, lat = 0;
        ToLocator.Loc2Grad(QStringLiteral("FN31PR"), lon, lat);
        EXPECT_NEAR(std::remainder(k.ansicht().MitteLaenge() - lon, 360.0), 0, 1e-6);
        // Only the longitude follows the station on the globe; the latitude of FN31PR must not be
        // carried over from the azimuthal view.
        EXPECT_DOUBLE_EQ(k.ansicht().MitteBreite(), 0);
        f->combowiemv6_->setCurrentIndex(0);
    });
}
