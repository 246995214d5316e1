// The buffer a point-list iterator fills with one visible list. The caller owns it and passes
// the same one for a whole pass, so an iteration allocates nothing.
#pragma once

#include "refdata/TSPunkt.h"

#include <array>
#include <cstdint>

struct TDLPunktRec
{
    static constexpr int MaxPunkte = 8000;

    int32_t _nummer = 0; // list number
    uint8_t farbe_tc = 0; // colour number, 0 none
    int32_t punkti = 0; // points used in punkted
    std::array<TSPunkt, MaxPunkte> punkted {};
    float minx = 0; // bounding box of the list
    float maxx = 0;
    float miny = 0;
    float maxy = 0;
    int32_t adif = 0; // ADIF number, world political lists only
};
