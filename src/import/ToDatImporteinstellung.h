// Definition of the import settings table "DKIMPORT" in the user-settings database: one import
// definition per row, keyed by its record number and its name. One global object,
// ToDatImporteinstellung.
#pragma once

#include "db/DbEnums.h"
#include "db/ToDatBase.h"
#include "import/enumImporteinstellung.h"

#include <QByteArray>
#include <QString>

class TdbTreiber;
class TImporteinstellung;

class TToDatImporteinstellung : public ToDatBase
{
public:
    TToDatImporteinstellung() = default;
    ~TToDatImporteinstellung() override;
    TToDatImporteinstellung(const TToDatImporteinstellung&) = delete;
    TToDatImporteinstellung& operator=(const TToDatImporteinstellung&) = delete;

    // The table's ISAM side; the SQLite side lives in the accessor's handle.
    TdbTreiber* dbTreiberImporteinstellung = nullptr;

    // True when "DKIMPORT" opened, or when it was not asked for. The first SQLite open creates
    // the table and converts a legacy "DKIMPORT.DAT" of the settings folder once.
    bool Open(enumsetImporteinstellung was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void Close(enumsetImporteinstellung was, bool closekomplett, TdbTreiber*& TreiberLocal,
        enumTreiberTyp TreiberTyp);
    TdbTreiber* GetDB(enumImporteinstellung was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal);
    static QString GetDatName(enumImporteinstellung was);

    // The key bytes of the legacy file: key 1 the record number (five order-preserving bytes),
    // key 2 the name padded or cut to 30 characters and upper-cased.
    static QByteArray IsamKey(const TImporteinstellung& r, int KeyNr);
};

extern TToDatImporteinstellung ToDatImporteinstellung;
