// External sources and web access: callbooks, web switches and the programs' folders.
#pragma once

#include "base/ToSetupExternCallBook.h"
#include "base/ToSetupExternProgramme.h"
#include "base/ToSetupExternWeb.h"

class ToSetupExtern
{
    MV_RECORD(ToSetupExternCallBook, Callbook)
    MV_RECORD(ToSetupExternWeb, Web)
    MV_RECORD(ToSetupExternProgramme, Programme)
};
