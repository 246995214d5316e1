// State of the online update: the day of the last update of each kind, the download switches and
// the size of the staged program file.
#pragma once

#include "base/SetupFeld.h"

class ToSetupWeitereUpd
{
    MV_FELD(int32_t, UpdLetztUpd_)
    MV_FELD(int32_t, UpdLetztUpdBeta)
    MV_FELD(int32_t, UpdLetztCall)
    MV_FELD(int32_t, UpdLetztPrefix)
    MV_FELD(int32_t, UpdLetztIOTA)
    MV_FELD(int32_t, UpdLetztHilfe)
    MV_BOOL(UpdDownloadUpd)
    MV_BOOL(UpdDownloadCall)
    MV_BOOL(UpdDownloadPrefix)
    MV_BOOL(UpdDownloadIOTA)
    MV_BOOL(UpdDownloadHilfe)
    MV_BOOL(UpdMonat)
    MV_FELD(int32_t, UpdLetztBildertausch)
    MV_BOOL(UpdDownloadBildertausch)
    // Stored in a 19-character field of the settings row.
    MV_TEXT(UpdLetztCallAendDatum, 19)
    MV_BOOL(KeinNeustart)
    MV_BOOL(GleichUebersicht)
    MV_BOOL(ReleaseInfoGross)
    MV_BOOL(KeineCalldaten)
    MV_BOOL(KeineDXCCFotos)
    MV_FELD(int32_t, UpdExeNeuGroesse)
};
