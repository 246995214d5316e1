// Popup menus of forms with a side panel, measured and drawn in the panel's area colours: a pale
// accent background, a mark bar for the selected and the checked entry, silver separators.
#include "ui/sidepanel/TRechtsCtrlBasis.h"

#include "base/ToSetups.h"
#include "ui/ToGrafik.h"
#include "ui/ToLayoutThemen.h"
#include "ui/TpzForm.h"
#include "ui/sidepanel/TRechtsPopupStil.h"

#include <QAction>
#include <QMenu>
#include <QPainter>

namespace {
// n design pixels in the scaling of form f.
int PopupPx(TpzForm* f, int n)
{
    return f ? f->Wert2ScreenX(n, false, eFontFaktorUndef) : n;
}

QFont PopupSchrift(TpzForm* f)
{
    const ToSetupLayout& lay = *ToSetups.getLayout();
    QFont font;
    if (!lay.FontName().isEmpty())
        font.setFamily(lay.FontName());
    const int pt = lay.FontSize() + 2;
    font.setPointSize(std::max(1, f ? f->Wert2ScreenX(pt, true, eFontFaktorUndef) : pt));
    return font;
}

TColor PopupMenueFarbe(TColor c, const char* teil)
{
    return layoutThemen().ColorSwitch_gc(c, QStringLiteral("Menu"), QString::fromLatin1(teil));
}
} // namespace

void TRechtsCtrlBasis::PopupMeasureItem(
    const ToLayoutBasis::TMenueEintrag& Sender, int& Width, int& Height, TpzForm* Form) const
{
    const QFontMetrics fm(PopupSchrift(Form));
    Width = fm.horizontalAdvance(Sender.Caption) + PopupPx(Form, 20) + PopupPx(Form, 40);
    Height = fm.height() + PopupPx(Form, 8);
    if (Sender.Caption == u"-")
        Height = PopupPx(Form, 5);
    Width = std::max(Width, PopupPx(Form, 120));
}

void TRechtsCtrlBasis::PopupDrawItem(const ToLayoutBasis::TMenueEintrag& Sender, QPainter& ACanvas,
    const QRect& ARect, bool Selected, TpzForm* Form) const
{
    const ToSetupLayout& lay = *ToSetups.getLayout();
    TColor A = lay.HintergrundStd_gc();
    TColor B = A;
    switch (farbnr) {
    case eFarbNrAllg:
    case eFarbNrKarten:
        A = lay.ColorKarten(2);
        B = lay.ColorKarten(0);
        break;
    case eFarbNrQSO:
        A = lay.ColorQSO(2);
        B = lay.ColorQSO(0);
        break;
    case eFarbNrQSL:
        A = lay.ColorQSL(2);
        B = lay.ColorQSL(0);
        break;
    default:
        break;
    }
    const bool trenner = Sender.Caption == u"-";
    TColor pinsel = PopupMenueFarbe(grafik().GetColorProzent_gc(A, 90), "ItemNormal");
    TColor schrift = PopupMenueFarbe(TColors::clBlack, "ItemNormalText");
    if (Selected && Sender.Enabled) {
        pinsel = PopupMenueFarbe(grafik().GetColorProzent_gc(A, 80), "ItemHighlight");
        schrift = PopupMenueFarbe(grafik().GetColorSchwarzWeiss_gc(pinsel), "ItemHighlightText");
    } else if (Sender.Checked) {
        pinsel = PopupMenueFarbe(grafik().GetColorProzent_gc(A, 60), "ItemHighlight");
        schrift = PopupMenueFarbe(grafik().GetColorSchwarzWeiss_gc(pinsel), "ItemHighlightText");
    }
    if (!Sender.Enabled) {
        schrift = PopupMenueFarbe(TColors::RGB(128, 128, 128), "ItemDisabledText");
        pinsel = PopupMenueFarbe(pinsel, "ItemNormal");
    }
    ACanvas.fillRect(ARect, TColors::toQColor(pinsel));
    const QRect balken(ARect.left(), ARect.top(), PopupPx(Form, 10), ARect.height());
    if (Selected && Sender.Enabled && !trenner)
        ACanvas.fillRect(balken, TColors::toQColor(A));
    else if (Sender.Checked)
        ACanvas.fillRect(balken, TColors::toQColor(B));

    // Edges as the canvas counts them: right and bottom lie just outside.
    const int l0 = ARect.left();
    const int l = l0 + PopupPx(Form, 2) + PopupPx(Form, 30);
    const int r = ARect.left() + ARect.width() - PopupPx(Form, 1);
    const int b = ARect.top() + ARect.height() - PopupPx(Form, 1);
    const int t = ARect.top() + PopupPx(Form, 1);
    if (trenner) {
        grafik().Line_gc(ACanvas, l0 + PopupPx(Form, 2) + PopupPx(Form, 10), t + PopupPx(Form, 3), r,
            t + PopupPx(Form, 3), TColors::RGB(192, 192, 192));
        return;
    }
    const QFont font = PopupSchrift(Form);
    ACanvas.setFont(font);
    ACanvas.setPen(TColors::toQColor(schrift));
    const QFontMetrics fm(font);
    const int y = t + (b - t - fm.height()) / 2;
    ACanvas.save();
    ACanvas.setClipRect(QRect(l, t, std::max(0, r - l), std::max(0, b - t)));
    ACanvas.drawText(QPoint(l, y + fm.ascent()), Sender.Caption);
    ACanvas.restore();
}

void TRechtsCtrlBasis::PopupEinrichten(QWidget* menu)
{
    if (!menu)
        return;
    if (!m_popupStil)
        m_popupStil = new TRechtsPopupStil(this);
    menu->setStyle(static_cast<TRechtsPopupStil*>(m_popupStil.data()));
    for (QAction* a : menu->actions())
        if (QMenu* m = a->menu())
            PopupEinrichten(m);
}
