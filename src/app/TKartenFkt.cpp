#include "app/TKartenFkt.h"

#include "app/TEinstellungenProgrammEingCtrl.h"

#include "base/ToSetups.h"
#include "map/TKarteFlaggenEingCtrl.h"

#include <exception>

TKartenFkt KartenFkt;

void TKartenFkt::InitKarteFarben()
{
    ToSetups.ResetAllgKartenPaletten();
}

bool TKartenFkt::FlaggenEingabe(
    QWidget* aowner, TdbDFlaggen& db, bool neu, bool dl, double zoom, double lon, double lat)
{
    return TKarteFlaggenEingCtrl::FlaggenEingabe(aowner, db, neu, dl, zoom, lon, lat);
}

bool TKartenFkt::EinstellungFarben(
    QWidget* aowner, Tmv4containerform* kartenfenster, std::function<void(int)> hilfe)
{
    try {
        TEinstellungenProgrammEingCtrl ctrl;
        ctrl.init(aowner);
        ctrl.kartenfenster = kartenfenster;
        ctrl.hilfe = std::move(hilfe);
        return ctrl.Execute();
    } catch (const std::exception&) {
        return false;
    }
}
