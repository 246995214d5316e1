#include "map/KarteHooks.h"

namespace {

double maxZoom = 0.65;

} // namespace

TKarteHooks& KarteHooks::hooks()
{
    static TKarteHooks h;
    return h;
}

double KarteHooks::MaxZoomFaktor()
{
    return maxZoom;
}

void KarteHooks::setMaxZoomFaktor(double z)
{
    maxZoom = z;
}
