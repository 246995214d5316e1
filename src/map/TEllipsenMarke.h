// One ellipse of a batch drawn by the map painter: its box's corner, its ring and inner colour,
// and its value in the hit-test picture (0: it is not put there).
#pragma once

#include "platform/TColor.h"

#include <cstdint>

struct TEllipsenMarke
{
    int x1 = 0, y1 = 0;
    TColor rand = 0, innen = 0;
    int32_t wert = 0;
};
