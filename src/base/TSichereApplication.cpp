#include "base/TSichereApplication.h"

#include "base/BaseHooks.h"

#include <QMetaObject>

#include <atomic>

namespace {

// Reports wait for the GUI thread's event loop: a dialog must not open inside the event that
// failed (a paint, a worker thread's event), and a handler that fails again and again shows one
// message until that one is closed, not a flood.
std::atomic<bool> g_meldungOffen { false };
std::atomic<int> g_weitere { 0 };

void melde(const QString& grund)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (g_meldungOffen.exchange(true)) {
        ++g_weitere;
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [grund]() {
            QString text = TSichereApplication::MeldungsText(grund);
            if (const int weitere = g_weitere.exchange(0))
                text += QStringLiteral("\n(%1 weitere Fehler dieser Art seitdem.)").arg(weitere);
            BaseHooks::messages().pzFehler(text);
            g_meldungOffen = false;
        },
        Qt::QueuedConnection);
}

} // namespace

TSichereApplication::TSichereApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{ }

bool TSichereApplication::notify(QObject* empfaenger, QEvent* ereignis)
{
    // The catch written out here, not through Zustellen: every event passes this way.
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (...) {
        melde(Grund(std::current_exception()));
        return false;
    }
}

bool TSichereApplication::Zustellen(const std::function<bool()>& zustellung)
{
    try {
        return zustellung();
    } catch (...) {
        melde(Grund(std::current_exception()));
        return false;
    }
}

QString TSichereApplication::Grund(const std::exception_ptr& ausnahme)
{
    try {
        std::rethrow_exception(ausnahme);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unbekannte Ausnahme");
    }
}

QString TSichereApplication::MeldungsText(const QString& grund)
{
    return QStringLiteral("Ein unerwarteter Fehler ist aufgetreten: %1\n"
                          "Die Aktion wurde abgebrochen; das Programm läuft weiter.")
        .arg(grund);
}
