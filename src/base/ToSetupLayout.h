// The look of the program: colours, font, main-window position, line spacing and the theme
// colours of the four areas (each a base colour and two lighter shades).
#pragma once

#include "base/SetupFeld.h"
#include "base/ToSetupLayoutSpalten.h"
#include "base/enumFarbschema.h"

class ToSetupLayout
{
    MV_FELD(TColor, UeberschriftColorKlassisch_gc)
    MV_FELD(TColor, HGColorEingFenster_gc)
    MV_FELD(TColor, SchriftColor_gc)
    MV_FELD(TColor, HintergrundStd_gc)
    MV_FELD(TColor, HintergrundWin10_gc)
    MV_FELD(TColor, HintergrundNacht_gc)
    MV_FELD(TColor, MenueColor_gc)
    MV_FELD(TColor, EingCaptionPanelColor_gc)
    MV_FELD(TColor, EingPanelColor_gc)
    MV_FELD(TColor, EingSchriftColor_gc)
    MV_FELD(TColor, SchalterColor_gc)
    MV_FELD(TColor, ListenSchriftColor_gc)
    MV_TEXT(FontName, 0)
    MV_FELD(int32_t, FontSize)
    MV_FELD(int32_t, HauptWinTopNormal)
    MV_FELD(int32_t, HauptWinLeftNormal)
    MV_FELD(int32_t, HauptWinTopMax)
    MV_FELD(int32_t, HauptWinLeftMax)
    MV_FELD(int32_t, HauptwinState)
    MV_FELD(int32_t, HauptWinWidth)
    MV_FELD(int32_t, HauptWinHeight)
    MV_RECORD(ToSetupLayoutSpalten, spalten)
    MV_BOOL(Blinde)
    MV_FELD(uint8_t, zeilenabstandAltUndLog)
    MV_BOOL(zeilenabstandGrossAllg)
    MV_BOOL(MitSpaltenColorLog)
    MV_BOOL(MitSpaltenColorAllg)
    MV_FELD(TColor, SpaltenColor_)
    MV_FELD(enumFarbschema, FarbschemaIntern)
    MV_ARRAY(TColor, ColorQSO, 3)
    MV_ARRAY(TColor, ColorQSL, 3)
    MV_ARRAY(TColor, ColorKarten, 3)
    MV_ARRAY(TColor, ColorWeitere, 3)
    MV_FELD(uint8_t, schnellstartleiste)
    MV_BOOL(AllFontnameEig)
    MV_BOOL(BrowUebernahmeMax)
};
