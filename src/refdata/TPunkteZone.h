// One CQ or ITU zone outline as the map layers hold it in memory: points used, bounding box and
// a fixed room of points (500 for CQ zones, 250 for ITU zones).
#pragma once

#include "refdata/TSPunkt.h"

#include <array>
#include <cstdint>

template <int N> struct TPunkteZone
{
    static constexpr int MaxPunkte = N;

    int32_t li_AnzPunkte = 0;
    float sg_maxx = 0;
    float sg_maxy = 0;
    float sg_minx = 0;
    float sg_miny = 0;
    std::array<TSPunkt, N> arr_TP {};
};

using TPunktecq = TPunkteZone<500>;
using TPunkteITU = TPunkteZone<250>;
