#include "app/TKartenSeitenStil.h"

#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

TKartenSeitenStil* TKartenSeitenStil::Installiere(QTabWidget* pages, int tabHoehe)
{
    auto* stil = new TKartenSeitenStil(tabHoehe);
    stil->setParent(pages);
    pages->setStyle(stil);
    pages->tabBar()->setStyle(stil);
    return stil;
}

TKartenSeitenStil::TKartenSeitenStil(int tabHoehe)
    : m_tabHoehe(tabHoehe)
{ }

QRect TKartenSeitenStil::SeitenRechteck(const QRect& plattform, const QSize& client, bool tabsUnten)
{
    if (tabsUnten)
        return QRect(QPoint(0, 0), QPoint(client.width() - 1, plattform.bottom() + 6));
    return QRect(QPoint(0, plattform.top() - 6), QPoint(client.width() - 1, client.height() - 1));
}

QRect TKartenSeitenStil::subElementRect(
    SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    const QRect r = QProxyStyle::subElementRect(element, option, widget);
    if (element != SE_TabWidgetTabContents)
        return r;
    const auto* pages = qobject_cast<const QTabWidget*>(widget);
    if (!pages || (pages->tabPosition() != QTabWidget::South && pages->tabPosition() != QTabWidget::North))
        return r;
    return SeitenRechteck(r, pages->size(), pages->tabPosition() == QTabWidget::South);
}

QSize TKartenSeitenStil::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_TabBarTab && m_tabHoehe > 0) {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        const bool waagerecht = !tab || tab->shape == QTabBar::RoundedNorth
            || tab->shape == QTabBar::RoundedSouth || tab->shape == QTabBar::TriangularNorth
            || tab->shape == QTabBar::TriangularSouth;
        if (waagerecht)
            s.setHeight(m_tabHoehe);
    }
    return s;
}
