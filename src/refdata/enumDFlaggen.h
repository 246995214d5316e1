// The user map flags table and sets of it.
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumDFlaggen : uint8_t { eDFlaggen = 0 }; // "WJFD"

using enumsetDFlaggen = TEnumSet<enumDFlaggen>;
