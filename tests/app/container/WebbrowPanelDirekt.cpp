// This binary links the browser panel's code: its panels are made directly, without the module
// the program loads.
#include "web/TWebbrowModul.h"
#include "web/browser/WebbrowModulEinstieg.h"

namespace {

[[maybe_unused]] const bool webbrowDirekt = [] {
    TWebbrowModul::PanelErsatz() = &morvath_webbrow_neu;
    return true;
}();

} // namespace
