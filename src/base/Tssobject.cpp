#include "base/Tssobject.h"

#include "base/BaseSettingsLink.h"
#include "base/TFileSS.h"
#include "base/TFormMessageEvent.h"
#include "base/ToDates.h"
#include "base/ToStrings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

namespace {

int g_zeichenTiefe = 0;
bool g_debugLog = false;

// Growth is measured against the working set written with the previous debug line.
quint64 g_letzterWorkingSet = 0;

// Whether this program is the logging build, which writes every debug line. Its name does not
// change while it runs, so it is asked once, and only of an application object: before one
// exists (a library used on its own) there is no program path to ask for.
bool alsProtokollProgramm()
{
    static std::atomic<int> antwort { -1 };
    int a = antwort.load(std::memory_order_relaxed);
    if (a < 0) {
        if (!QCoreApplication::instance())
            return false;
        a = QCoreApplication::applicationFilePath().contains(QStringLiteral("prot.exe")) ? 1 : 0;
        antwort.store(a, std::memory_order_relaxed);
    }
    return a == 1;
}

// Peak and current resident set of this process from /proc; false when unreadable.
bool leseSpeicher(quint64& peak, quint64& current)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bool hatPeak = false, hatAktuell = false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        auto wert = [&](const char* key, quint64& out) {
            if (!line.startsWith(key))
                return false;
            bool ok = false;
            const QByteArray zahl = line.mid(qstrlen(key)).trimmed().split(' ').value(0);
            out = zahl.toULongLong(&ok) * 1024;
            return ok;
        };
        hatPeak = wert("VmHWM:", peak) || hatPeak;
        hatAktuell = wert("VmRSS:", current) || hatAktuell;
    }
    return hatPeak && hatAktuell;
}

} // namespace

QString Tssobject::speicherText(quint64 peakBytes, quint64 currentBytes, quint64 previousBytes)
{
    const double gib = double(peakBytes) / double(1ull << 30);
    const qint64 diff = qint64(currentBytes) - qint64(previousBytes);
    return ToStrings.Str(gib, 8, 2, QLatin1Char(',')) + QLatin1Char('/') + QString::number(currentBytes)
        + QLatin1Char('/') + QString::number(diff);
}

QString Tssobject::debugZeile(const QDateTime& jetzt, const QString& speicher, const QString& s)
{
    return QStringLiteral("Rel. 85.0 (64) ") + jetzt.toString(QStringLiteral("dd.MM")) + QLatin1Char(' ')
        + jetzt.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(':') + speicher + QStringLiteral(": ")
        + QString::number(jetzt.time().msec()) + QLatin1Char(' ') + s.trimmed();
}

bool Tssobject::debugLog()
{
    return g_debugLog;
}

void Tssobject::setDebugLog(bool an)
{
    g_debugLog = an;
}

void Tssobject::ssProt(const QString& s, bool erzwingen)
{
    if (g_debugLog)
        erzwingen = true;
    if (alsProtokollProgramm())
        erzwingen = true;
    if (!erzwingen)
        return;
    TFileSS datei(BaseSettingsLink::dirTemp() + debugDateiName(), eFileText, false, false, 1);
    if (!datei.open_append())
        return;
    QString speicher;
    quint64 peak = 0, current = 0;
    if (leseSpeicher(peak, current)) {
        speicher = speicherText(peak, current, g_letzterWorkingSet);
        g_letzterWorkingSet = current;
    }
    datei.SetLn(debugZeile(TFileSS::fromDateTimeValue(ToDates.Now()), speicher, s), -1, false);
}

void Tssobject::waitms(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    // Off the GUI thread, or without an application, there are no events to keep alive.
    if (!app || QThread::currentThread() != app->thread() || ZeichenSperre::aktiv()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    if (QCoreApplication::closingDown())
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(app, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    timer.start(milliseconds);
    loop.exec();
}

Tssobject::ZeichenSperre::ZeichenSperre()
{
    ++g_zeichenTiefe;
}
Tssobject::ZeichenSperre::~ZeichenSperre()
{
    --g_zeichenTiefe;
}
bool Tssobject::ZeichenSperre::aktiv()
{
    return g_zeichenTiefe > 0;
}

void Tssobject::ssMeldunganAlle(int meldung, qintptr wp, qintptr lp, const QString& s)
{
    TFormMessageEvent::postToAllForms(meldung, wp, lp, s);
}
