/*
 * Puts a guard and a temporary flush mode around the base class's writes, and turns a call sign
 * into the key form the table and driver expect. Writes pass through mitFlush into TdbCallBase,
 * which stores the edit buffer; lookups build one key text and hand it to Finde.
 */
#include "refdata/TdbCall.h"

#include "base/ToStrings.h"

TdbCall::TdbCall(enumCall aTyp, enumTreiberTyp TreiberTyp, enumDBFlushMode f, const QString&)
    : TdbCallBase(aTyp, TreiberTyp)
    , flush(f)
{ }

template <class F> bool TdbCall::mitFlush(F&& schreibe)
{
    if (!getDB() || ToStrings.trim(Call()).isEmpty())
        return false;
    // The previous mode is put back whether the write succeeded or not, so the setting lasts for
    // this one write only.
    const enumDBFlushMode vorher = getFlushPrim();
    setFlushPrim(nullptr, flush);
    const bool r = schreibe();
    setFlushPrim(nullptr, vorher);
    return r;
}

bool TdbCall::Add(enumDBAddTyp Fast)
{
    return mitFlush([&] { return TdbCallBase::Add(Fast); });
}

bool TdbCall::Change(enumDBChangeTyp Fast)
{
    return mitFlush([&] { return TdbCallBase::Change(Fast); });
}

bool TdbCall::FindeCall(const QString& s, bool)
{
    if (s.isEmpty()) {
        ClearPrim();
        return false;
    }
    const bool isam = TreiberTyp == eTreiberIsam;
    // The table holds call signs in upper case; a lower-case search must find them on every
    // driver, and on the call/locator table a lower-case letter has no code of its own.
    const QString gross = ToStrings.AnsiUpperCase(s);
    QString key;
    if (Typ == eCallLoc) {
        // Padding to six keeps both halves three characters long: DL1AB becomes "DL1" and "AB"
        // plus a blank, each coded as one number of the two-part key.
        const QString sechs = ToStrings.PadCut(gross, 6, true);
        key = ToStrings.int2link(TCallLoc::Kodiere(sechs.left(3)), isam) + sqlTrenner()
            + ToStrings.int2link(TCallLoc::Kodiere(sechs.mid(3)), isam);
    } else
        key = isam ? ToStrings.PadCut(gross, 10, true) : gross;
    return Finde(key, 1, true, eDBLimit1, QString());
}

bool TdbCall::copyFrom(TdbBase* d, enumDBcopyWie wie, bool schnell)
{
    auto* q = dynamic_cast<TdbCallBase*>(d);
    if (!q || q->getTyp() != eCallHG || Typ != eCallHG)
        return false;
    switch (wie) {
    case eDBcopyAdd:
        Clear();
        neuRecHG = q->neuRecHG;
        return Add(schnell ? eDBAddFast : eDBAddStd);
    case eDBcopyChange:
        // Only the edit buffer is replaced; Change then writes it over the current record, which
        // must already be the intended one. The fast mode applies here whatever schnell says.
        neuRecHG = q->neuRecHG;
        return Change(eDBChangeFast);
    default:
        neuRecHG = q->neuRecHG;
        return true;
    }
}
