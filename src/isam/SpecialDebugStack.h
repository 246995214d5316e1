// The program's error stack: like the engine's own, but its dump writes the pending errors as
// text lines into the dump file when a severe error is pending.
#pragma once

#include "isam/DebugStack.h"

#include <QString>

class SpecialDebugStack : public DebugStack
{
public:
    // Folder the dump file is written to (trailing '/'); empty: the current folder.
    QString DumpFolder;

    void ErrorDump(bool ScreenOut, bool FileOut) override;
    // The dump text: one line per entry.
    QString DumpText() const;
};
