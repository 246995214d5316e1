// The layout a logbook file carries for its log table. Every import writes the layout its new
// table was built for beside the table, in the table's own transaction, and it stays there: a
// logbook file put back from a backup or taken from another logbook says itself how its rows are
// read, whatever the project that opens it was pointing at before. Opening a log whose table's
// columns do not agree with the project's layout gives the project the file's own layout when
// that one agrees with them; only a table no layout fits is put aside, and the user is told how
// to get its QSOs back.
//
// Table "WJLBLAYOUT" in the log's database:
// | column  | type | meaning                                                |
// |---------|------|--------------------------------------------------------|
// | tabelle | TEXT | the log table's name (primary key)                     |
// | layout  | BLOB | the 3073 bytes of the layout the table was built for   |
#pragma once

#include "logbook/TLLogbuch.h"

#include <QString>
#include <QStringList>
#include <vector>

class TdbProject;
class TSqlConnection;

namespace LogDateiLayout {

// Inside the import's open transaction, before its commit: notes the layout of table.
bool merke(TSqlConnection& c, const QString& tabelle, const TLLogbuch& layout, QString* fehler);

// The layouts the file holds that may describe table: its own record first, then the layouts
// imports noted beside the table and never took into a project (LogImportStand).
std::vector<TLLogbuch> layouts(TSqlConnection& c, const QString& tabelle);

// How a stored log table's columns (as the table lists them, its row number first) stand to a
// layout's field list (as QsoTabellenLayout::SQLiteFelderQSO gives it). The one answer every
// step of a log open asks for.
enum class Passung {
    // The table is read through the layout as it stands: the row number first, then the
    // layout's names in their order, the automatic number aside (it is the row number).
    Liest,
    // It is read, and has no column beyond the layout's: nothing of it is left unread.
    Genau,
    // Read through the layout, the values would stand in wrong columns.
    Keine,
};
Passung passung(const QStringList& tabelle, const QStringList& felder);
inline bool liest(Passung p)
{
    return p != Passung::Keine;
}

// At the open of the project's log, after an import's note was taken: when the table is not read
// through the project's layout, the project takes the layout of the file whose columns are the
// table's exactly and whose call, date and mode columns hold calls, dates and modes (written
// into the project record; in memory only while the file cannot be written).
// When none does and the file can be written, the table's rows are put aside under a free name
// in the same file, the user is told in German what happened and how to get the QSOs back, and
// the open makes the table anew. Nothing happens for a table that agrees, is missing or cannot
// be read, or for a log that is no table of the layout's columns.
void beimOeffnen(TdbProject& p);

} // namespace LogDateiLayout
