// Record accessor of the user map flags: every write stores the 120-byte head plus exactly the
// note bytes in use.
#pragma once

#include "db/TdbBase.h"
#include "refdata/TDFlaggen.h"
#include "refdata/enumDFlaggen.h"

class TdbDFlaggenBase : public TdbBase
{
public:
    TdbDFlaggenBase(enumDFlaggen Typ, enumTreiberTyp TreiberTyp);
    ~TdbDFlaggenBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return 1; }

    // False for a note length outside 0..32000 (never stored) or when the table refuses.
    bool Change();
    // Sets autore of the edited record to the number the table assigned.
    bool Add();
    void Clear();
    enumDFlaggen GetTyp() const { return Typ; }
    const TDFlaggen& getRec() const { return neuRecDFlaggen; }
    void setRec(const TDFlaggen& T);

    TDFlaggen iRecDFlaggen, neuRecDFlaggen;

protected:
    enumDFlaggen Typ;
    bool mitopendb = false;
};
