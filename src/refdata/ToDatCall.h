// The table definition of the call directory: two call-data tables and two callbook tables
// with tagged records, and the call/locator table "WJCL". The tagged tables are never
// converted from legacy files; WJCL is converted once.
#pragma once

#include "db/ToDatBase.h"
#include "refdata/enumCall.h"

#include <array>

class TToDatCall : public ToDatBase
{
public:
    ~TToDatCall() override;

    // Opens the kinds of the set in the order HG, HG2, CB, CB2, Loc; false at the first that
    // cannot be opened (the later ones stay closed).
    bool Open(enumsetCall was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void Close(enumsetCall was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // TreiberLocal for SQLite, else the kind's shared driver; nullptr when it does not serve
    // the driver kind.
    TdbTreiber* GetDB(enumCall was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const;

    static QString TabellenName(enumCall was);
    static int AnzahlKeys(enumCall was);
    // Day and month (DDMM) of a birth date text for the birthday key; four blanks for none.
    static QString GeburtstagKey(const QString& s);

private:
    std::array<TdbTreiber*, 5> dbTreiber {}; // shared drivers of the ISAM kind, one per kind
};

// The program's one call-directory definition.
TToDatCall& ToDatCall();
