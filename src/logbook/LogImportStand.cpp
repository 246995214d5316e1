#include "logbook/LogImportStand.h"

#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"

#include <sqlite3.h>

namespace {

const QString kTabelle = QStringLiteral("WJLBIMPORT");

bool tabelleDa(TSqlConnection& c)
{
    QString fehler;
    sqlite3_stmt* st
        = c.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1;"), &fehler);
    if (!st || !TSqlConnection::bindText(st, 1, kTabelle))
        return false;
    const bool da = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    return da;
}

bool schritt(TSqlConnection& c, sqlite3_stmt* st, QString* fehler)
{
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc == SQLITE_DONE)
        return true;
    if (fehler)
        *fehler = c.fehlerText();
    return false;
}

bool loesche(TSqlConnection& c, int32_t projekt, QString* fehler)
{
    sqlite3_stmt* st = c.prepare(QStringLiteral("DELETE FROM \"WJLBIMPORT\" WHERE projekt=?1;"), fehler);
    if (!st)
        return false;
    sqlite3_bind_int(st, 1, projekt);
    return schritt(c, st, fehler);
}

} // namespace

bool LogImportStand::beginne(TSqlConnection& c, int32_t projekt, QString* fehler)
{
    return c.exec(
               QStringLiteral(
                   "CREATE TABLE IF NOT EXISTS \"WJLBIMPORT\" (projekt INTEGER PRIMARY KEY, layout BLOB);"),
               fehler)
        && loesche(c, projekt, fehler);
}

bool LogImportStand::merke(TSqlConnection& c, int32_t projekt, const TLLogbuch& layout, QString* fehler)
{
    sqlite3_stmt* st = c.prepare(
        QStringLiteral("INSERT OR REPLACE INTO \"WJLBIMPORT\" (projekt, layout) VALUES (?1, ?2);"), fehler);
    if (!st)
        return false;
    sqlite3_bind_int(st, 1, projekt);
    TSqlConnection::bindBlob(st, 2, layout.roh(), TLLogbuch::Groesse);
    return schritt(c, st, fehler);
}

bool LogImportStand::erledigt(TSqlConnection& c, int32_t projekt, QString* fehler)
{
    return !tabelleDa(c) || loesche(c, projekt, fehler);
}

void LogImportStand::nachhole(TdbProject& p)
{
    const TLLogbuch* LL = p.getLLP();
    if (!LL || p.autore() == 0)
        return;
    // A project linked to a sibling's logbook in place names a file of that program: it is
    // neither opened nor made here, and its own logbook stays reachable as it is.
    const int art = LL->DateiTyp();
    if (art == 5 || art == LogbuchSpalten::DateiTypSQLite)
        return;
    auto c = ToSQLiteDriverListe().InitConnection(eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(*LL));
    // A note is only ever committed with its table; inside a transaction the import is running.
    if (!c || c->readOnly() || c->inTransaction() || !tabelleDa(*c))
        return;
    QString fehler;
    sqlite3_stmt* st
        = c->prepare(QStringLiteral("SELECT layout FROM \"WJLBIMPORT\" WHERE projekt=?1;"), &fehler);
    if (!st)
        return;
    sqlite3_bind_int(st, 1, p.autore());
    TLLogbuch neu;
    bool gefunden = false;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_bytes(st, 0) == TLLogbuch::Groesse) {
        neu.vonBytes(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), TLLogbuch::Groesse));
        gefunden = true;
    }
    sqlite3_reset(st);
    if (!gefunden)
        return;
    p.setLL(neu);
    // The note stays until the project record holds the layout: the next open tries again.
    if (p.Change(eDBChangeStd, QStringLiteral("Logbuchimport nachgeholt")))
        erledigt(*c, p.autore(), nullptr);
}
