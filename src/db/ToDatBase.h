// Base of every table definition: opens a table on SQLite or on the ISAM engine from its field
// list and keys, converts a legacy ISAM file found beside a new, empty SQLite table once, and
// closes the drivers again.
#pragma once

#include "db/DbEnums.h"
#include "db/IsamSchnittstelle.h"
#include "db/TSqLiteDriver.h"
#include "db/ToKeys.h"
#include "db/TreiberTabelleGruppe.h"

#include <QString>
#include <QStringList>

class TdbTreiber;

class ToDatBase
{
public:
    virtual ~ToDatBase() = default;

    bool nichtkonvertieren = false;
    // Set by every initTreiber: true when a legacy file lay beside the new, empty table but could
    // not be taken over whole. The table is then still empty and the legacy files where they were.
    bool konvertierungFehlgeschlagen = false;

    // 0 opened now, 1 was already open, 2 failed.
    uint8_t initTreiber(enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, int SizeRec, int SizeVarRec,
        const QString& DatName, const QString& DateiName, int AnzKey, const IFDKeyBuilder& KeyFunc, bool Netz,
        enumTreiberTabelleGruppe TreiberTab, enumDBKonvertTyp Konverttyp, const QStringList& sarray,
        FelderZuordnenProc PZuordnen, TdbTreiber*& TrLocal, void* Zusatzobject, const ToKeys& arrKey,
        const ToKeys* arrKeyIsam = nullptr);
    uint8_t initTreiberIsam(TdbTreiber*& Tr, int SizeRec, int SizeVarRec, const QString& DatName,
        const QString& DateiName, int AnzKey, const IFDKeyBuilder& KeyFunc, bool Netz, const ToKeys* arrKey);
    uint8_t initTreiberSQLite(TdbTreiber*& Tr, enumTreiberTabelleGruppe TreiberTab, const QString& DatName,
        const QString& DateiPfad, int sizerec, const QStringList& sarray, FelderZuordnenProc PZuordnen,
        const ToKeys& arrKey, bool varrec, void* Zusatzobject);
    // Copies every record of the legacy file; true only when all of them arrived. A failed
    // copy is rolled back, so the table stays empty and the next open tries again.
    virtual bool Konvertiere(TdbTreiber& quelle, TdbTreiber& ziel, int SizeRec, enumDBKonvertTyp Konverttyp);
    void CloseTreiber(enumTreiberTyp TreiberTyp, TdbTreiber*& Tr, bool closekomplett, TdbTreiber*& TrLocal);
    void CloseIsam(TdbTreiber& Tr);
    void CloseSQLite(TdbTreiber* TrLocal);
    static void SetAutoKey_(TdbTreiber* Treiber, int KeyNr, int32_t* Wert, enumTreiberTyp TreiberTyp);
    static void InitFlush(TdbTreiber* Treiber, bool an, enumTreiberTyp TreiberTyp);
    static bool DBIstInitialisiert(enumTreiberTyp TreiberTyp);
    // The driver of a table for a driver kind: the accessor's own one (TrLocal) for SQLite, the
    // definition's shared one (Tr) otherwise; nullptr when that one does not serve the kind.
    static TdbTreiber* TreiberFuerTyp(enumTreiberTyp TreiberTyp, TdbTreiber* TrLocal, TdbTreiber* Tr);

    // SQL column type of a field-list type ("longint", "string[6]", "BLOB", ...).
    static QString SpaltenTyp(const QString& typ);
    // Column list of a field list ("name:type[:extra]"), plus "RecSize" for variable records.
    static TSqliteFelder Felder(const QStringList& sarray, bool varrec);

protected:
    // While a legacy file is opened and copied into a table, the table's extra object (what
    // initTreiber got as Zusatzobject) is handed here, and nullptr once the copy is over.
    // Definitions whose legacy records need it to build their keys publish it.
    virtual void KonvertierungsObjekt(void* Zusatzobject) { Q_UNUSED(Zusatzobject); }

private:
    bool konvertiereAlteDatei(TdbTreiber*& Tr, TdbTreiber& TrLocal, int SizeRec, int SizeVarRec,
        const QString& DatName, const QString& DateiName, int AnzKey, const IFDKeyBuilder& KeyFunc, bool Netz,
        enumDBKonvertTyp Konverttyp, const ToKeys& keys, void* Zusatzobject);
};
