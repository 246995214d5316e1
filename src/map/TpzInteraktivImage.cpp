#include "map/TpzInteraktivImage.h"

#include "ui/TpzGdi.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

TpzInteraktivImage::TpzInteraktivImage(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TpzInteraktivImage::setBild(const QImage& b)
{
    m_bild = b;
    update();
}

void TpzInteraktivImage::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    TpzGdi::Bild(p, e->region(), m_bild);
}

void TpzInteraktivImage::wheelEvent(QWheelEvent* e)
{
    if (FOnMouseWheelA && FOnMouseWheelA(e))
        return;
    QWidget::wheelEvent(e);
}
