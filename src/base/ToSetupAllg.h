// General state of the settings object; no reset touches it.
#pragma once

#include "base/SetupFeld.h"

class ToSetupAllg
{
    MV_BOOL(initialisiert)
    MV_FELD(int32_t, setupid)
};
