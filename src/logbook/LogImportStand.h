// The import's note beside the log table. An import replaces the log table in the log's
// database and then writes the layout into the project record, which lives in another store:
// a stop between the two would leave a project whose layout does not describe its table. So
// the layout the new table was built for is noted in the log's database in the same
// transaction as the table, and the note goes once the project record holds it. Opening the
// log finds a note still there and gives the project that layout: after any stop the project
// names either its old table (nothing committed) or its whole new one.
//
// Table "WJLBIMPORT" in the log's database:
// | column  | type    | meaning                                               |
// |---------|---------|-------------------------------------------------------|
// | projekt | INTEGER | autore of the project (primary key)                   |
// | layout  | BLOB    | the 3073 bytes of the layout the new log table follows |
#pragma once

#include <QString>

class TdbProject;
class TLLogbuch;
class TSqlConnection;

namespace LogImportStand {

// Inside the import's open transaction: drops a note an earlier, stopped import left for the
// project (this import decides the table now). False with the error text.
bool beginne(TSqlConnection& c, int32_t projekt, QString* fehler);
// Inside the import's open transaction, before its commit: notes the layout.
bool merke(TSqlConnection& c, int32_t projekt, const TLLogbuch& layout, QString* fehler);
// After the project record was written: the note goes.
bool erledigt(TSqlConnection& c, int32_t projekt, QString* fehler);
// At the open of the project's log: a note left behind gives the project its layout, the
// project record is written and the note dropped. Nothing happens for a project never stored.
void nachhole(TdbProject& p);

} // namespace LogImportStand
