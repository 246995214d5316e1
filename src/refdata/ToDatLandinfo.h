// The table definition of the country information table "WJLI" in the file group of the
// program data, converted once from a legacy ISAM file; closing it completely runs its fixed
// repairs.
#pragma once

#include "db/ToDatBase.h"
#include "refdata/enumLandinfo.h"

class TToDatLandinfo : public ToDatBase
{
public:
    ~TToDatLandinfo() override;

    // True for the empty set.
    bool Open(enumsetLandinfo was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // With closekomplett the repairs run first.
    void Close(enumsetLandinfo was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber* GetDB(enumLandinfo was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const;
    // The repairs, in one transaction; only on close or update and never inside a run of its own.
    void Korrektur(enumDBKorrektur eK, enumsetLandinfo was, enumTreiberTyp TreiberTyp);

    bool inKorrektur = false;
    TdbTreiber* dbTreiberLandinfo = nullptr; // the shared driver of the ISAM kind

    static QString TabellenName() { return QStringLiteral("WJLI"); }
};

// The program's one country-information definition.
TToDatLandinfo& ToDatLandinfo();
