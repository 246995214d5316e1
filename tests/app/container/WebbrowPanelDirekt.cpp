// This binary links the browser panel's code: its panels are made directly, without the module
// the program loads, for the whole run.
#include "base/BaseHooks.h"
#include "web/TWebbrowModul.h"
#include "web/browser/WebbrowModulEinstieg.h"

namespace {

const BaseHooks::ScopedSeam<&TWebbrowModul::PanelErsatz> webbrowDirekt { &morvath_webbrow_neu };

} // namespace
