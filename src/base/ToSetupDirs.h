// The program's folders. Each is kept with its trailing "/" (the setters add a missing one); a
// table's path is folder + name.
#pragma once

#include "base/SetupFeld.h"

class ToSetupDirs
{
    MV_ORDNER(DirDaten, 0)
    MV_ORDNER(DirDatenDK, 0)
    MV_ORDNER(DirEinstellungen, 0)
    MV_ORDNER(DirLogbuch, 0)
    MV_ORDNER(DirStatistik, 0)
    MV_ORDNER(DirContest, 0)
    MV_ORDNER(DirDiplom, 0)
    MV_ORDNER(DirTemp, 0)
    MV_ORDNER(DirUpdate, 0)
    MV_ORDNER(DirImport, 0)
    MV_ORDNER(DirBildertauschQSL, 0)
    MV_ORDNER(DirEQSLKarten, 0)
    MV_ORDNER(DirBildertauschOP, 0)
};
