// The call directory accessor its users create: the exact lookup of a call sign, and adding
// and changing records only with a call sign, with the write-through mode it was created with.
#pragma once

#include "refdata/TdbCallBase.h"

class TdbCall : public TdbCallBase
{
public:
    // Version is not used.
    TdbCall(enumCall aTyp, enumTreiberTyp TreiberTyp, enumDBFlushMode flush = eDBFlushJa,
        const QString& Version = QString());

    // False without a driver or a call sign.
    bool Add(enumDBAddTyp Fast) override;
    bool Change(enumDBChangeTyp Fast) override;
    // The record of a call sign, found in either case. An empty text fails with the driver's
    // record cleared and the buffers as they were. CacheErlaubt has no effect.
    bool FindeCall(const QString& s, bool CacheErlaubt = false);
    // Copies the edit buffer of another call-data accessor and adds or changes it here; only
    // between call-data accessors.
    bool copyFrom(TdbBase* d, enumDBcopyWie wie, bool schnell);

    enumDBFlushMode flush;

private:
    template <class F> bool mitFlush(F&& schreibe);
};
