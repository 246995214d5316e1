// Letter codes of the statistic kinds and the rule that picks one kind out of a set. One global
// object, ToStatistiken; it keeps no state.
#pragma once

#include "stats/enumStatTyp.h"

#include <QChar>

class TToStatistiken
{
public:
    // The letter code of a kind; QChar(0) for the kinds that are never stored.
    static QChar GetStatChar(enumStatTyp was);
    static QChar GetStatChar(enumsetStatTyp was) { return GetStatChar(GetStatTypFromSet(was)); }
    // The first kind of the set in a fixed order of precedence; stDXCC when the set holds no
    // stored kind.
    static enumStatTyp GetStatTypFromSet(enumsetStatTyp was);
};

extern TToStatistiken ToStatistiken;
