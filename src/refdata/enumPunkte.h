// The kinds of point-list tables, one per map layer, and sets of them.
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumPunkte : uint8_t {
    ePunkte = 0, // "WJP", world political borders with ADIF numbers
    ePunkteCQ = 1, // "WJPC", CQ-zone outlines
    ePunkteITU = 2, // "WJPI", ITU-zone outlines
    ePunktePhysis = 3, // "WJPP", physical map
    ePunkteDL = 4 // "WJPD", Germany map
};

using enumsetPunkte = TEnumSet<enumPunkte>;
