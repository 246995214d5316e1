/*
 * Finds lists by ADIF number and turns a point-list table into two streams, the cache records and
 * the index that points into them. getAnzCacheBytes and FillCache walk key 1 alike and skip the
 * same records, those the driver returns no bytes for, so the stream can be sized before it is
 * filled. A change to the record FillCache writes must be matched in CacheSatzGroesse.
 */
#include "refdata/TdbPunkte.h"

#include "base/IsamKeyStr.h"
#include "base/TProgrammFkt.h"
#include "db/TdbTreiber.h"
#include "refdata/Tmemrec.h"
#include "refdata/ToDatPunkte.h"

bool TdbPunkte::SearchADIF(int32_t ADIF, enumDBLimitTyp dbLimit)
{
    if (Typ != ePunkte)
        return false;
    if (TreiberTyp == eTreiberIsam)
        return Search(
            QString::fromLatin1(IFDIntToKeyBytes(ADIF)), 2, dbLimit, eDBSearchCheckedGleich, QString());
    // The SQLite key 2 begins with the list number, so a search on it would land on any list of
    // the entity; the condition on the column keeps key 1's order, the first list comes first.
    return Erste(1, dbLimit, QStringLiteral("li_ADIF = %1").arg(ADIF));
}

int32_t TdbPunkte::CacheSatzGroesse(enumPunkte t, int32_t anzahl)
{
    const int32_t n = TPunkte::AnzahlGueltig(anzahl) ? anzahl : 0;
    // List number 4, box 16, count 4 and colour 1 make 25 bytes; the ADIF number adds 4. A list of
    // 3 points takes 29 + 24 = 53 bytes on ePunkte and 49 elsewhere.
    return (t == ePunkte ? 29 : 25) + 8 * n;
}

int64_t TdbPunkte::getAnzCacheBytes()
{
    TdbTreiber* db = getDB();
    if (!db)
        return 0;
    int64_t summe = 0;
    StartCache(false);
    for (bool ok = db->trErste(1, eDBLimitAll, QString()); ok; ok = db->trNaechste(1)) {
        const auto* p = static_cast<const uint8_t*>(db->trGetPRec(false));
        if (p)
            summe += CacheSatzGroesse(Typ, LeBytes::i32(p + 4));
    }
    EndCache(false);
    return summe;
}

int32_t TdbPunkte::FillCache(
    TMemStream& vcache, TMemStream& amem, uint8_t FMode, const PFortschrittKarteLade& OnFortschritt)
{
    TdbTreiber* db = getDB();
    if (!db)
        return 0;
    int32_t anzahl = 0;
    for (bool ok = db->trErste(1, eDBLimitAll, QString()); ok; ok = db->trNaechste(1)) {
        const auto* p = static_cast<const uint8_t*>(db->trGetPRec(false));
        if (!p)
            continue;
        ++anzahl;
        if (anzahl % 200 == 0 && OnFortschritt) {
            OnFortschritt(eKarteLadeFProgress, FMode, int32_t(vcache.Position()), 0);
            OnFortschritt(eKarteLadeFProgress, uint8_t(FMode + 1), int32_t(amem.Position()), 0);
        }
        const int32_t nummer = LeBytes::i32(p + 8);
        int32_t n = LeBytes::i32(p + 4);
        if (!TPunkte::AnzahlGueltig(n)) {
            ProgrammFkt.SQLMonitor(
                QStringLiteral("TdbPunkte.FillCache %1 Liste %2: %3 Punkte, leer übernommen")
                    .arg(ToDatPunkte().TabellenName(Typ))
                    .arg(nummer)
                    .arg(n));
            // The count sizes the write of the points below, so one out of range would read past
            // the record. The list keeps its number, box and colour.
            n = 0;
        }
        Tmemrec idx;
        // The table holds the maxima before the minima, while the cache record takes min and max
        // in pairs, x first.
        idx.maxx = LeBytes::f32(p + 17);
        idx.maxy = LeBytes::f32(p + 21);
        idx.minx = LeBytes::f32(p + 25);
        idx.miny = LeBytes::f32(p + 29);
        // Read before the first write of this record, so that apos is where the record starts.
        idx.apos = int32_t(vcache.Position());
        vcache.WriteI32(nummer);
        if (Typ == ePunkte)
            vcache.WriteI32(LeBytes::i32(p + 13));
        vcache.WriteF32(idx.minx);
        vcache.WriteF32(idx.maxx);
        vcache.WriteF32(idx.miny);
        vcache.WriteF32(idx.maxy);
        vcache.WriteI32(n);
        vcache.Write(p + TPunkte::KopfGroesse, int64_t(8) * n);
        vcache.WriteU8(p[12]);
        uint8_t e[Tmemrec::Groesse];
        idx.nach(e);
        amem.Write(e, Tmemrec::Groesse);
    }
    return anzahl;
}
