// The import settings accessor with its two look-ups.
#pragma once

#include "import/TdbImporteinstellungBase.h"

class TdbImporteinstellung : public TdbImporteinstellungBase
{
public:
    using TdbImporteinstellungBase::TdbImporteinstellungBase;

    // By record number (key 1).
    bool FindeNr(int32_t i);
    // By name (key 2); on ISAM the key is the name padded or cut to 30 characters in capitals.
    bool FindeName(const QString& s);
};
