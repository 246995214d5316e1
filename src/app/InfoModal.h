// Modal display of the information windows. Tests put a hook in its place that gets the built
// window and returns the result, so no test waits for a user.
#pragma once

#include "ui/TpzForm.h"

#include <functional>

struct InfoModal
{
    static inline std::function<int(TpzForm&)> TestHook;
    static int Zeige(TpzForm& f) { return TestHook ? TestHook(f) : f.ShowTransparentModal(); }
};
