// The browser panel started by root: the engine's helpers refuse their sandbox there, and the
// refusal would end the whole program. A fresh process of this test binary, with the sandbox
// switches of the test environment taken away, opens a page in the panel and must end normally.
#include "BrowserTestHilfe.h"
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "web/browser/TWebbrowEngine.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>

namespace {

using browsertest::BrowserTestBasis;

constexpr char kKindTest[] = "BrowserAlsRoot.DISABLED_PanelImFrischenProzess";

class BrowserAlsRoot : public BrowserTestBasis
{
};

TEST_F(BrowserAlsRoot, ThePanelOpensAPageAndTheProgramGoesOn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a process of root meets the engine's refusal of its sandbox; the tests run "
                        "as another user";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // As a user would start the program: nothing in the environment switches the sandbox off.
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    QStringList flags
        = env.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")).split(u' ', Qt::SkipEmptyParts);
    flags.removeAll(QStringLiteral("--no-sandbox"));
    // No GPU on a test machine, and no display: the offscreen platform.
    if (!flags.contains(QStringLiteral("--disable-gpu")))
        flags << QStringLiteral("--disable-gpu");
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), flags.join(u' '));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess kind;
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + kKindTest });
    ASSERT_TRUE(kind.waitForStarted(10000));
    // A cold engine start under the sanitizers takes a while; a hang ends the child.
    if (!kind.waitForFinished(3 * browsertest::kWarten)) {
        kind.kill();
        kind.waitForFinished(5000);
        FAIL() << "the browser panel did not finish: " << kind.readAll().right(4000).toStdString();
    }
    const QByteArray ausgabe = kind.readAll();
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << ausgabe.right(4000).toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe.right(4000).toStdString();
    EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.right(4000).toStdString();
}

// Run only by the test above, in a process of its own.
TEST_F(BrowserAlsRoot, DISABLED_PanelImFrischenProzess)
{
    ASSERT_FALSE(TWebbrowEngine::SandboxSchonAus());
    RecordingTraceMonitor spur;
    BaseHooks::ScopedTraceMonitor spurHook(&spur);
    seiten["/land"] = "<html><head><title>Land</title></head><body>Seite eines Landes</body></html>";
    TpzWebbrow w;
    w.resize(600, 400);
    w.show();
    EXPECT_TRUE(TWebbrowEngine::SandboxAbgeschaltet());
    EXPECT_TRUE(spur.lines.join(u'\n').contains(QStringLiteral("Sandbox")))
        << spur.lines.join(u'\n').toStdString();
    ASSERT_TRUE(lade(w, url("/land")));
    EXPECT_EQ(seitenSkript(w, QStringLiteral("document.body.innerText")).toString(),
        QStringLiteral("Seite eines Landes"));
}

TEST(TWebbrowEngine, OnlyRootWithTheSandboxStillOnSwitchesItOff)
{
    struct Case
    {
        bool root;
        bool schonAus;
        bool abschalten;
    };
    const Case faelle[] = {
        { true, false, true },
        { true, true, false },
        { false, false, false },
        { false, true, false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(::testing::Message() << "root " << c.root << ", off already " << c.schonAus);
        EXPECT_EQ(TWebbrowEngine::MussSandboxAbschalten(c.root, c.schonAus), c.abschalten);
    }
}

} // namespace
