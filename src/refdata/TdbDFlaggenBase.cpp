/*
 * Keeps one flag record in two buffers, iRecDFlaggen as read and neuRecDFlaggen as edited. reload_
 * fills them from the driver's buffer; Change and Add copy the edited one back and, once the write
 * has succeeded, make it the read one too.
 */
#include "refdata/TdbDFlaggenBase.h"

#include "base/IsamKeyStr.h"
#include "refdata/ToDatDFlaggen.h"

#include <cstring>

TdbDFlaggenBase::TdbDFlaggenBase(enumDFlaggen t, enumTreiberTyp TreiberTyp)
    : TdbBase(TreiberTyp)
    , Typ(t)
{
    // mitopendb records that this accessor opened the table, so the destructor leaves a table
    // opened elsewhere alone.
    if (!getDB())
        mitopendb = ToDatDFlaggen().Open({ Typ }, TreiberLocal, TreiberTyp);
}

TdbDFlaggenBase::~TdbDFlaggenBase()
{
    if (mitopendb)
        ToDatDFlaggen().Close({ Typ }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbDFlaggenBase::getDB()
{
    return ToDatDFlaggen().GetDB(Typ, TreiberTyp, TreiberLocal);
}

void TdbDFlaggenBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen)
{
    const void* p = getPRec(erzwingen);
    if (!p)
        return;
    if (updateIRec) {
        // A shorter stored record leaves the previous row's note behind it in the buffer.
        iRecDFlaggen.setBytes(p, TDFlaggen::Groesse);
        // With a 10-byte note the stored length is 130, and everything from byte 130 on is zeroed.
        const int n = iRecDFlaggen.gespeicherteLaenge();
        std::memset(iRecDFlaggen.data() + n, 0, size_t(TDFlaggen::Groesse - n));
    }
    if (updateNeuRec)
        neuRecDFlaggen = iRecDFlaggen;
}

QString TdbDFlaggenBase::getHauptKeyStr()
{
    if (TreiberTyp == eTreiberIsam)
        return QString::fromLatin1(IFDIntToKeyBytes(iRecDFlaggen.autore()));
    return QString::number(iRecDFlaggen.autore());
}

bool TdbDFlaggenBase::Change()
{
    // Checked before the driver is touched, because the note length decides how many bytes are
    // written.
    const int32_t n = neuRecDFlaggen.NotizLaenge();
    if (n < 0 || n > TDFlaggen::MaxNotiz || !FindeIntern(false))
        return false;
    void* p = getPRec(false);
    if (!p)
        return false;
    std::memcpy(p, neuRecDFlaggen.data(), TDFlaggen::Groesse);
    if (!ChangePrim(eDBChangeStd, neuRecDFlaggen.gespeicherteLaenge()))
        return false;
    iRecDFlaggen = neuRecDFlaggen;
    return true;
}

bool TdbDFlaggenBase::Add()
{
    const int32_t n = neuRecDFlaggen.NotizLaenge();
    if (n < 0 || n > TDFlaggen::MaxNotiz || !getDB())
        return false;
    ClearPrim();
    void* p = getPRec(false);
    if (!p)
        return false;
    std::memcpy(p, neuRecDFlaggen.data(), TDFlaggen::Groesse);
    if (!AddPrim(eDBAddStd, neuRecDFlaggen.gespeicherteLaenge()))
        return false;
    // Set before the copy below, so that both buffers carry the new number and a following Change
    // finds its key.
    neuRecDFlaggen.setAutore(int32_t(getWorkRefNr()));
    iRecDFlaggen = neuRecDFlaggen;
    return true;
}

void TdbDFlaggenBase::Clear()
{
    ClearPrim();
    iRecDFlaggen.clear();
    neuRecDFlaggen.clear();
}

void TdbDFlaggenBase::setRec(const TDFlaggen& T)
{
    neuRecDFlaggen = T;
    iRecDFlaggen = T;
}
