// Definition of the named import definitions in the data database: the heads "WJIH" (one per
// name, with a column number per QSO field) and the columns "WJIN". Every fresh open of the
// heads repairs them so that the six built-in heads exist. One global object, ToDatImport.
#pragma once

#include "db/DbEnums.h"
#include "db/ToDatBase.h"
#include "import/enumImport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TdbTreiber;
class TImport;
class TImportNeben;

class TToDatImport : public ToDatBase
{
public:
    TToDatImport() = default;
    ~TToDatImport() override;
    TToDatImport(const TToDatImport&) = delete;
    TToDatImport& operator=(const TToDatImport&) = delete;

    // The heads every repair ensures, in the order they are added.
    static const QStringList& StandardKoepfe();

    // Opens "WJIN" when asked, then "WJIH" when asked and all went well; false only when a
    // table could not be opened. A fresh open of "WJIH" runs the repair.
    bool Open(enumsetImport was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void Close(enumsetImport was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber* GetDB(enumImport was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal);
    static QString GetDatName(enumImport was);
    // The repair of the heads; never starts while one runs.
    void Korrektur(enumDBKorrektur eK, enumsetImport was, enumTreiberTyp TreiberTyp);

    // Key bytes of the legacy files. Heads: key 1 the record number, key 2 the name padded or
    // cut to 30 characters with its case kept. Columns: key 1 the record number, key 2 the
    // head's number followed by the record number.
    static QByteArray IsamKeyHaupt(const TImport& r, int KeyNr);
    static QByteArray IsamKeyNeben(const TImportNeben& r, int KeyNr);

    bool inKorrektur = false;
    TdbTreiber* dbTreiberImport = nullptr;
    TdbTreiber* dbTreiberImportNeben = nullptr;

private:
    bool oeffne(enumImport was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
};

extern TToDatImport ToDatImport;
