// The key-string record: an ISAM key or a bound of a list range, kept as raw bytes so that
// keys compare by their byte codes and never pass through a code page.
//
//   offset  size  field
//   0       4     laenge  number of key bytes in use, 0..200 (little-endian int32)
//   4       200   s       the key bytes; behind laenge they are 0 when built by Str2KeyStr
#pragma once

#include <cstdint>

struct TKeyStr
{
    static constexpr int capacity = 200;

    int32_t laenge = 0;
    uint8_t s[capacity] = {};
};

static_assert(sizeof(TKeyStr) == 204, "TKeyStr keeps its stored size");
