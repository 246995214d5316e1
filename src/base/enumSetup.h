// The three settings tables: the sibling product's two and this program's own one row.
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumSetup : uint8_t {
    eSetupDk = 0, // "DKSETUP"
    eSetupDkZus = 1, // "DKSETUP2"
    eSetupMv = 2, // "WJSETUP"
};

using enumsetSetup = TEnumSet<enumSetup>;
