// The update page inside the running program: the menu entry "Online-Update" puts it on the map
// window's update tab, and its "Schließen", the home-page entry and Escape (after the question)
// take it down again; the version check fetches the information file from a local https server
// and shows the "new version" label for a newer program.
#include "../web/CallTestServer.h"
#include "ProgrammLaufTest.h"
#include "app/THauptwinDienste.h"
#include "app/Tmv4containerform.h"
#include "app/TwjHauptWin.h"
#include "base/BaseHooks.h"
#include "base/ToSetups.h"
#include "ui/ToMessages.h"
#include "web/TUpdateAdressen.h"
#include "web/TUpdateFkt.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

class UpdateMenueTest : public ProgrammLaufTest
{
protected:
    QString alteBasis = TUpdateAdressen::DownloadBasis();
    QTemporaryDir tmp;
    BaseHooks::ScopedMessageService meldungen { &ToMessages::instance() };

    void TearDown() override
    {
        UpdateFkt.EntferneWennVohanden();
        TUpdateAdressen::setDownloadBasis(alteBasis);
        ProgrammLaufTest::TearDown();
    }

    // The settings of a fresh run: the update folder in the test folder, nothing reachable.
    void einstellen(bool versionsInfo)
    {
        ToSetups.getDirs()->setDirUpdate(tmp.path() + QStringLiteral("/update/"));
        ToSetups.getDirs()->setDirTemp(tmp.path() + QStringLiteral("/temp/"));
        ToSetups.setDomains(QStringLiteral("https://127.0.0.1:1"), ToSetups.DomainHTTPS(false));
        TUpdateAdressen::setDownloadBasis(QStringLiteral("https://127.0.0.1:1"));
        ToSetups.getWeitere()->setUpdatebereitInfo(versionsInfo);
    }

    static QAction* aktion(TwjHauptWin& w, const QString& text)
    {
        for (QAction* a : w.findChildren<QAction*>())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
    static QWidget* updateTab(Tmv4containerform& f)
    {
        return f.pages->findChild<QWidget*>(QStringLiteral("tabUpdateverwaltung"));
    }
    static int seiten(Tmv4containerform& f)
    {
        return int(updateTab(f)->findChildren<QWidget*>(QStringLiteral("pFormUpdateverwaltung")).size());
    }
    // The page is up on its tab and the home-page entry leads back.
    static void erwarteOffen(TwjHauptWin& w, Tmv4containerform& f)
    {
        EXPECT_EQ(f.pages->currentWidget(), updateTab(f));
        EXPECT_EQ(seiten(f), 1);
        EXPECT_TRUE(UpdateFkt.GetAktiv());
        EXPECT_TRUE(w.HauptmenueItemStartseiteEnabled());
    }
    static void erwarteZu(TwjHauptWin& w, Tmv4containerform& f)
    {
        EXPECT_EQ(f.pages->currentWidget(), f.tabkarte);
        EXPECT_EQ(seiten(f), 0);
        EXPECT_EQ(UpdateFkt.GetPanel(), nullptr);
        EXPECT_FALSE(w.HauptmenueItemStartseiteEnabled());
    }
};

TEST_F(UpdateMenueTest, MenuEntryOpensThePageOnItsTabAndEveryWayBackClosesIt)
{
    lauf([this](TwjHauptWin& w, THauptwinDienste& dienste) {
        einstellen(false);
        Tmv4containerform* f = dienste.Kartenfenster();
        ASSERT_NE(f, nullptr);
        QAction* online = aktion(w, QStringLiteral("Online-Update"));
        QAction* startseite = aktion(w, QStringLiteral("Startseite"));
        ASSERT_TRUE(online && startseite);

        // The page's own "Schließen" returns to the map through the main window's message.
        online->trigger();
        erwarteOffen(w, *f);
        auto* schliessen = updateTab(*f)->findChild<QPushButton*>(QStringLiteral("btnEndedk4"));
        ASSERT_NE(schliessen, nullptr);
        schliessen->click();
        QCoreApplication::processEvents();
        erwarteZu(w, *f);

        // Opening twice keeps one page; the home-page entry takes it down.
        online->trigger();
        online->trigger();
        erwarteOffen(w, *f);
        startseite->trigger();
        erwarteZu(w, *f);

        // Keys reach the page through the main window: Escape asks and, on yes, leaves.
        online->trigger();
        ToMessages::instance().testAnzeigen.clear();
        int key = Qt::Key_Escape;
        w.FormKeyDown(key, {});
        EXPECT_EQ(key, 0);
        ASSERT_EQ(ToMessages::instance().testAnzeigen.size(), 1u);
        EXPECT_EQ(ToMessages::instance().testAnzeigen[0].text, QStringLiteral("Updateverwaltung verlassen?"));
        QCoreApplication::processEvents();
        erwarteZu(w, *f);
        // Without the page the key stays for the main window.
        key = Qt::Key_A;
        w.FormKeyDown(key, {});
        EXPECT_EQ(key, int(Qt::Key_A));

        // A page still up when the program closes goes with the map window.
        online->trigger();
        erwarteOffen(w, *f);
    });
    EXPECT_EQ(UpdateFkt.GetPanel(), nullptr);
}

TEST_F(UpdateMenueTest, VersionCheckFetchesTheInformationOverHttpsAndFlagsOnlyANewerProgram)
{
    calltest::TestZertifikat zert { tmp.path() };
    if (!zert.bereit())
        GTEST_SKIP() << "no openssl program or TLS backend to make a test certificate";
    calltest::CallTestServer server(&zert);
    ASSERT_TRUE(server.laeuft());
    QByteArray info = "MV6PROUPD2-64;01.02.2024;9000;6.0.1\r\n";
    server.handler = [&](const calltest::CallAnfrage& a) {
        if (a.pfad() != "/download/updinfomv6-.txt")
            return calltest::CallAntwort { 404, "fehlt", {} };
        return calltest::CallAntwort { 200, info, {} };
    };
    TUpdateAdressen::setDownloadBasis(server.basis());
    lauf([&](TwjHauptWin& w, THauptwinDienste& dienste) {
        einstellen(true);
        TUpdateAdressen::setDownloadBasis(server.basis());
        QDir().mkpath(tmp.path() + QStringLiteral("/update"));
        const auto warte = [](const std::function<bool()>& bis) {
            for (int i = 0; i < 250 && !bis(); ++i)
                QTest::qWait(20);
            return bis();
        };
        // The callback comes when the transfer has ended.
        bool fertig = false;
        dienste.HoleUpdateInfo([&] { fertig = true; });
        ASSERT_TRUE(warte([&] { return fertig; }));
        const QString datei = tmp.path() + QStringLiteral("/update/updinfomv6-.txt");
        ASSERT_TRUE(QFile::exists(datei));
        EXPECT_EQ(server.anfragen.last().pfad(), QByteArray("/download/updinfomv6-.txt"));

        // The main window's check shows the label only for a newer program.
        info = "DK6PREFIX-;02.03.2024;120\r\nMV6PROUPD2-64;01.02.2024;9000;6.99.0\r\n";
        w.TestneueVersion();
        EXPECT_TRUE(warte([&] { return w.lneueversion->isVisibleTo(&w); }));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), info);
    });
}

} // namespace
