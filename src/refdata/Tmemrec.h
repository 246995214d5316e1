// One index entry of a point-list cache: the list's bounding box and the byte position of its
// cache record in the cache stream. Also the stored index format.
//
//   offset  size  field  meaning
//   0       4     minx   bounding box (single)
//   4       4     maxx
//   8       4     miny
//   12      4     maxy
//   16      4     apos   position of the cache record (int32)
#pragma once

#include "refdata/LeBytes.h"

#include <cstdint>

struct Tmemrec
{
    static constexpr int Groesse = 20;

    float minx = 0;
    float maxx = 0;
    float miny = 0;
    float maxy = 0;
    int32_t apos = 0;

    static Tmemrec aus(const uint8_t* p)
    {
        return { LeBytes::f32(p), LeBytes::f32(p + 4), LeBytes::f32(p + 8), LeBytes::f32(p + 12),
            LeBytes::i32(p + 16) };
    }
    void nach(uint8_t* p) const
    {
        LeBytes::setF32(p, minx);
        LeBytes::setF32(p + 4, maxx);
        LeBytes::setF32(p + 8, miny);
        LeBytes::setF32(p + 12, maxy);
        LeBytes::setI32(p + 16, apos);
    }
    // The end mark an index may carry: nothing after it belongs to the map.
    bool istEndmarke() const { return apos == 0 && miny == 0 && maxx == 0 && maxy == 0; }
};
