// The one kind of country information table and sets of it.
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumLandinfo : uint8_t { eLandinfo = 0 };

using enumsetLandinfo = TEnumSet<enumLandinfo>;
