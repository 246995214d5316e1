// What the update engine needs from the window layer above it: how the one update page
// controller is made. The main window installs the update module's hooks at start
// (TDKModulUpdateFkt::Hooks, in THauptwinDienste::installiereHooks); tests install fakes. Unset,
// StartUpdate fails and no page is made.
#pragma once

#include "base/BaseHooks.h"

#include <functional>
#include <memory>

class QWidget;
class TUpdateCtrlBasis;

struct TWebHooks
{
    // A new update page controller on aowner; schnellschalter asks for the quick check only.
    std::function<std::unique_ptr<TUpdateCtrlBasis>(QWidget* aowner, bool schnellschalter)> updateCtrl;
};

namespace WebHooks {

TWebHooks& hooks();

// Installs hooks for a scope and puts the previous ones back after it.
using Scoped = BaseHooks::ScopedHook<TWebHooks, &hooks>;

} // namespace WebHooks
