// The locator a prefix record places its calls at. The starter data and the prefix update give
// every record one; a record of an older list that holds only a position gives the sub-square of
// that position, so a table written before locators were filled still places calls.
#pragma once

#include "radio/TPrefix.h"

#include <QString>

class TPrefixLocator
{
public:
    // Six-character locator of a position, longitude east and latitude north positive; empty
    // for a position that is not finite.
    static QString ausPosition(double lonOst, double latNord);
    // The record's own locator, else the locator of its position; empty when it has neither. A
    // position of exactly 0/0 counts as none: the lists write it where they know no position.
    static QString von(const TPrefix& r);
};
