// The values of the locator calculator's controls, copied into and out of the form as a whole so
// every calculation works on a record and the form only shows it.
#pragma once

#include <QString>
#include <cstdint>

struct TToolsKalklocCtrlRec
{
    QString eLoc1_s, eLoc2_s, lQRB_s, lBeam_s;
    // Locator to coordinates: degrees, minutes, seconds
    QString eKLoc1_s, lKBgrad1_s, lKBmin1_s, lKBsec1_s, lKLgrad1_s, lKLmin1_s, lKLsec1_s, llricht1_s,
        lbricht1_s;
    // degrees and decimal minutes
    QString eKLoc2_s, lKBgrad2_s, lKBmin2_s, lKLgrad2_s, lKLmin2_s, llricht2_s, lbricht2_s;
    // decimal degrees
    QString eKLoc3_s, lKBgrad3_s, lKLgrad3_s, llricht3_s, lbricht3_s;
    // Coordinates to locator
    int32_t esbgrad1_i = 0, esbmin1_i = 0, esbsec1_i = 0, eslgrad1_i = 0, eslmin1_i = 0, eslsec1_i = 0;
    int32_t eSBRicht1_i = 0, eSLRicht1_i = 0;
    QString lsloc1_s;
    int32_t esbgrad2_i = 0, eslgrad2_i = 0;
    double esbmin2_d = 0, eslmin2_d = 0;
    int32_t eSBRicht2_i = 0, eSLRicht2_i = 0;
    QString lsloc2_s, lsloc3_s;
    double esbgrad3_d = 0, eslgrad3_d = 0;
    int32_t eSBRicht3_i = 0, eSLRicht3_i = 0;
};
