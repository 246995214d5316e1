// What reading and writing the settings row needs of higher layers: the call-suffix rules of the
// prefix resolver and the map window (its layer switches, its drawing stop, the colours of its
// labels and panels). The main window's services install them at start
// (THauptwinDienste::installiereHooks); until then the row's call-suffix rules and start layers
// are neither applied nor replaced, and nothing is coloured.
#pragma once

#include "base/BaseHooks.h"
#include "db/TCallSuffix.h"
#include "platform/TColor.h"

#include <functional>
#include <optional>

namespace SetupsPersistenzHooks {

// The map window's layer switches (world map is the negation of dl).
struct Ebenen
{
    bool dl = false;
    bool prefix = false;
    bool orte = false;
    bool grad = false;
    bool loc = false;
    bool itu = false;
    bool cq = false;
    bool lh = false;
    bool pol = false;
    bool phys = false;
    // Small flags: kept over a restart like the other layers, though older rows wrote it only.
    bool klflaggen = false;
    bool operator==(const Ebenen&) const = default;
};

// The colours the map window's labels and panels take after the settings were read.
struct Farben
{
    TColor schrift = 0;
    TColor ueberschrift = 0;
    TColor listenSchrift = 0;
    TColor hintergrund = 0;
    bool operator==(const Farben&) const = default;
};

// The colour a label with this tag takes: a fixed colour from tag 100 on, the heading colour
// for 99, none (keeps its own) for 98, the text colour otherwise.
std::optional<TColor> LabelFarbe(int tag, const Farben& f);
inline constexpr TColor LabelFarbeFest = 41108017;

} // namespace SetupsPersistenzHooks

struct TSetupsPersistenzHooks
{
    // Call-suffix rules of the prefix resolver, numbered 1 to 9.
    std::function<TCallSuffix(int nr)> getCallSuffix;
    std::function<void(int nr, const TCallSuffix& regel)> setCallSuffix;

    // Whether the map window with its map exists.
    std::function<bool()> kartenfensterDa;
    // While true the map does not redraw when its switches change.
    std::function<void(bool stop)> stopZeichnen;
    std::function<SetupsPersistenzHooks::Ebenen()> leseEbenen;
    std::function<void(const SetupsPersistenzHooks::Ebenen&)> setzeEbenen;
    // Colours every label and panel of the map window (see LabelFarbe; panels other than the
    // status and details panels take the background, list panels the list text colour).
    std::function<void(const SetupsPersistenzHooks::Farben&)> faerbeKartenfenster;
};

namespace SetupsPersistenzHooks {

TSetupsPersistenzHooks& hooks();

// Installs hooks for a scope and puts the previous ones back after it.
using Scoped = BaseHooks::ScopedHook<TSetupsPersistenzHooks, &hooks>;

} // namespace SetupsPersistenzHooks
