#include "ui/sidepanel/TRechtsDienstFilter.h"

#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {
const char* const kArt = "rechtsDienstArt";
}

TRechtsDienstFilter::TRechtsDienstFilter(TRechtsCtrlBasis* panel)
    : QObject(panel)
    , m_panel(panel)
{ }

void TRechtsDienstFilter::Beobachte(QObject* o, Art art)
{
    if (!o)
        return;
    o->setProperty(kArt, int(art) + 1);
    o->installEventFilter(this);
}

bool TRechtsDienstFilter::eventFilter(QObject* o, QEvent* e)
{
    const int art = o->property(kArt).toInt() - 1;
    auto* w = qobject_cast<QWidget*>(o);
    if (!m_panel || art < 0 || !w)
        return false;
    switch (art) {
    case eCombo:
        if (e->type() == QEvent::Wheel) {
            bool handled = false;
            m_panel->ComboMouseWheel(w, static_cast<QWheelEvent*>(e)->angleDelta().y(), handled);
            return handled;
        }
        break;
    case eLink:
        if (e->type() == QEvent::Enter)
            m_panel->LinkMouseEnter(w);
        else if (e->type() == QEvent::Leave)
            m_panel->LinkMouseLeave(w);
        break;
    case eInfoBild:
        if (e->type() == QEvent::Enter)
            m_panel->InfoBildMouseEnter(w);
        else if (e->type() == QEvent::Leave)
            m_panel->InfoBildMouseLeave(w);
        break;
    case eContainer:
        if (e->type() == QEvent::Enter)
            m_panel->ContainerMouseEnter(w);
        break;
    case eSuchfeld:
        if (e->type() == QEvent::FocusIn)
            m_panel->SuchfeldEnter();
        break;
    default:
        break;
    }
    return false;
}
