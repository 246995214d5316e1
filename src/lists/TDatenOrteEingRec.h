// The record between the place edit controller and its dialog, for German and world places
// alike; German places leave the kind of place at 0.
#pragma once

#include <QString>
#include <cstdint>

struct TDatenOrteEingRec
{
    bool NeuAendern = false;
    // "Neuer Eintrag" or "Eintrag ändern"; the dialog keeps its own caption.
    QString lcaption2_caption;
    QString eName_text;
    int32_t ePosX_i = 0;
    int32_t ePosY_i = 0;
    int32_t eZoom_i = 0;
    float eLong_si = 0;
    float eLat_si = 0;
    float eEinwohner_si = 0;
    // Index into the kind list ("Ort" … "Politisch").
    int32_t combowas_itemindex = 0;
};

using TDatenOrteDLEingRec = TDatenOrteEingRec;
using TDatenOrteWeltEingRec = TDatenOrteEingRec;
