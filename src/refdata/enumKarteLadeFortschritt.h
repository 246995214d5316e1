// The progress reports of the map-data load: set a row's maximum, set its position, or
// nothing; and the callback form through which the cache builders send them.
#pragma once

#include <cstdint>
#include <functional>

enum enumKarteLadeFortschritt : uint8_t { eKarteLadeFInit, eKarteLadeFProgress, eKarteLadeFEnd };

// (mode, row 1..6, position, maximum)
using PFortschrittKarteLade = std::function<void(enumKarteLadeFortschritt, uint8_t, int32_t, int32_t)>;
