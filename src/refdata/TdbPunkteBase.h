// Record accessor of the point-list tables: the record as read and the record being edited,
// written back with its used length only (head plus 8 bytes per point).
#pragma once

#include "db/TdbBase.h"
#include "refdata/TPunkte.h"
#include "refdata/enumPunkte.h"

class TdbPunkteBase : public TdbBase
{
public:
    // Opens the table of the kind for the accessor's lifetime when nobody has opened it yet.
    TdbPunkteBase(enumPunkte Typ, enumTreiberTyp TreiberTyp);
    ~TdbPunkteBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return 1; }
    bool Loesche() override;

    // False for a point count outside 0..8000 (never stored), when the accessor cannot find its
    // record again, or when the table layer refuses.
    bool Change();
    bool Add();
    void Clear();
    enumPunkte GetTyp() const { return Typ; }

    // The ADIF number exists on the world political table only: elsewhere it reads 0 and a
    // write is ignored.
    int32_t li_ADIF() const { return Typ == ePunkte ? neuRecPunkte.li_ADIF() : 0; }
    void setLi_ADIF(int32_t v);
    uint8_t b_Farbe() const { return neuRecPunkte.b_Farbe(); }
    void setb_Farbe(uint8_t v) { neuRecPunkte.setB_Farbe(v); }
    int32_t li_AnzPunkte() const { return neuRecPunkte.li_AnzPunkte(); }
    void setLi_AnzPunkte(int32_t v) { neuRecPunkte.setLi_AnzPunkte(v); }
    const TPunkte& getRec() const { return neuRecPunkte; }
    TPunkte& neuRec() { return neuRecPunkte; }
    const TPunkte& iRec() const { return iRecPunkte; }

protected:
    enumPunkte Typ;
    TPunkte iRecPunkte;
    TPunkte neuRecPunkte;
    bool mitopendb = false;

    void geaendert();
};
