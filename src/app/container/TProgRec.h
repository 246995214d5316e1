// The values the program settings of the side panel show, and the identifiers of the elements
// whose caption or visibility changes after the declaration.
#pragma once

#include "app/container/TEinstellungenProgrammEingAlleCtrlRec.h"

#include <QString>

struct TProgRec
{
    // Only its program part is used here.
    TEinstellungenProgrammEingAlleCtrlRec ARec;
    QString PfadDK_s;
    QString PfadCB_s;
    bool cedge_b = false;
};

struct TProgIDRec
{
    int ID_Label_DK = 0;
    int ID_Label_CB = 0;
    int ID_Label_QRZ = 0;
};
