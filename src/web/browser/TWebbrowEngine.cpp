#include "web/browser/TWebbrowEngine.h"

#include "base/TProgrammFkt.h"
#include "web/TWebSS.h"

#include <QCoreApplication>
#include <QStringList>

#include <unistd.h>

namespace {

bool g_vorbereitet = false;
bool g_abgeschaltet = false;

const char kSandboxAus[] = "QTWEBENGINE_DISABLE_SANDBOX";
const char kFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";
const QLatin1StringView kOhneSandbox("--no-sandbox");

} // namespace

bool TWebbrowEngine::MussSandboxAbschalten(bool root, bool schonAus)
{
    return root && !schonAus;
}

bool TWebbrowEngine::SandboxSchonAus()
{
    if (qEnvironmentVariableIsSet(kSandboxAus))
        return true;
    if (qEnvironmentVariable(kFlags).split(u' ', Qt::SkipEmptyParts).contains(kOhneSandbox))
        return true;
    return QCoreApplication::instance() && QCoreApplication::arguments().contains(kOhneSandbox);
}

void TWebbrowEngine::Vorbereiten()
{
    if (g_vorbereitet)
        return;
    g_vorbereitet = true;
    // The engine reads the switch once, when its first profile is made.
    if (!MussSandboxAbschalten(::geteuid() == 0, SandboxSchonAus()))
        return;
    qputenv(kSandboxAus, "1");
    g_abgeschaltet = true;
    const QString text = QStringLiteral(
        "Web-Engine: Das Programm läuft als root; die Sandbox der Web-Engine ist abgeschaltet, "
        "da ihre Hilfsprozesse sonst nicht starten.");
    ProgrammFkt.SQLMonitor(text);
    WebSS.ssProt(text, WebSS.webProtokoll());
}

bool TWebbrowEngine::SandboxAbgeschaltet()
{
    return g_abgeschaltet;
}
