#include "ui/sidepanel/TRechtsListenFilter.h"

#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace {
const char* const RechtsRollenEigenschaft = "rechtsRolle";
}

TRechtsListenFilter::TRechtsListenFilter(TRechtsCtrlBasis* panel)
    : QObject(panel)
    , m_panel(panel)
{ }

void TRechtsListenFilter::Beobachte(QWidget* w, Rolle r)
{
    if (!w)
        return;
    w->setProperty(RechtsRollenEigenschaft, int(r) + 1);
    // Installing again only moves the filter to the front, so a rebuilt control is not doubled.
    w->installEventFilter(this);
    if (auto* s = qobject_cast<QAbstractScrollArea*>(w))
        s->viewport()->installEventFilter(this);
}

int TRechtsListenFilter::RolleVon(const QObject* o)
{
    return o ? o->property(RechtsRollenEigenschaft).toInt() - 1 : -1;
}

bool TRechtsListenFilter::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return false;
    // Drags and drops reach a list through its viewport.
    QWidget* ziel = w;
    if (RolleVon(w) < 0 && qobject_cast<QAbstractScrollArea*>(w->parentWidget()))
        ziel = w->parentWidget();
    const int rolle = RolleVon(ziel);
    if (rolle < 0)
        return false;
    auto* liste = qobject_cast<QListWidget*>(ziel);
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* d = static_cast<QDragMoveEvent*>(e);
        bool annehmen = false;
        if (rolle == Sortierliste)
            annehmen = m_panel->ListboxDragOver(ziel, d->source());
        else if (rolle == Links || rolle == Gruppe || rolle == Rechts)
            annehmen = m_panel->DoppelListboxDragOver(ziel, d->source());
        else if (rolle == Zeile)
            // The row takes the drag only to follow it above or below the right list.
            annehmen = e->type() == QEvent::DragEnter
                || m_panel->DoppelListboxPanelDragOver(ziel, d->position().toPoint());
        else
            return false;
        if (annehmen) {
            d->setDropAction(Qt::CopyAction);
            d->accept();
        } else {
            d->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        const QPoint pos = d->position().toPoint();
        if (rolle == Sortierliste && liste)
            m_panel->ListboxDragDrop(liste, d->source(), pos);
        else if (rolle == Rechts && liste)
            m_panel->DoppelListboxDragDrop(liste, d->source(), pos);
        else if (rolle != Links && rolle != Gruppe && rolle != Zeile)
            return false;
        if (rolle != Sortierliste)
            m_panel->DoppelListboxEndDrag();
        // A copy, so that the list the drag started from keeps its entry: the handlers moved it.
        d->setDropAction(Qt::CopyAction);
        d->accept();
        return true;
    }
    case QEvent::FocusIn:
        if (o != ziel)
            return false;
        if (rolle == Links)
            m_panel->DoppelListboxLinksEnter(ziel);
        else if (rolle == Gruppe)
            m_panel->DoppelListboxGruppeEnter(ziel);
        else if (rolle == Rechts)
            m_panel->DoppelListboxRechtsEnter(ziel);
        return false;
    case QEvent::FocusOut: {
        if (o != ziel)
            return false;
        QWidget* aktiv = QApplication::focusWidget();
        const bool gruppiert = ziel->property("gruppiert").toBool();
        if (rolle == Links || (rolle == Hinzufuegen && !gruppiert))
            m_panel->DoppelListboxLinksExit(ziel, aktiv);
        else if (rolle == Gruppe || (rolle == Hinzufuegen && gruppiert))
            m_panel->DoppelListboxGruppeExit(ziel, aktiv);
        else if (rolle == Rechts || rolle == Zeilenknopf)
            m_panel->DoppelListboxRechtsExit(ziel, aktiv);
        return false;
    }
    case QEvent::Enter:
        if (rolle == Kachel)
            m_panel->FensteraufteilungLabelMouseEnter(ziel);
        return false;
    case QEvent::Leave:
        if (rolle == Kachel)
            m_panel->FensteraufteilungLabelMouseLeave(ziel);
        return false;
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (rolle != Kachel || m->button() != Qt::LeftButton
            || !ziel->rect().contains(m->position().toPoint()))
            return false;
        const int i = TRechtsCtrlBasis::TagVon(ziel) - 1;
        if (i >= 0 && i < int(m_panel->arr.size()) && m_panel->arr[size_t(i)].OnClick) {
            const TRechtsNotify h = m_panel->arr[size_t(i)].OnClick;
            h(ziel);
        }
        return true;
    }
    case QEvent::Resize:
        if (o != ziel)
            return false;
        if (rolle == ChecklistGrid && liste)
            m_panel->ChecklistGridHoehen(liste);
        else if (rolle == GruppenKnopf)
            m_panel->GruppeBtnPanelOnResize(ziel);
        else if (rolle == KapitelInhalt)
            m_panel->KapitelPanelOnResize(ziel);
        return false;
    default:
        return false;
    }
}
