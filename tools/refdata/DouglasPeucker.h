#pragma once
// Thins a line or closed ring: keeps only the points that lie further than a tolerance from
// the simplified line, so outlines fit the point limit of a stored list.

#include "SeedModel.h"

class DouglasPeucker
{
public:
    // Planar in the ring's own units. The first and last point are always kept, so a closed
    // ring (first == last) stays closed.
    static GeoRing simplify(const GeoRing& line, double tolerance);
    // Raises the tolerance step by step until the result has at most maxPoints points.
    static GeoRing simplifyTo(const GeoRing& line, double tolerance, size_t maxPoints);
};
