/*
 * Hands a list's prepared titles to its panel, whose short heading survives an empty one.
 */
#include "lists/TKopfFuss.h"

#include "browse/TpzBrow.h"

void TKopfFuss::setzeIn(TpzBrow& brow) const
{
    if (!ueberschriftKurz.isEmpty())
        brow.brLayoutUeberschriftKurz = ueberschriftKurz;
    brow.SetHeaderFooter(header, footer, col2key, format, felder);
}
