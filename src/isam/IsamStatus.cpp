/*
 * Packs the status into nine bytes and unpacks it again; the two IsamLast fields are left out, so
 * restoring does not touch them.
 */
#include "isam/IsamStatus.h"

#include "isam/IsamCodec.h"

IsamStatus::Saved IsamStatus::save() const
{
    Saved s {};
    s[0] = IsamSuccess ? 1 : 0;
    IsamCodec::putInt32(&s[1], IsamErrorNr);
    IsamCodec::putWord(&s[5], uint16_t(IsamDOSError));
    IsamCodec::putWord(&s[7], IsamDOSFunc);
    return s;
}

void IsamStatus::restore(const Saved& s)
{
    IsamSuccess = s[0] != 0;
    IsamErrorNr = IsamCodec::getInt32(&s[1]);
    IsamDOSError = IsamCodec::getWord(&s[5]);
    IsamDOSFunc = IsamCodec::getWord(&s[7]);
}
