// Definition of the locator-display table "WJLOCA": one row per marked six-character locator
// square, keyed by the locator. One global object, ToDatLocAnzeige.
#pragma once

#include "db/DbEnums.h"
#include "db/ToDatBase.h"
#include "db/enumLocAnzeige.h"

#include <QString>

class TdbTreiber;

class TToDatLocAnzeige : public ToDatBase
{
public:
    TToDatLocAnzeige() = default;
    ~TToDatLocAnzeige() override;
    TToDatLocAnzeige(const TToDatLocAnzeige&) = delete;
    TToDatLocAnzeige& operator=(const TToDatLocAnzeige&) = delete;

    // The table's ISAM side; the SQLite side lives in the accessor's handle.
    TdbTreiber* dbTreiberLocAnzeige = nullptr;

    // True when "WJLOCA" opened, or when it was not asked for.
    bool Open(enumsetLocAnzeige was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void Close(
        enumsetLocAnzeige was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber* GetDB(
        enumLocAnzeige was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool TestTreiber);
    static QString GetDatName(enumLocAnzeige was);
};

extern TToDatLocAnzeige ToDatLocAnzeige;
