// Accessor of "DKIMPORT": the import definition as last read and as edited. The import flow
// uses one accessor as the carrier of one definition and edits its record in memory only.
// Opens the table when it is created (so the table exists from the first import on) and
// closes what it opened.
#pragma once

#include "db/TdbBase.h"
#include "import/TImporteinstellung.h"
#include "import/enumImporteinstellung.h"

#include <memory>

class TdbImporteinstellungBase : public TdbBase
{
public:
    TdbImporteinstellungBase(enumImporteinstellung Typ, enumTreiberTyp TreiberTyp);
    ~TdbImporteinstellungBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    QString getHauptKeyStr() override;
    uint8_t getHauptKeyNr() override { return 1; }

    // Clears the driver's buffer and both records to zero bytes: a fresh definition.
    void Clear();
    bool Add();
    bool Change();
    enumImporteinstellung GetTyp() const { return Typ; }

    // A copy of the edited record; setting fills both the edited and the last-read record.
    TImporteinstellung getRecImporteinstellung() const;
    void setRecImporteinstellung(const TImporteinstellung& T);

    // Fields of the edited record; for another table kind the getters give 0, "" or false and
    // the setters do nothing.
    int32_t getAutore() const;
    QString Name() const;
    // At most 50 characters are kept.
    void setName(const QString& s);
    QString Bemerkung() const;
    // At most 199 characters are kept.
    void setBemerkung(const QString& s);
    bool Hotimport() const;
    void setHotimport(bool b);

    bool mitopendb = false;

protected:
    bool istEinstellung() const { return Typ == eImporteinstellung; }

    enumImporteinstellung Typ;
    // 50 KB each: kept off the caller's stack.
    std::unique_ptr<TImporteinstellung> iRecImporteinstellung;
    std::unique_ptr<TImporteinstellung> neuRecImporteinstellung;
};
