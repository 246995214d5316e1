// The kinds of place tables and sets of them.
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumOrte : uint8_t {
    eITUCQ = 0, // "WJZIC", zone labels
    eOrteDL = 1, // "WJOD", German places
    eOrteDL2 = 2, // "WJOD2", German places of the list
    eOrteWelt = 3, // "WJO", world places
    eOrteWelt2 = 4, // "WJO2", world places of the list
    eLighthouse = 5, // "WJLH", lighthouses
    ePLZ = 6 // "WJPK", postcode positions
};

using enumsetOrte = TEnumSet<enumOrte>;
