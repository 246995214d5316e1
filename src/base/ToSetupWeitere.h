// Further settings: case rule, decimal places, captions of the DOK and LDK fields, update state,
// privacy notice, search history and the side panel's expert mode per area.
#pragma once

#include "base/ToSetupWeitereUpd.h"

class ToSetupWeitere
{
    MV_FELD(uint8_t, GrossKlein)
    MV_FELD(uint8_t, AnzNachkomma)
    MV_TEXT(DOK, 0)
    MV_TEXT(DOKLang, 0)
    MV_TEXT(LDK, 0)
    MV_TEXT(LDKLang, 0)
    MV_RECORD(ToSetupWeitereUpd, Upd)
    MV_BOOL(FotoKomplettEinlesen)
    MV_BOOL(UpdatebereitInfo)
    MV_FELD(int32_t, DatenschutzNr)
    MV_FELD(uint8_t, BandgrenzenIARU)
    MV_BOOL(letzteSuchbegriffe_speichern)
    MV_BOOL(letzteSuchbegriffe_anzeigen)
    MV_BOOL(callfett)
    MV_BOOL(Update_ReleaseInfoGross)
    MV_BOOL(Update_GleichUebersicht)
    MV_BOOL(eqslimportfotobox)
    MV_BOOLARRAY(Rechts_Expertenmodus, 21)
    MV_FELD(uint8_t, Rechts_MinMax)
};
