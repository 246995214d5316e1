// Presses on what the map engine lays over the map (DXCC marks, prefix labels, photo markers)
// and the clicks on the web links of the map window.
#include "app/TKartenfensterAnbindung.h"
#include "app/Tmv4containerform.h"
#include "app/Tmv4containerformRegeln.h"
#include "app/container/Tmv4containerform2.h"
#include "map/TKarteFotoBild.h"
#include "map/TKarteallInterface.h"
#include "map/TpzInteraktivImage.h"
#include "photos/TFotoFkt.h"
#include "photos/TdbFoto.h"
#include "radio/TdbPrefix.h"
#include "ui/TpzPaintPanel.h"
#include "ui/TpzPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <cmath>

bool Tmv4containerform::SchliesseKaesten(bool pfeilEntfernen)
{
    bool gezeigt = false;
    if (containerFkt->blase.sichtbar()) {
        gezeigt = true;
        HideBlaseCall();
    }
    QLabel* name = Karte_ ? Karte_->LeuchtturmLabel(nullptr) : nullptr;
    for (QWidget* w : { static_cast<QWidget*>(leuchtturmimage2), static_cast<QWidget*>(name) })
        if (w && !w->isHidden()) {
            gezeigt = true;
            w->hide();
        }
    if (mv4containerform2 && mv4containerform2->SchliesseInfobox(pfeilEntfernen))
        gezeigt = true;
    return gezeigt;
}

void Tmv4containerform::DXCCOnMouseDown(QWidget* marker, int adif, QPoint p, Qt::MouseButton button)
{
    if (mv4containerform2 && button == Qt::LeftButton && mausTests.testDXCC)
        mausTests.testDXCC(marker, adif, p.x(), p.y());
}

void Tmv4containerform::PrefixOnMouseDown(int tag)
{
    TdbPrefix pos(ePrefixPos, eTreiberSQLite);
    TdbPrefix prefix(ePrefix, eTreiberSQLite);
    bool gefunden = false;
    if (pos.FindeNr(tag - 200000)) {
        const TPrefixPos& p = pos.GetRecPrefixPos();
        gefunden = prefix.FindePrefixMenue(p.prefix(), p.Menue());
        if (gefunden && Karte_)
            Karte_->KartePrefix = prefix.GetRecPrefix();
    }
    // A label without its record still opens the list, only without positioning it.
    if (mv4containerform2)
        mv4containerform2->AnpassungPrefixliste(gefunden ? &prefix : nullptr);
}

void Tmv4containerform::FotoonMouseDown(int tag)
{
    TKartenfensterAnbindung* anbindung = TKartenfensterAnbindung::von(*this);
    if (!anbindung || !anbindung->form2() || !Karte_)
        return;
    Tmv4containerform2* f2 = anbindung->form2();
    anbindung->setDBFPrefixListe(nullptr);
    auto liste = std::make_unique<TdbFoto>(eFotoListe, QString(), eTreiberSQLite);
    const QString eintrag = Karte_->GetFotoListe(tag);
    if (eintrag.startsWith(u'B')) {
        liste->AddListe(eintrag.mid(2));
        FotoFkt().ShowDBFoto(*liste, 0, nullptr, QStringLiteral("MV"));
        return;
    }
    for (const QString& referenz : Tmv4containerformRegeln::FotoReferenzen(eintrag))
        liste->AddListe(referenz);
    const int anzahl = liste->ListeCount();
    anbindung->setDBFPrefixListe(std::move(liste));

    delete f2->tvlandinfo.data();
    QWidget* skal = this;
    const int pkw = panelKarteUntergrund->width();
    TInfoBild tb, tbtext;
    containerFkt->infoinitBitmaps(tb, tbtext, skal, 260, pkw, 9);
    const double zh = containerFkt->GetZHeight(tbtext, pkw, skal);
    const int zeilen = Tmv4containerformRegeln::FotoBoxZeilen(anzahl);
    const TColor farbe = anbindung->boxFarbe();
    containerFkt->infozeichneBitmap(tb, tbtext, QStringLiteral("Fotoordner"), zeilen, skal, pkw, farbe);
    QImage titemp;
    f2->initLandinfo(titemp, tb);

    // The marker's place in map-picture pixels.
    QRect marker;
    for (TKarteFotoBild* b : panelKarteUntergrund->findChildren<TKarteFotoBild*>())
        if (b->tag() == tag)
            marker = b->geometry();
    QPoint bildUrsprung;
    if (TpzInteraktivImage* bild = Karte_->_GetKarteImage())
        bildUrsprung = bild->pos();
    const int x0 = marker.left() + marker.width() / 2 - bildUrsprung.x();
    const int x1 = x0 + marker.width();
    const int y0 = marker.top() + marker.height() / 2 - bildUrsprung.y();
    const int y1 = y0 + marker.height();
    int ex = containerFkt->ibSkal(10, skal, false);
    int ey = containerFkt->ibSkal(10, skal, false);
    GetFotoinfoXYEnd(
        x0, x1, y0, y1, titemp.width(), titemp.height(), containerFkt->ibSkal(60, skal, false), ex, ey);
    double lon = 0, lat = 0;
    Karte_->xiyi2longlat(x0, y0, lon, lat);
    Karte_->d_zeigePositionLongitude = lon;
    Karte_->d_zeigePositionLatitude = -lat;
    containerFkt->landinfopLefttop
        = QPointF(Karte_->d_zeigePositionLongitude, Karte_->d_zeigePositionLatitude);
    containerFkt->infoAnimationundPfeil(titemp, f2->tilandinfo, QPoint(ex, ey), true, Karte_.get(),
        f2->tplandinfo, panelKarteUntergrund, skal, panelrechtskarte, farbe);
    update();

    if (!f2->tplandinfo)
        return;
    const int s10 = containerFkt->ibSkal(10, skal, false);
    const int s240 = containerFkt->ibSkal(240, skal, false);
    auto* tv = new QListWidget(f2->tplandinfo);
    tv->setObjectName(QStringLiteral("tvlandinfo"));
    tv->setViewMode(QListView::IconMode);
    const int zeile = int(std::lround(zh));
    tv->setGeometry(s10, 3 * zeile, pkw <= 799 ? s240 * 2 / 3 : s240, zeilen * zeile);
    f2->tvlandinfo = tv;
    connect(tv, &QListWidget::itemClicked, this,
        [anbindung](QListWidgetItem* i) { anbindung->calltlvondblclick(i); });
    if (TdbFoto* f = anbindung->DBFPrefixListe())
        f->ErstelleListView(tv, IKartenfenster::imgPrefixliste, IKartenfenster::imgPrefixlisteklein, true,
            QString(), false, false);
    tv->show();
}
