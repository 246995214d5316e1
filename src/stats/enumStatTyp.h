// The statistic kinds; a statistics row stores its kind as a one-character letter code
// (ToStatistiken). Kinds 20 to 23 and stNone are list views that are never stored.
#pragma once

#include "base/TEnumSet.h"

#include <cstdint>

enum enumStatTyp : uint8_t {
    stDXCC,
    stDOK,
    stCounty,
    stState,
    stIOTA,
    stLoc2,
    stLoc4,
    stLoc6,
    stCQ,
    stWAE,
    stCont,
    stSpecial,
    stLDK,
    stITU,
    stLog1,
    stLog2,
    stLog3,
    stLog4,
    stLog5,
    stLog6,
    stListLang,
    stListKurz,
    stUebersicht,
    stEuropa,
    stLog7,
    stLog8,
    stLog9,
    stLog10,
    stCall,
    stNone
};

constexpr int StatTypAnzahl = 30;
static_assert(stNone == StatTypAnzahl - 1);

using enumsetStatTyp = TEnumSet<enumStatTyp>;
