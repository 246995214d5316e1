// The update page and its controller: the page before any information, a run that locks the
// page, the failure notice without hand-over, and the hand-over to the support centre.
#include "app/FormNachrichten.h"
#include "app/TDKModulUpdateFkt.h"
#include "app/TUpdateCtrl.h"
#include "app/TUpdateForm.h"
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "common/XvfbLauf.h"
#include "ui/TMeldungForm.h"
#include "ui/ToMessages.h"
#include "ui/UiHooks.h"
#include "web/TInetSS.h"
#include "web/TUpdateAdressen.h"
#include "web/TUpdateFkt.h"

#include <QCheckBox>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class AufzeichnendesHauptfenster : public IMainWindow
{
public:
    QList<int> posted;
    QWidget* skalForm() override { return nullptr; }
    QObject* imageCollection(ImageCollection) override { return nullptr; }
    QObject* virtualImageListRechts(int) override { return nullptr; }
    QWidget* splitViewRechts() override { return nullptr; }
    std::optional<QRect> hauptmenueBounds() override { return std::nullopt; }
    std::optional<QRect> titleBarBounds() override { return std::nullopt; }
    QProgressBar* fortschritt() override { return nullptr; }
    QLabel* fortschrittLabel() override { return nullptr; }
    void postMessage(int msg, qintptr, qintptr) override { posted << msg; }
    qintptr sendMessage(int, qintptr, qintptr) override { return 0; }
    void schliesseRechtsCtrl() override { }
};

class UpdateSeiteTest : public ::testing::Test
{
protected:
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook { &dienst };
    AufzeichnendesHauptfenster hauptfenster;
    BaseHooks::ScopedMainWindow fensterHook { &hauptfenster };
    QTemporaryDir tmp;
    ToSetupDirs alteOrdner = *ToSetups.getDirs();
    ToSetupWeitere alteWeitere = *ToSetups.getWeitere();
    QString alteSicher = ToSetups.DomainSicher();
    QList<QPair<QString, QStringList>> gestartet;
    bool startKlappt = true;
    QList<bool> kartenDaten;
    // The run releases and reloads the map data through this seam, never the real store.
    BaseHooks::ScopedSeam<&TUpdateForm::KartenDaten> kartenDatenSeam { [this](bool laden) {
        kartenDaten << laden;
    } };
    // The hand-over records the support centre's start instead of starting it.
    BaseHooks::ScopedSeam<&TUpdateCtrl::StartErsatz> startSeam { [this](const QString& p,
                                                                     const QStringList& a, const QString&) {
        gestartet.append({ p, a });
        return startKlappt;
    } };

    UpdateSeiteTest()
    {
        ToSetups.getDirs()->setDirUpdate(tmp.path() + QStringLiteral("/update/"));
        ToSetups.getDirs()->setDirTemp(tmp.path() + QStringLiteral("/temp/"));
        // Nothing answers here: every transfer fails at once.
        ToSetups.setDomains(QStringLiteral("https://127.0.0.1:1"), ToSetups.DomainHTTPS(false));
    }
    ~UpdateSeiteTest() override
    {
        UpdateFkt.EntferneWennVohanden();
        ToSetups.setDirs(alteOrdner);
        ToSetups.setWeitere(alteWeitere);
        ToSetups.setDomains(alteSicher, ToSetups.DomainHTTPS(false));
    }
    template <class T> static T* kind(QWidget* w, const char* name)
    {
        T* k = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(k, nullptr) << name;
        return k;
    }
    QStringList gezeigt(const QString& art) const
    {
        QStringList l;
        for (const auto& m : dienst.shown)
            if (m.kind == art)
                l << m.text;
        return l;
    }
};

TEST_F(UpdateSeiteTest, PageBeforeTheInformationOffersNothing)
{
    TUpdateCtrl ctrl(nullptr, false);
    ASSERT_TRUE(ctrl.Execute());
    QWidget* panel = ctrl.GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), QStringLiteral("pFormUpdateverwaltung"));
    EXPECT_FALSE(kind<QPushButton>(panel, "btnStartdk4")->isEnabled());
    EXPECT_EQ(kind<QPushButton>(panel, "btnInfodk4")->text(), QStringLiteral("Inf&o laden"));
    for (const char* n : { "cUPD_", "cCall", "cPrefix", "cIOTA", "cHilfe" }) {
        SCOPED_TRACE(n);
        QCheckBox* b = kind<QCheckBox>(panel, n);
        EXPECT_FALSE(b->isChecked());
        EXPECT_FALSE(b->isEnabled());
    }
    // The beta row shows only while a beta is offered.
    EXPECT_TRUE(kind<QCheckBox>(panel, "cUPDBeta")->isHidden());

    // "Hilfe" opens the program's help on the page's topic.
    QList<int> hilfe;
    {
        UiHooks::Scoped hilfeHook(TUiHooks { .hilfe = [&](int thema) { hilfe << thema; } });
        QTest::mouseClick(kind<QPushButton>(panel, "btnHilfeDk4"), Qt::LeftButton);
    }
    EXPECT_EQ(hilfe, QList<int> { TUpdateForm::HilfeThema });

    // Every key counts as handled while the page exists; Escape asks first.
    int key = Qt::Key_Escape;
    dienst.answers = { false };
    EXPECT_TRUE(ctrl.BehandleKey(nullptr, key, {}));
    EXPECT_EQ(gezeigt(QStringLiteral("JaNeinFrage")),
        QStringList { QStringLiteral("Updateverwaltung verlassen?") });
}

TEST_F(UpdateSeiteTest, InformationWithoutANetworkSaysWhyAndNamesTheServer)
{
    // Nothing listens on the update server's port, as when the network is down.
    const BaseHooks::ScopedEinstellung<&TUpdateAdressen::DownloadBasis, &TUpdateAdressen::setDownloadBasis>
        basis(QStringLiteral("https://127.0.0.1:1"));
    TUpdateCtrl ctrl(nullptr, false);
    ASSERT_TRUE(ctrl.Execute());
    QWidget* panel = ctrl.GetPanel();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(kind<QPushButton>(panel, "btnInfodk4"), Qt::LeftButton);
    // What failed, where it was asked for and why: no bare file name that reads as cut.
    EXPECT_EQ(gezeigt(QStringLiteral("Fehler")),
        QStringList {
            QStringLiteral("Die Datei konnte nicht geladen werden. (updinfomv6-.txt)\r\n"
                           "Adresse: https://127.0.0.1:1/download/updinfomv6-.txt\r\n"
                           "Keine Verbindung zum Server 127.0.0.1: er nimmt keine Verbindung an.") });
    EXPECT_FALSE(kind<QCheckBox>(panel, "cUPD_")->isEnabled());
}

TEST_F(UpdateSeiteTest, RunLocksThePageAndAFailureGetsNoHandOver)
{
    TUpdateCtrl ctrl(nullptr, false);
    ASSERT_TRUE(ctrl.Execute());
    auto* seite = static_cast<TUpdateForm*>(ctrl.Form());
    // An offered, chosen IOTA list whose download fails.
    TUpdateCtrlRec R = seite->R;
    R.U[UIOTA].size = 10;
    R.U[UIOTA].enabled = true;
    R.U[UIOTA].checked = true;
    R.U[UIOTA].Status = QStringLiteral("laden");
    seite->DatenInForm(R);
    QWidget* panel = ctrl.GetPanel();
    auto* start = kind<QPushButton>(panel, "btnStartdk4");
    start->setEnabled(true);
    bool gesperrt = false;
    BaseHooks::ScopedSeam<&TUpdateForm::KartenDaten> sperreBeimLaden([&](bool laden) {
        kartenDaten << laden;
        if (!laden)
            gesperrt = !kind<QPushButton>(panel, "btnInfodk4")->isEnabled()
                && !kind<QCheckBox>(panel, "csprache")->isEnabled()
                && !kind<QCheckBox>(panel, "cIOTA")->isEnabled()
                && start->text() == QStringLiteral("Download &abbrechen") && seite->laeuft();
    });
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_TRUE(gesperrt);
    EXPECT_EQ(kartenDaten, (QList<bool> { false, true }));
    EXPECT_EQ(start->text(), QStringLiteral("&Download starten"));
    EXPECT_TRUE(kind<QPushButton>(panel, "btnInfodk4")->isEnabled());
    EXPECT_TRUE(kind<QCheckBox>(panel, "cIOTA")->isEnabled());
    EXPECT_EQ(kind<QCheckBox>(panel, "cIOTA")->text(), QStringLiteral("nicht geladen"));
    const QStringList fehler = gezeigt(QStringLiteral("Fehler"));
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler[0].contains(QStringLiteral("dk6iotaupd-.zip"))) << fehler[0].toStdString();
    EXPECT_TRUE(gezeigt(QStringLiteral("Hinweis")).isEmpty()) << "no \"Update beendet.\"";
    EXPECT_TRUE(gestartet.isEmpty());
    EXPECT_TRUE(hauptfenster.posted.isEmpty());
    EXPECT_EQ(ToSetups.getWeitere()->Upd().UpdLetztIOTA(), alteWeitere.Upd().UpdLetztIOTA());
}

TEST_F(UpdateSeiteTest, TheCancelButtonStopsTheRunningDownloadAndSaysWhy)
{
    // A server that takes the connection and never says a word: without the cancel only the
    // time-out without progress would end the transfer, a minute later.
    QTcpServer stumm;
    ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost));
    ToSetups.setDomains(
        QStringLiteral("https://127.0.0.1:%1").arg(stumm.serverPort()), ToSetups.DomainHTTPS(false));
    TUpdateCtrl ctrl(nullptr, false);
    ASSERT_TRUE(ctrl.Execute());
    auto* seite = static_cast<TUpdateForm*>(ctrl.Form());
    TUpdateCtrlRec R = seite->R;
    R.U[UIOTA].size = 10;
    R.U[UIOTA].enabled = true;
    R.U[UIOTA].checked = true;
    R.U[UIOTA].Status = QStringLiteral("laden");
    seite->DatenInForm(R);
    auto* start = kind<QPushButton>(ctrl.GetPanel(), "btnStartdk4");
    start->setEnabled(true);
    bool geklickt = false;
    QTimer::singleShot(500, [&] {
        geklickt = start->text() == QStringLiteral("Download &abbrechen");
        QTest::mouseClick(start, Qt::LeftButton);
    });
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_TRUE(geklickt);
    EXPECT_EQ(start->text(), QStringLiteral("&Download starten"));
    EXPECT_EQ(kind<QCheckBox>(ctrl.GetPanel(), "cIOTA")->text(), QStringLiteral("nicht geladen"));
    const QStringList fehler = gezeigt(QStringLiteral("Fehler"));
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler[0].contains(QStringLiteral("dk6iotaupd-.zip"))) << fehler[0].toStdString();
    EXPECT_TRUE(fehler[0].contains(TInetSS::AbbruchText())) << fehler[0].toStdString();
    EXPECT_EQ(ToSetups.getWeitere()->Upd().UpdLetztIOTA(), alteWeitere.Upd().UpdLetztIOTA());
}

// A download with nothing to load never reports "Update beendet.": it says that nothing was
// loaded and why, runs nothing and hands nothing over; the large release notes stay off while
// no information was loaded.
TEST_F(UpdateSeiteTest, DownloadWithNothingToLoadSaysSoAndWhy)
{
    const BaseHooks::ScopedEinstellung<&TUpdateAdressen::DownloadBasis, &TUpdateAdressen::setDownloadBasis>
        basis(QStringLiteral("https://127.0.0.1:1"));
    struct Fall
    {
        const char* name;
        bool infoVersucht;
        const char* grund;
    };
    for (const Fall& fall : { Fall { "ohne Info", false, "Info laden" },
             Fall { "nach gescheiterter Info", true, "Keine Verbindung zum Server 127.0.0.1" } }) {
        SCOPED_TRACE(fall.name);
        dienst.shown.clear();
        kartenDaten.clear();
        TUpdateCtrl ctrl(nullptr, false);
        ASSERT_TRUE(ctrl.Execute());
        QWidget* panel = ctrl.GetPanel();
        auto* start = kind<QPushButton>(panel, "btnStartdk4");
        if (fall.infoVersucht) {
            QTest::mouseClick(kind<QPushButton>(panel, "btnInfodk4"), Qt::LeftButton);
            ASSERT_EQ(gezeigt(QStringLiteral("Fehler")).size(), 1);
            EXPECT_TRUE(start->isEnabled());
        } else {
            start->setEnabled(true);
        }
        EXPECT_FALSE(kind<QPushButton>(panel, "btnInfo2dk4")->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        const QStringList hinweise = gezeigt(QStringLiteral("Hinweis"));
        ASSERT_EQ(hinweise.size(), 1);
        EXPECT_TRUE(hinweise[0].startsWith(QStringLiteral("Es wurde nichts geladen.")))
            << hinweise[0].toStdString();
        EXPECT_TRUE(hinweise[0].contains(QString::fromUtf8(fall.grund))) << hinweise[0].toStdString();
        EXPECT_FALSE(hinweise[0].contains(QStringLiteral("Update beendet")));
        EXPECT_TRUE(kartenDaten.isEmpty()) << "no run";
        EXPECT_EQ(start->text(), QStringLiteral("&Download starten"));
        EXPECT_TRUE(gestartet.isEmpty());
    }
}

// On a real display: the page after a failed information, its error box, and the notice of a
// download pressed afterwards; the large release notes stay off.
TEST_F(UpdateSeiteTest, FailedInformationAndDownloadOnAnXDisplay)
{
    if (!xvfb_lauf::aufX()) {
        const xvfb_lauf::Ergebnis e = xvfb_lauf::aktuellenTestAufX();
        if (!e.gelaufen)
            GTEST_SKIP() << e.grund.toStdString();
        EXPECT_TRUE(e.bestanden) << e.ausgabe.toStdString();
        return;
    }
    const BaseHooks::ScopedEinstellung<&TUpdateAdressen::DownloadBasis, &TUpdateAdressen::setDownloadBasis>
        basis(QStringLiteral("https://127.0.0.1:1"));
    ToMessages& m = ToMessages::instance();
    m.setTestModus(true);
    m.testAnzeigen.clear();
    BaseHooks::ScopedMessageService echt(&m);
    const QString bilder = qEnvironmentVariable("MORVATH_BILDER");
    int n = 0;
    m.testBeimZeigen = [&](TMeldungForm& f) {
        QTest::qWait(50);
        if (!bilder.isEmpty())
            f.screen()->grabWindow(f.winId()).save(
                bilder + QStringLiteral("/update-meldung-%1.png").arg(++n));
    };
    {
        TUpdateCtrl ctrl(nullptr, false);
        ASSERT_TRUE(ctrl.Execute());
        QWidget* panel = ctrl.GetPanel();
        panel->setParent(nullptr);
        panel->resize(1000, 650);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        QTest::mouseClick(kind<QPushButton>(panel, "btnInfodk4"), Qt::LeftButton);
        QTest::qWait(50);
        if (!bilder.isEmpty())
            panel->screen()->grabWindow(panel->winId()).save(bilder + QStringLiteral("/update-seite.png"));
        EXPECT_FALSE(kind<QPushButton>(panel, "btnInfo2dk4")->isEnabled());
        QTest::mouseClick(kind<QPushButton>(panel, "btnStartdk4"), Qt::LeftButton);
        panel->hide();
    }
    const auto anzeigen = m.testAnzeigen;
    m.testBeimZeigen = nullptr;
    m.setTestModus(false);
    ASSERT_EQ(anzeigen.size(), 2u);
    EXPECT_EQ(anzeigen[0].art, QStringLiteral("Fehler"));
    EXPECT_TRUE(anzeigen[0].text.contains(QStringLiteral("/download/updinfomv6-.txt")));
    EXPECT_TRUE(anzeigen[1].text.startsWith(QStringLiteral("Es wurde nichts geladen.")));
    EXPECT_TRUE(anzeigen[1].text.contains(QStringLiteral("Keine Verbindung zum Server 127.0.0.1")));
}

TEST_F(UpdateSeiteTest, HandOverStartsTheSupportCentreWithAnArgumentList)
{
    TUpdateCtrl ctrl(nullptr, false);
    ctrl.autostart = true;
    ctrl.DoAutostart();
    ASSERT_EQ(gestartet.size(), 1);
    EXPECT_EQ(gestartet[0].first, TUpdateCtrl::SupportCenterPfad());
    EXPECT_EQ(gestartet[0].second, QStringList { QStringLiteral("auto") });
    EXPECT_EQ(hauptfenster.posted, QList<int> { FormNachrichten::SchliessenNachUpdate });
    EXPECT_EQ(gezeigt(QStringLiteral("Weiter")).size(), 1);

    // A support centre that does not start is reported; the program stays open.
    gestartet.clear();
    hauptfenster.posted.clear();
    startKlappt = false;
    ctrl.autostart = true;
    ctrl.DoAutostart();
    EXPECT_EQ(gestartet.size(), 1);
    EXPECT_TRUE(hauptfenster.posted.isEmpty());
    EXPECT_EQ(gezeigt(QStringLiteral("Fehler")).size(), 1);

    // After a run with an error nothing is handed over.
    gestartet.clear();
    ctrl.autostart = true;
    ctrl.Lauf.fehler << QStringLiteral("kaputt");
    ctrl.DoAutostart();
    EXPECT_TRUE(gestartet.isEmpty());
}

TEST_F(UpdateSeiteTest, ModuleShowsOnePageOnTheTabAndTakesItDown)
{
    WebHooks::Scoped seite(TDKModulUpdateFkt::Hooks());
    QWidget tab;
    int gezeigtAufTab = 0;
    DKModulUpdateFkt.setMapSeite({ {}, [&] { return &tab; }, [&](QWidget*) { ++gezeigtAufTab; }, {} });
    DKModulUpdateFkt.ZeigeAufHaupttab(false, nullptr);
    QWidget* erste = UpdateFkt.GetPanel();
    ASSERT_NE(erste, nullptr);
    EXPECT_EQ(erste->parentWidget(), &tab);
    EXPECT_TRUE(UpdateFkt.GetAktiv());
    // A second opening replaces the first: exactly one page.
    DKModulUpdateFkt.ZeigeAufHaupttab(false, nullptr);
    EXPECT_EQ(tab.findChildren<QWidget*>(QStringLiteral("pFormUpdateverwaltung")).size(), 1);
    EXPECT_EQ(gezeigtAufTab, 2);
    int key = Qt::Key_A;
    DKModulUpdateFkt.DoFormKeyDownHaupttab(nullptr, key, {});
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(DKModulUpdateFkt.HideHaupttab());
    EXPECT_TRUE(tab.findChildren<QWidget*>(QStringLiteral("pFormUpdateverwaltung")).isEmpty());
    EXPECT_FALSE(DKModulUpdateFkt.HideHaupttab());
    DKModulUpdateFkt.setMapSeite({});
}

} // namespace
