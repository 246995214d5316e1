/*
 * Draws and measures menus through pzLayout() while everything else is left to the Fusion style.
 * One shared style object serves all menus; what sets them apart is kept in dynamic properties on
 * each menu. Einrichten writes these properties and sets the style, and the overridden style
 * methods read them back through Art. A widget without a menu kind takes the Fusion path in each
 * override. The size and drawing methods must choose matching layout functions for the same kind,
 * or entries would not fit their rectangles.
 */
#include "ui/TpzMenueStil.h"

#include "base/ToSetupLayout.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayout.h"
#include "ui/ToUiAnbindung.h"
#include "ui/TpzForm.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {

// Names of the dynamic properties: the menu kind, the date flag handed to the general popup
// drawing, and the mark that aboutToShow is already connected.
const char* const kMsArt = "pzMenueArt";
const char* const kMsDatum = "DatumZeichen";
const char* const kMsVerbunden = "pzMenueVerbunden";

QColor msHintergrund(enumMenueArt art)
{
    switch (art) {
    case enumMenueArt::eMenuePopup:
        return TColors::toQColor(grafik().GetColorProzent_gc(pzLayout().globMenueGrundColor_gc(), 70));
    case enumMenueArt::eMenueHauptw:
        return QApplication::palette().color(QPalette::Button);
    default:
        return Qt::white;
    }
}

} // namespace

// The proxy style takes ownership of the Fusion style passed to it.
TpzMenueStil::TpzMenueStil()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{ }

TpzMenueStil* TpzMenueStil::instance()
{
    // Lives as long as the program; widgets do not own a style set on them.
    static TpzMenueStil* stil = [] {
        auto* s = new TpzMenueStil;
        // The first call needs an existing application object, as qApp becomes the parent here.
        s->setParent(qApp);
        return s;
    }();
    return stil;
}

// Marks a menu and its submenus recursively. May be repeated: properties are overwritten, but the
// signal is connected once. The properties are written before setStyle so that the style finds
// them as soon as it is in use.
void TpzMenueStil::Einrichten(QWidget* menu, enumMenueArt art, bool datumZeichen)
{
    if (!menu)
        return;
    menu->setProperty(kMsArt, int(art));
    menu->setProperty(kMsDatum, datumZeichen);
    menu->setStyle(instance());
    // The bar kind applies to the bar alone; the menus hanging from it get the main menu kind, and
    // other kinds pass down unchanged.
    const enumMenueArt unten = art == enumMenueArt::eMenueHauptw ? enumMenueArt::eMenueHaupt : art;
    for (QAction* a : menu->actions())
        if (QMenu* m = a->menu())
            Einrichten(m, unten, datumZeichen);
    // Submenus added later are set up when their parent opens.
    if (auto* qm = qobject_cast<QMenu*>(menu); qm && !qm->property(kMsVerbunden).toBool()) {
        qm->setProperty(kMsVerbunden, true);
        // Only submenus without a kind are set up here, so one configured differently keeps its
        // own. With qm as context object the connection ends together with the menu.
        QObject::connect(qm, &QMenu::aboutToShow, qm, [qm] {
            const enumMenueArt a = Art(qm);
            for (QAction* x : qm->actions())
                if (QMenu* m = x->menu(); m && Art(m) == enumMenueArt::eMenueKeine)
                    Einrichten(m, a, qm->property(kMsDatum).toBool());
        });
    }
}

// An unset property converts to 0, so eMenueKeine has to be the enum value 0 for unmarked widgets
// to be recognised. Qt may also pass a null widget to a style.
enumMenueArt TpzMenueStil::Art(const QWidget* w)
{
    return w ? enumMenueArt(w->property(kMsArt).toInt()) : enumMenueArt::eMenueKeine;
}

ToLayoutBasis::TMenueEintrag TpzMenueStil::Eintrag(const QStyleOptionMenuItem& opt)
{
    ToLayoutBasis::TMenueEintrag e;
    // Separators become "-" for the layout functions. Qt appends the shortcut after a tab, so
    // "Open", tab, "Ctrl+O" is reduced to "Open".
    e.Caption = opt.menuItemType == QStyleOptionMenuItem::Separator ? QStringLiteral("-")
                                                                    : opt.text.section(u'\t', 0, 0);
    e.Checked = opt.checkType != QStyleOptionMenuItem::NotCheckable && opt.checked;
    e.Enabled = opt.state & QStyle::State_Enabled;
    return e;
}

// Climbs from the menu to the nearest TpzForm and prefers that form's scaling form. A menu without
// such an ancestor yields null, which is passed on to the layout functions.
TpzForm* TpzMenueStil::SkalForm(const QWidget* menu)
{
    for (const QWidget* w = menu; w; w = w->parentWidget())
        if (auto* f = qobject_cast<TpzForm*>(const_cast<QWidget*>(w)))
            return f->GetSkalForm() ? f->GetSkalForm() : f;
    return nullptr;
}

void TpzMenueStil::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const enumMenueArt art = Art(widget);
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (art == enumMenueArt::eMenueKeine || !mi) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    ToLayoutBasis& lay = pzLayout();
    TpzForm* f = SkalForm(widget);
    const ToLayoutBasis::TMenueEintrag e = Eintrag(*mi);
    painter->save();
    switch (element) {
    case CE_MenuItem: {
        const bool selected = mi->state & State_Selected;
        switch (art) {
        case enumMenueArt::eMenuePopup:
            lay.GlobPopupDrawItem(e, *painter, mi->rect, selected, f);
            break;
        case enumMenueArt::eMenuePopupAllg:
            lay.GlobPopupDrawItemallg(
                e, *painter, mi->rect, selected, f, widget->property(kMsDatum).toBool());
            break;
        default:
            lay.GlobHauptmenueDrawItem(e, *painter, mi->rect, selected, f);
            break;
        }
        // A real submenu gets the arrow the system adds to drawn entries, in the entries' own form.
        if (mi->menuItemType == QStyleOptionMenuItem::SubMenu && !e.Caption.endsWith(u'>')) {
            QFont pf = painter->font();
            pf.setFamily(QStringLiteral("Arial"));
            painter->setFont(pf);
            const QFontMetrics fm(pf);
            const TColor hl = ToUiAnbindung::Layout().EingCaptionPanelColor_gc();
            painter->setPen(
                selected ? TColors::toQColor(grafik().GetColorSchwarzWeiss_gc(hl)) : QColor(Qt::black));
            // Right-aligned with 8 pixels to spare: a right edge of 199 and a glyph 12 wide give x
            // = 179. Half the spare height plus the ascent gives the baseline.
            painter->drawText(QPoint(mi->rect.right() - fm.horizontalAdvance(QChar(0x25BA)) - 8,
                                  mi->rect.top() + (mi->rect.height() - fm.height()) / 2 + fm.ascent()),
                QString(QChar(0x25BA)));
        }
        break;
    }
    case CE_MenuBarItem:
        lay.GlobHauptmenueDrawItemw(e, *painter, mi->rect, mi->state & (State_Selected | State_Sunken), f);
        break;
    case CE_MenuEmptyArea:
    case CE_MenuBarEmptyArea:
        painter->fillRect(option->rect, msHintergrund(art));
        break;
    default:
        // The painter is restored before Fusion draws, and the early return avoids a second
        // restore after the switch.
        painter->restore();
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->restore();
}

void TpzMenueStil::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const enumMenueArt art = Art(widget);
    if (art != enumMenueArt::eMenueKeine) {
        if (element == PE_PanelMenu || element == PE_PanelMenuBar) {
            painter->fillRect(option->rect, msHintergrund(art));
            if (element == PE_PanelMenu) {
                painter->setPen(QColor(0xA0, 0xA0, 0xA0));
                // An outline drawn with a one pixel pen reaches one pixel past the rectangle's
                // width and height, so both shrink by 1 to keep the right and bottom lines inside.
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            }
            return;
        }
        if (element == PE_FrameMenu) {
            painter->setPen(QColor(0xA0, 0xA0, 0xA0));
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Ignores the size proposed by Qt for marked menus and lets the layout measure the entry. The
// choice by kind mirrors drawControl, so a new kind has to be added in both places.
QSize TpzMenueStil::sizeFromContents(
    ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    const enumMenueArt art = Art(widget);
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (art == enumMenueArt::eMenueKeine || !mi || (type != CT_MenuItem && type != CT_MenuBarItem))
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    ToLayoutBasis& lay = pzLayout();
    TpzForm* f = SkalForm(widget);
    const ToLayoutBasis::TMenueEintrag e = Eintrag(*mi);
    int w = 0, h = 0;
    if (type == CT_MenuBarItem)
        lay.GlobHauptmenueMeasureItemw(e, w, h, f);
    else if (art == enumMenueArt::eMenuePopup)
        lay.GlobPopupMeasureItem(e, w, h, f);
    else if (art == enumMenueArt::eMenuePopupAllg)
        lay.GlobPopupMeasureItemallg(e, w, h, f);
    else
        lay.GlobHauptmenueMeasureItem(e, w, h, f);
    return QSize(w, h);
}

int TpzMenueStil::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (Art(widget) != enumMenueArt::eMenueKeine) {
        switch (metric) {
        // One pixel leaves room for the border line from drawPrimitive; the zero margins below
        // make entries fill the menu right up to it.
        case PM_MenuPanelWidth:
            return 1;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuBarItemSpacing:
        case PM_MenuBarHMargin:
        case PM_MenuBarVMargin:
        case PM_MenuBarPanelWidth:
            return 0;
        default:
            break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
