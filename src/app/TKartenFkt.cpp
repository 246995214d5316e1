#include "app/TKartenFkt.h"

#include "base/ToSetups.h"
#include "map/KarteHooks.h"

TKartenFkt KartenFkt;

void TKartenFkt::InitKarteFarben()
{
    ToSetups.ResetAllgKartenPaletten();
}

bool TKartenFkt::FlaggenEingabe(
    QWidget* aowner, TdbDFlaggen& db, bool neu, bool dl, double zoom, double lon, double lat)
{
    const auto& eingabe = KarteHooks::hooks().flaggenEingabe;
    return eingabe && eingabe(aowner, db, neu, dl, zoom, lon, lat);
}
