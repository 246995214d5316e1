// The import's note beside the log table. An import replaces the log table in the log's
// database and then writes the layout into the project record, which lives in another store:
// a stop between the two would leave a project whose layout does not describe its table. So
// the layout the new table was built for is noted in the log's database in the same
// transaction as the table, and the note goes once the project record holds it. Opening the
// log finds a note still there and gives the project that layout: after any stop, and after a
// project write that failed (another program holding the project's database), the project
// names either its old table (nothing committed) or its whole new one.
//
// Table "WJLBIMPORT" in the log's database:
// | column     | type | meaning                                                    |
// |------------|------|------------------------------------------------------------|
// | schluessel | TEXT | the project's key (Schluessel; primary key)                 |
// | layout     | BLOB | the 3073 bytes of the layout the new log table follows      |
// An older form keyed the note by the project's record number alone ("projekt" INTEGER); it is
// carried over to this one the first time the table is touched.
#pragma once

#include <QString>

class TdbProject;
class TLLogbuch;
class TSqlConnection;

namespace LogImportStand {

// What identifies a project's record for as long as it exists: a logbook project its record
// number, a label project (the map's logbook, which has no record number) its group, name and
// running number. Empty for a record never stored, which no note may name.
QString Schluessel(TdbProject& p);

// Inside the import's open transaction: makes the table (or brings an older one to this form)
// and drops a note an earlier, stopped import left for the project (this import decides the
// table now). False with the error text.
bool beginne(TSqlConnection& c, const QString& schluessel, QString* fehler);
// Inside the import's open transaction, before its commit: notes the layout.
bool merke(TSqlConnection& c, const QString& schluessel, const TLLogbuch& layout, QString* fehler);
// After the project record was written: the note goes.
bool erledigt(TSqlConnection& c, const QString& schluessel, QString* fehler);
// At the open of the project's log: a note left behind gives the project its layout, the
// project record is written and the note dropped. When the write fails the project keeps the
// layout in memory and the note stays for the next open; a log file opened for reading only (a
// data folder that cannot be written) gives the layout in memory alone. Nothing happens for a
// record never stored.
void nachhole(TdbProject& p);

} // namespace LogImportStand
