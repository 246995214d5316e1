/*
 * Handles two record layouts behind one interface: Typ selects the rectangle record for eIOTAKoord
 * and the group record otherwise. A lookup brings a record into the driver's buffer, from which
 * reload_ fills the read and edit buffers. Setters touch the edit buffer alone; Change and Add
 * pass it to the driver through neuInPuffer and, after a successful write, copy it to the read
 * buffer with neuAlsGelesen.
 */
#include "refdata/TdbIOTABase.h"

#include "base/ToStrings.h"
#include "refdata/ToDatIOTA.h"

#include <cstring>

namespace {

// "EU-005" is written for "EU005": the hyphen at the third place goes.
QString ohneStrich(const QString& s, bool& entfernt)
{
    // The size test comes first because s[2] needs three characters. "EU-005" gives "EU" plus
    // "005"; "EU005" comes back unchanged with entfernt false.
    entfernt = s.size() > 2 && s[2] == u'-';
    return entfernt ? s.left(2) + s.mid(3) : s;
}

} // namespace

TdbIOTABase::TdbIOTABase(enumIOTA t, enumTreiberTyp TreiberTyp)
    : TdbBase(TreiberTyp)
    , Typ(t)
{
    // Remembers whether this object did the opening, since the destructor may close the table only
    // then.
    if (!getDB())
        mitopendb = ToDatIOTA().Open({ Typ }, TreiberLocal, TreiberTyp);
}

TdbIOTABase::~TdbIOTABase()
{
    if (mitopendb)
        ToDatIOTA().Close({ Typ }, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbIOTABase::getDB()
{
    return ToDatIOTA().GetDB(Typ, TreiberTyp, TreiberLocal);
}

void TdbIOTABase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen)
{
    const void* p = getPRec(erzwingen);
    if (!p)
        return;
    if (Typ == eIOTAKoord) {
        if (updateIRec)
            iRecIOTAKoord.setBytes(p, TIOTAKoord::Groesse);
        if (updateNeuRec)
            neuRecIOTAKoord.setBytes(p, TIOTAKoord::Groesse);
    } else {
        if (updateIRec)
            iRecIOTA.setBytes(p, TIOTA::Groesse);
        if (updateNeuRec)
            neuRecIOTA.setBytes(p, TIOTA::Groesse);
    }
}

QString TdbIOTABase::keyText(const QString& s) const
{
    return ToStrings.PadCut(s, 6, TreiberTyp == eTreiberIsam);
}

// Built from the record as read, so a reference changed with SetNr does not alter the key until a
// write has succeeded.
QString TdbIOTABase::getHauptKeyStr()
{
    return keyText(Typ == eIOTAKoord ? iRecIOTAKoord.nr() : iRecIOTA.Nr());
}

bool TdbIOTABase::Finde_(const QString& s, uint8_t index, bool updateNeuRec)
{
    // Other indexes do not hold the reference, so their text is passed on without hyphen removal
    // or padding.
    if (index != 1)
        return Finde(s, index, updateNeuRec, eDBLimit1, QString());
    bool entfernt = false;
    const QString ohne = ohneStrich(s, entfernt);
    if (Finde(keyText(ohne), 1, updateNeuRec, eDBLimit1, QString()))
        return true;
    // Second try with the hyphen kept, for tables that store it. It runs only if a hyphen was
    // removed, as the same key would otherwise be looked up twice.
    return entfernt && Finde(keyText(s), 1, updateNeuRec, eDBLimit1, QString());
}

bool TdbIOTABase::Search_(const QString& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, uint8_t index)
{
    bool entfernt = false;
    // Unlike Finde_, a search has no second try with the hyphen, and the text is not padded to six
    // characters.
    const QString text = index == 1 ? ohneStrich(s, entfernt) : s;
    return Search(text, index, dbLimit, gleich, QString());
}

void TdbIOTABase::neuInPuffer(void* p) const
{
    if (Typ == eIOTAKoord)
        std::memcpy(p, neuRecIOTAKoord.data(), TIOTAKoord::Groesse);
    else
        std::memcpy(p, neuRecIOTA.data(), TIOTA::Groesse);
}

void TdbIOTABase::neuAlsGelesen()
{
    if (Typ == eIOTAKoord)
        iRecIOTAKoord = neuRecIOTAKoord;
    else
        iRecIOTA = neuRecIOTA;
}

bool TdbIOTABase::Change(enumDBChangeTyp Fast)
{
    // Positions the driver on the record first; if that fails, p stays null and nothing is
    // written.
    void* p = FindeIntern(false) ? getPRec(false) : nullptr;
    if (!p)
        return false;
    neuInPuffer(p);
    if (!ChangePrim(Fast, 0))
        return false;
    neuAlsGelesen();
    return true;
}

bool TdbIOTABase::Add()
{
    if (!getDB())
        return false;
    ClearPrim();
    void* p = getPRec(false);
    if (!p)
        return false;
    neuInPuffer(p);
    if (!AddPrim(eDBAddStd, 0))
        return false;
    // Reached only after the record was stored; a failed Add leaves the read buffer as it was.
    neuAlsGelesen();
    return true;
}

void TdbIOTABase::Clear()
{
    ClearPrim();
    if (Typ == eIOTAKoord) {
        iRecIOTAKoord.clear();
        neuRecIOTAKoord.clear();
    } else {
        iRecIOTA.clear();
        neuRecIOTA.clear();
    }
}

QString TdbIOTABase::Nr() const
{
    return Typ == eIOTAKoord ? neuRecIOTAKoord.nr() : neuRecIOTA.Nr();
}

void TdbIOTABase::SetNr(const QString& s)
{
    if (Typ == eIOTAKoord)
        neuRecIOTAKoord.setNr(s);
    else
        neuRecIOTA.setNr(s);
}

QString TdbIOTABase::Name() const
{
    return Typ == eIOTAStd ? ToStrings.Konv2MW(neuRecIOTA.Name()) : QString();
}

// Ignored on the rectangle table, as the edge setters below are on the group table.
void TdbIOTABase::SetName(const QString& s)
{
    if (Typ == eIOTAStd)
        neuRecIOTA.setName(s);
}

void TdbIOTABase::Setx1(double v)
{
    if (Typ == eIOTAKoord)
        neuRecIOTAKoord.setX1(v);
}

void TdbIOTABase::Setx2(double v)
{
    if (Typ == eIOTAKoord)
        neuRecIOTAKoord.setX2(v);
}

void TdbIOTABase::Sety1(double v)
{
    if (Typ == eIOTAKoord)
        neuRecIOTAKoord.setY1(v);
}

void TdbIOTABase::Sety2(double v)
{
    if (Typ == eIOTAKoord)
        neuRecIOTAKoord.setY2(v);
}
