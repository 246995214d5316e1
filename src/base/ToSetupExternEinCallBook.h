// One callbook source of the external-sources settings: where it is, what it is called, how it
// is reached. The password stays in memory and in the settings row only; never trace it.
#pragma once

#include "base/SetupFeld.h"

class ToSetupExternEinCallBook
{
    // Only the first entry's path reaches the stored settings row, as a 255-character field.
    MV_TEXT(Pfad, 255)
    MV_TEXT(Name, 0)
    MV_BOOL(Parse)
    MV_BOOL(Web)
    MV_TEXT(User, 0)
    MV_TEXT(PW, 0)
    MV_BOOL(scroll)
    MV_FELD(int32_t, HeuteWeb)
};
