// What the base layer's settings link needs from above: writing the settings record back. The
// main window's services install it at start (THauptwinDienste::installiereHooks); tests install
// fakes. Unset, a switch the base layer stores changes only the settings in memory.
#pragma once

#include "base/BaseHooks.h"

#include <functional>

struct TBaseSettingsHooks
{
    // Writes the whole settings record now (the program's settings row).
    std::function<void()> speichern;
};

namespace BaseSettingsHooks {

TBaseSettingsHooks& hooks();

// Installs hooks for a scope and puts the previous ones back after it.
using Scoped = BaseHooks::ScopedHook<TBaseSettingsHooks, &hooks>;

} // namespace BaseSettingsHooks
