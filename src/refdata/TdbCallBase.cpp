/*
 * Moves call records between a driver's record memory and two buffers per record type: the iRec
 * one mirrors what the table holds, the neuRec one takes the edits. Reading goes through reload_,
 * which can fill both; Add and Change copy the edit buffer to the driver, write it, and bring the
 * iRec buffer level only after success. Typ selects the buffer pair everywhere, and the text
 * fields are reached through a tag that depends on it.
 */
#include "refdata/TdbCallBase.h"

#include "base/ToStrings.h"
#include "refdata/ToDatCall.h"

TdbCallBase::TdbCallBase(enumCall t, enumTreiberTyp TreiberTyp)
    : TdbBase(TreiberTyp)
    , Typ(t)
{
    // mitopendb records that this object did the opening, so the destructor leaves a table alone
    // that was already open.
    if (!getDB())
        mitopendb = ToDatCall().Open({ Typ }, TreiberLocal, TreiberTyp);
}

TdbCallBase::~TdbCallBase()
{
    if (mitopendb)
        ToDatCall().Close({ Typ }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbCallBase::getDB()
{
    return ToDatCall().GetDB(Typ, TreiberTyp, TreiberLocal);
}

TCallDatenRec* TdbCallBase::neuGetaggt()
{
    // The call/locator record has no tagged area, hence the null pointer; callers must rule out
    // eCallLoc before using the result.
    return Typ == eCallLoc ? nullptr : (Typ == eCallHG || Typ == eCallHG2) ? &neuRecHG : &neuRecCB;
}

const TCallDatenRec* TdbCallBase::neuGetaggt() const
{
    return Typ == eCallLoc ? nullptr : (Typ == eCallHG || Typ == eCallHG2) ? &neuRecHG : &neuRecCB;
}

uint8_t TdbCallBase::tag(enumCallFeld f) const
{
    // Tag 0 stops Feld and SetFeld before they touch the null buffer of eCallLoc, and the range
    // test keeps the table index valid.
    if (Typ == eCallLoc || f >= enumCallFeld::Anzahl)
        return 0;
    const TCallFeldTags& t = CallFeldTags[size_t(f)];
    return (Typ == eCallHG || Typ == eCallHG2) ? t.callDat : t.callbuch;
}

void TdbCallBase::reload_(bool updateNeuRec, bool, bool erzwingen)
{
    const auto* p = static_cast<const uint8_t*>(getPRec(erzwingen));
    // Without a driver record both buffers keep their former contents.
    if (!p)
        return;
    if (Typ == eCallLoc) {
        iRecCallLoc.setBytes(p, TCallLoc::Groesse);
        if (updateNeuRec)
            neuRecCallLoc = iRecCallLoc;
        return;
    }
    TCallDatenRec& i = (Typ == eCallHG || Typ == eCallHG2) ? iRecHG : iRecCB;
    // The fixed part has to be loaded first because the used size is worked out from it; the
    // second copy then takes exactly that many bytes into a cleared record.
    i.setBytes(p, TCallDatenRec::FixTeil);
    // Only the used part of the area is stored; the driver's buffer behind it may still hold
    // an earlier record, which must not reappear in this one.
    const int n = i.gespeicherteGroesse();
    i.clear();
    i.setBytes(p, n);
    if (updateNeuRec)
        *neuGetaggt() = i;
}

QString TdbCallBase::getHauptKeyStr()
{
    const bool isam = TreiberTyp == eTreiberIsam;
    if (Typ == eCallLoc)
        return ToStrings.int2link(iRecCallLoc.Call1(), isam);
    const TCallDatenRec& i = (Typ == eCallHG || Typ == eCallHG2) ? iRecHG : iRecCB;
    return ToStrings.PadCut(i.Call(), 10, isam);
}

bool TdbCallBase::inTreiber()
{
    auto* p = static_cast<uint8_t*>(getPRec(false));
    if (!p)
        return false;
    // The whole record is copied even when less is stored; the size passed to ChangePrim or
    // AddPrim limits what is written.
    if (Typ == eCallLoc)
        std::memcpy(p, neuRecCallLoc.data(), TCallLoc::Groesse);
    else
        std::memcpy(p, neuGetaggt()->data(), TCallDatenRec::Groesse);
    return true;
}

int TdbCallBase::gespeicherteGroesse() const
{
    return Typ == eCallLoc ? 0 : neuGetaggt()->gespeicherteGroesse();
}

void TdbCallBase::neuWirdGelesen()
{
    if (Typ == eCallLoc)
        iRecCallLoc = neuRecCallLoc;
    else
        ((Typ == eCallHG || Typ == eCallHG2) ? iRecHG : iRecCB) = *neuGetaggt();
}

bool TdbCallBase::Change(enumDBChangeTyp Fast)
{
    // The record is located before inTreiber overwrites the driver's memory with the edits. If a
    // step fails, the iRec buffer still shows the old state.
    if (!FindeIntern(false) || !inTreiber())
        return false;
    if (!ChangePrim(Fast, gespeicherteGroesse()))
        return false;
    neuWirdGelesen();
    return true;
}

bool TdbCallBase::Add(enumDBAddTyp Fast)
{
    // The driver's record is cleared before the edit buffer is copied in; the other way round the
    // new data would be lost.
    ClearPrim();
    if (!getDB() || !inTreiber())
        return false;
    if (!AddPrim(Fast, gespeicherteGroesse()))
        return false;
    neuWirdGelesen();
    return true;
}

void TdbCallBase::Clear()
{
    ClearPrim();
    if (Typ == eCallLoc) {
        iRecCallLoc.clear();
        neuRecCallLoc.clear();
    } else {
        ((Typ == eCallHG || Typ == eCallHG2) ? iRecHG : iRecCB).clear();
        neuGetaggt()->clear();
    }
}

QString TdbCallBase::Feld(enumCallFeld f) const
{
    const uint8_t t = tag(f);
    return t == 0 ? QString() : LeseCallFeld(t, *neuGetaggt());
}

void TdbCallBase::SetFeld(enumCallFeld f, const QString& s)
{
    const uint8_t t = tag(f);
    if (t != 0)
        SchreibeCallFeld(t, s, *neuGetaggt());
}

QString TdbCallBase::Call() const
{
    if (Typ != eCallLoc)
        return neuGetaggt()->Call();
    return ToStrings.trim(
        TCallLoc::Dekodiere(neuRecCallLoc.Call1()) + TCallLoc::Dekodiere(neuRecCallLoc.Call2()));
}

void TdbCallBase::SetCall(const QString& s)
{
    const QString gross = ToStrings.AnsiUpperCase(s);
    if (Typ != eCallLoc) {
        neuGetaggt()->setCall(gross);
        return;
    }
    // Exactly six characters are needed so that each half fills one code of three: DL1ABC gives
    // "DL1" for Call1 and "ABC" for Call2. Longer calls lose their tail, shorter ones get blanks
    // that Call trims off again.
    const QString sechs = ToStrings.PadCut(gross, 6, true);
    neuRecCallLoc.setCall1(TCallLoc::Kodiere(sechs.left(3)));
    neuRecCallLoc.setCall2(TCallLoc::Kodiere(sechs.mid(3)));
}

QString TdbCallBase::Loc() const
{
    if (Typ != eCallLoc)
        return Feld(enumCallFeld::Loc);
    return ToStrings.trim(
        TCallLoc::Dekodiere(neuRecCallLoc.Loc1()) + TCallLoc::Dekodiere(neuRecCallLoc.Loc2()));
}

void TdbCallBase::SetLoc(const QString& s)
{
    if (Typ != eCallLoc) {
        SetFeld(enumCallFeld::Loc, s);
        return;
    }
    const QString sechs = ToStrings.PadCut(ToStrings.AnsiUpperCase(s), 6, true);
    neuRecCallLoc.setLoc1(TCallLoc::Kodiere(sechs.left(3)));
    neuRecCallLoc.setLoc2(TCallLoc::Kodiere(sechs.mid(3)));
}

QString TdbCallBase::GebDatum() const
{
    const QString s = Feld(enumCallFeld::GebDatum);
    // Feld still returns these placeholders unchanged; they are hidden only here.
    if (s == QLatin1String("01.01.1600") || s == QLatin1String("00.01.1600") || s == QLatin1String("2000"))
        return QString();
    return s;
}

QString TdbCallBase::M(int i) const
{
    // Relies on M1 to M10 standing consecutively in enumCallFeld: i = 3 gives M1 + 2, which is M3.
    // Op1 to Op10 are reached in the same way.
    return i >= 1 && i <= 10 ? Feld(enumCallFeld(int(enumCallFeld::M1) + i - 1)) : QString();
}

void TdbCallBase::SetM(int i, const QString& s)
{
    if (i >= 1 && i <= 10)
        SetFeld(enumCallFeld(int(enumCallFeld::M1) + i - 1), s);
}

QString TdbCallBase::Op(int i) const
{
    return i >= 1 && i <= 10 ? Feld(enumCallFeld(int(enumCallFeld::Op1) + i - 1)) : QString();
}

void TdbCallBase::SetOp(int i, const QString& s)
{
    if (i >= 1 && i <= 10)
        SetFeld(enumCallFeld(int(enumCallFeld::Op1) + i - 1), s);
}
