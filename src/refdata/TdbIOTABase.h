// Record accessor of the IOTA tables: the group or rectangle record as read and as edited,
// lookups by reference that accept "EU-005" for "EU005".
#pragma once

#include "db/TdbBase.h"
#include "refdata/TIOTA.h"
#include "refdata/TIOTAKoord.h"
#include "refdata/enumIOTA.h"

class TdbIOTABase : public TdbBase
{
public:
    // Opens the table of the kind for the accessor's lifetime when nobody has opened it yet.
    TdbIOTABase(enumIOTA Typ, enumTreiberTyp TreiberTyp);
    ~TdbIOTABase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return 1; }

    bool Finde_(const QString& s, uint8_t index, bool updateNeuRec);
    bool Search_(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, uint8_t index);
    virtual bool Change(enumDBChangeTyp Fast);
    virtual bool Add();
    void Clear();
    enumIOTA GetTyp() const { return Typ; }

    QString Nr() const;
    void SetNr(const QString& s);
    // The name with code-page-damaged umlauts repaired; groups only.
    QString Name() const;
    void SetName(const QString& s);
    double Longitude() const { return neuRecIOTA.longitude(); }
    void SetLongitude(double v) { neuRecIOTA.setLongitude(float(v)); }
    double Latitude() const { return neuRecIOTA.latitude(); }
    void SetLatitude(double v) { neuRecIOTA.setLatitude(float(v)); }
    int32_t PosX() const { return neuRecIOTA.posx(); }
    void SetPosX(int32_t v) { neuRecIOTA.setPosx(v); }
    int32_t PosY() const { return neuRecIOTA.posy(); }
    void SetPosY(int32_t v) { neuRecIOTA.setPosy(v); }
    // Rectangle edges; 0 and ignored on the group table.
    double x1() const { return Typ == eIOTAKoord ? neuRecIOTAKoord.x1() : 0; }
    double x2() const { return Typ == eIOTAKoord ? neuRecIOTAKoord.x2() : 0; }
    double y1() const { return Typ == eIOTAKoord ? neuRecIOTAKoord.y1() : 0; }
    double y2() const { return Typ == eIOTAKoord ? neuRecIOTAKoord.y2() : 0; }
    void Setx1(double v);
    void Setx2(double v);
    void Sety1(double v);
    void Sety2(double v);

    TIOTA neuRecIOTA, iRecIOTA;
    TIOTAKoord neuRecIOTAKoord, iRecIOTAKoord;

protected:
    enumIOTA Typ;
    bool mitopendb = false;
    // The edited record of the kind into the driver's buffer, and as the record read.
    void neuInPuffer(void* p) const;
    void neuAlsGelesen();
    // The key text of a reference for the driver kind.
    QString keyText(const QString& s) const;
};
