// The import settings table "DKIMPORT", the only table of its definition.
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumImporteinstellung : uint8_t { eImporteinstellung = 0 };

using enumsetImporteinstellung = TEnumSet<enumImporteinstellung>;
