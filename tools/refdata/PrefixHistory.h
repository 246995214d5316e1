#pragma once
// Prefixes that counted for another entity than today's owner of their text, with the time they
// did. A call finds its longest prefix and the record of that prefix answers by the QSO's date, so
// without a row an old QSO counts for the prefix's owner of today: UB5ABC in 1985 for European
// Russia instead of Ukraine, CR6ABC in 1970 for Portugal instead of Angola, VO1ABC in 1948 for
// Canada instead of Newfoundland.
//
// Each row names the prefix as calls of that time began, the entity by ADIF number (live or
// deleted), the first and last day it counted for it (ISO dates; an empty first day means "from
// the beginning", an empty last day the deleted entity's own end), the public source the row is
// taken from, and why the dates are what they are where a source gives no exact day.
//
// The converter turns the rows into the stored prefix records: a prefix that has a record (of
// today, or of a deleted entity) remembers the row's entity as an earlier assignment up to the
// row's last day; a prefix without one gets a record of its own, valid over its row's time. A
// row reaches the longer prefixes of today under its text as well (the row UN reaches UN1F), as
// calls of that time did, unless those have rows of their own. A record holds two earlier
// assignments at most.

#include <span>

struct PrefixHistoryRow
{
    const char* prefix = "";
    int adif = 0;
    const char* from = ""; // first day, "YYYY-MM-DD"; empty: from the beginning
    const char* until = ""; // last day, "YYYY-MM-DD"; empty: the deleted entity's own end
    const char* source = "";
    const char* why = "";
};

class PrefixHistory
{
public:
    static std::span<const PrefixHistoryRow> table();
};
