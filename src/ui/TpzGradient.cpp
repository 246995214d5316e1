#include "ui/TpzGradient.h"

#include <QPainter>

TpzGradient::TpzGradient(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TpzGradient::SetStartColor(TColor c)
{
    m_start = c;
    Neu();
}

void TpzGradient::SetEndColor(TColor c)
{
    m_ende = c;
    Neu();
}

void TpzGradient::SetStyle(TGradientStyle s)
{
    m_style = s;
    Neu();
}

void TpzGradient::SetDirection(TGradientDirection d)
{
    m_richtung = d;
    Neu();
}

void TpzGradient::SetStepWidth(int s)
{
    m_schritt = std::max(1, s);
    Neu();
}

void TpzGradient::Neu()
{
    m_puffer = QImage();
    update();
}

QImage TpzGradient::Bild() const
{
    if (width() <= 0 || height() <= 0)
        return {};
    QImage b(size(), QImage::Format_RGB32);
    b.fill(Qt::white);
    QPainter p(&b);
    grafik().ZeichneVerlauf(
        p, m_start, m_ende, 0, 0, width() - 1, height() - 1, m_style, m_richtung, m_schritt);
    return b;
}

void TpzGradient::paintEvent(QPaintEvent*)
{
    if (!Buffered || m_puffer.size() != size())
        m_puffer = Bild();
    if (!m_puffer.isNull())
        QPainter(this).drawImage(0, 0, m_puffer);
}

void TpzGradient::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_puffer = QImage();
}
