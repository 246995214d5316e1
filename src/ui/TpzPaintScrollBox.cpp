/*
 * Paints the scroll area's viewport through the shared painter, or in a plain colour.
 */
#include "ui/TpzPaintScrollBox.h"

#include "ui/TpzPaintFkt.h"

#include <QPainter>

TpzPaintScrollBox::TpzPaintScrollBox(QWidget* owner)
    : QScrollArea(owner)
    , m_color(TColors::fromQColor(palette().color(QPalette::Window)))
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
}

void TpzPaintScrollBox::SetMuster(enumPaintPanelMuster m)
{
    m_muster = m;
    viewport()->update();
}

void TpzPaintScrollBox::SetColor(TColor c)
{
    m_color = c;
    viewport()->update();
}

void TpzPaintScrollBox::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    // The viewport is passed, not the box, so the page part is measured from the area really
    // painted. The colour steps in when Paint returns false.
    if (m_muster == ePaintPNone || !paintFkt().Paint(m_muster, ThemaMusterID, viewport(), p))
        p.fillRect(viewport()->rect(), TColors::toQColor(m_color));
}
