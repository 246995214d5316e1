// The locator-display accessor with its two look-ups by locator.
#pragma once

#include "db/TdbLocAnzeigeBase.h"

class TdbLocAnzeige : public TdbLocAnzeigeBase
{
public:
    using TdbLocAnzeigeBase::TdbLocAnzeigeBase;

    // Exactly the square l (padded or cut to six characters).
    bool FindeLoc(const QString& l);
    // The squares from l on, in key order: a four-character l finds the six-character squares
    // inside it.
    bool SearchLoc(const QString& l, enumDBLimitTyp dbLimit, enumDBSearch gleich);
};
