// The program's folders. Each is kept with its trailing "/"; a table's path is folder + name.
#pragma once

#include "base/SetupFeld.h"

class ToSetupDirs
{
    MV_TEXT(DirDaten, 0)
    MV_TEXT(DirDatenDK, 0)
    MV_TEXT(DirEinstellungen, 0)
    MV_TEXT(DirLogbuch, 0)
    MV_TEXT(DirStatistik, 0)
    MV_TEXT(DirContest, 0)
    MV_TEXT(DirDiplom, 0)
    MV_TEXT(DirTemp, 0)
    MV_TEXT(DirUpdate, 0)
    MV_TEXT(DirImport, 0)
    MV_TEXT(DirBildertauschQSL, 0)
    MV_TEXT(DirEQSLKarten, 0)
    MV_TEXT(DirBildertauschOP, 0)
};
