#include "app/TImage32.h"

#include <QMouseEvent>
#include <QPainter>

TImage32::TImage32(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImage32::paintEvent(QPaintEvent*)
{
    if (bitmap.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, bitmap);
}

void TImage32::mousePressEvent(QMouseEvent* e)
{
    if (OnMouseDown)
        OnMouseDown(e);
}

void TImage32::mouseMoveEvent(QMouseEvent* e)
{
    if (OnMouseMove)
        OnMouseMove(e);
}

void TImage32::mouseReleaseEvent(QMouseEvent* e)
{
    if (OnMouseUp)
        OnMouseUp(e);
}
