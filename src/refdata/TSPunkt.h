// One point of a map outline in scalar map coordinates: fractions of the full map's width and
// height, x from the left edge, y from the top (on the world maps y = (90 - latitude) / 180).
// Also the stored point format: x then y, little-endian singles, 8 bytes.
#pragma once

struct TSPunkt
{
    float sg_x = 0;
    float sg_y = 0;
};

static_assert(sizeof(TSPunkt) == 8);
