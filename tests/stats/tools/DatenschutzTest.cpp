// The privacy dialog through the facade: the consent is asked until accepted once, refusing keeps
// the program from starting, and accepting stores the three settings with the consent mark.
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "stats/tools/TDatenschutzCtrl.h"
#include "stats/tools/TDatenschutzForm.h"
#include "stats/tools/TToolsFkt.h"
#include "ui/TpzBitBtn.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DatenschutzTest : public ::testing::Test
{
protected:
    DatenschutzTest()
    {
        ToSetupWeitere w = *ToSetups.getWeitere();
        w.setDatenschutzNr(0);
        w.setUpdatebereitInfo(false);
        ToSetups.setWeitere(w);
        ToSetupExtern e = *ToSetups.getExtern();
        e.Web().sethttps_alle(false);
        e.Web().setwebabfragen(true);
        ToSetups.setExtern(e);
    }
    ~DatenschutzTest() override
    {
        ToSetups.setWeitere(alteWeitere);
        ToSetups.setExtern(altesExtern);
    }
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook { &dienst };
    ToSetupWeitere alteWeitere = *ToSetups.getWeitere();
    ToSetupExtern altesExtern = *ToSetups.getExtern();
};

} // namespace

TEST_F(DatenschutzTest, ConsentWithoutTickKeepsTheDialogOpenThenAcceptStoresTheSettings)
{
    int gezeigt = 0;
    BaseHooks::ScopedSeam<&TDatenschutzCtrl::testBeimZeigen> zustimmen([&](TDatenschutzForm& f) {
        ++gezeigt;
        EXPECT_FALSE(f.panelZustimmung->isHidden());
        EXPECT_FALSE(f.panelOK->isVisibleTo(&f));
        EXPECT_TRUE(f.panelStart->isVisibleTo(&f));
        EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
        // First start: https on, the others off, whatever was stored.
        EXPECT_TRUE(f.cSSL->isChecked());
        EXPECT_FALSE(f.cLEWebabfragen->isChecked());
        EXPECT_FALSE(f.lZustimmungHinweis->isVisibleTo(&f));
        QTest::mouseClick(f.btnAlleStarten, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // The statement comes forward and points at the box it waits for.
        EXPECT_EQ(f.pages->currentWidget(), f.tabErklaerung);
        EXPECT_TRUE(f.lZustimmungHinweis->isVisibleTo(&f));
        EXPECT_EQ(f.focusWidget(), f.cZustimmung);
        EXPECT_TRUE(f.cUpdatebereitinfo->isChecked() && f.cLEWebabfragen->isChecked() && f.cSSL->isChecked());
        ASSERT_EQ(dienst.shown.size(), 1u);
        EXPECT_EQ(dienst.shown[0].ueberschrift, QStringLiteral("Datenschutzerklärung"));
        f.cUpdatebereitinfo->setChecked(false);
        f.cZustimmung->setChecked(true);
        EXPECT_FALSE(f.lZustimmungHinweis->isVisibleTo(&f));
        QTest::mouseClick(f.btnStarten, Qt::LeftButton);
    });
    EXPECT_TRUE(ToolsFkt.Datenschutz(true));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(ToSetups.getWeitere()->DatenschutzNr(), 1805);
    EXPECT_TRUE(ToSetups.getExtern()->Web().https_alle());
    EXPECT_TRUE(ToSetups.getExtern()->Web().webabfragen());
    EXPECT_FALSE(ToSetups.getWeitere()->UpdatebereitInfo());
    EXPECT_EQ(ToolsFkt.DatenschutzCtrl, nullptr);

    // Accepted once: consent is not asked again, but the menu entry still shows the dialog.
    EXPECT_TRUE(ToolsFkt.Datenschutz(true));
    EXPECT_EQ(gezeigt, 1);
    BaseHooks::ScopedSeam<&TDatenschutzCtrl::testBeimZeigen> ablehnen([&](TDatenschutzForm& f) {
        ++gezeigt;
        f.reject();
    });
    EXPECT_FALSE(ToolsFkt.Datenschutz(false));
    EXPECT_EQ(gezeigt, 2);
}

TEST_F(DatenschutzTest, FirstStartWithNothingChangedAndRefusal)
{
    BaseHooks::ScopedSeam<&TDatenschutzCtrl::testBeimZeigen> zustimmen([&](TDatenschutzForm& f) {
        f.cZustimmung->setChecked(true);
        QTest::mouseClick(f.btnStarten, Qt::LeftButton);
    });
    EXPECT_TRUE(ToolsFkt.Datenschutz(true));
    EXPECT_TRUE(ToSetups.getExtern()->Web().https_alle());
    EXPECT_FALSE(ToSetups.getWeitere()->UpdatebereitInfo());
    EXPECT_FALSE(ToSetups.getExtern()->Web().webabfragen());

    ToSetupWeitere w = *ToSetups.getWeitere();
    w.setDatenschutzNr(0);
    ToSetups.setWeitere(w);
    BaseHooks::ScopedSeam<&TDatenschutzCtrl::testBeimZeigen> ablehnen(
        [&](TDatenschutzForm& f) { f.reject(); });
    EXPECT_FALSE(ToolsFkt.Datenschutz(true));
    EXPECT_EQ(ToSetups.getWeitere()->DatenschutzNr(), 0);
}

TEST_F(DatenschutzTest, SettingsModeShowsStoredValuesAndOkStoresThem)
{
    BaseHooks::ScopedSeam<&TDatenschutzCtrl::testBeimZeigen> speichern([&](TDatenschutzForm& f) {
        EXPECT_TRUE(f.panelZustimmung->isHidden());
        EXPECT_FALSE(f.panelStart->isVisibleTo(&f));
        EXPECT_TRUE(f.panelOK->isVisibleTo(&f));
        EXPECT_FALSE(f.cSSL->isChecked());
        EXPECT_TRUE(f.cLEWebabfragen->isChecked());
        EXPECT_EQ(f.pages->currentWidget(), f.tabEinstellungen);
        f.cUpdatebereitinfo->setChecked(true);
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
    });
    EXPECT_TRUE(ToolsFkt.Datenschutz(false));
    EXPECT_EQ(ToSetups.getWeitere()->DatenschutzNr(), 1805);
    EXPECT_TRUE(ToSetups.getWeitere()->UpdatebereitInfo());
    EXPECT_FALSE(ToSetups.getExtern()->Web().https_alle());
    EXPECT_TRUE(ToSetups.getExtern()->Web().webabfragen());
}

TEST(DatenschutzErklaerung, ResourceLinesEndWithCrLf)
{
    const QString t = TDatenschutzForm::Erklaerung();
    EXPECT_TRUE(t.startsWith(QStringLiteral("Datenschutzerklärung\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("(Stand Dezember 2026)\r\n")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("\r\n")));
    EXPECT_FALSE(t.endsWith(QStringLiteral("\r\n\r\n")));
}

TEST(DatenschutzErklaerung, SaysWhatIsStoredWhatIsSentAndHowToSwitchItOff)
{
    const QString t = TDatenschutzForm::Erklaerung();
    EXPECT_FALSE(t.contains(QStringLiteral("Platzhalter")));
    // Every switch of the settings page is named in the statement by its own caption, and so
    // are the data folder, the callbook login, the update check and the call cloud.
    for (const QString& teil : { QStringLiteral("„Call-Webdatenbanken abfragen“"),
             QStringLiteral("„Meldung, wenn ein Update bereitsteht“"),
             QStringLiteral("„Zugriff auf das Internet über gesicherte SSL-Verbindung (https)“"),
             QStringLiteral("Datenordner"), QStringLiteral("Logbücher"), QStringLiteral("Web-Callbook"),
             QStringLiteral("Call-Cloud"), QStringLiteral("Updateprüfung"), QStringLiteral("nie gesendet"),
             QStringLiteral("löschen"), QStringLiteral("„Extras – Datenschutz“") }) {
        SCOPED_TRACE(teil.toStdString());
        EXPECT_TRUE(t.contains(teil));
    }
}
