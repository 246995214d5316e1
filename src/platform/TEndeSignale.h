// Ends the program from outside (SIGTERM from a logout, a shutdown or `kill`, SIGHUP, SIGINT)
// through its own close, as if the user had chosen to quit. The signal handler only writes the
// signal's number into a socket pair; the GUI thread reads it, raises the stop request that long
// loops poll (they stop as their cancel button would), and runs the close only once its event
// loop is idle at the top level, so no import, dialog or transaction is left half done underneath.
// From the first signal on, a further one ends the program at once.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

class TEndeSignale : public QObject
{
    Q_OBJECT
public:
    explicit TEndeSignale(QObject* parent = nullptr);
    // Gives the signals their default action back.
    ~TEndeSignale() override;
    TEndeSignale(const TEndeSignale&) = delete;
    TEndeSignale& operator=(const TEndeSignale&) = delete;

    // Catches SIGTERM, SIGHUP and SIGINT. Only one object catches them at a time. False when the
    // socket pair or a handler could not be set up; the signals then keep their default action.
    bool installiere();

    // True from the first caught signal on: a long loop stops as its cancel button would.
    static bool verlangt();
    // The signal that asked for the end, 0 while none did.
    static int signal();

    // The close, called once on the GUI thread when the event loop is idle at its top level.
    std::function<void(int signal)> schliessen;
    // Called whenever a nested event loop (a modal dialog, a menu) waits while the close is due,
    // and before freigeben whenever a loop waits at all (a dialog of the start): the owner ends
    // that dialog so the loop can return.
    std::function<void()> warten;

    // The top-level event loop runs from now on: the close may be called. Before, a request is
    // only noted, so that a dialog of the start (whose loop is then the outermost one) never
    // sees the window closed beneath it. Call it queued right before the main loop starts.
    void freigeben() { m_frei = true; }

    // Tests: forgets a request, so one process can see several.
    static void setzeZurueck();

private:
    void lies();
    void pruefe();

    QSocketNotifier* m_notifier = nullptr;
    QMetaObject::Connection m_leerlauf;
    bool m_geschlossen = false;
    bool m_frei = false;
};
