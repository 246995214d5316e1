// The privacy dialog in the running program: the map window's start question goes to it in
// consent mode (no dialog once the statement was accepted, a refusal answers no); the main menu's
// "Datenschutz" opens it without the consent part, and what it confirms is in the settings row at
// once, as the next start reads it.
#include "ProgrammLaufTest.h"
#include "app/THauptwinDienste.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "db/TdbSetup.h"
#include "radio/SetupsPersistenz.h"
#include "stats/tools/TDatenschutzCtrl.h"
#include "stats/tools/TDatenschutzForm.h"
#include "ui/TpzBitBtn.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

// Named, so that the unity build never meets another file's helpers of the same name.
namespace datenschutz_menue {

TEST(DatenschutzStart, TheStartQuestionIsThePrivacyDialogInConsentMode)
{
    const ToSetupWeitere alt = *ToSetups.getWeitere();
    int gezeigt = 0;
    BaseHooks::ScopedSeam<&TDatenschutzCtrl::testBeimZeigen> zeigen([&](TDatenschutzForm& f) {
        ++gezeigt;
        f.reject();
    });
    ToSetupWeitere w = alt;
    w.setDatenschutzNr(TDatenschutzCtrl::ZustimmungNr);
    ToSetups.setWeitere(w);
    EXPECT_TRUE(THauptwinDienste::DatenschutzFrage()());
    EXPECT_EQ(gezeigt, 0);
    w.setDatenschutzNr(0);
    ToSetups.setWeitere(w);
    EXPECT_FALSE(THauptwinDienste::DatenschutzFrage()());
    EXPECT_EQ(gezeigt, 1);
    ToSetups.setWeitere(alt);
}

// The three settings and the consent mark as a new start reads them from the settings row.
struct Gespeichert
{
    bool https = false, updateInfo = false, webabfragen = false;
    int zustimmung = 0;
    bool operator==(const Gespeichert&) const = default;
};

Gespeichert ausDerZeile()
{
    TdbSetup db(eSetupMv, eTreiberSQLite);
    EXPECT_TRUE(db.Erste(1, eDBLimit1));
    const TToSetups laufend = ToSetups;
    ToSetups = TToSetups();
    SetupsAusSatz(db.aktRecMV());
    const Gespeichert g { ToSetups.getExtern()->Web().https_alle(), ToSetups.getWeitere()->UpdatebereitInfo(),
        ToSetups.getExtern()->Web().webabfragen(), ToSetups.getWeitere()->DatenschutzNr() };
    ToSetups = laufend;
    return g;
}

QAction* menueEintrag(TwjHauptWin& w, const QString& bar, const QString& eintrag)
{
    for (QAction* a : w.hauptmenue->actions())
        if (a->text().trimmed() == bar && a->menu())
            for (QAction* e : a->menu()->actions())
                if (e->text() == eintrag)
                    return e;
    return nullptr;
}

using DatenschutzMenue = ProgrammLaufTest;

TEST_F(DatenschutzMenue, TheMenuEntryChangesTheSettingsWithoutConsentAndStoresThemAtOnce)
{
    lauf([](TwjHauptWin& w, THauptwinDienste&) {
        QAction* eintrag = menueEintrag(w, QStringLiteral("Extras"), QStringLiteral("Datenschutz"));
        ASSERT_NE(eintrag, nullptr);
        const Gespeichert vorher = ausDerZeile();
        const Gespeichert laufend { ToSetups.getExtern()->Web().https_alle(),
            ToSetups.getWeitere()->UpdatebereitInfo(), ToSetups.getExtern()->Web().webabfragen(),
            ToSetups.getWeitere()->DatenschutzNr() };
        ASSERT_EQ(vorher, laufend);

        struct Fall
        {
            const char* was;
            bool bestaetigen;
        };
        // Closed without OK first: nothing changes; then confirmed with every box turned over.
        const Fall faelle[] = { { "geschlossen", false }, { "bestaetigt", true } };
        Gespeichert erwartet = vorher;
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.was);
            int gezeigt = 0;
            BaseHooks::ScopedSeam<&TDatenschutzCtrl::testBeimZeigen> zeigen([&](TDatenschutzForm& f) {
                ++gezeigt;
                // The settings as they are, the OK button, and no consent part or start buttons.
                EXPECT_FALSE(f.panelZustimmung->isVisibleTo(&f));
                EXPECT_FALSE(f.panelStart->isVisibleTo(&f));
                EXPECT_TRUE(f.panelOK->isVisibleTo(&f));
                EXPECT_TRUE(f.windowFlags() & Qt::WindowCloseButtonHint);
                EXPECT_EQ(f.cSSL->isChecked(), erwartet.https);
                EXPECT_EQ(f.cUpdatebereitinfo->isChecked(), erwartet.updateInfo);
                EXPECT_EQ(f.cLEWebabfragen->isChecked(), erwartet.webabfragen);
                for (QCheckBox* c : { f.cSSL, f.cUpdatebereitinfo, f.cLEWebabfragen })
                    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
                if (fall.bestaetigen)
                    QTest::mouseClick(f.btnOK, Qt::LeftButton);
                else
                    f.close();
            });
            eintrag->trigger();
            EXPECT_EQ(gezeigt, 1);
            if (fall.bestaetigen)
                erwartet = { !vorher.https, !vorher.updateInfo, !vorher.webabfragen,
                    TDatenschutzCtrl::ZustimmungNr };
            // Stored before the program closes: a crash now keeps the choice.
            EXPECT_EQ(ausDerZeile(), erwartet);
            EXPECT_EQ(ToSetups.getExtern()->Web().https_alle(), erwartet.https);
            EXPECT_EQ(ToSetups.getWeitere()->UpdatebereitInfo(), erwartet.updateInfo);
            EXPECT_EQ(ToSetups.getExtern()->Web().webabfragen(), erwartet.webabfragen);
        }
        EXPECT_TRUE(ToMessages::instance().testAnzeigen.empty());
    });
}

} // namespace datenschutz_menue
