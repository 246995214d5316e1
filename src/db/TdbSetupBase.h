// Accessor of one settings table: keeps the current and the edited record of its kind (the other
// kinds' pairs stay zero), reads the row it stands on, and writes the edited record back. Opens
// its table when it is created and closes what it opened when it ends.
#pragma once

#include "base/enumSetup.h"
#include "db/TSetupDk.h"
#include "db/TSetupDkZus.h"
#include "db/TSetupMv.h"
#include "db/TdbBase.h"

class TdbSetupBase : public TdbBase
{
public:
    TdbSetupBase(enumSetup Typ, enumTreiberTyp TreiberTyp);
    ~TdbSetupBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return 1; }

    // The edited record over the row the accessor stands on; on success it becomes current.
    bool Change(enumDBChangeTyp Fast);
    // The edited record as a new row; on success it carries the row's record number.
    bool Add();
    // Both records of the kind to zeros (and the driver's buffer).
    void Clear();

    enumSetup GetTyp() const { return Typ; }

    TSetupDk getRecDK() const { return neuRecSetupDk; }
    TSetupDkZus getRecDKZus() const { return neuRecSetupDKZus; }
    TSetupMv getRecMV() const { return neuRecSetupMV; }
    // Each sets the edited and the current record, only on an accessor of that kind.
    void setRec(const TSetupDk& r);
    void setRec(const TSetupDkZus& r);
    void setRec(const TSetupMv& r);

    // The current record of the kind (what the last navigation read).
    const TSetupMv& aktRecMV() const { return iRecSetupMV; }

    bool mitopendb = false;

protected:
    enumSetup Typ;
    TSetupDk iRecSetupDk, neuRecSetupDk;
    TSetupDkZus iRecSetupDKZus, neuRecSetupDKZus;
    TSetupMv iRecSetupMV, neuRecSetupMV;

private:
    // The edited record of the kind as bytes, and the current one.
    uint8_t* daten(bool neu);
    uint8_t* neuDaten();
    uint8_t* aktDaten();
    int groesse() const;
};
