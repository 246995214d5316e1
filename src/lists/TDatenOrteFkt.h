// The data functions of a place table: change one place through its edit dialog, and add a
// place at a pixel of the map image. After a change (also a cancelled one) or an addition the
// map's place layers are rebuilt and the map window redrawn, so the place shows at once. The
// map window is reached through KartenFensterHooks.
#pragma once

#include "lists/TDatenFkt.h"
#include "refdata/enumOrte.h"

class TDatenOrteFkt : public TDatenFkt
{
public:
    explicit TDatenOrteFkt(enumOrte art)
        : art(art)
    { }

    using TDatenFkt::Aendern;
    bool Aendern(int aref, QWidget* aowner) override;
    // Adds a place at the map image pixel (x, y); aref is then the new record's reference.
    // False for a pixel outside the image or without a position, and when cancelled.
    bool Neu(int& aref, QWidget* aowner, int x, int y);
    // The same around a grid controller, which positions the list on the new place.
    bool Neu(QWidget* aowner, TDatenBrowCtrl* BrowCtrl, int x, int y);
    // Deletes place aref (-1: the controller's current row) after the user confirmed it; the
    // map's place layers are rebuilt and the map redrawn. False when nothing was deleted.
    bool Loeschen(QWidget* aowner, TDatenBrowCtrl* BrowCtrl, int aref);

    const enumOrte art;

private:
    static void KarteNeu();
};
