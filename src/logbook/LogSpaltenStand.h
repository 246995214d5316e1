// The note of which mirror filled the columns of a log table. A log read from a file by an
// older version of the program kept in its columns only the fields that have a field number;
// every other column (STATION_CALLSIGN, SUBMODE, an EDI log's RCVDall, ...) stayed empty,
// though each record holds its value. The first open of such a table fills all its columns
// from the records, every row in one transaction, and notes that it did; a table made since
// (an import creates it anew) is noted empty and filled by the mirror as it grows.
//
// Table "WJLBSPALTEN" in the log's database:
// | column  | type    | meaning                                                  |
// |---------|---------|----------------------------------------------------------|
// | tabelle | TEXT    | the log table's name (primary key)                       |
// | stand   | INTEGER | the mirror its rows follow; Aktuell: every column filled |
#pragma once

class TdbProject;
class TSqLiteDriver;

namespace LogSpaltenStand {

// Every column of the layout holds its value.
inline constexpr int Aktuell = 1;

// Whether a log of this layout kind keeps columns that a record fills (the kinds a reader
// makes: dBASE, text, ADIF and the contest logs).
bool betrifft(TdbProject& p);

// At the open of the project's log table t: rows written under an older note are filled anew
// from their records, then the note says Aktuell, all in one transaction. A table that already
// says so is not touched again. False, with a message, when the fill failed; the table is then
// as it was and the next open tries again. A file opened read-only is left as it is.
bool nachfuellen(TdbProject& p, TSqLiteDriver& t);

} // namespace LogSpaltenStand
