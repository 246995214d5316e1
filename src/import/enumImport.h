// The two tables of the named import definitions: the columns "WJIN" and the heads "WJIH".
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumImport : uint8_t { eImportNeben = 0, eImport = 1 };

using enumsetImport = TEnumSet<enumImport>;
