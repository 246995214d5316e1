// The own station: locator with its position, name and address.
#pragma once

#include "base/SetupFeld.h"

class ToSetupEigDaten
{
    // Stored in a 6-character field of the settings row.
    MV_TEXT(EigLoc, 6)
    MV_FELD(double, eigBreite)
    MV_FELD(double, eigLaenge)
    MV_TEXT(VName, 0)
    MV_TEXT(VStrasse, 0)
    MV_TEXT(VOrt, 0)
    MV_TEXT(VLand, 0)
};
