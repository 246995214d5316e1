// The program's error stack. Its dump writes the pending errors into the dump file and, when the
// worst of them is severe, tells the user in a six-line message that the program is being ended
// and what to do, removes an index file that read short so that it is rebuilt at the next start,
// and closes every engine file.
#pragma once

#include "isam/DebugStack.h"

#include <QString>

using TSpecialExitProc = void (*)();

class SpecialDebugStack : public DebugStack
{
public:
    TSpecialExitProc UserSpecialExitProc = nullptr;
    int32_t StationNummer = 0;

    void SetUserSpecialExitProc(TSpecialExitProc ESP) { UserSpecialExitProc = ESP; }
    void ErrorDump(bool ScreenOut, bool FileOut) override;

    // The fatal-error message for the shown error number n: six lines joined by CR.
    static QString FatalMessage(int32_t n);
    // Whether the index file of the driver reads short: a header or page of one of its keys lies
    // beyond the end of the file. Only such a file is deleted.
    static bool IndexReadsShort(const QString& ixPath, int nrOfKeys);
};
