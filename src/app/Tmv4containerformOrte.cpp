// Place names picked up from the map while a places list is edited: the hit test measures each
// name with the font the map would use for it, and the held label is written back on release.
#include "app/Tmv4containerform.h"

#include "app/Tmv4containerformRegeln.h"
#include "map/KarteHooks.h"
#include "map/TKarteText.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "refdata/TKarteDB.h"
#include "refdata/TOrtRec.h"
#include "refdata/TdbOrte.h"
#include "ui/TpzPaintPanel.h"

#include <QLabel>

namespace {

int skalSchrift(int n)
{
    return TKarteAllBasis::SkalEinfach(n, true);
}

} // namespace

void Tmv4containerform::OrtAblegen(bool welt, bool mitListe)
{
    QLabel* l = welt ? orteweltlabel : ortedllabel;
    if (!l || !l->isEnabled())
        return;
    const int nr = l->property("tag").toInt();
    {
        TdbOrte db(welt ? eOrteWelt2 : eOrteDL2, eTreiberSQLite);
        // The drop stores no new position: the record goes back as it was.
        if (db.FindeNr(nr))
            db.Change();
    }
    if (mitListe && mv4containerform2)
        mv4containerform2->ZeigeOrt(welt, nr);
    l->setEnabled(false);
    l->hide();
}

bool Tmv4containerform::OrtAufnehmen(bool welt, int x, int y)
{
    using R = Tmv4containerformRegeln;
    if (!Karte_ || !mv4containerform2 || !mv4containerform2->OrteBearbeitbar(welt))
        return false;
    OrtAblegen(welt, true);
    TKarteallInterface& k = *Karte_;
    const double z = k.GetZoomfaktor();
    if (welt && (z < 0.02 || k.ansicht().azimutal()))
        return false;
    int bw = 0, bh = 0;
    k.GetKarteImageWidthHeight(bw, bh);
    float W = 0, H = 0;
    k.GetWidthHeightAktzoom(W, H);
    float zf = 0;
    int ox = 0, oy = 0;
    k.getPosDaten(zf, ox, oy);
    const bool globus = k.ansicht().globus();
    auto aufScheibe = [&](int px, int py) { return R::AufGlobusScheibe(px + ox, py + oy, W, H); };
    TKarteDB& kdb = KarteDB();
    const double aktZoom = k._fAktZoom();
    for (const TOrtRec* o = welt ? kdb.OrteFirstRec() : kdb.OrteDLFirstRec(); o;
         o = welt ? kdb.OrteNextRec() : kdb.OrteDLNextRec()) {
        const QString caption = o->caption;
        if (welt ? !R::WeltOrtNimmtTeil(caption, o->zoom, o->groesse, z, KarteHooks::MaxZoomFaktor())
                 : !R::DLOrtNimmtTeil(caption, o->zoom, z, aktZoom))
            continue;
        int px = 0, py = 0;
        k.longlat2xiyi(o->longitude, o->latitude, px, py);
        if (welt) {
            if (!TKarteAllBasis::PosSichtbar(px - 1, py - 1, bw, bh)
                || !TKarteAllBasis::PosSichtbar(px + 1, py + 1, bw, bh))
                continue;
            if (globus && (!aufScheibe(px - 1, py - 1) || !aufScheibe(px + 1, py + 1)))
                continue;
        }
        const int ax = px + o->posoffsetx, ay = py + o->posoffsety;
        const R::OrtSchrift s = welt ? R::WeltOrtSchrift(caption, o->was, o->groesse, z, o->zoom, skalSchrift)
                                     : R::DLOrtSchrift(caption, o->groesse, z, skalSchrift);
        const int tw = TKarteText::Breite(s.schrift, s.text), th = TKarteText::Hoehe(s.schrift);
        if (welt && globus) {
            if (!aufScheibe(ax, ay) || !aufScheibe(ax + tw, ay + th))
                continue;
            double lon = 0, lat = 0;
            int rx = 0, ry = 0;
            if (!k.xiyi2longlat(ax, ay, lon, lat))
                continue;
            k.longlat2xiyi(float(lon), float(-lat), rx, ry);
            if (!TKarteAllBasis::PosSichtbar(rx, ry, bw, bh))
                continue;
        }
        if (x < ax || x > ax + tw || y < ay || y > ay + th)
            continue;
        QLabel*& l = welt ? orteweltlabel : ortedllabel;
        if (!l) {
            l = new QLabel(panelKarteUntergrund);
            l->setObjectName(welt ? QStringLiteral("orteweltlabel") : QStringLiteral("ortedllabel"));
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->setAttribute(Qt::WA_TranslucentBackground);
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, Qt::red);
            l->setPalette(pal);
        }
        const QWidget* bild = k._GetKarteImage();
        l->setFont(s.schrift);
        l->setText(s.text);
        l->setProperty("tag", o->tag);
        l->adjustSize();
        l->move(ax + (bild ? bild->x() : 0), ay + (bild ? bild->y() : 0));
        l->setEnabled(true);
        l->show();
        l->raise();
        mv4containerform2->ZeigeOrt(welt, o->tag);
        return true;
    }
    return false;
}
