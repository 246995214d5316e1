// What the tables need from the layers above them: the driver kind of the sibling product's
// tables, which depends on the generation of it installed beside, and the main window's report
// of an index rebuild. The main window's services install them at start
// (THauptwinDienste::installiereHooks); tests install fakes. Unset, the sibling's tables are
// taken as SQLite and a rebuild reports to no window.
#pragma once

#include "base/BaseHooks.h"
#include "db/DbEnums.h"
#include "isam/IFDTypes.h"

#include <functional>

struct TDbHooks
{
    // ISAM for the sibling's older generations, else SQLite.
    std::function<enumTreiberTyp()> dkTreiber;
    // Handed to every newly opened ISAM driver, which reports the rebuild of its index through
    // it. A plain function: the engine keeps it per driver.
    ReXUserProc rexFortschritt = nullptr;
};

namespace DbHooks {

TDbHooks& hooks();

// Installs hooks for a scope and puts the previous ones back after it.
using Scoped = BaseHooks::ScopedHook<TDbHooks, &hooks>;

} // namespace DbHooks
