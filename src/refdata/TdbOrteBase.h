// The accessor of one place table: a read buffer (the record as last read) and an edit buffer
// (the record being built) in the layout of its kind, the fields of every layout by name, and
// adding and changing records. A field the kind's layout lacks reads as 0 or empty and its
// setter does nothing. Texts are cut to their field without notice.
#pragma once

#include "db/TdbBase.h"
#include "refdata/TLightHouse.h"
#include "refdata/TOrte.h"
#include "refdata/TOrte2.h"
#include "refdata/TPLZKoord.h"
#include "refdata/TZoneITUCQ.h"
#include "refdata/enumOrte.h"

#include <QChar>

class TdbOrteBase : public TdbBase
{
public:
    // Opens the kind's table itself when no open one serves it, and then closes it again when
    // destroyed.
    TdbOrteBase(enumOrte Typ, enumTreiberTyp TreiberTyp);
    ~TdbOrteBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    // The record number (the postcode for WJPK) in the key form of the driver.
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return 1; }

    // Writes the edit buffer over the current record; false when it cannot be found again or
    // the driver refuses.
    bool Change();
    // Adds the edit buffer as a new record; the edit buffer takes the number the table gave it
    // (not for postcodes).
    bool Add();
    // Zeroes both buffers (and the driver's record).
    void Clear();

    enumOrte getTyp() const { return Typ; }
    TOrte getRecOrte() const { return neuRecOrte; }
    TOrte2 getRecOrte2() const { return neuRecOrte2; }
    TLightHouse getRecLighthouse() const { return neuRecLighthouse; }

    int32_t autore() const;
    QChar ITUCQ() const;
    void setITUCQ(QChar c);
    QString Nummer() const;
    void setNummer(const QString& s);
    int32_t posoffsetx() const;
    void setPosoffsetx(int32_t v);
    int32_t posoffsety() const;
    void setPosoffsety(int32_t v);
    double minlong() const;
    void setMinlong(double v);
    double maxlong() const;
    void setMaxlong(double v);
    double minlat() const;
    void setMinlat(double v);
    double maxlat() const;
    void setMaxlat(double v);
    QString Name() const;
    void setName(const QString& s);
    QString Land() const;
    void setLand(const QString& s);
    int32_t ADIF() const;
    void setADIF(int32_t v);
    QString Bemerkung() const;
    void setBemerkung(const QString& s);
    QString Bemerkung2() const;
    void setBemerkung2(const QString& s);
    QString dxflag() const;
    void setDxflag(const QString& s);
    double Longitude() const;
    void setLongitude(double v);
    double Latitude() const;
    void setLatitude(double v);
    int32_t Flag() const;
    void setFlag(int32_t v);
    int32_t Zoom() const;
    void setZoom(int32_t v);
    double Einwohner() const;
    void setEinwohner(double v);
    uint8_t was() const;
    void setWas(uint8_t v);
    int32_t altautore() const;
    void setAltautore(int32_t v);
    QString DXCC() const;
    void setDXCC(const QString& s);
    QString IOTAnr() const;
    void setIOTAnr(const QString& s);
    int32_t PLZ() const;
    void setPLZ(int32_t v);

    bool mitopendb = false;

    TZoneITUCQ iRecITUCQ, neuRecITUCQ;
    TOrte iRecOrte, neuRecOrte;
    TOrte2 iRecOrte2, neuRecOrte2;
    TLightHouse iRecLighthouse, neuRecLighthouse;
    TPLZKoord iRecPLZ, neuRecPLZ;

protected:
    enumOrte Typ;

private:
    uint8_t* iBytes();
    uint8_t* neuBytes();
    int recGroesse() const;
};
