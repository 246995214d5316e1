// Runs one test of the running test binary again on a real X display: under xvfb-run, with the
// xcb platform, as a user's screen draws. The test calls it when it is not on that display yet and
// passes on the outcome; where no X server can start it says why, for GTEST_SKIP.
#pragma once

#include "common/KindUmgebung.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

namespace xvfb_lauf {

inline bool aufX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

struct Ergebnis
{
    bool gelaufen = false; // false: no X server could start (grund says why)
    bool bestanden = false;
    QString grund;
    QString ausgabe;
};

// The current test, run alone in a new process of this binary on a display of its own, of the
// size schirm gives (width x height x depth).
inline Ergebnis aktuellenTestAufX(int zeitMs = 600000, const QString& schirm = QStringLiteral("1600x1000x24"))
{
    Ergebnis e;
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfbRun.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        e.grund = QStringLiteral("no X server: xvfb-run or Xvfb is not installed");
        return e;
    }
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QString::fromLatin1(t->test_suite_name()) + u'.' + QString::fromLatin1(t->name());
    QProcessEnvironment env = kind_umgebung::ohneTeilung();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The X and font libraries keep caches until the process ends; the leak check is the offscreen
    // runs' business.
    QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
        asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(xvfbRun,
        { QStringLiteral("-a"), QStringLiteral("-s"),
            QStringLiteral("-screen 0 %1 -nolisten tcp").arg(schirm), QCoreApplication::applicationFilePath(),
            QStringLiteral("--gtest_filter=") + filter });
    if (!p.waitForStarted(20000)) {
        e.grund = QStringLiteral("no X server: xvfb-run did not start: ") + p.errorString();
        return e;
    }
    if (!p.waitForFinished(zeitMs)) {
        p.kill();
        p.waitForFinished(5000);
        e.gelaufen = true;
        e.ausgabe = QString::fromLocal8Bit(p.readAll()) + QStringLiteral("\n(ended after %1 ms)").arg(zeitMs);
        return e;
    }
    e.ausgabe = QString::fromLocal8Bit(p.readAll());
    const bool testLief = e.ausgabe.contains(QLatin1String("[ RUN      ]"));
    if (!testLief) {
        // xvfb-run names its own failures ("Xvfb failed to start", a missing xauth).
        e.grund = QStringLiteral("no X server could start: ") + e.ausgabe.trimmed().right(300);
        return e;
    }
    e.gelaufen = true;
    e.bestanden = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
        && e.ausgabe.contains(QLatin1String("[  PASSED  ] 1 test"));
    return e;
}

} // namespace xvfb_lauf
