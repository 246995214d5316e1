// Start and stop of all databases: the ISAM file manager with the program's answer to its
// lock questions, the SQLite connections, and the dummy handle on which a table can be opened
// for a test. One global object, reached through ToDBFkt().
#pragma once

#include "db/IsamSchnittstelle.h"
#include "db/TdbTreiber.h"
#include "isam/SpecialDebugStack.h"

#include <QString>

class TDBFkt
{
public:
    TDBFkt();
    ~TDBFkt();

    // True when the ISAM file manager runs; a failure is shown once.
    bool Initialisiere_Datenbanken();
    // openfilename receives the name of an ISAM driver still open (empty when none).
    void Schliesse_Datenbanken(QString& openfilename);
    // The engine's question when a lock fails or a record vanished: true for trying again.
    static bool LockFrage(const QString& name, IFDUserMsgType grund);

    TdbTreiber DummyTreiber;
    // The engine's error stack while the databases are open; its dump goes to "IFD.ERR".
    SpecialDebugStack FehlerStack;
};

TDBFkt& ToDBFkt();
