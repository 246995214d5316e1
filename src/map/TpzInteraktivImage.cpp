#include "map/TpzInteraktivImage.h"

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

void TpzInteraktivImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_bild);
}

void TpzInteraktivImage::wheelEvent(QWheelEvent* e)
{
    if (FOnMouseWheelA && FOnMouseWheelA(e))
        return;
    QWidget::wheelEvent(e);
}
