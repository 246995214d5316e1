// Accessor of "WJLOCA": the current and the edited mark of one locator square, read and written
// over the table's handle. Opens the table when it is created and closes what it opened.
#pragma once

#include "db/TLocAnzeige.h"
#include "db/TdbBase.h"
#include "db/enumLocAnzeige.h"
#include "platform/TColor.h"

class TdbLocAnzeigeBase : public TdbBase
{
public:
    TdbLocAnzeigeBase(enumLocAnzeige Typ, enumTreiberTyp TreiberTyp);
    ~TdbLocAnzeigeBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return 1; }

    bool Change();
    bool Add();
    void Clear();
    enumLocAnzeige GetTyp() const { return Typ; }

    TLocAnzeige getRec() const { return neuRecLocAnzeige; }
    void setRec(const TLocAnzeige& r) { iRecLocAnzeige = neuRecLocAnzeige = r; }

    // Fields of the edited record.
    QString Loc() const { return neuRecLocAnzeige.Loc(); }
    // Cut to six characters.
    void setLoc(const QString& s) { neuRecLocAnzeige.setLoc(s); }
    bool bestaetigt() const { return neuRecLocAnzeige.bestaetigt(); }
    void setBestaetigt(bool b) { neuRecLocAnzeige.setbestaetigt(b); }
    bool DL() const { return neuRecLocAnzeige.dl(); }
    void setDL(bool b) { neuRecLocAnzeige.setdl(b); }
    TColor Farbe() const { return neuRecLocAnzeige.farbe(); }
    void setFarbe(TColor c) { neuRecLocAnzeige.setfarbe(c); }

    bool mitopendb = false;

protected:
    enumLocAnzeige Typ;
    TLocAnzeige iRecLocAnzeige, neuRecLocAnzeige;

    // A locator as the key of key 1: six characters, in the ISAM key form on ISAM.
    QString locKey(const QString& l) const;
};
