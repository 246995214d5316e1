// The settings across runs of the program on one data folder: a fresh folder starts with the
// defaults (not a row of zeros), a setting changed in one run is there in the next, and the start
// installs the hooks the settings row needs and takes them away again at the close.
#include "ProgrammLaufTest.h"
#include "app/THauptwinDienste.h"
#include "app/TIndexFortschritt.h"
#include "app/TStartWinCtrl.h"
#include "app/TwjHauptWin.h"
#include "base/BaseSettingsHooks.h"
#include "base/BaseSettingsLink.h"
#include "base/ToSetups.h"
#include "db/DbHooks.h"
#include "db/TdbSetup.h"
#include "db/ToDatSetup.h"
#include "logbook/TToProjecte.h"
#include "photos/FotoHooks.h"
#include "radio/SetupsPersistenzHooks.h"
#include "radio/TToPrefix.h"
#include "ui/ToMessages.h"
#include "ui/TpzMenueStil.h"
#include "web/WebHooks.h"

#include <QImage>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using SetupsStartTest = ProgrammLaufTest;

TEST_F(SetupsStartTest, FreshFolderStartsWithDefaultsAndChangesSurviveARestart)
{
    TToSetups standard;
    ToPrefix.resetCallSuffix();
    const TCallSuffix regel1 = ToPrefix.getCallSuffix(1);
    TCallSuffix qrp;
    qrp.setC(QStringLiteral("QRP"));
    qrp.setD(7);
    // A store hook installed before the start is back after the close: the program's guards put
    // back what they found.
    int vorherGespeichert = 0;
    BaseSettingsHooks::Scoped vorher({ .speichern = [&] { ++vorherGespeichert; } });
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        // The running program writes its own settings row.
        BaseSettingsLink::speichere();
        EXPECT_EQ(vorherGespeichert, 0);
        // The new row holds the defaults, and reading it gave them back.
        EXPECT_TRUE(THauptwinDienste::SetupZeileVorhanden());
        const ToSetupKarten& k = *ToSetups.getKarten();
        EXPECT_EQ(k.Schriftgroesse(), standard.getKarten()->Schriftgroesse());
        EXPECT_EQ(k.wjpgroesse(), standard.getKarten()->wjpgroesse());
        EXPECT_EQ(k.FarbeNeutralWasser_bunt(), standard.getKarten()->FarbeNeutralWasser_bunt());
        EXPECT_EQ(k.StatKreiseGroesse(), standard.getKarten()->StatKreiseGroesse());
        EXPECT_EQ(k.KoordinatenAnzeigen(), standard.getKarten()->KoordinatenAnzeigen());
        EXPECT_EQ(ToSetups.getWeitere()->UpdatebereitInfo(), standard.getWeitere()->UpdatebereitInfo());
        EXPECT_EQ(ToSetups.getExtern()->Web().webabfragen(), standard.getExtern()->Web().webabfragen());
        EXPECT_EQ(ToPrefix.getCallSuffix(1), regel1);
        EXPECT_TRUE(dienste.Ebenen().pol);
        EXPECT_FALSE(dienste.Ebenen().dl);
        // The start installed what the row needs, and the menu style.
        EXPECT_TRUE(bool(SetupsPersistenzHooks::hooks().getCallSuffix));
        EXPECT_TRUE(bool(DbHooks::hooks().dkTreiber));
        // Index rebuilds while tables open report to the windows; the picture store has its
        // viewer and the update engine its page.
        EXPECT_EQ(DbHooks::hooks().rexFortschritt, &TIndexFortschritt::ReXFortschritt);
        EXPECT_TRUE(bool(FotoHooks::hooks().viewer));
        EXPECT_TRUE(bool(WebHooks::hooks().updateCtrl));
        EXPECT_EQ(TpzMenueStil::Art(w.hauptmenue), enumMenueArt::eMenueHauptw);

        ToSetups.getKarten()->setSchriftgroesse(standard.getKarten()->Schriftgroesse() + 3);
        ToSetups.getWeitere()->setUpdatebereitInfo(!standard.getWeitere()->UpdatebereitInfo());
        ToPrefix.setCallSuffix(2, qrp);
        SetupsPersistenzHooks::Ebenen e;
        e.dl = true;
        e.loc = true;
        dienste.setEbenen(e);
        w.setGeometry(40, 50, 910, 620);
    });
    // The close took the hooks away.
    EXPECT_FALSE(bool(SetupsPersistenzHooks::hooks().getCallSuffix));
    EXPECT_FALSE(bool(DbHooks::hooks().dkTreiber));
    EXPECT_EQ(DbHooks::hooks().rexFortschritt, nullptr);
    EXPECT_FALSE(bool(FotoHooks::hooks().viewer));
    EXPECT_FALSE(bool(WebHooks::hooks().updateCtrl));
    BaseSettingsLink::speichere();
    EXPECT_EQ(vorherGespeichert, 1);

    lauf([&](TwjHauptWin&, THauptwinDienste& dienste) {
        EXPECT_EQ(ToSetups.getKarten()->Schriftgroesse(), standard.getKarten()->Schriftgroesse() + 3);
        EXPECT_EQ(ToSetups.getWeitere()->UpdatebereitInfo(), !standard.getWeitere()->UpdatebereitInfo());
        EXPECT_EQ(ToPrefix.getCallSuffix(2), qrp);
        EXPECT_TRUE(dienste.Ebenen().dl);
        EXPECT_TRUE(dienste.Ebenen().loc);
        EXPECT_FALSE(dienste.Ebenen().pol);
        EXPECT_EQ(ToSetups.getLayout()->HauptWinWidth(), 910);
        EXPECT_EQ(ToSetups.getLayout()->HauptWinHeight(), 620);
        TdbSetup db(eSetupMv, eTreiberSQLite);
        EXPECT_EQ(db.Zaehle(QString(), QStringLiteral("*")), 1);
    });
}

// Services whose map window is made after the map palettes went astray in memory.
class DiensteMitLeererPalette : public THauptwinDienste
{
public:
    QWidget* ErstelleKartenfenster(QWidget* hauptwin) override
    {
        ToSetupKarten& k = *ToSetups.getKarten();
        k.setPaletteBytes(eKartenFarbenPol, 5, QByteArray(k.PaletteBytes(eKartenFarbenPol, 5).size(), '\0'));
        k.setFarbenPol_tca(2, 3, TColor(0x123456));
        return THauptwinDienste::ErstelleKartenfenster(hauptwin);
    }
};

TEST_F(SetupsStartTest, TheStartPutsTheMapPalettesBeforeTheStoredOnes)
{
    TToSetups standard;
    ToSetups = TToSetups();
    ToSetups.getExtern()->Programme().setMorvathPfadDaten(datenDir.path() + u'/');
    // The first run stores a changed palette slot.
    {
        THauptwinDienste dienste;
        TwjHauptWin w(dienste);
        ASSERT_TRUE(w.FormCreate());
        ToSetups.getKarten()->setFarbenPol_tca(2, 4, TColor(0x654321));
        ASSERT_TRUE(w.close());
    }
    ToSetups = TToSetups();
    ToSetups.getExtern()->Programme().setMorvathPfadDaten(datenDir.path() + u'/');
    DiensteMitLeererPalette dienste;
    TwjHauptWin w(dienste);
    ASSERT_TRUE(w.FormCreate());
    const ToSetupKarten& k = *ToSetups.getKarten();
    // A palette the row leaves empty has its default colours again; what the row holds wins.
    EXPECT_EQ(k.PaletteBytes(eKartenFarbenPol, 5), standard.getKarten()->PaletteBytes(eKartenFarbenPol, 5));
    EXPECT_EQ(k.FarbenPol_tca(2, 3), standard.getKarten()->FarbenPol_tca(2, 3));
    EXPECT_EQ(k.FarbenPol_tca(2, 4), TColor(0x654321));
    ASSERT_TRUE(w.close());
}

TEST_F(SetupsStartTest, MainWindowWithTheProgramsServicesShowsAndCloses)
{
    lauf([](TwjHauptWin& w, THauptwinDienste&) {
        w.show();
        // The timers after the show run with the real services.
        QTest::qWait(50);
        EXPECT_TRUE(w.formshowok);
        EXPECT_TRUE(w.isVisible());
        const QImage bild = w.grab().toImage();
        EXPECT_FALSE(bild.isNull());
        const QByteArray ziel = qgetenv("MORVATH_HAUPTWIN_ECHT_PNG");
        if (!ziel.isEmpty())
            bild.save(QString::fromLocal8Bit(ziel));
    });
    EXPECT_TRUE(ToMessages::instance().testAnzeigen.empty());
}

} // namespace

TEST_F(SetupsStartTest, TheProjectOfTheLastRunBecomesCurrent)
{
    lauf([](TwjHauptWin&, THauptwinDienste&) {
        EXPECT_EQ(ToProjecte().GlobAktProject, 0);
        // What choosing a logbook leaves in the row; the close writes the settings around it.
        TdbSetup db(eSetupMv, eTreiberSQLite);
        ASSERT_TRUE(db.Erste(1, eDBLimit1));
        TSetupMv satz = db.getRecMV();
        satz.setProjectNr(3);
        db.setRec(satz);
        ASSERT_TRUE(db.Change(eDBChangeStd));
    });
    lauf([](TwjHauptWin&, THauptwinDienste&) { EXPECT_EQ(ToProjecte().GlobAktProject, 3); });
    ToProjecte().GlobAktProject = 0;
}
