// The table definition of the seven place tables: zone labels, German and world places,
// lighthouses and postcode positions, all in the file group of the program data and converted
// once from legacy ISAM files of the same name. It opens and closes them for the accessors and
// runs the fixed data repairs when the program closes them at its end.
#pragma once

#include "db/ToDatBase.h"
#include "refdata/enumOrte.h"

#include <array>

class TToDatOrte : public ToDatBase
{
public:
    ~TToDatOrte() override;

    // Opens the tables of the set in the order WJO, WJO2, WJOD, WJOD2, WJZIC, WJLH, WJPK;
    // false at the first that cannot be opened (the later ones stay closed).
    bool Open(enumsetOrte was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // With closekomplett the data repairs run first.
    void Close(enumsetOrte was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // TreiberLocal for SQLite, else the kind's shared driver; nullptr when it does not serve
    // the driver kind.
    TdbTreiber* GetDB(enumOrte was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const;
    // Runs the repairs of the world places, list world places, list German places and
    // lighthouses in the set, in that order, in one transaction; only on close or update and
    // never inside a run of its own.
    void Korrektur(enumDBKorrektur eK, enumsetOrte was, enumTreiberTyp TreiberTyp);

    bool inKorrektur = false;

    // Table name, record size and number of keys of a kind.
    static QString TabellenName(enumOrte was);
    static int RecGroesse(enumOrte was);
    static int AnzahlKeys(enumOrte was);

private:
    std::array<TdbTreiber*, 7> dbTreiber {}; // shared drivers of the ISAM kind, one per kind
};

// The program's one place-table definition.
TToDatOrte& ToDatOrte();
