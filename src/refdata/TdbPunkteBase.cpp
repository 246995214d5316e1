/*
 * Keeps two copies of a point list beside the driver's own record buffer: iRecPunkte as last read,
 * neuRecPunkte as edited. Change and Add copy the edited one into the driver's buffer, write it at
 * its used length, and only on success make it the read copy and invalidate the map caches.
 */
#include "refdata/TdbPunkteBase.h"

#include "base/IsamKeyStr.h"
#include "refdata/TKarteDB.h"
#include "refdata/ToDatPunkte.h"

#include <cstring>

TdbPunkteBase::TdbPunkteBase(enumPunkte t, enumTreiberTyp TreiberTyp)
    : TdbBase(TreiberTyp)
    , Typ(t)
{
    if (!getDB())
        mitopendb = ToDatPunkte().Open({ Typ }, TreiberLocal, TreiberTyp);
}

TdbPunkteBase::~TdbPunkteBase()
{
    // Only an accessor that opened the table itself closes it; one that found it open leaves it to
    // its opener.
    if (mitopendb)
        ToDatPunkte().Close({ Typ }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbPunkteBase::getDB()
{
    return ToDatPunkte().GetDB(Typ, TreiberTyp, TreiberLocal);
}

void TdbPunkteBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen)
{
    const void* p = getPRec(erzwingen);
    // Without a record both copies keep their old contents.
    if (!p || size_t(Typ) > size_t(ePunkteDL))
        return;
    if (updateIRec)
        iRecPunkte.setBytes(p, TPunkte::Groesse);
    if (updateNeuRec)
        neuRecPunkte.setBytes(p, TPunkte::Groesse);
}

QString TdbPunkteBase::getHauptKeyStr()
{
    // The key comes from the record as read, so a list number changed in neuRecPunkte does not
    // alter which record is looked up.
    if (TreiberTyp == eTreiberIsam)
        return QString::fromLatin1(IFDIntToKeyBytes(iRecPunkte.li_Nummer()));
    return QString::number(iRecPunkte.li_Nummer());
}

void TdbPunkteBase::setLi_ADIF(int32_t v)
{
    if (Typ == ePunkte)
        neuRecPunkte.setLi_ADIF(v);
}

void TdbPunkteBase::geaendert()
{
    // The map caches built from this table would show the old lists.
    TKarteDB::InvalidiereCache(Typ);
}

bool TdbPunkteBase::Change()
{
    // An invalid count is refused before the driver's buffer is touched, as it also determines the
    // length written.
    const int32_t n = neuRecPunkte.li_AnzPunkte();
    if (!TPunkte::AnzahlGueltig(n) || !FindeIntern(false))
        return false;
    void* p = getPRec(false);
    if (!p)
        return false;
    std::memcpy(p, neuRecPunkte.data(), TPunkte::Groesse);
    if (!ChangePrim(eDBChangeStd, TPunkte::Laenge(n)))
        return false;
    iRecPunkte = neuRecPunkte;
    geaendert();
    return true;
}

bool TdbPunkteBase::Add()
{
    const int32_t n = neuRecPunkte.li_AnzPunkte();
    if (!TPunkte::AnzahlGueltig(n) || !getDB())
        return false;
    ClearPrim();
    void* p = getPRec(false);
    if (!p)
        return false;
    std::memcpy(p, neuRecPunkte.data(), TPunkte::Groesse);
    if (!AddPrim(eDBAddStd, TPunkte::Laenge(n)))
        return false;
    iRecPunkte = neuRecPunkte;
    geaendert();
    return true;
}

bool TdbPunkteBase::Loesche()
{
    const bool r = TdbBase::Loesche();
    // The caches are invalidated whatever the result; after a refused delete this merely discards
    // them.
    geaendert();
    return r;
}

void TdbPunkteBase::Clear()
{
    ClearPrim();
    iRecPunkte.clear();
    neuRecPunkte.clear();
}
