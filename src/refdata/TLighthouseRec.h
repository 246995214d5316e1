// One lighthouse label as the map layers hold it in memory.
#pragma once

#include "base/pzstring.h"

#include <cstdint>

struct TLighthouseRec
{
    pzstring80 caption; // number, name, DXCC prefix and IOTA reference joined by blanks
    int32_t tag = 0; // record number
    float longitude = 0; // degrees east
    float latitude = 0; // degrees north
};
