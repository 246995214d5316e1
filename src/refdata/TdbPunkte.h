// The point-list accessor with the lookups and the builders of the map caches: one cache
// record per list (number, box, points, colour) and one index entry per list, in list order.
#pragma once

#include "refdata/TMemStream.h"
#include "refdata/TdbPunkteBase.h"
#include "refdata/enumKarteLadeFortschritt.h"

class TdbPunkte : public TdbPunkteBase
{
public:
    using TdbPunkteBase::TdbPunkteBase;

    // The first list of an entity in list-number order; walk on with Naechste while li_ADIF
    // is still the entity. Only the world political table has ADIF numbers.
    bool SearchADIF(int32_t ADIF, enumDBLimitTyp dbLimit);

    // Cache record size of one list: 25 + 8 n bytes, 29 + 8 n on the world political map.
    // A count outside 0..8000 is written as an empty list.
    static int32_t CacheSatzGroesse(enumPunkte Typ, int32_t anzahl);
    // Exactly the number of bytes FillCache writes; 0 without a driver.
    int64_t getAnzCacheBytes();
    // Appends the cache records and index entries of all lists; progress every 200 lists for
    // row FMode (cache) and FMode + 1 (index). Returns the number of lists written.
    int32_t FillCache(
        TMemStream& vcache, TMemStream& amem, uint8_t FMode, const PFortschrittKarteLade& OnFortschritt);
};
