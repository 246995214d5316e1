// Animation and presentation switches of the map and the lists.
#pragma once

#include "base/SetupFeld.h"

class ToSetupAnimation
{
    MV_BOOL(AnimPos)
    MV_BOOL(Flaggenlist)
    MV_BOOL(MitSchatten)
    MV_FELD(uint8_t, SortDatumVierteljahr)
};
