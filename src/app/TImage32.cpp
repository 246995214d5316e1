#include "app/TImage32.h"

#include "ui/TpzGdi.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TImage32::TImage32(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImage32::paintEvent(QPaintEvent* e)
{
    if (bitmap.isNull())
        return;
    QPainter p(this);
    TpzGdi::Bild(p, e->region(), bitmap);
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
