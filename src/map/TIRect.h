// A rectangle of the map engine given by its corner and its size.
#pragma once

#include <cstdint>

struct TIRect
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    bool operator==(const TIRect&) const = default;
};
