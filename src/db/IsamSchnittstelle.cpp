/*
 * Keeps one process-wide status that isamRuf refills from the driver library's error stack after
 * every call.
 */
#include "db/IsamSchnittstelle.h"

#include "db/DbMeldung.h"

namespace {
int letzterStatus = 0;

int schlimmsterFehler()
{
    if (MaxErrorClass == 0)
        return 0;
    const DebugStack& s = ActiveDebugStack();
    ErrorEntry e;
    s.GetErrorEntry(s.GetMaxErrorIndex(), e);
    return e.Error != 0 ? e.Error : MaxErrorClass;
}
} // namespace

int IsamStatusWert()
{
    return letzterStatus;
}

void setIsamStatusWert(int s)
{
    letzterStatus = s;
}

void isamStatusNachRuf()
{
    letzterStatus = schlimmsterFehler();
}

void isamSchwererFehler(const EDBError& e)
{
    letzterStatus = schlimmsterFehler();
    // An exception may leave no entry on the stack; its class then becomes the status.
    if (letzterStatus == 0)
        letzterStatus = e.ErrorClass;
    DbMeldung::fehler(e.Message);
}
