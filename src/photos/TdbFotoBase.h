// Record-level access to the picture tables: one object serves one picture kind, opens that
// kind's table on its own driver and reads and writes the fields of the current record, kind
// by kind. A field the kind's record lacks reads neutral (0, empty, false) and is not written.
#pragma once

#include "db/TdbBase.h"
#include "photos/enumFoto.h"

#include <QByteArray>
#include <memory>

class TdbPrefix;

class TdbFotoBase : public TdbBase
{
public:
    TdbFotoBase(enumFoto Typ, const QString& Verzeichnis, enumTreiberTyp TreiberTyp);
    ~TdbFotoBase() override;

    TdbTreiber* getDB() override;
    using TdbBase::Erste;
    // First record of the kind's table by key index (0: the kind's usual key).
    virtual bool Erste(uint8_t index, const QString& wert, bool nurGruppe);
    enumFoto getTyp() const { return typ; }

    int32_t ADIF();
    void setADIF(int32_t v);
    uint8_t Nr();
    void setNr(uint8_t v);
    int32_t BildNr();
    void setBildNr(int32_t v);
    int32_t QSLNr();
    void setQSLNr(int32_t v);
    int32_t BildLaenge();
    void setBildLaenge(int32_t v);
    // The picture area of the record (nullptr for flags and kinds without a record) and its
    // capacity; FlaggeBildDaten the same for the flag kinds.
    uint8_t* BildDaten();
    uint8_t* FlaggeBildDaten();
    int MaxBildLaenge() const;
    // The BildLaenge bytes of the picture area, never past its end.
    QByteArray BildBytes();
    void setBildBytes(const QByteArray& b);
    QString Autor();
    void setAutor(const QString& s);
    // The title without version; unless komplett cut before "---"; an empty title or a bare
    // "1" to "5" becomes the country name of the record's entity.
    QString Titel(bool komplett);
    void setTitel(const QString& s);
    QString Version();
    void setVersion(const QString& s);
    QString Bemerkung();
    void setBemerkung(const QString& s);
    QString Name();
    void setName(const QString& s);
    QString Loc();
    void setLoc(const QString& s);
    bool istVerzeichnis();
    void setVerzeichnis(bool b);
    bool istEins();
    void setIstEins(bool b);
    int32_t RueckseiteNr();
    void setRueckseiteNr(int32_t v);
    bool istVonDK();
    void setIstVonDK(bool b);

    // The head length of the kind's record (0 for kinds without one).
    int KopfLaenge() const;

    bool mitopendb = false;
    std::unique_ptr<TdbPrefix> dbPref;
    int aktSortindex = 0;

protected:
    enumFoto typ;
    QString verzeichnis;
    uint8_t* rec();
    QString gespeicherterTitel();
    void setGespeicherterTitel(const QString& s);
    QString laenderName(int32_t adif);
};
