// The waving flag markers of the map: kind, colours, font and size.
#pragma once

#include "base/SetupFeld.h"

class ToSetupKartenFlaggen
{
    MV_BOOL(DF_animiert)
    MV_FELD(uint8_t, DF_Typ)
    MV_FELD(int32_t, DF_Farbe)
    MV_FELD(int32_t, DF_RandFarbe)
    MV_FELD(int32_t, DF_Schriftfarbe)
    // Stored in a 20-character field of the settings row.
    MV_TEXT(DF_Schriftname, 20)
    MV_FELD(int16_t, DF_Schriftgroesse)
    MV_FELD(int16_t, DF_breite)
    MV_FELD(int16_t, DF_hoehe)
    MV_BOOL(DF_anpassen)
    MV_BOOL(DF_schattiert)
};
