// The look of the side panel: the highlight of list-style buttons while the mouse is over them,
// the area colour of the section bars and the extra button, the open/close symbol, and the
// width-mode labels.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "ui/sidepanel/RechtsCtrlHilfen.h"

#include "base/TProgrammFkt.h"
#include "base/ToSetups.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayout.h"
#include "ui/TpzForm.h"
#include "ui/TpzVirtButton.h"
#include "ui/sidepanel/TGridZeilePanel.h"
#include "ui/sidepanel/TGruppeBtnPanel.h"
#include "ui/sidepanel/TKapitelBtnPanel.h"
#include "ui/sidepanel/TRechtsSchalter.h"
#include "ui/sidepanel/TVarLabel.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace RechtsHilfe;

namespace {
// Writes a trace line with the runtime class name of the object. A null object is logged as "nil",
// so the hover handlers can call this before their own null checks.
void HoverSpur(const char* praefix, const QObject* o)
{
    ProgrammFkt.SQLMonitor(
        QString::fromLatin1(praefix) + QString::fromLatin1(o ? o->metaObject()->className() : "nil"));
}

// The buttons of links and chapters that show a gear or an arrow.
bool IstZahnrad(const QWidget* y)
{
    // A TpzVirtButton counts whatever its name is. Other buttons are told apart by their object
    // name further down.
    if (qobject_cast<const TpzVirtButton*>(y))
        return true;
    if (!qobject_cast<const QAbstractButton*>(y))
        return false;
    // For ordinary buttons the object name doubles as the image name. SetzeBild writes names with
    // the prefix "Zahnrad_", so a button stays recognisable here after its image was switched.
    const QString n = y->objectName();
    return n.startsWith(QStringLiteral("Zahnrad_")) || n.startsWith(QStringLiteral("pfeil_"));
}

// Switches the image in one of two ways: a TpzVirtButton takes name and factor, while any other
// widget just gets the name as its object name and the factor is ignored.
void SetzeBild(QWidget* knopf, const QString& name, double faktor)
{
    if (auto* v = qobject_cast<TpzVirtButton*>(knopf))
        v->SetImageName(name, faktor);
    else
        knopf->setObjectName(name);
}

// Gives a widget a plain background. The palette alone is not enough for a child widget, which
// paints its Window colour only with autoFillBackground. The colour is also kept in the property
// "farbe", from which BtnZusatzMouseEnter reads it back.
void SetzeFarbe(QWidget* w, TColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, TColors::toQColor(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
    w->setProperty("farbe", int(c));
}

// The children that repaint on a new background: caption labels, plain panels, check boxes, switches.
void NeuZeichnen(QWidget* p)
{
    for (QObject* o : p->children()) {
        auto* y = qobject_cast<QWidget*>(o);
        // The plain panels are found by their exact class name, because qobject_cast<QWidget*>
        // would match every child widget, including those that need no repaint here.
        if (y
            && (qobject_cast<TVarLabel*>(y) || qobject_cast<QCheckBox*>(y)
                || qobject_cast<TRechtsSchalter*>(y)
                || QLatin1String(y->metaObject()->className()) == QLatin1String("QWidget")))
            y->update();
    }
}

// Passes a panel's pattern on to its direct children with RundungOhneRahmen, so that they do not
// stand out against the panel. Deeper descendants are not reached.
void RundeKinder(QWidget* p, enumPaintPanelMuster m)
{
    for (QObject* o : p->children())
        if (auto* y = qobject_cast<TpzPaintPanel*>(o); y && y->RundungOhneRahmen)
            y->SetMuster(m);
}

// Grey gear on a highlighted button, silver at rest; a white font stays white.
void Zahnrad(QWidget* knopf, bool mittel, double faktor)
{
    // The image changes first, then the font colour. A silver font turns grey on highlighting and
    // goes back to silver afterwards; on the way back a white font turns silver too, while other
    // colours are left as they are.
    SetzeBild(
        knopf, mittel ? QStringLiteral("Zahnrad_mittelgrau") : QStringLiteral("Zahnrad_hellgrau"), faktor);
    const TColor f = Schriftfarbe(knopf, QPalette::ButtonText);
    if (mittel) {
        if (f != TColors::clWhite)
            SetzeSchriftfarbe(knopf, TColors::clGray);
    } else if (f == TColors::clGray || f == TColors::clWhite) {
        SetzeSchriftfarbe(knopf, TColors::clSilver);
    }
}

// Returns the child widget only if there is exactly one, and null for none or for several.
// Children that are not widgets, such as layouts, do not count.
QWidget* EinzigesKind(QWidget* p)
{
    QWidget* r = nullptr;
    for (QObject* o : p->children())
        if (auto* y = qobject_cast<QWidget*>(o)) {
            if (r)
                return nullptr;
            r = y;
        }
    return r;
}
} // namespace

// ---- hover -----------------------------------------------------------------------------------------

void TRechtsCtrlBasis::ListItemOnMouseEnter(QWidget* Panel)
{
    // Works on panels resting at ePaintPListItem. The handlers ending in Normal do the same for
    // panels resting at ePaintPNone, so the two pairs must not be mixed on one panel.
    HoverSpur("RechtsCtrl.ListItemOnMouseEnter ", Panel);
    auto* P = qobject_cast<TpzPaintPanel*>(Panel);
    if (!P)
        return;
    // A virtual button in a chapter or group button, and a child with RundungOhneRahmen, pass the
    // hover on to their parent, since the whole entry should light up. If the parent is no paint
    // panel, P becomes null and the next check ends the call.
    QWidget* eltern = P->parentWidget();
    if ((qobject_cast<TpzVirtButton*>(P)
            && (qobject_cast<TKapitelBtnPanel*>(eltern) || qobject_cast<TGruppeBtnPanel*>(eltern)))
        || P->RundungOhneRahmen)
        P = qobject_cast<TpzPaintPanel*>(eltern);
    // Only a resting panel is switched. A second enter, for example from a child after its panel,
    // finds ePaintPListItemAktiv and does nothing.
    if (!P || P->Muster() != ePaintPListItem)
        return;
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.ListItemOnMouseEnter Aktiv"));
    P->SetMuster(ePaintPListItemAktiv);
    NeuZeichnen(P);
    RundeKinder(P, ePaintPListItemAktiv);
}

// Takes the highlight back. Unlike on enter, virtual buttons and children with RundungOhneRahmen
// are not redirected to the parent: their leave is ignored, and the panel loses its highlight
// through its own leave.
void TRechtsCtrlBasis::ListItemOnMouseLeave(QWidget* Panel)
{
    HoverSpur("RechtsCtrl.ListItemOnMouseLeave ", Panel);
    auto* P = qobject_cast<TpzPaintPanel*>(Panel);
    if (!P || qobject_cast<TpzVirtButton*>(P) || P->Muster() != ePaintPListItemAktiv || P->RundungOhneRahmen)
        return;
    // The mouse moved onto a child: the highlight stays.
    const QPoint m = P->mapFromGlobal(Mausposition ? Mausposition() : QCursor::pos());
    // The position is relative to the panel, and the borders count unevenly: with a width of 100,
    // x = 0 is outside and x = 100 still inside. Without ListItemAktivFarbNrKeinSchalter the
    // highlight goes even if the mouse is still inside.
    if (m.x() > 0 && m.y() > 0 && m.x() <= P->width() && m.y() <= P->height()
        && P->ListItemAktivFarbNrKeinSchalter)
        return;
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.ListItemOnMouseLeave inaktiv"));
    P->SetMuster(ePaintPListItem);
    NeuZeichnen(P);
    RundeKinder(P, ePaintPListItem);
}

namespace {
// The panel that an ordinary control's hover works on.
QWidget* HoverPanel(QWidget* X)
{
    // Without a matching parent the control itself is the hover panel. A label in a paint panel, a
    // direct child of a grid row and a gear or arrow button hand over to their parent.
    QWidget* P = X;
    QWidget* eltern = X->parentWidget();
    if (!eltern)
        return P;
    if (qobject_cast<QLabel*>(X) && qobject_cast<TpzPaintPanel*>(eltern))
        P = eltern;
    else if (qobject_cast<TGridZeilePanel*>(eltern))
        P = eltern;
    else if (IstZahnrad(X))
        P = eltern;
    // A gear inside a cell of a grid row goes up two levels to the row. The callers then search
    // the row's children for cells holding a gear, so they need the row and not the cell.
    if (P == eltern && IstZahnrad(X) && qobject_cast<TGridZeilePanel*>(eltern->parentWidget()))
        P = eltern->parentWidget();
    return P;
}
} // namespace

void TRechtsCtrlBasis::EigeneZahnraeder(QWidget* X, bool aktiv, const QString& spur)
{
    // Only a chapter button bound to a switch shows its gear darker under the mouse.
    const int i = TagVon(X) - 1;
    // Tags are the index in arr plus one: tag 5 means arr[4], and an untagged widget with tag 0
    // gives -1. Index 0 is left out as well, so an element with tag 1 never counts as a chapter
    // here.
    const bool kapitel = i >= 1 && i < int(arr.size()) && arr[size_t(i)].Feldattribut == eRechtsCtrlKapitelBtn
        && RechtsVar::Gebunden(arr[size_t(i)].varpointer);
    for (QObject* o : X->children())
        if (auto* y = qobject_cast<QWidget*>(o); y && IstZahnrad(y)) {
            if (kapitel) {
                ProgrammFkt.SQLMonitor(spur);
                Zahnrad(y, aktiv, 1.0);
            }
            // The repaint is done for each gear, even if its image stays the same, because the
            // panel behind it has just changed its pattern.
            y->update();
        }
}

// Handles two cases. A paint panel is highlighted itself and the call ends there; for any other
// control, virtual buttons included, HoverPanel picks the panel whose children are then searched
// for gears.
void TRechtsCtrlBasis::ListItemOnMouseEnterNormal(QWidget* X)
{
    HoverSpur("RechtsCtrl.ListItemOnMouseEnterNormal ", X);
    if (!X)
        return;
    const double faktor = 1.0;
    auto* pp = qobject_cast<TpzPaintPanel*>(X);
    if (pp && !qobject_cast<TpzVirtButton*>(X)) {
        // A panel with any pattern of its own is left alone, and so is one marked eFarbNrAktiv,
        // which already shows that it is open.
        if (pp->Muster() != ePaintPNone || pp->ListItemAktivFarbNr == eFarbNrAktiv)
            return;
        ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.ListItemOnMouseEnterNormal ePaintPListItemAktiv"));
        pp->SetMuster(ePaintPListItemAktiv);
        NeuZeichnen(pp);
        EigeneZahnraeder(X, true, QStringLiteral("RechtsCtrl.ListItemOnMouseEnterNormal mittelgrau1"));
        return;
    }
    QWidget* P = HoverPanel(X);
    for (QObject* o : P->children()) {
        auto* Y = qobject_cast<QWidget*>(o);
        if (!Y)
            continue;
        if (IstZahnrad(Y) && qobject_cast<TKapitelBtnPanel*>(P)) {
            // The unchecked cast relies on the condition above, which has established that P is a
            // TKapitelBtnPanel. Here the gear lights up the whole chapter panel and not just
            // itself.
            auto* kp = static_cast<TpzPaintPanel*>(P);
            // An open chapter keeps its look.
            if (kp->ListItemAktivFarbNr != eFarbNrAktiv) {
                ProgrammFkt.SQLMonitor(
                    QStringLiteral("RechtsCtrl.ListItemOnMouseEnterNormal ePaintPListItemAktiv2"));
                kp->SetMuster(ePaintPListItemAktiv);
                ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.ListItemOnMouseEnterNormal mittelgrau3"));
                Zahnrad(Y, true, faktor);
                Y->update();
            }
        } else if (auto* yp = qobject_cast<TpzPaintPanel*>(Y)) {
            // A cell is highlighted only if a gear or arrow is its sole child widget. Cells with
            // further content keep their pattern when the mouse is over another part of the row.
            QWidget* k = EinzigesKind(Y);
            if (k && IstZahnrad(k)) {
                yp->SetMuster(ePaintPListItemAktiv);
                ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.ListItemOnMouseEnterNormal mittelgrau2"));
                Zahnrad(k, true, faktor);
                Y->update();
            }
        }
    }
}

// Counterpart of ListItemOnMouseEnterNormal with the same two cases. For ordinary controls it
// resets the cells around a gear but not the pattern of the hover panel itself; that happens when
// the panel is passed in directly.
void TRechtsCtrlBasis::ListItemOnMouseLeaveNormal(QWidget* X)
{
    HoverSpur("RechtsCtrl.ListItemOnMouseLeaveNormal ", X);
    if (!X)
        return;
    const double faktor = 1.0;
    auto* pp = qobject_cast<TpzPaintPanel*>(X);
    if (pp && !qobject_cast<TpzVirtButton*>(X)) {
        // Only a highlight that was set by hovering is taken back. With eFarbNrAktiv the active
        // pattern belongs to the open entry and has to survive the leave.
        if (pp->Muster() != ePaintPListItemAktiv || pp->ListItemAktivFarbNr == eFarbNrAktiv)
            return;
        // Moving onto a child also triggers a leave of the panel. The position check keeps the
        // highlight in that case, provided the panel has ListItemAktivFarbNrKeinSchalter set.
        const QPoint m = pp->mapFromGlobal(Mausposition ? Mausposition() : QCursor::pos());
        if (m.x() > 0 && m.y() > 0 && m.x() <= pp->width() && m.y() <= pp->height()
            && pp->ListItemAktivFarbNrKeinSchalter)
            return;
        ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.ListItemOnMouseLeaveNormal ePaintPNone"));
        pp->SetMuster(ePaintPNone);
        NeuZeichnen(pp);
        EigeneZahnraeder(X, false, QStringLiteral("RechtsCtrl.ListItemOnMouseLeaveNormal hellgrau1"));
        return;
    }
    QWidget* P = HoverPanel(X);
    for (QObject* o : P->children()) {
        auto* yp = qobject_cast<TpzPaintPanel*>(o);
        // Virtual buttons lying directly in a chapter panel are passed over, so their own pattern
        // is not set to ePaintPNone.
        if (!yp || (qobject_cast<TpzVirtButton*>(yp) && qobject_cast<TKapitelBtnPanel*>(P)))
            continue;
        QWidget* k = EinzigesKind(yp);
        if (!k || !IstZahnrad(k))
            continue;
        yp->SetMuster(ePaintPNone);
        ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.ListItemOnMouseLeaveNormal hellgrau2"));
        Zahnrad(k, false, faktor);
        yp->update();
    }
}

// ---- area colour ---------------------------------------------------------------------------------

void TRechtsCtrlBasis::SetFarbNr(enumFarbNr f)
{
    // Must be stored before the call, since FarbenSetzen reads farbnr. The mouse handlers of the
    // symbol and the extra button read it later too.
    farbnr = f;
    FarbenSetzen();
}

void TRechtsCtrlBasis::FarbenSetzen()
{
    // The first bar stands for all of them: if it is missing, nothing is coloured, and if it
    // exists, the loop below uses every bar without a further check.
    if (!Form_PanelBtnRechtsBalken[0])
        return;
    const ToSetupLayout* lay = ToSetups.getLayout();
    // The fill is switched off on all bars first, so that the bar of a section shown earlier does
    // not keep its colour.
    for (QWidget* b : Form_PanelBtnRechtsBalken)
        b->setAutoFillBackground(false);
    // The first section that is not hidden wins, in the order settings, help, infos. isHidden asks
    // for the explicit hide state, so the choice also works while the surrounding window is not on
    // screen yet, when isVisible would be false.
    int sichtbar = -1;
    if (Form_PanelRechtsEinstellungen && !Form_PanelRechtsEinstellungen->isHidden())
        sichtbar = 0;
    else if (Form_PanelRechtsHilfe && !Form_PanelRechtsHilfe->isHidden())
        sichtbar = 1;
    else if (Form_PanelRechtsInfos && !Form_PanelRechtsInfos->isHidden())
        sichtbar = 2;
    // With no section open the extra button and the symbol keep their present colours too, because
    // their part comes after this return.
    if (sichtbar < 0)
        return;
    QWidget* balken = Form_PanelBtnRechtsBalken[sichtbar];
    balken->setAutoFillBackground(true);
    // The general area shares the colour of the maps. For an area without a case the bar is filled
    // with whatever colour its palette already holds.
    switch (farbnr) {
    case eFarbNrAllg:
    case eFarbNrKarten:
        SetzeFarbe(balken, lay->ColorKarten(0));
        break;
    case eFarbNrQSO:
        SetzeFarbe(balken, lay->ColorQSO(0));
        break;
    case eFarbNrQSL:
        SetzeFarbe(balken, lay->ColorQSL(0));
        break;
    default:
        break;
    }
    const TColor zusatz = lay->schnellstartleiste() != 0
        ? grafik().GetColorProzent_gc(pzLayout().ColorSwitch_gc(TColors::clBtnFace, QStringLiteral("Panel"),
                                          QStringLiteral("Hintergrund")),
            50)
        : pzLayout().ColorSwitch_gc(
            TColors::RGB(245, 245, 245), QStringLiteral("Button"), QStringLiteral("Hintergrund"));
    // Background and font are derived from the same value, and the font of the extra button
    // follows below. Changing one of them alone can make the text unreadable.
    SetzeFarbe(Form_PanelRechtsEinAusZusatz, zusatz);
    SetzeSchriftfarbe(Form_PanelRechtsEinAusZusatz, grafik().GetColorSchwarzWeiss_gc(zusatz));
    if (auto* b = qobject_cast<QPushButton*>(czusatz.data()))
        SetzeSchriftfarbe(b, grafik().GetColorSchwarzWeiss_gc(zusatz));
    // With Blinde() the symbol is drawn in the standard colour whatever the area is. Otherwise the
    // resting look is reused, so the symbol has the same colours here as after the mouse left it.
    if (lay->Blinde())
        Form_BtnRechtsEinAus_->setIcon(EinAusBild(pzLayout().ColorSwitch_gc(TColors::RGB(224, 224, 224),
                                                      QStringLiteral("Panel"), QStringLiteral("Hintergrund")),
            lay->HintergrundStd_gc()));
    else
        ImgRechtsEinAusMouseLeave();
}

// ---- open/close symbol ---------------------------------------------------------------------------

void TRechtsCtrlBasis::ZeichneMenueSymbol(QPainter& p, int w, int h) const
{
    QPen pen = p.pen();
    pen.setWidth(S(2));
    p.setPen(pen);
    // The three lines span 13 units and are centred vertically. If S(n) gives n, a height of 33
    // leads to y0 = 10 and lines at 10, 16 and 22; at a width of 60 they run from x = 19 to 40.
    const int y0 = (h - S(13)) / 2;
    for (int y : { y0, y0 + S(6), y0 + S(12) })
        p.drawLine(S(19), y, w - S(20), y);
}

// Draws the symbol at the present size of the button, which must exist. The caller has to set the
// returned icon itself; only the two colours are noted on the button.
QIcon TRechtsCtrlBasis::EinAusBild(TColor fuellung, TColor stift) const
{
    const QSize g = Form_BtnRechtsEinAus_->size();
    // A button without a size would give a null pixmap, on which no painter can start, hence at
    // least 1 by 1.
    QPixmap pm(std::max(1, g.width()), std::max(1, g.height()));
    pm.fill(TColors::toQColor(fuellung));
    QPainter p(&pm);
    p.setPen(TColors::toQColor(stift));
    ZeichneMenueSymbol(p, pm.width(), pm.height());
    // The painter has to let go of the pixmap before the icon is made from it.
    p.end();
    Form_BtnRechtsEinAus_->setProperty("fuellung", int(fuellung));
    Form_BtnRechtsEinAus_->setProperty("stift", int(stift));
    return QIcon(pm);
}

// Draws the resting symbol. The area colour is used only while schnellstartleiste() is 0;
// otherwise, and for areas without a colour of their own, the line colour is HintergrundStd_gc().
void TRechtsCtrlBasis::ImgRechtsEinAusMouseLeave()
{
    if (!Form_BtnRechtsEinAus_)
        return;
    const ToSetupLayout* lay = ToSetups.getLayout();
    TColor stift = lay->HintergrundStd_gc();
    if (lay->schnellstartleiste() == 0) {
        if (farbnr == eFarbNrAllg || farbnr == eFarbNrKarten)
            stift = lay->ColorKarten(0);
        else if (farbnr == eFarbNrQSO)
            stift = lay->ColorQSO(0);
        else if (farbnr == eFarbNrQSL)
            stift = lay->ColorQSL(0);
    }
    Form_BtnRechtsEinAus_->setIcon(EinAusBild(pzLayout().ColorSwitch_gc(TColors::RGB(224, 224, 224),
                                                  QStringLiteral("Panel"), QStringLiteral("Hintergrund")),
        stift));
}

// Under the mouse the symbol is white on the maps colour, whichever area is set.
// ImgRechtsEinAusMouseLeave restores the area's look.
void TRechtsCtrlBasis::ImgRechtsEinAusMouseEnter()
{
    if (Form_BtnRechtsEinAus_)
        Form_BtnRechtsEinAus_->setIcon(EinAusBild(ToSetups.getLayout()->ColorKarten(0), TColors::clWhite));
}

// ---- extra button ----------------------------------------------------------------------------------

void TRechtsCtrlBasis::BtnZusatzMouseEnter(QWidget* Sender)
{
    if (!Sender)
        return;
    const ToSetupLayout* lay = ToSetups.getLayout();
    // Stays empty for an area without a case, and the panel then keeps its colour.
    std::optional<TColor> a;
    switch (farbnr) {
    case eFarbNrAllg:
        a = grafik().GetSchattenHSL(lay->ColorKarten(0), 1.2);
        break;
    case eFarbNrQSO:
        a = lay->ColorQSO(1);
        break;
    case eFarbNrKarten:
        a = lay->ColorKarten(1);
        break;
    case eFarbNrQSL:
        a = lay->ColorQSL(1);
        break;
    default:
        break;
    }
    if (a)
        SetzeFarbe(Form_PanelRechtsEinAusZusatz, *a);
    // The font depends on the colour the panel really has now, which may still be the old one if
    // no new colour was set. If SetzeFarbe has never run on the panel, white is assumed.
    const TColor schrift
        = grafik().GetColorSchwarzWeiss_gc(TColor(Form_PanelRechtsEinAusZusatz->property("farbe").isValid()
                ? Form_PanelRechtsEinAusZusatz->property("farbe").toInt()
                : int(TColors::clWhite)));
    SetzeSchriftfarbe(Form_PanelRechtsEinAusZusatz, schrift);
    SetzeSchriftfarbe(Sender, schrift);
    Sender->update();
}

void TRechtsCtrlBasis::BtnZusatzMouseLeave(QWidget* Sender)
{
    if (!Sender)
        return;
    const ToSetupLayout* lay = ToSetups.getLayout();
    std::optional<TColor> a;
    switch (farbnr) {
    case eFarbNrAllg:
        a = lay->HintergrundStd_gc();
        break;
    case eFarbNrQSO:
        a = lay->ColorQSO(0);
        break;
    case eFarbNrKarten:
        a = lay->ColorKarten(0);
        break;
    case eFarbNrQSL:
        a = lay->ColorQSL(0);
        break;
    default:
        break;
    }
    // The panel itself goes back to the neutral button background, not to the area colour. The
    // area colour in a is used only for lzusatz, if that exists.
    if (a) {
        const TColor grund = pzLayout().ColorSwitch_gc(
            TColors::RGB(245, 245, 245), QStringLiteral("Button"), QStringLiteral("Hintergrund"));
        SetzeFarbe(Form_PanelRechtsEinAusZusatz, grund);
        SetzeSchriftfarbe(Form_PanelRechtsEinAusZusatz, grafik().GetColorSchwarzWeiss_gc(grund));
        SetzeSchriftfarbe(Sender, grafik().GetColorSchwarzWeiss_gc(grund));
        if (lzusatz)
            SetzeFarbe(lzusatz, *a);
    }
    Sender->update();
    // The button shows no focus frame once the mouse left it.
    if (ownerform)
        if (TpzForm* sf = ownerform->GetSkalForm(); sf && sf->focusWidget() == Sender)
            Sender->clearFocus();
}

// Showing brings back the remembered control and hint text through ShowZusatz and ShowHinweis.
// Hiding only detaches the menu and hides the info label, while czusatz and shinweis are kept for
// the next time.
void TRechtsCtrlBasis::ZusatzAnzeigen(bool Anzeigen)
{
    if (Anzeigen) {
        if (czusatz)
            ShowZusatz(czusatz);
        if (!shinweis.isEmpty())
            ShowHinweis(shinweis);
        return;
    }
    // The menu has to be saved before setMenu(nullptr), since the button no longer knows it
    // afterwards. If hiding is called twice, the second call finds no menu and mzusatz keeps the
    // first one.
    if (auto* b = qobject_cast<QPushButton*>(czusatz.data()); b && b->menu()) {
        mzusatz = b->menu();
        b->setMenu(nullptr);
    }
    if (Form_LabelRechtsEinAusInfo)
        Form_LabelRechtsEinAusInfo->hide();
}

// ---- width modes ---------------------------------------------------------------------------------

void TRechtsCtrlBasis::MinMaxLabelClick(int modus)
{
    // Valid modes are 0 to 3. A click on the current mode does nothing, so the panel is not closed
    // and opened again needlessly.
    if (modus < 0 || modus > 3 || modus == istMinMax)
        return;
    // The main window shows the content itself only for its own panel.
    if (modus == 3 && (!ownerform || static_cast<QWidget*>(ownerform) != ProgrammFkt.GetHauptSkalForm()))
        return;
    ProgrammFkt.SQLMonitor(QStringLiteral("RechtsCtrl.MinMaxLabelClick %1").arg(modus));
    // Closing runs while istMinMax still holds the old mode, and BtnRechtsEinAusClick runs once
    // the new one is set. Changing the mode earlier would close the panel under a mode it was not
    // opened with.
    Schliessen(true);
    istMinMax = uint8_t(modus);
    // The settings are copied, changed in one value and stored as a whole, which keeps the other
    // values as they are.
    ToSetupWeitere w = *ToSetups.getWeitere();
    w.setRechts_MinMax(uint8_t(modus));
    ToSetups.setWeitere(w);
    BtnRechtsEinAusClick();
}
