// What the container functions need from the map window above them: whether a form is the map
// window, its three mouse-mode buttons, the place of an information box beside a point, the
// callbook CD lookup, and the program options controller the settings side panels work through. The map
// window installs them at start; tests install fakes. Unset hooks do nothing (no map window, no CD).
#pragma once

#include "base/BaseHooks.h"
#include "web/WebTypen.h"

#include <QPoint>
#include <functional>
#include <memory>

class IEinstellungenProgrammEingCtrl;
class QWidget;
class TKarteallInterface;

struct TContainerHooks
{
    // True when the form is the map window.
    std::function<bool(const QWidget*)> istKartenfenster;
    // Shows the mouse mode on the map window's toolbar: all three buttons up, then the one of
    // the mode down (0 rectangle, 1 lens, 2 hand; any other value none), and each button's
    // backing shape in the look of its new state.
    std::function<void(QWidget* kartenfenster, uint8_t modus)> zoomKnoepfe;
    // The top-left corner (pixels of the map picture) of a box of the given size beside the
    // map point; the map window also records the point as the box's target.
    std::function<QPoint(int breite, int hoehe, bool landgrenzen, int abstand)> GetLandinfoXYEnd;
    // The callbook CD lookup of a call in small letters; true for a hit with the result filled.
    // Unset: the program's CD reader, when one is set up.
    std::function<bool(const QString& call, TCallDataArr& ergebnis)> callbookCD;
    // A new program options controller for owner. Unset: the side panels' controllers work on
    // their own record alone.
    std::function<std::unique_ptr<IEinstellungenProgrammEingCtrl>(QWidget* owner)> optionenCtrl;
};

namespace ContainerHooks {

TContainerHooks& hooks();

// Installs hooks for a scope and puts the previous ones back after it.
using Scoped = BaseHooks::ScopedHook<TContainerHooks, &hooks>;

} // namespace ContainerHooks
