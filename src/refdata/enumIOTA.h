// The two IOTA tables and sets of them.
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumIOTA : uint8_t {
    eIOTAStd = 0, // "WJIOTA", the island groups
    eIOTAKoord = 1 // "WJIOTAK", their rectangles
};

using enumsetIOTA = TEnumSet<enumIOTA>;
