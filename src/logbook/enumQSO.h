// Record kinds of the QSO tables: the log and the two QSO lists of a project in the TLogbuchQn
// layout, and the sibling product's fixed-record log (TLogBuchA2000).
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumQSO : uint8_t { eQSOLDK3, eQSOQDK3, eQSOLA2000, eQSOImportA98, eQSOLB6, eQSOQDk3_2 };

using enumsetQSO = TEnumSet<enumQSO, uint8_t>;

// The kinds whose records are TLogbuchQn.
constexpr bool IstLogbuchRecTyp(enumQSO e)
{
    return e == eQSOLDK3 || e == eQSOQDK3 || e == eQSOLB6 || e == eQSOQDk3_2;
}
