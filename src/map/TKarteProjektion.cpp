#include "map/TKarteProjektion.h"

#include "map/TProjektionAzimutal.h"
#include "map/TProjektionDL.h"
#include "map/TProjektionGlobus.h"
#include "map/TProjektionRechteck.h"

namespace {

const TProjektionRechteck projRechteck;
const TProjektionGlobus projGlobus;
const TProjektionAzimutal projAzimutal;
const TProjektionDL projDL;

// The one table of projections, by rectglobaz.
const TKarteProjektion* const projektionen[] = { &projRechteck, &projGlobus, &projAzimutal };

} // namespace

const TKarteProjektion& KarteProjektion(const TKarteAnsicht& a)
{
    if (a.czeichneDL)
        return projDL;
    return *projektionen[size_t(a.rectglobaz)];
}
