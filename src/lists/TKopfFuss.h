// What a grid controller hands the list panel for its column titles: header and footer, the
// column-to-key map, the column formats, the title-to-field list and, in the short layout, the
// heading shown above the rows. Built apart from the panel so each list's titles read as data.
#pragma once

#include "browse/BrowTypen.h"

#include <QString>

class TpzBrow;

struct TKopfFuss
{
    // Hands the titles to the list panel: the short-layout heading when there is one, then
    // header, footer, keys, formats and fields.
    void setzeIn(TpzBrow& brow) const;

    QString header;
    QString footer;
    TCol2key col2key {};
    TbrFormat format {};
    QString felder;
    // Empty: the short-layout heading stays as it is.
    QString ueberschriftKurz;
};
