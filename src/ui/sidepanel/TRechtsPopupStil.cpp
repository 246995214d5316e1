#include "ui/sidepanel/TRechtsPopupStil.h"

#include "ui/TpzMenueStil.h"
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

TRechtsPopupStil::TRechtsPopupStil(TRechtsCtrlBasis* panel)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    , m_panel(panel)
{
    setParent(panel);
}

void TRechtsPopupStil::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !mi || !m_panel) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    m_panel->PopupDrawItem(TpzMenueStil::Eintrag(*mi), *painter, mi->rect, mi->state & State_Selected,
        TpzMenueStil::SkalForm(widget));
    painter->restore();
}

QSize TRechtsPopupStil::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !mi || !m_panel)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    int w = 0, h = 0;
    m_panel->PopupMeasureItem(TpzMenueStil::Eintrag(*mi), w, h, TpzMenueStil::SkalForm(widget));
    return { w, h };
}
