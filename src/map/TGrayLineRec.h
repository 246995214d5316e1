// A snapshot of the map geometry for a grayline pass, taken by TKarteAllBasis::getGrayLineRec.
#pragma once

#include "refdata/ProjektionsArt.h"

#include <cstdint>

class QWidget;

struct TGrayLineRec
{
    int awidth = 0;
    int aheight = 0;
    enumProjektionsArt RectGlobAz = enumProjektionsArt::Rechteck;
    double d_zoomfaktor = 0;
    bool czeichnedl = false;
    int i_zoomoffsetx = 0;
    int i_zoomoffsety = 0;
    float awidthaktzoom = 0;
    float aheightaktzoom = 0;
    float d_GlobusXMitte = 0;
    QWidget* ownerpanel = nullptr;
};
