// Accessor of the named import definitions: serves either the heads "WJIH" or the columns
// "WJIN", chosen by its kind. Every field accessor works on the edited record of its own
// table; an accessor of the other table gives "", false or 0 and a setter does nothing.
#pragma once

#include "db/TdbBase.h"
#include "import/TImport.h"
#include "import/TImportNeben.h"
#include "import/enumImport.h"

#include <QChar>

class TdbImportBase : public TdbBase
{
public:
    TdbImportBase(enumImport Typ, enumTreiberTyp TreiberTyp);
    ~TdbImportBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return 1; }

    void Clear();
    bool Add();
    bool Change();
    enumImport GetTyp() const { return Typ; }

    TImport GetRecHaupt() const { return neuRecImport; }
    TImportNeben GetRecNeben() const { return neuRecImportNeben; }
    void SetRec(const TImport& T);
    void SetRec(const TImportNeben& T);

    QString Name() const;
    // At most 30 characters are kept.
    void setName(const QString& s);
    bool isDBF() const;
    void setisDBF(bool b);
    QChar Trennz() const;
    void setTrennz(QChar c);
    int32_t autore() const;
    int32_t RefHaupt() const;
    QString Feldname() const;
    uint8_t AnzChar() const;

    bool mitopendb = false;

protected:
    bool istHaupt() const { return Typ == eImport; }

    enumImport Typ;
    TImportNeben iRecImportNeben, neuRecImportNeben;
    TImport iRecImport, neuRecImport;
};
