// Map points to pixels on the flat world map, the way the base map needs them: each point
// rounded half to even, and a point left out when it falls on the pixel of the one before.
// Shapes can be handed on with their map points and projected where they are painted, on any
// thread: the projection holds only numbers.
#pragma once

#include "refdata/TSPunkt.h"

#include <QPoint>
#include <cstdint>

class TKarteFlachProjektion
{
public:
    // Pixels per map unit across and down, and the view's offset in pixels.
    double aw = 0, ah = 0, ox = 0, oy = 0;
    // The zoom factor, by which a drop shadow's offset shrinks.
    double zoom = 1;
    // A drop shadow under an area that is filled over it afterwards: of the outline only its
    // first and last pixel are kept before the shifted copy. Its alternate fill then differs
    // from the whole shadow's only inside the area, and the outline's own pixels are the
    // area's to draw: half the points, and the same picture once the area lies over it.
    bool saum = false;

    // Only while the processor rounds to nearest; otherwise the caller projects point by point.
    static bool moeglich();

    // The outline of n points; ziel has room for n. Returns the number of pixels written.
    int umriss(const TSPunkt* q, int n, QPoint* ziel) const;
    // A drop shadow: the outline (or with saum its ends) and, going back, its copy shifted
    // down and right; ziel has room for 2 n + 2.
    int schatten(const TSPunkt* q, int n, QPoint* ziel) const;
    // The same from points as the map caches store them (8 bytes a point, x then y, on no
    // particular boundary), read where they lie.
    int umriss(const uint8_t* gespeichert, int n, QPoint* ziel) const;
    int schatten(const uint8_t* gespeichert, int n, QPoint* ziel) const;

private:
    template <class Punkte> int umrissAus(const Punkte& q, int n, QPoint* ziel) const;
    template <class Punkte> int schattenAus(const Punkte& q, int n, QPoint* ziel) const;
};
