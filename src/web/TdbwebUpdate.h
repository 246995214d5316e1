// The update server as a web source: fetches the update information file in the background for the
// main window's version check, and the start information and version query of the sibling product.
#pragma once

#include "web/TdbWebbase.h"

class TdbwebUpdate : public TdbWebbase
{
public:
    TdbwebUpdate();

    // The update information file into DirUpdate + "updinfomv6-.txt"; FertigProc when it ends.
    bool GetUpdateInfo(const TdbWeb_FertigProc& FertigProc);
    // The start information into DirTemp + "startinfo.txt".
    bool GetStartInfo(const TdbWeb_FertigProc& FertigProc);
    // The version query for call into DirTemp + "DKV.TXT".
    bool GetDKVersion(const QString& call, const TdbWeb_FertigProc& FertigProc);

    static constexpr int TimeoutMs = 1000;
};
