// The table definition of the user map flags in the user database.
#pragma once

#include "db/ToDatBase.h"
#include "refdata/enumDFlaggen.h"

class TToDatDFlaggen : public ToDatBase
{
public:
    ~TToDatDFlaggen() override;

    // True when the set holds no table; false when WJFD cannot be opened.
    bool Open(enumsetDFlaggen was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void Close(enumsetDFlaggen was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber* GetDB(enumDFlaggen was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const;

    TdbTreiber* dbTreiberDFlaggen = nullptr; // shared driver of the ISAM kind
};

// The program's one flags table definition.
TToDatDFlaggen& ToDatDFlaggen();
