/*
 * Draws two arrow buttons with the current style and reports a left press as up or down through
 * OnClick. The report comes on pressing, once per press; releasing only lifts the drawn button.
 */
#include "ui/TpzUpDown.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

TpzUpDown::TpzUpDown(QWidget* owner)
    : QWidget(owner)
{
    setFocusPolicy(Qt::NoFocus);
    resize(14, 21);
}

void TpzUpDown::klick(bool hoch)
{
    if (OnClick)
        OnClick(hoch);
}

void TpzUpDown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // With an odd height the lower half gets the extra pixel: 21 splits into 10 and 11.
    // mousePressEvent divides at the same place, so the half drawn is the half hit.
    const int mitte = height() / 2;
    const QRect oben(0, 0, width(), mitte);
    const QRect unten(0, mitte, width(), height() - mitte);
    for (int i = 0; i < 2; ++i) {
        QStyleOption o;
        o.initFrom(this);
        o.rect = i == 0 ? oben : unten;
        const bool gedrueckt = m_gedrueckt == (i == 0 ? 1 : -1);
        o.state |= gedrueckt ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &o, &p, this);
        o.rect = o.rect.adjusted(2, 1, -2, -1);
        style()->drawPrimitive(
            i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &o, &p, this);
    }
}

void TpzUpDown::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !isEnabled())
        return;
    const bool hoch = e->position().y() < height() / 2;
    m_gedrueckt = hoch ? 1 : -1;
    update();
    klick(hoch);
}

void TpzUpDown::mouseReleaseEvent(QMouseEvent*)
{
    m_gedrueckt = 0;
    update();
}
