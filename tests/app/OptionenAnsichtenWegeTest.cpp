// The settings of "Programm-Optionen" belong to the user: every view of the map window, entered
// and left every way, leaves each of them as he stored it, while the view is open as after it, and
// a restart reads them back so. The settings are generated from the options' own record: every
// field is changed once (check boxes and the own locator through the dialog's controls, the rest
// through the record the dialog saves), and the whole record as the dialog would show it is
// compared after every step.
#include "ProgrammKind.h"
#include "ProgrammLaufTest.h"
#include "app/TEinstellungenProgrammEingCtrl.h"
#include "app/TEinstellungenProgrammEingForm.h"
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/container/Tmv4containerform2.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "browse/TpzBrow.h"
#include "map/TKarteallInterface.h"
#include "photos/qsl/TDKModulQSLBibliothekenFkt.h"
#include "photos/qsl/TQSLKarten.h"
#include "radio/TdbPrefix.h"
#include "ui/TpzBitBtn.h"
#include "ui/TpzEdit.h"
#include "web/TUpdateFkt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Ctrl = TEinstellungenProgrammEingCtrl;
using Rec = TEinstellungenProgrammEingAlleCtrlRec;

// An ADIF length counts the characters of its value, so a changed value needs a changed number:
// CALL:6 goes with F5ABCD, CALL:5 with K1ABC. The QSOs differ in band and mode, and each carries a
// GRIDSQUARE.
const QByteArray kLog = "Optionen <EOH>\n"
                        "<CALL:6>F5ABCD <QSO_DATE:8>20240102 <TIME_ON:4>1200 <BAND:3>20m <MODE:2>CW "
                        "<GRIDSQUARE:4>JN18 <EOR>\n"
                        "<CALL:5>K1ABC <QSO_DATE:8>20240104 <TIME_ON:4>0900 <BAND:3>40m <MODE:3>SSB "
                        "<GRIDSQUARE:4>FN42 <EOR>\n";

// The settings as the options dialog reads them.
Rec gespeichert()
{
    // Each call reads through a new controller, so nothing held by an earlier one can answer in
    // place of the stored settings. The 3 must match the one given to SpeichereDatenRec, or the
    // test would compare a different reading with what it saved.
    Rec r;
    Ctrl().InitDatenRec(r, 3);
    return r;
}

// One stored setting of the options and how to give it another value in the record the dialog
// saves. The check boxes and the own locator are changed through the dialog itself.
struct Aenderung
{
    // Goes into the failure trace only. Entries made in a loop share one name, so a failing
    // palette or web link is not told apart by its index.
    const char* name;
    // Must leave the record different from before, whatever it held; the test asserts this after
    // each call.
    std::function<void(Rec&)> aendere;
};

TColor anders(TColor c)
{
    // Adds a constant and keeps the low 24 bits, so the result differs from the colour given and
    // the sum wraps instead of leaving that range: 0x000000 becomes 0x010203, 0xFFFFFF becomes
    // 0x010202.
    return (c + 0x010203) & 0xFFFFFF;
}

// Builds a list of closures that are run later, one after the other, on the same record. The loop
// index is captured by value because the loops are over by the time a closure runs.
std::vector<Aenderung> aenderungenDesSatzes()
{
    std::vector<Aenderung> a;
    // One colour of each palette changes, not the whole palette. The indexes 3, 5 and 7 used in
    // the three groups need palettes of at least 4, 6 and 8 entries.
    for (size_t p = 0; p < ToSetupKarten::AnzahlPol; ++p)
        a.push_back({ "politische Palette",
            [p](Rec& r) { r.Farben.FarbenPol_tca[p][3] = anders(r.Farben.FarbenPol_tca[p][3]); } });
    for (size_t p = 0; p < ToSetupKarten::AnzahlPhys; ++p)
        a.push_back({ "physische Palette",
            [p](Rec& r) { r.Farben.FarbenPhys_tca[p][5] = anders(r.Farben.FarbenPhys_tca[p][5]); } });
    for (size_t p = 0; p < ToSetupKarten::AnzahlDL; ++p)
        a.push_back({ "Deutschland-Palette",
            [p](Rec& r) { r.Farben.FarbenDL_tca[p][7] = anders(r.Farben.FarbenDL_tca[p][7]); } });
    // Steps to the next palette and wraps, so the index stays in range and still changes: with % 6
    // a stored 5 becomes 0, with % 10 below a stored 9 does.
    a.push_back(
        { "Palette politisch", [](Rec& r) { r.Farben.palettenpol_i = (r.Farben.palettenpol_i + 1) % 6; } });
    a.push_back(
        { "Palette physisch", [](Rec& r) { r.Farben.palettenphys_i = (r.Farben.palettenphys_i + 1) % 10; } });
    a.push_back(
        { "Palette Deutschland", [](Rec& r) { r.Farben.palettendl_i = (r.Farben.palettendl_i + 1) % 6; } });
    a.push_back({ "bestätigt",
        [](Rec& r) { r.Farben.StatBestaetigtPanel_gc = anders(r.Farben.StatBestaetigtPanel_gc); } });
    a.push_back({ "gearbeitet",
        [](Rec& r) { r.Farben.StatGearbeitetPanel_gc = anders(r.Farben.StatGearbeitetPanel_gc); } });
    // Appending changes the link whatever it held, even when it was empty. The user name below is
    // set to a fixed text instead, which is a change only while something else is stored.
    for (size_t i = 0; i < 4; ++i)
        a.push_back({ "Web-Link", [i](Rec& r) { r.Prog.eweb_text[i] += QStringLiteral("&x=1"); } });
    a.push_back({ "QRZ-Benutzer", [](Rec& r) { r.Prog.eqrzcom_user_text = QStringLiteral("dl9opt"); } });
    return a;
}

// The parameter: every setting changed from what a fresh start has (true), or as a fresh start
// has them (false).
class OptionenAnsichtenWege : public ProgrammLaufTest, public ::testing::WithParamInterface<bool>
{
protected:
    QTemporaryDir tmp;

    void TearDown() override
    {
        // Both clean-ups come before the base class takes the program's surroundings down. The QSL
        // object is shared and outlives the test, so a hook left on it would still be called in
        // the next parameter's run.
        UpdateFkt.EntferneWennVohanden();
        DKModulQSLBibliothekenFkt().TestAnzeige = nullptr;
        ProgrammLaufTest::TearDown();
    }

    QString logPfad() const { return datenDir.path() + QStringLiteral("/optionen.adi"); }

    // Returns its forms through references because the ASSERT macros need a void function, and a
    // failed one leaves only this helper. f2 is assigned after the other assertions here, so the
    // caller sees a failed preparation as a null pointer.
    void vorbereiten(
        TwjHauptWin& w, THauptwinDienste& dienste, Tmv4containerform*& f, Tmv4containerform2*& f2)
    {
        // Update and temp files go below the test's own directory, and the domain points at the
        // local machine, so no real server is asked. All this is set before the window is shown.
        ToSetups.getDirs()->setDirUpdate(tmp.path() + QStringLiteral("/update/"));
        ToSetups.getDirs()->setDirTemp(tmp.path() + QStringLiteral("/temp/"));
        ToSetups.setDomains(QStringLiteral("https://127.0.0.1:1"), ToSetups.DomainHTTPS(false));
        ToSetups.getWeitere()->setUpdatebereitInfo(false);
        f = zeige(w, dienste);
        ASSERT_NE(f, nullptr);
        // The label project appears only some time after the window, so the logbook is chosen once
        // it exists; the wait gives up after 20 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dienste.LabelProjekt() != nullptr; }, 20000));
        ProgrammKind::waehleLog(w, logPfad());
        ASSERT_TRUE(warteBisKarteRuht(*f));
        f2 = form2(*f);
        ASSERT_NE(f2, nullptr);
        // Answers the form's online question with no, so the views behave the same on a machine
        // with and without a network.
        f2->istOnline = [] { return false; };
    }

    static QAction* aktion(TwjHauptWin& w, const QString& text)
    {
        // Compares the full text, including any mnemonic ampersand, and takes the first match. A
        // renamed menu entry therefore yields nullptr, which the caller asserts on.
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    static void klick(Tmv4containerform& f, const char* knopf)
    {
        // Sends a real mouse click, which a disabled button ignores, and then lets the event loop
        // run for 20 ms so that queued work of the view can start.
        QToolButton* b = f.menueKnopf(QString::fromLatin1(knopf));
        ASSERT_NE(b, nullptr) << knopf;
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::qWait(20);
    }
    static QWidget* updateTab(Tmv4containerform& f)
    {
        // Recognises the update page by the button it contains, not by index or title, so the
        // order of the tabs does not matter. Without such a page the result is nullptr.
        for (int i = 0; i < f.pages->count(); ++i)
            if (f.pages->widget(i)->findChild<QPushButton*>(QStringLiteral("btnEndedk4")))
                return f.pages->widget(i);
        return nullptr;
    }
    static void oeffneUpdate(TwjHauptWin& w)
    {
        QAction* online = aktion(w, QStringLiteral("Online-Update"));
        ASSERT_NE(online, nullptr);
        online->trigger();
        QCoreApplication::processEvents();
    }
    static void schliesseUpdate(Tmv4containerform& f)
    {
        // Looks the page up anew, so the assertion also proves that oeffneUpdate really brought it
        // up.
        QWidget* tab = updateTab(f);
        ASSERT_NE(tab, nullptr);
        tab->findChild<QPushButton*>(QStringLiteral("btnEndedk4"))->click();
        QCoreApplication::processEvents();
    }
};

// Every stored setting of the options as a fresh start has it or given another value, then every
// view entered and left every way: the settings stay as stored, while the view lasts and after it,
// and after a restart.
TEST_P(OptionenAnsichtenWege, EveryOptionHoldsAcrossEveryViewAndEveryWayOutAndARestart)
{
    {
        // The inner block closes the file, and so flushes it, before the program reads it.
        QFile d(logPfad());
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(kLog);
    }
    auto& qsl = DKModulQSLBibliothekenFkt();
    // Closes the QSL window with Escape as soon as it is shown, so the way through the QSL cards
    // does not wait for a user.
    qsl.TestAnzeige = [](TQSLKarten& karten) {
        karten.show();
        QTest::keyClick(&karten, Qt::Key_Escape);
    };
    // Declared outside the first run because the second start compares against it.
    Rec erwartet;
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        Tmv4containerform* fp = nullptr;
        Tmv4containerform2* f2p = nullptr;
        vorbereiten(w, dienste, fp, f2p);
        if (!fp || !f2p)
            return;
        Tmv4containerform& f = *fp;
        Tmv4containerform2& f2 = *f2p;
        // Takes the focus from any input field first, then calls the main window's key handler
        // directly instead of sending a key event.
        const auto escape = [&] {
            if (QWidget* fokus = QApplication::focusWidget())
                fokus->clearFocus();
            int key = Qt::Key_Escape;
            w.FormKeyDown(key, {});
            QCoreApplication::processEvents();
        };
        const auto zu = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
        struct Ansicht
        {
            const char* name;
            // Null for views opened from the menu or the projection box; the way "ihr Knopf noch
            // einmal" then does nothing.
            const char* knopf; // its tool button, or none
            std::function<void()> oeffne;
            std::function<void()> schliesse;
            // Tells whether the view is still there; the loop relies on it to decide whether a way
            // has already closed the view.
            std::function<bool()> offen;
        };
        // isVisible is also false when a parent is hidden, so a panel counts as open only if it is
        // really shown. The pointer is copied into the inner lambda because the outer one has
        // returned when it is called.
        const auto sichtbar = [](QWidget* p) { return [p] { return p->isVisible(); }; };
        const auto knopfAuf = [&](const char* k) { return [&f, k] { klick(f, k); }; };
        // The closures refer to f, f2 and w and are valid only during this program run. The last
        // row has no panel: it counts as open while the projection box stands at index 2, and
        // going back to 0 closes it.
        const std::vector<Ansicht> ansichten = {
            { "DXCC-Liste", "menueDXCC", knopfAuf("menueDXCC"), [&] { zu(f2.btndxccschliessen); },
                sichtbar(f2.PanelPrefix) },
            { "DXCC-Liste mit gewähltem Land", "menueDXCC",
                [&] {
                    // The list must be open before a row is chosen. The lookup of "F" returns 0
                    // when found, its record number positions the browser, and the double-click
                    // handler is then called directly.
                    klick(f, "menueDXCC");
                    TdbPrefix p(ePrefix, eTreiberSQLite);
                    ASSERT_EQ(p.FindeDXCC(QStringLiteral("F"), false), 0);
                    f2.BrowPrefix->SetAndUpdateBrowser(p.getWorkRefNr(), eBrowRefExakt, true);
                    f2.BrowPrefixBrowDoppelKlick();
                },
                [&] { zu(f2.btndxccschliessen); }, sichtbar(f2.PanelPrefix) },
            { "IOTA", "menueiota", knopfAuf("menueiota"), [&] { zu(f2.btniotaschliessen); },
                sichtbar(f2.PanelIOTA) },
            { "Leuchttürme", "menuelighthouse", knopfAuf("menuelighthouse"),
                [&] { zu(f2.btnlighthouseschliessen); }, sichtbar(f2.panelLightHouse) },
            { "Orte Welt", "menueortewelt2", knopfAuf("menueortewelt2"),
                [&] { zu(f2.btnOrteWeltschliessen); }, sichtbar(f2.panelOrteWelt) },
            { "Orte DL", "menueortedl2", knopfAuf("menueortedl2"), [&] { zu(f2.btnOrteDLschliessen); },
                sichtbar(f2.panelOrteDL) },
            { "Call-Suche", "menuecall",
                [&] {
                    klick(f, "menuecall");
                    f2.ecallmv6->setText(QStringLiteral("F5ABC"));
                    zu(f2.CallSuchemv6);
                },
                [&] { zu(f2.CallSchliessenmv6); }, sichtbar(f2.panelcallmv6) },
            { "Präfix-Suche", "menueprefix", knopfAuf("menueprefix"), [&] { zu(f2.PrefSchliessenmv6); },
                sichtbar(f2.panelPrefmv6) },
            { "Locator-Suche", "menuelocator",
                [&] {
                    klick(f, "menuelocator");
                    f2.eLocatormv6->setText(QStringLiteral("JO62"));
                    zu(f2.LocatorSuchemv6);
                },
                [&] { zu(f2.Locatorschliessenmv6); }, sichtbar(f2.panelLocatorMv6) },
            { "Statistik DXCC", "menueStatistik",
                [&] {
                    klick(f, "menueStatistik");
                    f2.rstatDXCC->setChecked(true);
                    zu(f2.btnstatistikstart_alt);
                },
                [&] { zu(f2.btnstatistikschliessen); }, sichtbar(f2.panelstatistik) },
            { "Statistik Locator", "menueStatistik",
                [&] {
                    klick(f, "menueStatistik");
                    f2.rstatLoc->setChecked(true);
                    zu(f2.btnstatistikstart_alt);
                },
                [&] { zu(f2.btnstatistikschliessen); }, sichtbar(f2.panelstatistik) },
            { "Statistik aus dem Menü", nullptr, [&] { w.Statistik1Click(); },
                [&] { zu(f2.btnstatistikschliessen); }, sichtbar(f2.panelstatistik) },
            { "Azimutalkarte", nullptr, [&] { f.combowiemv6_->setCurrentIndex(2); },
                [&] { f.combowiemv6_->setCurrentIndex(0); },
                [&] { return f.combowiemv6_->currentIndex() == 2; } },
        };
        struct Weg
        {
            const char* name;
            // Need not close the view; what stays open is closed afterwards by the loop. For IOTA,
            // "andere Ansicht" clicks the view's own button a second time.
            std::function<void(const Ansicht&)> gehe;
        };
        const std::vector<Weg> wege = {
            { "eigenes Schließen", [](const Ansicht& a) { a.schliesse(); } },
            { "andere Ansicht", [&](const Ansicht&) { klick(f, "menueiota"); } },
            { "ihr Knopf noch einmal",
                [&](const Ansicht& a) {
                    if (a.knopf)
                        klick(f, a.knopf);
                } },
            { "Update-Seite",
                [&](const Ansicht&) {
                    oeffneUpdate(w);
                    schliesseUpdate(f);
                } },
            { "Escape",
                [&](const Ansicht& a) {
                    // One Escape may not be enough to leave a view, so up to three are sent,
                    // stopping as soon as it is closed and letting the map settle after each.
                    for (int i = 0; i < 3 && a.offen(); ++i) {
                        escape();
                        ASSERT_TRUE(warteBisKarteRuht(f));
                    }
                } },
            { "anderes Logbuch", [&](const Ansicht&) { ProgrammKind::waehleLog(w, logPfad()); } },
            { "QSL-Karten", [&](const Ansicht&) { w.QSLKarten1Click(); } },
            { "Programm-Optionen abgebrochen",
                [&](const Ansicht&) {
                    // The dialog is answered with Rejected without being shown. The seam lasts
                    // until the end of this lambda, so it must still be in scope when the menu
                    // handler runs.
                    Ctrl::TDialoge d;
                    d.anzeigen = [](TEinstellungenProgrammEingForm&) { return int(QDialog::Rejected); };
                    const BaseHooks::ScopedSeam<&Ctrl::dialoge> s(std::move(d));
                    w.Optionen1Click();
                } },
        };
        const auto alleWege = [&](const char* stand) {
            // Pairs 13 views with 8 ways, 104 rounds per call. A failed ASSERT in this lambda ends
            // all remaining rounds.
            for (const Ansicht& a : ansichten)
                for (const Weg& weg : wege) {
                    SCOPED_TRACE(std::string(stand) + ": " + a.name + ", verlassen durch " + weg.name);
                    a.oeffne();
                    ASSERT_TRUE(warteBisKarteRuht(f));
                    // Without this check a view that never opened would pass the comparisons that
                    // follow.
                    ASSERT_TRUE(a.offen());
                    EXPECT_EQ(gespeichert(), erwartet) << "while the view is open";
                    weg.gehe(a);
                    ASSERT_TRUE(warteBisKarteRuht(f));
                    // A way may leave the view open, for instance the cancelled options. It is
                    // closed here so that the next round does not meet it still open, where its
                    // tool button could act differently.
                    if (a.offen()) {
                        a.schliesse();
                        ASSERT_TRUE(warteBisKarteRuht(f));
                    }
                    EXPECT_EQ(gespeichert(), erwartet) << "after the view";
                    // Nothing the view painted for its time stays with the map.
                    EXPECT_FALSE(f.Karte_->prefixNurGemalt);
                }
        };

        // The settings as a fresh start has them.
        erwartet = gespeichert();
        EXPECT_TRUE(erwartet.Farben.ePrefixinteraktiv_checked);
        // The return leaves only this lambda. The second start below still runs and compares the
        // untouched settings.
        if (!GetParam()) {
            alleWege("Voreinstellung");
            f.HideAll();
            return;
        }

        // Every setting changed: the check boxes and the own locator through the dialog, OK.
        Ctrl::TDialoge d;
        d.anzeigen = [](TEinstellungenProgrammEingForm& form) {
            // The boxes are listed by hand, so a new check box of the dialog is covered only once
            // it is added here.
            std::vector<QCheckBox*> kaesten = { form.checkFlaggenlist, form.elocnurumranden,
                form.ePrefixinteraktiv, form.cNavigationskarte, form.chttps };
            for (QCheckBox* c : form.cwebauto)
                kaesten.push_back(c);
            for (QCheckBox* c : kaesten) {
                const bool vorher = c->isChecked();
                // click() also emits the clicked signal, which setChecked() would not, and does
                // nothing on a disabled box; the comparison below then reports that box.
                c->click();
                EXPECT_NE(c->isChecked(), vorher) << c->objectName().toStdString();
            }
            form.eEigLoc->setText(QStringLiteral("JN58TD"));
            return int(QDialog::Accepted);
        };
        {
            // The block ends the seam before alleWege runs, which installs its own answer for the
            // same dialog.
            const BaseHooks::ScopedSeam<&Ctrl::dialoge> s(std::move(d));
            w.Optionen1Click();
        }
        // Read back from the store, so the changes that follow build on what the dialog saved and
        // do not undo it.
        Rec neu = gespeichert();
        EXPECT_FALSE(neu.Farben.ePrefixinteraktiv_checked) << "\"DXCC-Buchstaben anklickbar\" unticked";
        EXPECT_EQ(neu.Prog.eEigLoc_text, QStringLiteral("JN58TD"));
        EXPECT_NE(neu.Farben, erwartet.Farben);
        // The rest of the record, each field once, saved as the dialog saves it.
        for (const Aenderung& a : aenderungenDesSatzes()) {
            SCOPED_TRACE(a.name);
            // The changes add up in neu; the copy is taken anew each time so that each change is
            // measured by itself.
            const Rec vorher = neu;
            a.aendere(neu);
            ASSERT_NE(neu, vorher) << "the change changes nothing";
        }
        Ctrl().SpeichereDatenRec(neu, 3);
        erwartet = neu;
        // Proves the saving itself first, so that a later difference can be put down to a view.
        ASSERT_EQ(gespeichert(), erwartet) << "the options store what was set";
        alleWege("jede Einstellung geändert");
        f.HideAll();
    });
    // The next start reads every setting as the user left it.
    if (HasFatalFailure())
        return;
    // Only reads: no logbook is chosen and no view opened, so the settings are compared as the
    // start left them. After a fatal failure this run is skipped, since erwartet may not have been
    // filled.
    lauf([&](TwjHauptWin&, THauptwinDienste&) { EXPECT_EQ(gespeichert(), erwartet); });
}

// The names become part of the test names, where GoogleTest accepts only ASCII letters, digits and
// underscores, hence "Geaendert" without an umlaut. They must also differ from each other.
INSTANTIATE_TEST_SUITE_P(Stand, OptionenAnsichtenWege, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "JedeGeaendert" : "Voreinstellung"; });

} // namespace
