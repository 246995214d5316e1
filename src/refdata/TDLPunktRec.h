// The buffer a point-list iterator fills with one visible list. The caller owns it and passes
// the same one for a whole pass, so an iteration allocates nothing.
#pragma once

#include "refdata/TSPunkt.h"

#include <array>
#include <cstdint>
#include <cstring>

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

    // Where the list's points lie in the loaded cache: x, y as little-endian singles, 8 bytes
    // a point, on no particular boundary. Valid until the cache is loaded anew.
    const uint8_t* gespeichert = nullptr;
    // Set by the caller: the iterators then only point at the stored points and leave punkted
    // as it was, for callers that mostly hand the points on unread. punkteHolen() copies them
    // for the lists that are needed after all.
    bool nurVerweis = false;
    bool punkteDa = false; // punkted holds this list's points

    void punkteHolen()
    {
        if (punkteDa || !gespeichert)
            return;
        const int n = punkti < 0 ? 0 : (punkti > MaxPunkte ? MaxPunkte : punkti);
        std::memcpy(punkted.data(), gespeichert, sizeof(TSPunkt) * size_t(n));
        punkteDa = true;
    }
};
