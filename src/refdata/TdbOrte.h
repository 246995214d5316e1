// The place accessor every user of the place tables creates: lookups by name, record number,
// lighthouse number and zone kind, the map labels of a place or lighthouse, and the fixed data
// repairs of its kind.
#pragma once

#include "refdata/TLighthouseRec.h"
#include "refdata/TOrtRec.h"
#include "refdata/TdbOrteBase.h"

class TdbOrte : public TdbOrteBase
{
public:
    using TdbOrteBase::TdbOrteBase;

    // By name on key 2; only for German and world places.
    bool FindeName(const QString& s);
    // A German place of WJOD2 by its record number.
    bool FindeNr(int32_t i);
    // A lighthouse by its number.
    bool FindeNr(const QString& s);
    // The first zone label of a kind ("c" CQ, "i" ITU); only for WJZIC.
    bool SearchTyp(const QString& s, enumDBLimitTyp dbLimit);

    void Rec2OrteRec(TOrtRec& T) const;
    void Rec2Orte2Rec(TOrtRec& T) const;
    void Rec2LighthouseRec(TLighthouseRec& T) const;

    // The fixed repairs of the kind. A record already as the repair wants it is not written
    // again, so a second run changes nothing.
    void Korrektur();
};
