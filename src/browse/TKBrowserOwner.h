// What the key browser asks of the view it fills: the text of a row, the row filter and the
// hooks around the completion of a page. The string-grid view answers; tests give their own.
#pragma once

#include "browse/RowRec.h"

class TKBrowserOwner
{
public:
    virtual ~TKBrowserOwner() = default;
    // Fills RR.Row; 0 success, 1 for a row that could not be read (it gets the error text).
    virtual int BuildRow(RowRec& RR) = 0;
    // UseIt false drops the row from the list; a non-zero result ends the walk.
    virtual int PerformFilter(RowRec& RR, bool& UseIt) = 0;
    virtual int PreCompletePage() { return 0; }
    virtual int PostCompletePage() { return 0; }
    // The owner filters rows: keys out of range then end a walk without a filter call.
    virtual bool HatFilter() const { return false; }
};
