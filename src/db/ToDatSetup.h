// Definition of the three settings tables: this program's one row in "WJSETUP" and the sibling
// product's "DKSETUP" and "DKSETUP2". Each holds one record kind stored whole in "Rec" beside
// its record number "autore" (the automatic key). One global object, ToDatSetup.
#pragma once

#include "base/enumSetup.h"
#include "db/DbEnums.h"
#include "db/ToDatBase.h"

#include <QString>
#include <functional>

class TdbTreiber;

class TToDatSetup : public ToDatBase
{
public:
    TToDatSetup() = default;
    ~TToDatSetup() override;
    TToDatSetup(const TToDatSetup&) = delete;
    TToDatSetup& operator=(const TToDatSetup&) = delete;

    // The ISAM side of each table; the SQLite side lives in the accessor's handle.
    TdbTreiber* dbTreiberSetupDk = nullptr;
    TdbTreiber* dbTreiberSetupDkZus = nullptr;
    TdbTreiber* dbTreiberSetupMV = nullptr;

    // Opens "DKSETUP" (with the sibling's driver kind), then "WJSETUP" (with the kind as it then
    // stands), then "DKSETUP2" (sibling's kind), each when asked for; stops at the first failure.
    bool Open__(enumsetSetup was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void Close__(enumsetSetup was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber* GetDB(enumSetup was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool TestTreiber);
    static QString GetDatName(enumSetup was);
    // Whether the tables can be opened: opens them on SQLite (creating a missing database file)
    // and closes them again.
    bool TestOpen(enumsetSetup was);

    static int RecGroesse(enumSetup was);

    // The driver kind of the sibling product's tables: ISAM for its older generations, else
    // SQLite, as the installed hook (db/DbHooks.h) says; without it SQLite.
    static enumTreiberTyp TestDKTreiber();

private:
    uint8_t oeffne(enumSetup was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber*& handle(enumSetup was);
};

extern TToDatSetup ToDatSetup;
