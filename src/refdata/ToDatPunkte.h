// The table definition of the five point-list tables (world political, CQ zones, ITU zones,
// physical map, Germany map), all in the file group of the program data and converted once
// from legacy ISAM files of the same name.
#pragma once

#include "db/ToDatBase.h"
#include "refdata/enumPunkte.h"

#include <array>

class TToDatPunkte : public ToDatBase
{
public:
    ~TToDatPunkte() override;

    // Opens the tables of the set in the order WJP, WJPC, WJPI, WJPP, WJPD; false at the first
    // that cannot be opened (the later ones stay closed).
    bool Open(enumsetPunkte was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void Close(enumsetPunkte was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // TreiberLocal for SQLite, else the kind's shared driver; nullptr when it does not serve
    // the driver kind.
    TdbTreiber* GetDB(enumPunkte was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const;

    static QString TabellenName(enumPunkte was);

private:
    std::array<TdbTreiber*, 5> dbTreiber {}; // shared drivers of the ISAM kind, one per kind
};

// The program's one point-list table definition.
TToDatPunkte& ToDatPunkte();
