// What the place lists need of the map window, which lives in a higher layer: the size of its
// map image, the conversion of an image pixel to a position, the current zoom, and the redraw
// after a place changed. The map window installs these at start; tests install fakes. Unset
// hooks mean there is no map window: no size, no position, nothing redrawn. The place layers
// are rebuilt through the map-data service unless a hook replaces that.
#pragma once

#include "base/BaseHooks.h"

#include <functional>
#include <utility>

struct TKartenFensterHooks
{
    // Width and height of the map image; false when there is no map window.
    std::function<bool(int& breite, int& hoehe)> KarteImageWidthHeight;
    // Longitude and latitude (south positive) of an image pixel; false when it has none.
    std::function<bool(int xi, int yi, double& lon, double& lat)> xiyi2longlat;
    // The map's current zoom factor.
    std::function<double()> AktZoom;
    // Rebuilds the map's place layers; unset: the map-data service does it.
    std::function<void()> InitMapOrte;
    // Redraws the map window.
    std::function<void()> zeichneallewj;
};

namespace KartenFensterHooks {

TKartenFensterHooks& hooks();

// Installs hooks for a scope and puts the previous ones back after it.
using Scoped = BaseHooks::ScopedHook<TKartenFensterHooks, &hooks>;

} // namespace KartenFensterHooks
