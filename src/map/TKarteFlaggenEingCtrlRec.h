// The values of the flag properties dialog.
#pragma once

#include "platform/TColor.h"

#include <QString>
#include <cstdint>

struct TKarteFlaggenEingCtrlRec
{
    TColor Farbe_c = 0;
    TColor randfarbe_c = 0;
    TColor schriftfarbe_c = 0;
    QString schriftname_s;
    int schriftgroesse_i = 0;
    // bold 1, italic 2, underline 4, strike-out 8
    uint8_t schriftstyle_fs = 0;
    double origzoom_d = 0;
    bool checkanpassen_b = false;
    bool checkschattiert_b = false;
    bool checkanimiert_b = false;
    bool neu = false;
    // 1 to 4; 0 before a type is chosen
    uint8_t Typ_b = 0;
    QString eNotiztext_s;
    QString eschrift_s;
    int eHoehe_i = 0;
    int eBreite_i = 0;
};
