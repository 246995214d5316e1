// What the shared widgets and forms need from the main window above them: the program's help
// on a context number. The main window installs it at start (TwjHauptWin::installiereHooks);
// tests install fakes. Unset, asking for help does nothing.
#pragma once

#include "base/BaseHooks.h"

#include <functional>

struct TUiHooks
{
    // Opens the program's help on a context number (a form's HelpContext, a help topic).
    std::function<void(int thema)> hilfe;
};

namespace UiHooks {

TUiHooks& hooks();

// Opens the help on thema through the installed hook; nothing without one.
void zeigeHilfe(int thema);

// Installs hooks for a scope and puts the previous ones back after it.
using Scoped = BaseHooks::ScopedHook<TUiHooks, &hooks>;

} // namespace UiHooks
