// What reading and writing the settings row needs of higher layers: the call-suffix rules of the
// prefix resolver and the map window (its layer switches, its drawing stop, the colours of its
// labels and panels). The higher layers install the calls at start; until then the row's
// call-suffix rules and start layers are neither applied nor replaced, and nothing is coloured.
#pragma once

#include "db/TCallSuffix.h"
#include "platform/TColor.h"

#include <functional>
#include <optional>

struct SetupsPersistenzHooks
{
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
        // Small flags: stored from the map window, never applied at start (setzeEbenen leaves
        // that switch alone).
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
    static std::optional<TColor> LabelFarbe(int tag, const Farben& f);
    static constexpr TColor LabelFarbeFest = 41108017;

    // Call-suffix rules of the prefix resolver, numbered 1 to 9.
    std::function<TCallSuffix(int nr)> getCallSuffix;
    std::function<void(int nr, const TCallSuffix& regel)> setCallSuffix;

    // Whether the map window with its map exists.
    std::function<bool()> kartenfensterDa;
    // While true the map does not redraw when its switches change.
    std::function<void(bool stop)> stopZeichnen;
    std::function<Ebenen()> leseEbenen;
    std::function<void(const Ebenen&)> setzeEbenen;
    // Colours every label and panel of the map window (see LabelFarbe; panels other than the
    // status and details panels take the background, list panels the list text colour).
    std::function<void(const Farben&)> faerbeKartenfenster;
};

SetupsPersistenzHooks& setupsPersistenzHooks();
