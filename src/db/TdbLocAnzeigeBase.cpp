#include "db/TdbLocAnzeigeBase.h"

#include "base/ToStrings.h"
#include "db/ToDatLocAnzeige.h"

#include <cstring>

TdbLocAnzeigeBase::TdbLocAnzeigeBase(enumLocAnzeige typ, enumTreiberTyp TreiberTyp)
    : TdbBase(TreiberTyp)
    , Typ(typ)
{
    if (!getDB())
        mitopendb = ToDatLocAnzeige.Open({ Typ }, TreiberLocal, TreiberTyp);
}

TdbLocAnzeigeBase::~TdbLocAnzeigeBase()
{
    if (mitopendb)
        ToDatLocAnzeige.Close({ Typ }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbLocAnzeigeBase::getDB()
{
    return ToDatLocAnzeige.GetDB(Typ, TreiberTyp, TreiberLocal, false);
}

void TdbLocAnzeigeBase::reload_(bool updateNeuRec, bool, bool erzwingen)
{
    if (Typ != eLocAnzeige)
        return;
    if (const void* p = getPRec(erzwingen))
        std::memcpy(iRecLocAnzeige.data(), p, sizeof(TLocAnzeige));
    if (updateNeuRec)
        neuRecLocAnzeige = iRecLocAnzeige;
}

QString TdbLocAnzeigeBase::locKey(const QString& l) const
{
    return ToStrings.PadCut(l.left(6), 6, TreiberTyp == eTreiberIsam);
}

QString TdbLocAnzeigeBase::getHauptKeyStr()
{
    return locKey(iRecLocAnzeige.Loc());
}

bool TdbLocAnzeigeBase::Change()
{
    if (Typ != eLocAnzeige || !FindeIntern(false))
        return false;
    void* p = getPRec(false);
    if (!p)
        return false;
    std::memcpy(p, neuRecLocAnzeige.data(), sizeof(TLocAnzeige));
    if (!ChangePrim(eDBChangeFast, 0))
        return false;
    iRecLocAnzeige = neuRecLocAnzeige;
    return true;
}

bool TdbLocAnzeigeBase::Add()
{
    ClearPrim();
    void* p = getPRec(false);
    if (!getDB() || !p)
        return false;
    std::memcpy(p, neuRecLocAnzeige.data(), sizeof(TLocAnzeige));
    if (!AddPrim(eDBAddFast, 0))
        return false;
    iRecLocAnzeige = neuRecLocAnzeige;
    return true;
}

void TdbLocAnzeigeBase::Clear()
{
    ClearPrim();
    iRecLocAnzeige.clear();
    neuRecLocAnzeige.clear();
}
