// The flags accessor with its one lookup.
#pragma once

#include "refdata/TdbDFlaggenBase.h"

class TdbDFlaggen : public TdbDFlaggenBase
{
public:
    using TdbDFlaggenBase::TdbDFlaggenBase;

    // The flag with record number i.
    bool FindeNr(int32_t i);
};
