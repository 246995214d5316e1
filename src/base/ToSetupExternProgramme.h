// Where this program keeps its data and where the sibling product lives (written by the folder
// finder). Folders end with "/".
#pragma once

#include "base/SetupFeld.h"

class ToSetupExternProgramme
{
    MV_TEXT(MorvathPfadDaten, 0)
    // Stored in a 255-character field of the settings row.
    MV_TEXT(DraskelPfadProg, 255)
    MV_TEXT(DraskelPfadDaten, 0)
    MV_BOOL(NutzeQuellin)
};
