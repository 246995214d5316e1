// One map projection: geographic position <-> image pixel and map fraction -> pixel. A
// projection holds no state; everything it needs comes from the view it is handed.
// Latitudes: the forward conversions take them north positive, the inverse returns them
// positive to the SOUTH (the locator maths' convention).
#pragma once

#include "map/TKarteAnsicht.h"

class TKarteProjektion
{
public:
    virtual ~TKarteProjektion() = default;

    // Unrounded pixel of a position.
    virtual void vorwaerts(const TKarteAnsicht& a, double lon, double lat, double& x, double& y) const = 0;
    // The single-precision forward conversion keeps whole pixels, except on the globe.
    virtual bool xsysGanzzahlig() const { return true; }
    // Position of a pixel, lat positive to the south; false when the pixel shows no position.
    virtual bool rueckwaerts(const TKarteAnsicht& a, int xi, int yi, double& lon, double& lat) const = 0;
    // Unrounded pixel of a map fraction pair, with the map size at the current zoom as the caller
    // has it.
    virtual void skalar(
        const TKarteAnsicht& a, double xd, double yd, float aw, float ah, double& x, double& y) const = 0;

    static constexpr double GradRad = 0.017453292519943295;
    static constexpr double AequatorKm = 40075.217747508315;
    static constexpr double ErdradiusKm = 6366.707019493708;
};

// The projection that draws the view: the Germany map when it is on, else by rectglobaz.
const TKarteProjektion& KarteProjektion(const TKarteAnsicht& a);
