// The import definitions accessor with its look-ups and the repair of the heads.
#pragma once

#include "import/TdbImportBase.h"

class TdbImport : public TdbImportBase
{
public:
    using TdbImportBase::TdbImportBase;

    // By record number (key 1), on either table.
    bool FindeNr(int32_t Nr);
    // Heads only: by name (key 2), padded or cut to 30 characters on ISAM, case kept.
    bool FindeName(const QString& Name);
    // Columns only: the column Nr of the head Haupt.
    bool FindeHauptNr(int32_t Haupt, int32_t Nr);
    // Columns only: the columns of the head Haupt, in key order.
    bool SearchHaupt(int32_t Haupt, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    // Heads only: adds each built-in head that is missing, in the built-in order.
    void Korrektur();
};
