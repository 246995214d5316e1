#include "db/TdbSetupBase.h"

#include "base/ToStrings.h"
#include "db/ToDatSetup.h"

#include <cstring>

TdbSetupBase::TdbSetupBase(enumSetup typ, enumTreiberTyp TreiberTyp)
    : TdbBase(typ == eSetupDk ? TToDatSetup::TestDKTreiber() : TreiberTyp)
    , Typ(typ)
{
    if (!getDB())
        mitopendb = ToDatSetup.Open__({ Typ }, TreiberLocal, this->TreiberTyp);
}

TdbSetupBase::~TdbSetupBase()
{
    if (mitopendb)
        ToDatSetup.Close__({ Typ }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbSetupBase::getDB()
{
    return ToDatSetup.GetDB(Typ, TreiberTyp, TreiberLocal, false);
}

int TdbSetupBase::groesse() const
{
    return TToDatSetup::RecGroesse(Typ);
}

uint8_t* TdbSetupBase::daten(bool neu)
{
    switch (Typ) {
    case eSetupDk:
        return neu ? neuRecSetupDk.data() : iRecSetupDk.data();
    case eSetupDkZus:
        return neu ? neuRecSetupDKZus.data() : iRecSetupDKZus.data();
    case eSetupMv:
        break;
    }
    return neu ? neuRecSetupMV.data() : iRecSetupMV.data();
}

uint8_t* TdbSetupBase::neuDaten()
{
    return daten(true);
}
uint8_t* TdbSetupBase::aktDaten()
{
    return daten(false);
}

void TdbSetupBase::reload_(bool updateNeuRec, bool, bool erzwingen)
{
    const void* p = getPRec(erzwingen);
    if (!p)
        return;
    std::memcpy(aktDaten(), p, size_t(groesse()));
    if (updateNeuRec)
        std::memcpy(neuDaten(), p, size_t(groesse()));
}

QString TdbSetupBase::getHauptKeyStr()
{
    int32_t autore = 0;
    std::memcpy(&autore, aktDaten() + 4, sizeof autore);
    return ToStrings.link2KeyStr(autore, TreiberTyp == eTreiberIsam);
}

bool TdbSetupBase::Change(enumDBChangeTyp Fast)
{
    if (!FindeIntern(false))
        return false;
    void* p = getPRec(false);
    if (!p)
        return false;
    std::memcpy(p, neuDaten(), size_t(groesse()));
    if (!ChangePrim(Fast, 0))
        return false;
    std::memcpy(aktDaten(), neuDaten(), size_t(groesse()));
    return true;
}

bool TdbSetupBase::Add()
{
    ClearPrim();
    void* p = getPRec(false);
    if (!p)
        return false;
    std::memcpy(p, neuDaten(), size_t(groesse()));
    if (!AddPrim(eDBAddStd, 0))
        return false;
    // The table numbered the row; the driver's buffer carries the number now.
    if (const void* nach = getPRec(false))
        std::memcpy(neuDaten() + 4, static_cast<const uint8_t*>(nach) + 4, sizeof(int32_t));
    std::memcpy(aktDaten(), neuDaten(), size_t(groesse()));
    return true;
}

void TdbSetupBase::Clear()
{
    ClearPrim();
    std::memset(neuDaten(), 0, size_t(groesse()));
    std::memset(aktDaten(), 0, size_t(groesse()));
}

void TdbSetupBase::setRec(const TSetupDk& r)
{
    if (Typ == eSetupDk)
        iRecSetupDk = neuRecSetupDk = r;
}

void TdbSetupBase::setRec(const TSetupDkZus& r)
{
    if (Typ == eSetupDkZus)
        iRecSetupDKZus = neuRecSetupDKZus = r;
}

void TdbSetupBase::setRec(const TSetupMv& r)
{
    if (Typ == eSetupMv)
        iRecSetupMV = neuRecSetupMV = r;
}
