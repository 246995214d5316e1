// The country information lookup: the record of an entity, and the fixed repairs of the table.
#pragma once

#include "refdata/TdbLandinfoBase.h"

class TdbLandinfo : public TdbLandinfoBase
{
public:
    using TdbLandinfoBase::TdbLandinfoBase;

    // The record of an ADIF entity number into both buffers.
    bool FindeNr(int32_t Nr);
    // Renamed entities, time offsets and prefixes; only when the table holds entity 521 (a
    // table from before it would be wrong to patch in part). A record already right is not
    // written again.
    void Korrektur();
};
