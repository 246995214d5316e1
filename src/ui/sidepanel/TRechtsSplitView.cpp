#include "ui/sidepanel/TRechtsSplitView.h"

#include <QPropertyAnimation>

TRechtsSplitView::TRechtsSplitView(QWidget* parent)
    : QWidget(parent)
    , m_animation(new QPropertyAnimation(this, "geometry", this))
{
    m_animation->setDuration(100);
}

void TRechtsSplitView::Open()
{
    if (m_opened)
        return;
    m_opened = true;
    const int right = x() + width();
    const QRect ziel(right - OpenedWidth, y(), OpenedWidth, height());
    m_animation->stop();
    if (UseAnimation && isVisible()) {
        m_animation->setStartValue(QRect(right, y(), 0, height()));
        m_animation->setEndValue(ziel);
        m_animation->start();
    } else {
        setGeometry(ziel);
    }
}

void TRechtsSplitView::Close()
{
    if (!m_opened)
        return;
    m_opened = false;
    m_animation->stop();
    setGeometry(x() + width(), y(), 0, height());
}
