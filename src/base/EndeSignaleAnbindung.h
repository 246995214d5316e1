#pragma once
// Ties the signals that end a program from outside to a main window's own close: the one place
// both programs take their close request, their cancelling of an open dialog and their start gate from.
#include <functional>

class TEndeSignale;

namespace EndeSignaleAnbindung {

// Closes on a signal by calling schliessen (the window's own close, as its menu would) and then
// ends the main loop; an open menu or modal dialog is cancelled first; the close is allowed from
// the main loop's first turn on, when the start is done.
void verbinde(TEndeSignale& signale, std::function<void()> schliessen);

// Cancels the open pop-up menu, else the modal dialog, that a close from outside must not run under.
void beendeOffenenDialog();

} // namespace EndeSignaleAnbindung
