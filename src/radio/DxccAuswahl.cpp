/*
 * Settles on which entity record an accessor rests when its prefix stands for several: a record
 * matching the caller's key, else the chooser's answer, else the default entry. The chooser is a
 * bare pointer the hook sets and clears; nothing here deletes it, so it must outlive its
 * installation.
 */
#include "radio/DxccAuswahl.h"

#include "base/ToStrings.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"

namespace {

IDxccAuswahl* installierteAuswahl = nullptr;

// The prefix's default entry: menu key "-", else "1", else its first menu record.
void standardEintrag(TdbPrefix& db, const QString& p, bool nurEiner)
{
    if (db.FindePrefixMenue(p, QStringLiteral("-")) || db.FindePrefixMenue(p, QStringLiteral("1")))
        return;
    db.SearchPrefixMenue(p, QString(), nurEiner ? eDBLimit1 : eDBLimitAll, eDBSearchAlle);
}

} // namespace

void DxccAuswahlHook::set(IDxccAuswahl* auswahl)
{
    installierteAuswahl = auswahl;
}

IDxccAuswahl* DxccAuswahlHook::get()
{
    return installierteAuswahl;
}

bool WaehleDXCC(TdbPrefix& db, const QString& aCall, const QString& aName, const QString& aQTH,
    const QString& aDXCC, int32_t aDatum)
{
    const QString p = db.Prefix();
    if (!aDXCC.isEmpty()) {
        if (db.FindeDXCCPrefix(aDXCC, p))
            return true;
        // The walk ends once the six-character form of the prefix changes, so records of a
        // following prefix are not tried.
        const QString p6 = ToStrings.PadCut(p, 6, true);
        // A second accessor tests each record, so db keeps its place for Naechste.
        TdbPrefix zweit(ePrefix, db.getTreiberTyp());
        for (bool ok = db.SearchPrefixMenue(p, QString(), eDBLimitAll, eDBSearchAlle);
             ok && ToStrings.PadCut(db.Prefix(), 6, true) == p6; ok = db.Naechste(false, true)) {
            zweit.SetRecPrefix(db.GetRecPrefix());
            if (zweit.GetPrefDXCC(aDatum) == aDXCC) {
                db.SetRecPrefix(zweit.GetRecPrefix());
                return true;
            }
        }
    }
    if (!ToPrefix.GlobPrefixMenue()) {
        standardEintrag(db, p, true);
        return false;
    }
    std::optional<TPrefix> gewaehlt;
    if (installierteAuswahl)
        gewaehlt = installierteAuswahl->waehle(p, aCall, aName, aQTH, aDXCC, aDatum);
    if (gewaehlt) {
        db.SetRecPrefix(*gewaehlt);
        return true;
    }
    standardEintrag(db, p, false);
    return false;
}
