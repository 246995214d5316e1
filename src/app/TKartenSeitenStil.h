// The look of the map window's page control: its sheets cover the whole control and reach
// 6 pixels over the edge towards the tabs, so no frame shows between sheet and tab row, and the
// tabs have a fixed height. A proxy over the program's style, owned by the page control.
#pragma once

#include <QProxyStyle>

class QTabWidget;

class TKartenSeitenStil : public QProxyStyle
{
public:
    // Installs the look on the page control and its tab row; the style lives as long as the control.
    static TKartenSeitenStil* Installiere(QTabWidget* pages, int tabHoehe);

    explicit TKartenSeitenStil(int tabHoehe);
    QRect subElementRect(
        SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
        const QWidget* widget) const override;

    // The sheets' rectangle from the platform's one, in a control of the given size: with the tabs
    // at the bottom from the top-left corner to the full width and 6 pixels further down; with the
    // tabs at the top from 6 pixels higher to the full width and height.
    static QRect SeitenRechteck(const QRect& plattform, const QSize& client, bool tabsUnten);

private:
    int m_tabHoehe;
};
