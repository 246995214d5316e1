/*
 * Moves one country record between the driver's buffer, iRecLandinfo as read and neuRecLandinfo as
 * edited. Callers load or set a record, edit it, then call Change for an existing row or Add for a
 * new one; both buffers agree again after a successful write.
 */
#include "refdata/TdbLandinfoBase.h"

#include "base/ToStrings.h"
#include "refdata/ToDatLandinfo.h"

TdbLandinfoBase::TdbLandinfoBase(enumLandinfo t, enumTreiberTyp TreiberTyp)
    : TdbBase(TreiberTyp)
    , Typ(t)
{
    if (!getDB())
        mitopendb = ToDatLandinfo().Open({ Typ }, TreiberLocal, TreiberTyp);
}

TdbLandinfoBase::~TdbLandinfoBase()
{
    if (mitopendb)
        ToDatLandinfo().Close({ Typ }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbLandinfoBase::getDB()
{
    return ToDatLandinfo().GetDB(Typ, TreiberTyp, TreiberLocal);
}

// The second flag is not used: the read buffer is refreshed on every call that yields a record,
// and the edit buffer is copied from it.
void TdbLandinfoBase::reload_(bool updateNeuRec, bool, bool erzwingen)
{
    if (const void* p = getPRec(erzwingen))
        iRecLandinfo.setBytes(p, TLandinfo::Groesse);
    if (updateNeuRec)
        neuRecLandinfo = iRecLandinfo;
}

QString TdbLandinfoBase::getHauptKeyStr()
{
    return ToStrings.link2KeyStr(iRecLandinfo.ADIF(), TreiberTyp == eTreiberIsam);
}

bool TdbLandinfoBase::Change()
{
    if (!FindeIntern(false))
        return false;
    void* p = getPRec(false);
    if (!p)
        return false;
    std::memcpy(p, neuRecLandinfo.data(), TLandinfo::Groesse);
    if (!ChangePrim(eDBChangeStd, 0))
        return false;
    // Left until the write has succeeded, so the main key keeps describing the stored record.
    iRecLandinfo = neuRecLandinfo;
    return true;
}

bool TdbLandinfoBase::Add()
{
    ClearPrim();
    void* p = getPRec(false);
    if (!getDB() || !p)
        return false;
    std::memcpy(p, neuRecLandinfo.data(), TLandinfo::Groesse);
    if (!AddPrim(eDBAddStd, 0))
        return false;
    iRecLandinfo = neuRecLandinfo;
    return true;
}

void TdbLandinfoBase::Clear()
{
    ClearPrim();
    iRecLandinfo.clear();
    neuRecLandinfo.clear();
}

void TdbLandinfoBase::setRec(const TLandinfo& T)
{
    neuRecLandinfo = T;
    iRecLandinfo = T;
}
