#include "logbook/LogImportStand.h"

#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "logbook/LogbuchSpalten.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TRecLabel.h"
#include "logbook/TToDatQSO.h"
#include "logbook/TdbProject.h"

#include <sqlite3.h>

namespace {

const QString kTabelle = QStringLiteral("WJLBIMPORT");

bool tabelleDa(TSqlConnection& c)
{
    return c.hatTabelle(kTabelle);
}

// The older form keyed its notes by the record number in a column "projekt".
bool alteForm(TSqlConnection& c)
{
    QString fehler;
    sqlite3_stmt* st = c.prepare(QStringLiteral("PRAGMA table_info(\"WJLBIMPORT\");"), &fehler);
    if (!st)
        return false;
    bool alt = false;
    while (!alt && sqlite3_step(st) == SQLITE_ROW)
        alt = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "projekt") == 0;
    sqlite3_reset(st);
    return alt;
}

// Inside an open transaction: the table in this form, the notes of the older one kept (they
// were only ever written for logbook projects).
bool bringeInForm(TSqlConnection& c, QString* fehler)
{
    if (tabelleDa(c) && alteForm(c))
        return c.exec(QStringLiteral("ALTER TABLE \"WJLBIMPORT\" RENAME TO \"WJLBIMPORT_alt\";"
                                     "CREATE TABLE \"WJLBIMPORT\" (schluessel TEXT PRIMARY KEY, layout BLOB);"
                                     "INSERT OR REPLACE INTO \"WJLBIMPORT\" (schluessel, layout) "
                                     "SELECT 'P:' || projekt, layout FROM \"WJLBIMPORT_alt\";"
                                     "DROP TABLE \"WJLBIMPORT_alt\";"),
            fehler);
    return c.exec(
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS \"WJLBIMPORT\" (schluessel TEXT PRIMARY KEY, layout BLOB);"),
        fehler);
}

bool loesche(TSqlConnection& c, const QString& schluessel, QString* fehler)
{
    sqlite3_stmt* st = c.prepare(QStringLiteral("DELETE FROM \"WJLBIMPORT\" WHERE schluessel=?1;"), fehler);
    if (!st)
        return false;
    TSqlConnection::bindText(st, 1, schluessel);
    return c.schritt(st, fehler);
}

// The layout a note holds for the project's key (in the older form, keyed by the record number
// "P:<n>"). False when there is none.
bool liesNotiz(TSqlConnection& c, const QString& schluessel, bool alt, TLLogbuch& layout)
{
    if (alt && !schluessel.startsWith(QLatin1String("P:")))
        return false;
    QString fehler;
    sqlite3_stmt* st
        = c.prepare(alt ? QStringLiteral("SELECT layout FROM \"WJLBIMPORT\" WHERE projekt=?1;")
                        : QStringLiteral("SELECT layout FROM \"WJLBIMPORT\" WHERE schluessel=?1;"),
            &fehler);
    if (!st)
        return false;
    if (alt)
        sqlite3_bind_int64(st, 1, schluessel.mid(2).toLongLong());
    else
        TSqlConnection::bindText(st, 1, schluessel);
    bool gefunden = false;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_bytes(st, 0) == TLLogbuch::Groesse) {
        layout.vonBytes(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), TLLogbuch::Groesse));
        gefunden = true;
    }
    sqlite3_reset(st);
    return gefunden;
}

} // namespace

QString LogImportStand::Schluessel(TdbProject& p)
{
    const enumProject art = p.GetTyp();
    if (istLabelArt(art)) {
        const TRecLabel& r = p.neuRecLabel();
        if (r.Gruppe().isEmpty() && r.Name().isEmpty())
            return {};
        // The parts cannot hold the separator: group and name are single-line texts.
        return QStringLiteral("L%1:%2\n%3\n%4").arg(int(art)).arg(r.Gruppe(), r.Name()).arg(r.lfdNummer());
    }
    if (p.autore() == 0)
        return {};
    if (istProjectArt(art))
        return QStringLiteral("P:%1").arg(p.autore());
    return QStringLiteral("A%1:%2").arg(int(art)).arg(p.autore());
}

bool LogImportStand::beginne(TSqlConnection& c, const QString& schluessel, QString* fehler)
{
    return bringeInForm(c, fehler) && loesche(c, schluessel, fehler);
}

bool LogImportStand::merke(
    TSqlConnection& c, const QString& schluessel, const TLLogbuch& layout, QString* fehler)
{
    sqlite3_stmt* st = c.prepare(
        QStringLiteral("INSERT OR REPLACE INTO \"WJLBIMPORT\" (schluessel, layout) VALUES (?1, ?2);"),
        fehler);
    if (!st)
        return false;
    TSqlConnection::bindText(st, 1, schluessel);
    TSqlConnection::bindBlob(st, 2, layout.roh(), TLLogbuch::Groesse);
    return c.schritt(st, fehler);
}

bool LogImportStand::erledigt(TSqlConnection& c, const QString& schluessel, QString* fehler)
{
    return !tabelleDa(c) || alteForm(c) || loesche(c, schluessel, fehler);
}

void LogImportStand::nachhole(TdbProject& p)
{
    const TLLogbuch* LL = p.getLLP();
    const QString schluessel = Schluessel(p);
    if (!LL || schluessel.isEmpty())
        return;
    // A project linked to a sibling's logbook in place names a file of that program: it is
    // neither opened nor made here, and its own logbook stays reachable as it is.
    if (LL->Art().eigeneTabelle)
        return;
    auto c = ToSQLiteDriverListe().InitConnection(eTreiberTabUserLogbuch, TToDatQSO::LogDateiName(*LL));
    // A note is only ever committed with its table; inside a transaction the import is running.
    if (!c || c->inTransaction() || !tabelleDa(*c))
        return;
    // A file opened for reading only (the data folder cannot be written) still gives its note:
    // the table is the new one whatever the project record says, and is read through its own
    // layout. The older form is read as it stands.
    if (c->readOnly()) {
        TLLogbuch neu;
        if (!liesNotiz(*c, schluessel, alteForm(*c), neu))
            return;
        p.setLL(neu);
        return;
    }
    if (alteForm(*c)) {
        QString fehler;
        if (!c->begin(&fehler))
            return;
        if (!bringeInForm(*c, &fehler) || !c->commit(&fehler)) {
            c->rollback(nullptr);
            return;
        }
    }
    TLLogbuch neu;
    if (!liesNotiz(*c, schluessel, false, neu))
        return;
    p.setLL(neu);
    // The note stays until the project record holds the layout: the next open tries again.
    if (p.Change(eDBChangeStd, QStringLiteral("Logbuchimport nachgeholt")))
        erledigt(*c, schluessel, nullptr);
}
