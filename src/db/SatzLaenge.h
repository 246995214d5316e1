// How many bytes at the start of a table handle's record buffer are the record last read. A
// variable-length legacy record fills only the start of the ISAM driver's buffer and need not
// note its own length anywhere in its bytes; what lies behind it is left from longer records
// read before and belongs to none of them.
#pragma once

class TdbTreiber;

// The record's own length on a variable-length ISAM handle, at most groesse; groesse otherwise
// (fixed records, and SQLite, whose buffer the handle's driver fills by the row's stored size).
int SatzLaenge(TdbTreiber& t, int groesse);
