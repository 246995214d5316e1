// A signal from outside closes through the owner's close, and only from the top level of the
// event loop: a loop that pumps beneath (an import's progress) sees the stop request but never
// the close, a modal loop is asked to end first, and a second signal ends the process at once.
#include "platform/TEndeSignale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class EndeSignale : public ::testing::Test
{
protected:
    void SetUp() override { TEndeSignale::setzeZurueck(); }
    void TearDown() override { TEndeSignale::setzeZurueck(); }

    // Runs a top-level event loop until the close was called, at most ms long.
    static void laufeBisGeschlossen(TEndeSignale& s, QStringList& spur, int ms = 5000)
    {
        QEventLoop loop;
        s.schliessen = [&spur, &loop](int sig) {
            spur << QStringLiteral("schliessen %1").arg(sig);
            loop.quit();
        };
        QTimer::singleShot(ms, &loop, [&loop] { loop.quit(); });
        loop.exec();
    }
};

TEST_F(EndeSignale, EachSignalClosesAtTheTopLevelOfTheLoop)
{
    for (int sig : { SIGTERM, SIGHUP, SIGINT }) {
        SCOPED_TRACE(sig);
        TEndeSignale::setzeZurueck();
        TEndeSignale s;
        ASSERT_TRUE(s.installiere());
        s.freigeben();
        QStringList spur;
        QTimer::singleShot(0, [sig] { ::raise(sig); });
        laufeBisGeschlossen(s, spur);
        EXPECT_EQ(spur, QStringList { QStringLiteral("schliessen %1").arg(sig) });
        EXPECT_TRUE(TEndeSignale::verlangt());
        EXPECT_EQ(TEndeSignale::signal(), sig);
    }
}

TEST_F(EndeSignale, BeforeTheMainLoopIsFreedTheRequestIsOnlyNoted)
{
    TEndeSignale s;
    ASSERT_TRUE(s.installiere());
    QStringList spur;
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    laufeBisGeschlossen(s, spur, 300);
    EXPECT_TRUE(spur.isEmpty());
    EXPECT_TRUE(TEndeSignale::verlangt());
    s.freigeben();
    laufeBisGeschlossen(s, spur);
    EXPECT_EQ(spur, QStringList { QStringLiteral("schliessen %1").arg(SIGTERM) });
}

TEST_F(EndeSignale, AWorkThatPumpsEventsStopsFirstAndTheCloseFollowsIt)
{
    TEndeSignale s;
    ASSERT_TRUE(s.installiere());
    s.freigeben();
    QStringList spur;
    // A long job in a slot of the top-level loop that pumps as an import does, and stops when
    // asked, as its cancel button would.
    QTimer::singleShot(0, [&spur] {
        ::raise(SIGTERM);
        QElapsedTimer t;
        t.start();
        int runden = 0;
        while (!TEndeSignale::verlangt() && t.elapsed() < 5000) {
            QCoreApplication::processEvents();
            ++runden;
        }
        // More pumping after the stop: the close still waits for this slot to return.
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        spur << (TEndeSignale::verlangt() ? QStringLiteral("gestoppt") : QStringLiteral("nicht gestoppt"));
    });
    laufeBisGeschlossen(s, spur);
    EXPECT_EQ(
        spur, (QStringList { QStringLiteral("gestoppt"), QStringLiteral("schliessen %1").arg(SIGTERM) }));
}

TEST_F(EndeSignale, AModalLoopIsAskedToEndBeforeTheClose)
{
    TEndeSignale s;
    ASSERT_TRUE(s.installiere());
    s.freigeben();
    QStringList spur;
    QEventLoop* modal = nullptr;
    s.warten = [&] {
        if (modal && !spur.contains(QStringLiteral("warten"))) {
            spur << QStringLiteral("warten");
            modal->quit();
        }
    };
    QTimer::singleShot(0, [&] {
        QEventLoop dialog;
        modal = &dialog;
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        QTimer::singleShot(5000, &dialog, [&dialog] { dialog.quit(); });
        dialog.exec();
        modal = nullptr;
        spur << QStringLiteral("dialog zu");
    });
    laufeBisGeschlossen(s, spur);
    EXPECT_EQ(spur,
        (QStringList { QStringLiteral("warten"), QStringLiteral("dialog zu"),
            QStringLiteral("schliessen %1").arg(SIGTERM) }));
}

// A notice box of the start runs the outermost loop, before the main loop is freed: a signal then
// asks it to end as well, instead of waiting for the user's answer, and the close follows once the
// main loop runs.
TEST_F(EndeSignale, ADialogOfTheStartIsAskedToEndAndTheCloseFollowsTheStart)
{
    TEndeSignale s;
    ASSERT_TRUE(s.installiere());
    QStringList spur;
    QEventLoop* hinweis = nullptr;
    s.warten = [&] {
        if (hinweis) {
            spur << QStringLiteral("warten");
            hinweis->quit();
            hinweis = nullptr;
        }
    };
    {
        // The start's notice: the outermost loop while the main loop does not run yet.
        QEventLoop dialog;
        hinweis = &dialog;
        QTimer::singleShot(0, [] { ::raise(SIGTERM); });
        QElapsedTimer t;
        t.start();
        QTimer::singleShot(5000, &dialog, [&dialog] { dialog.quit(); });
        dialog.exec();
        spur << QStringLiteral("hinweis zu");
        EXPECT_LT(t.elapsed(), 4000);
    }
    EXPECT_TRUE(TEndeSignale::verlangt());
    s.freigeben();
    laufeBisGeschlossen(s, spur);
    EXPECT_EQ(spur,
        (QStringList { QStringLiteral("warten"), QStringLiteral("hinweis zu"),
            QStringLiteral("schliessen %1").arg(SIGTERM) }));
}

TEST_F(EndeSignale, ASecondSignalEndsTheProcessAtOnce)
{
    struct Case
    {
        const char* name;
        bool ersterGesehen; // the first signal was read before the second came
    };
    const Case faelle[] = { { "nach dem ersten", true }, { "beide zugleich", false } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            TEndeSignale s;
            if (!s.installiere())
                _exit(3);
            ::raise(SIGTERM);
            if (c.ersterGesehen) {
                for (int i = 0; i < 20 && !TEndeSignale::verlangt(); ++i)
                    QCoreApplication::processEvents();
                if (!TEndeSignale::verlangt())
                    _exit(4);
            }
            ::raise(SIGTERM);
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(kind, &status, 0), kind);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), SIGTERM);
    }
}

TEST_F(EndeSignale, OnlyOneObjectCatchesAndItsEndGivesTheDefaultBack)
{
    {
        TEndeSignale a;
        ASSERT_TRUE(a.installiere());
        TEndeSignale b;
        EXPECT_FALSE(b.installiere());
        struct sigaction jetzt
        {
        };
        ::sigaction(SIGTERM, nullptr, &jetzt);
        EXPECT_NE(jetzt.sa_handler, SIG_DFL);
    }
    struct sigaction danach
    {
    };
    ::sigaction(SIGTERM, nullptr, &danach);
    EXPECT_EQ(danach.sa_handler, SIG_DFL);
    TEndeSignale c;
    EXPECT_TRUE(c.installiere());
}

} // namespace
