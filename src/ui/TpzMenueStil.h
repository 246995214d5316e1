// The one style that draws the program's menus: a menu or menu bar marked with its kind is
// measured and drawn entry by entry through the layout engine's menu handlers; every other
// widget is drawn by the platform style unchanged.
#pragma once

#include "ui/ToLayoutBasis.h"

#include <QProxyStyle>

class QStyleOptionMenuItem;

enum class enumMenueArt : int {
    eMenueKeine = 0,
    eMenuePopup, // icon popup
    eMenuePopupAllg, // plain popup of the lists
    eMenueHaupt, // entries below the menu bar
    eMenueHauptw, // the menu bar
};

class TpzMenueStil : public QProxyStyle
{
    Q_OBJECT
public:
    static TpzMenueStil* instance();

    // Makes menu (a QMenu or QMenuBar) one of the program's, with its submenus now and later. A
    // menu bar's submenus take the kind of main-menu entries. datumZeichen: the sort marks after
    // "Datum" of a plain popup.
    static void Einrichten(QWidget* menu, enumMenueArt art, bool datumZeichen = false);
    static enumMenueArt Art(const QWidget* w);
    // The entry as the handlers read it: the caption up to a shortcut, "-" for a separator.
    static ToLayoutBasis::TMenueEintrag Eintrag(const QStyleOptionMenuItem& opt);
    // The form whose scaling applies to a menu: the form it lies on.
    static TpzForm* SkalForm(const QWidget* menu);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
        const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;

private:
    TpzMenueStil();
};
