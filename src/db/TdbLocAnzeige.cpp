#include "db/TdbLocAnzeige.h"

bool TdbLocAnzeige::FindeLoc(const QString& l)
{
    return Finde(locKey(l), 1, true, eDBLimit1, QString());
}

bool TdbLocAnzeige::SearchLoc(const QString& l, enumDBLimitTyp dbLimit, enumDBSearch gleich)
{
    return Search(locKey(l), 1, dbLimit, gleich, QString());
}
