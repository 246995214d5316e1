// What the tables need from the logbook layer above them: the driver kind of the sibling
// product's tables, which depends on the generation of it installed beside. The main window's
// services install it at start (THauptwinDienste::installiereHooks); tests install fakes.
// Unset, the sibling's tables are taken as SQLite.
#pragma once

#include "base/BaseHooks.h"
#include "db/DbEnums.h"

#include <functional>

struct TDbHooks
{
    // ISAM for the sibling's older generations, else SQLite.
    std::function<enumTreiberTyp()> dkTreiber;
};

namespace DbHooks {

TDbHooks& hooks();

// Installs hooks for a scope and puts the previous ones back after it.
using Scoped = BaseHooks::ScopedHook<TDbHooks, &hooks>;

} // namespace DbHooks
