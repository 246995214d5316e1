/*
 * Carries one import definition between the driver's buffer and two heap records, the one last
 * read and the one being edited. The field setters touch the edited record and nothing reaches the
 * table until Add or Change copies it into the buffer and has it stored. After a successful store
 * both records are equal again. The shared ToDatImporteinstellung supplies the driver, and the
 * table is opened here if it was not open yet.
 */
#include "import/TdbImporteinstellungBase.h"

#include "base/ToStrings.h"
#include "import/ToDatImporteinstellung.h"

#include <cstring>

TdbImporteinstellungBase::TdbImporteinstellungBase(enumImporteinstellung typ, enumTreiberTyp TreiberTyp)
    : TdbBase(TreiberTyp)
    , Typ(typ)
    , iRecImporteinstellung(std::make_unique<TImporteinstellung>())
    , neuRecImporteinstellung(std::make_unique<TImporteinstellung>())
{
    // The result is kept so that the destructor closes the table just when this accessor opened
    // it.
    if (!getDB())
        mitopendb = ToDatImporteinstellung.Open({ Typ }, TreiberLocal, TreiberTyp);
}

TdbImporteinstellungBase::~TdbImporteinstellungBase()
{
    if (mitopendb)
        ToDatImporteinstellung.Close({ Typ }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbImporteinstellungBase::getDB()
{
    return ToDatImporteinstellung.GetDB(Typ, TreiberTyp, TreiberLocal);
}

void TdbImporteinstellungBase::reload_(bool updateNeuRec, bool, bool erzwingen)
{
    if (!istEinstellung())
        return;
    // If getPRec gives nothing, the last-read record stays as it is; the copy below then resets
    // the edited record to it, which drops unsaved edits.
    if (const void* p = getPRec(erzwingen))
        std::memcpy(iRecImporteinstellung->roh(), p, TImporteinstellung::Groesse);
    if (updateNeuRec)
        *neuRecImporteinstellung = *iRecImporteinstellung;
}

QString TdbImporteinstellungBase::getHauptKeyStr()
{
    return ToStrings.link2KeyStr(iRecImporteinstellung->autore(), TreiberTyp == eTreiberIsam);
}

void TdbImporteinstellungBase::Clear()
{
    ClearPrim();
    iRecImporteinstellung->leeren();
    neuRecImporteinstellung->leeren();
}

bool TdbImporteinstellungBase::Add()
{
    if (!istEinstellung())
        return false;
    // Clears the driver's buffer but leaves neuRec alone, so the edits survive to be copied in
    // below.
    ClearPrim();
    void* p = getPRec(false);
    if (!getDB() || !p)
        return false;
    std::memcpy(p, neuRecImporteinstellung->roh(), TImporteinstellung::Groesse);
    if (!AddPrim(eDBAddStd, 0))
        return false;
    // The buffer now holds the number given to the new row. It must reach the edited record before
    // that is copied to the last-read one, or a later getHauptKeyStr() would name the wrong row.
    if (const void* q = getPRec(false))
        neuRecImporteinstellung->setautore(static_cast<const TImporteinstellung*>(q)->autore());
    *iRecImporteinstellung = *neuRecImporteinstellung;
    return true;
}

bool TdbImporteinstellungBase::Change()
{
    // The row is looked up before the buffer is filled with the edited record; if it is not found,
    // nothing is written.
    if (!istEinstellung() || !FindeIntern(false))
        return false;
    void* p = getPRec(false);
    if (!p)
        return false;
    std::memcpy(p, neuRecImporteinstellung->roh(), TImporteinstellung::Groesse);
    if (!ChangePrim(eDBChangeStd, 0))
        return false;
    *iRecImporteinstellung = *neuRecImporteinstellung;
    return true;
}

TImporteinstellung TdbImporteinstellungBase::getRecImporteinstellung() const
{
    return *neuRecImporteinstellung;
}

// Filling both records also moves the main key to the number in T, as getHauptKeyStr() reads the
// last-read record.
void TdbImporteinstellungBase::setRecImporteinstellung(const TImporteinstellung& T)
{
    *neuRecImporteinstellung = T;
    *iRecImporteinstellung = T;
}

int32_t TdbImporteinstellungBase::getAutore() const
{
    return istEinstellung() ? neuRecImporteinstellung->autore() : 0;
}

QString TdbImporteinstellungBase::Name() const
{
    return istEinstellung() ? neuRecImporteinstellung->name() : QString();
}

void TdbImporteinstellungBase::setName(const QString& s)
{
    // The ISAM key in FindeName covers 30 characters, so names that differ only after the 30th
    // look the same to that search.
    if (istEinstellung())
        neuRecImporteinstellung->setname(s.left(50));
}

QString TdbImporteinstellungBase::Bemerkung() const
{
    return istEinstellung() ? neuRecImporteinstellung->iFormbemerkung() : QString();
}

void TdbImporteinstellungBase::setBemerkung(const QString& s)
{
    if (istEinstellung())
        neuRecImporteinstellung->setiFormbemerkung(s.left(199));
}

bool TdbImporteinstellungBase::Hotimport() const
{
    return istEinstellung() && neuRecImporteinstellung->iFormHotimport();
}

void TdbImporteinstellungBase::setHotimport(bool b)
{
    if (istEinstellung())
        neuRecImporteinstellung->setiFormHotimport(b);
}
