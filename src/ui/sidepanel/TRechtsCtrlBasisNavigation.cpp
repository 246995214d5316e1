// The clicks and hovers that reach the panel through its event filter, and opening a group by hand.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "base/TProgrammFkt.h"
#include "ui/sidepanel/TGruppeBtnPanel.h"
#include "ui/sidepanel/TKapitelBtnPanel.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

bool TRechtsCtrlBasis::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (w && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        const bool rein = e->type() == QEvent::Enter;
        if (w == Form_BtnRechtsEinAus_) {
            rein ? ImgRechtsEinAusMouseEnter() : ImgRechtsEinAusMouseLeave();
        } else if (w == czusatz) {
            rein ? BtnZusatzMouseEnter(w) : BtnZusatzMouseLeave(w);
        } else if (w->property("hover").toBool()) {
            rein ? ListItemOnMouseEnterNormal(w) : ListItemOnMouseLeaveNormal(w);
        }
        return QObject::eventFilter(o, e);
    }
    if (e->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
        return QObject::eventFilter(o, e);
    if (!w || !w->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
        return QObject::eventFilter(o, e);
    for (int k = 0; k < 4; ++k)
        if (w == tlMinMax[k]) {
            MinMaxLabelClick(k);
            return true;
        }
    if (w == Form_PanelRechtsEinstellungenHeader_L) {
        if (w->property("zurueckKlick").toBool())
            GruppenSchalterZurueckOnClick(w);
        return true;
    }
    if (qobject_cast<TGruppeBtnPanel*>(w)) {
        GruppenSchalterOnClick(w->property("gruppe").toInt(), w);
        return true;
    }
    if (qobject_cast<TKapitelBtnPanel*>(w)) {
        KapitelSchalterOnClick(w);
        return true;
    }
    const int i = TagVon(w) - 1;
    if (i <= 0 || i >= int(arr.size()))
        return QObject::eventFilter(o, e);
    const enumRechtsCtrlFeldTyp k = arr[size_t(i)].Feldtyp;
    if (k == eRechtsCtrlFarbfeld && w->property("text").toString() == u"Farbfeld") {
        FarbfeldOnClick(w);
        return true;
    }
    if (k == eRechtsCtrlSchriftfeld && w->property("text").toString() == u"Beispieltext") {
        SchriftfeldOnClick(w);
        return true;
    }
    if (w->property("klickbar").toBool()) {
        if (arr[size_t(i)].Feldattribut == eRechtsCtrlGruppeLink) {
            GruppenSchalterOnClick(i + 1, w);
        } else if (arr[size_t(i)].OnClick) {
            const TRechtsNotify h = arr[size_t(i)].OnClick;
            h(w);
        }
        return true;
    }
    return QObject::eventFilter(o, e);
}
