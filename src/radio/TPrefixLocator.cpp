#include "radio/TPrefixLocator.h"

#include "radio/ToLocator.h"

QString TPrefixLocator::ausPosition(double lonOst, double latNord)
{
    // The locator maths takes the map engine's latitude, south positive.
    return ToLocator.Grad2Loc(lonOst, -latNord);
}

QString TPrefixLocator::von(const TPrefix& r)
{
    const QString loc = r.LOC().trimmed();
    if (!loc.isEmpty())
        return loc;
    const float lon = r.gLaenge(), lat = r.Breite();
    if (lon == 0.0f && lat == 0.0f)
        return QString();
    return ausPosition(lon, lat);
}
