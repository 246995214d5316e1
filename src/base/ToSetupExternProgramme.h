// Where this program keeps its data and where the sibling product lives (written by the folder
// finder). Folders end with "/".
#pragma once

#include "base/SetupFeld.h"

class ToSetupExternProgramme
{
    MV_ORDNER(MorvathPfadDaten, 0)
    // Stored in a 255-character field of the settings row.
    MV_ORDNER(DraskelPfadProg, 255)
    MV_ORDNER(DraskelPfadDaten, 0)
    MV_BOOL(NutzeQuellin)
};
