// The application object: an exception that leaves a slot, a timer or a network callback is
// reported in German and the program goes on. Run in a child process, since a test binary has
// its own application object.
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "base/TSichereApplication.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <stdexcept>

TEST(TSichereApplication, ThrowingSlotsTimersAndNetworkCallbacksAreReportedAndTheProgramLives)
{
    QProcess kind;
    kind.start(QStringLiteral(MORVATH_AUSNAHME_KIND), {});
    ASSERT_TRUE(kind.waitForFinished(60000));
    const QString aus = QString::fromUtf8(kind.readAllStandardOutput());
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << aus.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << aus.toStdString();
    EXPECT_TRUE(aus.endsWith(QStringLiteral("lebt\n"))) << aus.toStdString();
    const QString kopf = QStringLiteral("FEHLER: Ein unerwarteter Fehler ist aufgetreten: ");
    for (const char* grund : { "'abc' ist keine Zahl", "Zeitgeber", "Kopfzeile", "unbekannte Ausnahme" }) {
        SCOPED_TRACE(grund);
        EXPECT_TRUE(aus.contains(kopf + QString::fromUtf8(grund))) << aus.toStdString();
    }
    EXPECT_TRUE(aus.contains(QStringLiteral("das Programm läuft weiter")));
}

TEST(TSichereApplication, ADeliveryThatThrowsGivesFalseAndOneMessage)
{
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook(&dienst);
    EXPECT_TRUE(TSichereApplication::Zustellen([] { return true; }));
    EXPECT_FALSE(TSichereApplication::Zustellen([]() -> bool { throw std::runtime_error("kaputt"); }));
    // A second failure before the first message is shown adds to it instead of a second dialog.
    EXPECT_FALSE(TSichereApplication::Zustellen([]() -> bool { throw 7; }));
    EXPECT_TRUE(dienst.shown.empty()); // shown from the event loop, not inside the failed event
    QCoreApplication::processEvents();
    ASSERT_EQ(dienst.shown.size(), 1u);
    EXPECT_EQ(dienst.shown[0].text,
        TSichereApplication::MeldungsText(QStringLiteral("kaputt"))
            + QStringLiteral("\n(1 weitere Fehler dieser Art seitdem.)"));
}
