#include "refdata/TKarteDBQuelleTabellen.h"

#include "radio/TdbPrefix.h"
#include "refdata/TdbOrte.h"

namespace {

enumOrte tabelleVon(enumKarteOrte was)
{
    switch (was) {
    case eKarteOrteWelt:
        return eOrteWelt;
    case eKarteOrteWelt2:
        return eOrteWelt2;
    case eKarteOrteDL2:
        return eOrteDL2;
    case eKarteOrteDL:
        break;
    }
    return eOrteDL;
}

} // namespace

bool TKarteDBQuelleTabellen::Orte(enumKarteOrte was, const std::function<void(const TOrtRec&)>& ziel)
{
    TdbOrte db(tabelleVon(was), eTreiberSQLite);
    if (!db.getDB())
        return false;
    // Only the older German table is written to while it is read, and only it keeps its writes.
    const bool repariere = was == eKarteOrteDL;
    db.StartCache(repariere);
    for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true)) {
        // Its zoom-32 places carry label offsets the map must not apply.
        if (repariere && db.Zoom() == 32 && (db.posoffsetx() != 0 || db.posoffsety() != 0)) {
            db.setPosoffsetx(0);
            db.setPosoffsety(0);
            db.Change();
        }
        TOrtRec r;
        if (was == eKarteOrteDL2)
            db.Rec2Orte2Rec(r);
        else
            db.Rec2OrteRec(r);
        ziel(r);
    }
    db.EndCache(repariere);
    return true;
}

bool TKarteDBQuelleTabellen::Leuchttuerme(const std::function<void(const TLighthouseRec&)>& ziel)
{
    TdbOrte db(eLighthouse, eTreiberSQLite);
    TdbOrte loescher(eLighthouse, eTreiberSQLite);
    if (!db.getDB())
        return false;
    bool erster = true;
    for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true), erster = false) {
        TLighthouseRec r;
        db.Rec2LighthouseRec(r);
        ziel(r);
        // Placeholders numbered "-" reach the map once and then leave the table; the one just
        // read is deleted by its record number. The first record is never a placeholder.
        if (!erster && db.Nummer().trimmed() == QLatin1String("-")
            && loescher.FindWithHauptKeyStr(db.getHauptKeyStr()))
            loescher.Loesche();
    }
    return true;
}

void TKarteDBQuelleTabellen::AdifFarben(const std::function<void(int32_t adif, int32_t farbe)>& ziel)
{
    TdbPrefix db(ePrefixADIFFarbe);
    if (!db.getDB())
        return;
    for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true))
        ziel(db.ADIFNr(), db.Farbe());
}

TKarteDBQuelleTabellen& KarteDBQuelleTabellen()
{
    static TKarteDBQuelleTabellen q;
    return q;
}
