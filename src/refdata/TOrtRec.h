// One place label as the map layers hold it in memory (filled from the place tables or from a
// user place file).
#pragma once

#include "base/pzstring.h"

#include <cstdint>

struct TOrtRec
{
    pzstring50 caption; // place name
    int32_t tag = 0; // record number of the place, 0 in an entry that holds none
    int32_t zoom = 0; // smallest zoom at which the place is shown
    float longitude = 0; // degrees east
    float latitude = 0; // degrees north
    int32_t posoffsetx = 0; // label offset
    int32_t posoffsety = 0;
    float groesse = 0; // inhabitants of the place record
    uint8_t was = 0; // kind of place (0 for German places)
    int32_t ADIF = 0; // DXCC entity number
};
