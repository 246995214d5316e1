// The table definition of the IOTA group and rectangle tables in the program data, with the
// fixed data repairs that run when the program closes them at its end.
#pragma once

#include "db/ToDatBase.h"
#include "refdata/enumIOTA.h"

#include <array>

class TToDatIOTA : public ToDatBase
{
public:
    ~TToDatIOTA() override;

    // Opens WJIOTA, then WJIOTAK; false at the first that cannot be opened.
    bool Open(enumsetIOTA was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // With closekomplett the repairs of each table run before it is closed.
    void Close(enumsetIOTA was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber* GetDB(enumIOTA was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const;
    // Runs the repairs of the tables in the set (rectangles first); never inside a running one
    // and not for eDBKorrekturStartPrim.
    void Korrektur(enumDBKorrektur eK, enumsetIOTA was, enumTreiberTyp TreiberTyp);

    bool inKorrektur = false;

    static QString TabellenName(enumIOTA was);

private:
    std::array<TdbTreiber*, 2> dbTreiber {};
};

// The program's one IOTA table definition.
TToDatIOTA& ToDatIOTA();
