#include "platform/TEndeSignale.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignale[] = { SIGTERM, SIGHUP, SIGINT };

// [0] read by the GUI thread, [1] written by the handler. Static: a handler can reach nothing else.
int g_paar[2] = { -1, -1 };
bool g_verlangt = false;
int g_signal = 0;
TEndeSignale* g_besitzer = nullptr;

// Anything more than write() here could meet the GUI thread half way through a malloc or a
// SQLite call; the byte wakes the event loop, which does the rest. errno is kept for the code
// the signal interrupted.
extern "C" void beimSignal(int sig)
{
    const int altesErrno = errno;
    const unsigned char b = static_cast<unsigned char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(g_paar[1], &b, 1);
    errno = altesErrno;
}

void setzeAktion(void (*aktion)(int))
{
    struct sigaction sa
    {
    };
    sa.sa_handler = aktion;
    sigemptyset(&sa.sa_mask);
    // A read or write the signal interrupts goes on, rather than failing with EINTR somewhere
    // that never expected it.
    sa.sa_flags = SA_RESTART;
    for (int s : kSignale)
        ::sigaction(s, &sa, nullptr);
}

void schliesseFds()
{
    for (int& fd : g_paar) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace

TEndeSignale::TEndeSignale(QObject* parent)
    : QObject(parent)
{ }

TEndeSignale::~TEndeSignale()
{
    if (g_besitzer != this)
        return;
    setzeAktion(SIG_DFL);
    delete m_notifier;
    m_notifier = nullptr;
    schliesseFds();
    g_besitzer = nullptr;
}

bool TEndeSignale::installiere()
{
    if (g_besitzer)
        return g_besitzer == this;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_paar) != 0) {
        g_paar[0] = g_paar[1] = -1;
        return false;
    }
    g_besitzer = this;
    m_notifier = new QSocketNotifier(qintptr(g_paar[0]), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { lies(); });
    setzeAktion(beimSignal);
    return true;
}

bool TEndeSignale::verlangt()
{
    return g_verlangt;
}

int TEndeSignale::signal()
{
    return g_signal;
}

void TEndeSignale::setzeZurueck()
{
    g_verlangt = false;
    g_signal = 0;
}

void TEndeSignale::lies()
{
    unsigned char puffer[16];
    int anzahl = 0;
    int letztes = 0;
    for (;;) {
        const ssize_t n = ::read(g_paar[0], puffer, sizeof puffer);
        if (n <= 0)
            break;
        anzahl += int(n);
        letztes = puffer[n - 1];
    }
    if (anzahl == 0)
        return;
    const bool schonVerlangt = g_verlangt;
    if (!g_verlangt) {
        g_verlangt = true;
        g_signal = letztes;
    }
    // From now on the close is under way: the next signal takes its default action and ends the
    // program at once, whatever the close is waiting for.
    setzeAktion(SIG_DFL);
    if (schonVerlangt || anzahl > 1) {
        // Two signals arrived before the first one was seen: the second one ends at once.
        ::raise(letztes);
        return;
    }
    if (!m_leerlauf) {
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(thread()))
            m_leerlauf = connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { pruefe(); });
    }
}

void TEndeSignale::pruefe()
{
    // The dispatcher asks at the head of every turn of a waiting event loop. At the top level
    // nothing of the program is on the stack below; a deeper loop is a modal dialog or a menu
    // that has to end first. A loop that only pumps (an import's progress) never waits, so the
    // close never runs beneath it.
    const int stufe = QThread::currentThread()->loopLevel();
    // Before the main loop runs, a waiting loop at the top level is a dialog of the start (a
    // notice about a damaged file): it is asked to end as well, so the start goes on to its close
    // instead of holding the request until the user answers.
    const bool dialogDesStarts = stufe == 1 && !m_frei;
    if (stufe > 1 || dialogDesStarts || m_geschlossen) {
        if ((stufe > 1 || dialogDesStarts) && warten)
            warten();
        return;
    }
    if (stufe < 1 || !m_frei)
        return;
    m_geschlossen = true;
    if (schliessen)
        schliessen(g_signal);
}
