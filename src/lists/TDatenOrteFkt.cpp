/*
 * Changes, adds and deletes single places of the table named by art, each call working on its own
 * SQLite accessor. Changing and adding hand that accessor to the edit controller, while deleting
 * asks a yes/no question first. Adding starts from a map pixel, which the map window's hooks turn
 * into a position; without those hooks nothing is added. The map refresh comes last, once the
 * record work is done.
 */
#include "lists/TDatenOrteFkt.h"

#include "base/BaseHooks.h"
#include "browse/TpzBrow.h"
#include "lists/KartenFensterHooks.h"
#include "lists/TDatenBrowCtrl.h"
#include "lists/TDatenOrteEingCtrl.h"
#include "platform/DelphiMath.h"
#include "refdata/TKarteDB.h"
#include "refdata/TdbOrte.h"

void TDatenOrteFkt::KarteNeu()
{
    // The layers have to be rebuilt before the redraw, which would otherwise paint the old places.
    const TKartenFensterHooks& h = KartenFensterHooks::hooks();
    if (h.InitMapOrte)
        h.InitMapOrte();
    else
        KarteDB().InitMapOrte();
    if (h.zeichneallewj)
        h.zeichneallewj();
}

bool TDatenOrteFkt::Aendern(int aref, QWidget* aowner)
{
    TdbOrte db(art, eTreiberSQLite);
    db.reloadRef(aref);
    bool ok = false;
    {
        TDatenOrteEingCtrl ctrl(aowner, &db, false, 0, 0, 0);
        ok = ctrl.Execute();
    }
    // Every change dialog ends with the map rebuilt and redrawn, a cancelled one included.
    KarteNeu();
    return ok;
}

bool TDatenOrteFkt::Neu(int& aref, QWidget* aowner, int x, int y)
{
    const TKartenFensterHooks& h = KartenFensterHooks::hooks();
    int breite = 0;
    int hoehe = 0;
    if (!h.KarteImageWidthHeight || !h.KarteImageWidthHeight(breite, hoehe))
        return false;
    // The image's right and bottom edge still count as inside.
    if (x > breite || y > hoehe)
        return false;
    double lon = 0;
    double lat = 0;
    if (!h.xiyi2longlat || !h.xiyi2longlat(x, y, lon, lat))
        return false;
    // The map answers south positive; the place table stores north positive.
    lat = -lat;
    const int zoom = h.AktZoom ? int(DelphiMath::Round(h.AktZoom())) : 0;
    TdbOrte db(art, eTreiberSQLite);
    bool ok = false;
    {
        TDatenOrteEingCtrl ctrl(aowner, &db, true, float(lon), float(lat), zoom);
        ok = ctrl.Execute();
    }
    if (ok) {
        // Written only after OK, so a cancelled dialog leaves the caller's value as it was.
        aref = int(db.getWorkRefNr());
        KarteNeu();
    }
    return ok;
}

bool TDatenOrteFkt::Neu(QWidget* aowner, TDatenBrowCtrl* BrowCtrl, int x, int y)
{
    // VorNeu can veto before the dialog opens; once past it, NachNeu runs after a cancel too, then
    // with reference 0.
    if (BrowCtrl && !BrowCtrl->VorNeu())
        return false;
    int aref = 0;
    const bool ok = Neu(aref, aowner, x, y);
    if (BrowCtrl)
        BrowCtrl->NachNeu(ok, aref);
    return ok;
}

bool TDatenOrteFkt::Loeschen(QWidget*, TDatenBrowCtrl* BrowCtrl, int aref)
{
    qint64 ref = aref;
    // Every negative aref means the current row, while 0 is turned away further down.
    if (ref < 0) {
        TpzBrow* b = BrowCtrl ? BrowCtrl->brow : nullptr;
        if (!b || !b->iAktueller())
            return false;
        ref = b->GetCurrentDatRef();
    }
    TdbOrte db(art, eTreiberSQLite);
    // The reload also positions db on the record that Name and Loesche then work on.
    if (ref <= 0 || !db.reloadRef(ref))
        return false;
    if (!BaseHooks::messages().pzJaNeinFrage(QStringLiteral("Ort löschen"), db.Name().trimmed(),
            QStringLiteral("Soll dieser Ort gelöscht werden?"), false))
        return false;
    if (!db.Loesche())
        return false;
    if (BrowCtrl && BrowCtrl->brow) {
        BrowCtrl->brow->SetAndUpdateBrowser(0, eBrowRefExakt, true);
        BrowCtrl->brow->UpdateBrowserScreen();
    }
    KarteNeu();
    return true;
}
