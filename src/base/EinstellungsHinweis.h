// The notices about the settings files (RegistryStore's DateiFehlerMelder): a file that was
// damaged or too large to be read, a write refused past the file's size limit, a save that
// failed. Both programs show the same ones through the message service: a reader's as a hint
// once the event loop runs, so that no dialog opens in the middle of reading a setting; a save's
// at once, since the save may be the program's last act before it ends.
#pragma once

#include "base/BaseHooks.h"
#include "platform/RegistryStore.h"

namespace EinstellungsHinweis {

// Hands the settings store's notices to the message service from now on (and those found
// before). Called at the start of each program, before its first setting is read.
void installiere();

// Installs a reporter for one scope and puts the previous one back (tests).
using ScopedDateiFehlerMelder
    = BaseHooks::ScopedHook<RegistryStore::DateiFehlerMelder, &RegistryStore::dateiFehlerMelder>;

} // namespace EinstellungsHinweis
