// Web access: the automatic web look-ups, https for every request, and the browser switches.
#pragma once

#include "base/SetupFeld.h"

class ToSetupExternWeb
{
    MV_BOOL(nwebauto1)
    MV_BOOL(nwebauto2)
    MV_BOOL(nwebauto3)
    MV_BOOL(nwebauto4)
    MV_BOOL(https_alle)
    MV_BOOL(webabfragen)
    MV_BOOL(asynchron)
    MV_BOOL(Edge)
};
