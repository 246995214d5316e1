/*
 * Stores the pattern and list colours of a panel and leaves its background to the shared painter,
 * with hooks after painting.
 */
#include "ui/TpzPaintPanel.h"

#include "ui/TpzPaintFkt.h"

#include <QPainter>

TpzPaintPanel::TpzPaintPanel(QWidget* owner)
    : TpzMousePanel(owner)
{
}

void TpzPaintPanel::SetMuster(enumPaintPanelMuster m)
{
    SetMusterPrim(m);
    update();
}

void TpzPaintPanel::SetListItemAktivFarbe(enumFarbNr FarbNr, bool keinschalter)
{
    ListItemAktivFarbNr = FarbNr;
    ListItemAktivFarbNrKeinSchalter = keinschalter;
}

void TpzPaintPanel::ZeichneNeu()
{
    repaint();
    if (OnZeichneNeu)
        OnZeichneNeu(this);
}

void TpzPaintPanel::ZeichnePanel(QPainter& p)
{
    // False means the painter drew nothing, so the panel's own look is needed.
    if (!paintFkt().Paint(fMuster, ThemaMusterID, this, p))
        TpzPanel::ZeichnePanel(p);
    if (OnPaint)
        OnPaint();
}
