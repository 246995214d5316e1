// The accessor of the country information table: read and edit buffer of one record, adding
// and changing it.
#pragma once

#include "db/TdbBase.h"
#include "refdata/TLandinfo.h"
#include "refdata/enumLandinfo.h"

class TdbLandinfoBase : public TdbBase
{
public:
    // Opens the table itself when no open one serves it, and closes it when destroyed.
    TdbLandinfoBase(enumLandinfo Typ, enumTreiberTyp TreiberTyp);
    ~TdbLandinfoBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    // The entity number in the key form of the driver.
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return 1; }

    bool Change();
    bool Add();
    void Clear();
    enumLandinfo GetTyp() const { return Typ; }
    TLandinfo getRec() const { return neuRecLandinfo; }
    // Sets both buffers.
    void setRec(const TLandinfo& T);

    bool mitopendb = false;
    TLandinfo iRecLandinfo, neuRecLandinfo;

protected:
    enumLandinfo Typ;
};
