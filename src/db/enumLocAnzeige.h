// The locator-display table "WJLOCA", the only table of its definition.
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumLocAnzeige : uint8_t { eLocAnzeige = 0 };

using enumsetLocAnzeige = TEnumSet<enumLocAnzeige>;
