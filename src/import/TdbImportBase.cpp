/*
 * Moves import records between the driver's buffer and two copies held here: iRec as last read or
 * stored, neuRec as edited. reload_ fills them from the buffer; Add and Change copy neuRec into
 * the buffer, let the driver store it and then bring iRec level. The kind given at construction
 * decides which pair of records is used. The table is opened on construction if it is not open
 * yet.
 */
#include "import/TdbImportBase.h"

#include "base/ToStrings.h"
#include "import/ToDatImport.h"

#include <cstring>

TdbImportBase::TdbImportBase(enumImport typ, enumTreiberTyp TreiberTyp)
    : TdbBase(TreiberTyp)
    , Typ(typ)
{
    // mitopendb stays false when the table was already open; the destructor then leaves it open
    // for its other users.
    if (!getDB())
        mitopendb = ToDatImport.Open({ Typ }, TreiberLocal, TreiberTyp);
}

TdbImportBase::~TdbImportBase()
{
    if (mitopendb)
        ToDatImport.Close({ Typ }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbImportBase::getDB()
{
    return ToDatImport.GetDB(Typ, TreiberTyp, TreiberLocal);
}

void TdbImportBase::reload_(bool updateNeuRec, bool, bool erzwingen)
{
    const void* p = getPRec(erzwingen);
    if (istHaupt()) {
        // With no record to copy, iRec keeps its old contents, and updateNeuRec still overwrites
        // the edited record with them.
        if (p)
            std::memcpy(iRecImport.roh(), p, TImport::Groesse);
        if (updateNeuRec)
            neuRecImport = iRecImport;
    } else {
        if (p)
            std::memcpy(iRecImportNeben.roh(), p, TImportNeben::Groesse);
        if (updateNeuRec)
            neuRecImportNeben = iRecImportNeben;
    }
}

QString TdbImportBase::getHauptKeyStr()
{
    // The key comes from the record as last read, so edits in neuRec do not change which row it
    // names.
    return ToStrings.link2KeyStr(
        istHaupt() ? iRecImport.autore() : iRecImportNeben.autore(), TreiberTyp == eTreiberIsam);
}

void TdbImportBase::Clear()
{
    ClearPrim();
    if (istHaupt()) {
        iRecImport.leeren();
        neuRecImport.leeren();
    } else {
        iRecImportNeben.leeren();
        neuRecImportNeben.leeren();
    }
}

bool TdbImportBase::Add()
{
    // Has to come before the copy below, since it clears the driver's buffer.
    ClearPrim();
    void* p = getPRec(false);
    if (!getDB() || !p)
        return false;
    if (istHaupt())
        std::memcpy(p, neuRecImport.roh(), TImport::Groesse);
    else
        std::memcpy(p, neuRecImportNeben.roh(), TImportNeben::Groesse);
    if (!AddPrim(eDBAddStd, 0))
        return false;
    // The table numbered the row; the driver's buffer carries the number now.
    const void* nach = getPRec(false);
    if (istHaupt()) {
        // Taking the number over before iRec is set makes getHauptKeyStr() name the new row at
        // once.
        if (nach)
            neuRecImport.setautore(static_cast<const TImport*>(nach)->autore());
        iRecImport = neuRecImport;
    } else {
        if (nach)
            neuRecImportNeben.setautore(static_cast<const TImportNeben*>(nach)->autore());
        iRecImportNeben = neuRecImportNeben;
    }
    return true;
}

bool TdbImportBase::Change()
{
    if (!FindeIntern(false))
        return false;
    // The whole edited record goes into the buffer, its number included, so neuRec must stem from
    // the row that is being changed.
    void* p = getPRec(false);
    if (!p)
        return false;
    if (istHaupt())
        std::memcpy(p, neuRecImport.roh(), TImport::Groesse);
    else
        std::memcpy(p, neuRecImportNeben.roh(), TImportNeben::Groesse);
    // On failure iRec still holds the old state and neuRec keeps the edits.
    if (!ChangePrim(eDBChangeStd, 0))
        return false;
    if (istHaupt())
        iRecImport = neuRecImport;
    else
        iRecImportNeben = neuRecImportNeben;
    return true;
}

void TdbImportBase::SetRec(const TImport& T)
{
    // Replaces the edited copy alone; iRec, and with it the main key, stays as it was.
    if (istHaupt())
        neuRecImport = T;
}

void TdbImportBase::SetRec(const TImportNeben& T)
{
    if (!istHaupt())
        neuRecImportNeben = T;
}

QString TdbImportBase::Name() const
{
    return istHaupt() ? neuRecImport.Name() : QString();
}

void TdbImportBase::setName(const QString& s)
{
    // 30 is also the width of the ISAM name key, so a stored name fits its key whole.
    if (istHaupt())
        neuRecImport.setName(s.left(30));
}

bool TdbImportBase::isDBF() const
{
    return istHaupt() && neuRecImport.IsDBF();
}

void TdbImportBase::setisDBF(bool b)
{
    if (istHaupt())
        neuRecImport.setIsDBF(b);
}

QChar TdbImportBase::Trennz() const
{
    return istHaupt() ? neuRecImport.TrennZ() : QChar();
}

void TdbImportBase::setTrennz(QChar c)
{
    if (istHaupt())
        neuRecImport.setTrennZ(c);
}

int32_t TdbImportBase::autore() const
{
    return istHaupt() ? neuRecImport.autore() : neuRecImportNeben.autore();
}

int32_t TdbImportBase::RefHaupt() const
{
    return istHaupt() ? 0 : neuRecImportNeben.RefHaupt();
}

QString TdbImportBase::Feldname() const
{
    return istHaupt() ? QString() : neuRecImportNeben.Feldname();
}

uint8_t TdbImportBase::AnzChar() const
{
    return istHaupt() ? 0 : neuRecImportNeben.AnzChar();
}
