// Which statistics an accessor serves: a project's table, or none at all (an accessor that
// opens and stores nothing).
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumStatistik : uint8_t { eStatistikDK = 0, eStatistikAlt = 1 };

using enumsetStatistik = TEnumSet<enumStatistik>;
