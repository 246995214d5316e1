// The user flags: every stored flag of the map shown becomes a marker over the map image at each
// full frame; the flag menu edits or deletes the flag last chosen by a right click.
#include "map/TFlagge.h"
#include "map/TKarteAllBasis.h"
#include "map/TKarteFlaggenEingCtrl.h"
#include "map/TpzInteraktivImage.h"
#include "platform/DelphiMath.h"
#include "refdata/TdbDFlaggen.h"

#include <QMenu>

void TKarteAllBasis::ZeichneFlaggen()
{
    int w = 0, h = 0;
    GetKarteImageWidthHeight(w, h);
    QWidget* owner = GetOwner();
    stopflaggen = true;
    {
        TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
        const QPoint bild = _karteimageA ? _karteimageA->pos() : QPoint();
        for (bool ok = db.Erste(1, eDBLimitAll); ok && !AbbruchZeichnen; ok = db.Naechste(false, true)) {
            const TDFlaggen& f = db.getRec();
            if (f.DLKarte() != a.czeichneDL)
                continue;
            int x = 0, y = 0;
            longlat2xiyi(f.Long(), -f.lat(), x, y);
            if (!PosSichtbar(x, y, w, h) || !owner)
                continue;
            auto* marker = new TFlagge(owner, this, true, flaggemenue);
            marker->loadvaluesKleineFlaggen(f, bild.x() + x, bild.y() + y);
        }
    }
    stopflaggen = false;
}

void TKarteAllBasis::LoescheFlaggenMarker()
{
    QWidget* owner = GetOwner();
    if (!owner)
        return;
    // Every marker goes, type 0 included: a marker left over from an earlier frame would only
    // pile up behind the new ones.
    for (TFlagge* f : owner->findChildren<TFlagge*>())
        delete f;
}

void TKarteAllBasis::setFlaggemenue(QMenu* menue)
{
    flaggemenue = menue;
}

void TKarteAllBasis::EingabeFlagge(bool neu)
{
    if (li_aktflagge <= 0)
        return;
    TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
    if (!db.FindeNr(li_aktflagge))
        return;
    const TDFlaggen& f = db.getRec();
    if (TKarteFlaggenEingCtrl::FlaggenEingabe(
            GetOwner(), db, neu, a.czeichneDL, double(GetZoomfaktor(false)), f.Long(), f.lat()))
        zeichnealle();
}

void TKarteAllBasis::LoescheFlagge()
{
    if (li_aktflagge == -1)
        return;
    TdbDFlaggen db(eDFlaggen, eTreiberSQLite);
    if (db.FindeNr(li_aktflagge) && db.Loesche())
        zeichnealle();
}
