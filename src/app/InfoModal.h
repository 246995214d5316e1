// Modal display of the information windows. Tests put a hook in its place that gets the built
// window and returns the result, so no test waits for a user.
#pragma once

#include "ui/TpzForm.h"

#include <functional>

struct InfoModal
{
    static std::function<int(TpzForm&)>& ModalErsatz()
    {
        static std::function<int(TpzForm&)> f;
        return f;
    }
    static int Zeige(TpzForm& f) { return ModalErsatz() ? ModalErsatz()(f) : f.ShowTransparentModal(); }
};
