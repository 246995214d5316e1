#pragma once
// Merges polygons that touch along shared edges into one outline: edges used by two rings are
// inner borders and drop out; the remaining edges are chained into closed rings. Works on
// topologically clean data, where neighbours share their border vertices exactly.

#include "SeedModel.h"

#include <vector>

class EdgeDissolver
{
public:
    // Rings closed (first == last) or open; results are closed.
    static std::vector<GeoRing> dissolve(const std::vector<GeoRing>& rings);
};
