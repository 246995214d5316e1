#include "map/TKarteDXCCKreis.h"

#include "map/KarteHooks.h"
#include "ui/pzTag.h"

#include <QMouseEvent>
#include <QPainter>

TKarteDXCCKreis::TKarteDXCCKreis(QWidget* parent, int adif, TColor rand, TColor fuellung)
    : QWidget(parent)
    , m_adif(adif)
    , m_rand(rand)
    , m_fuellung(fuellung)
{
    pzSetTag(this, adif);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TKarteDXCCKreis::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(TColors::toQColor(m_rand), 2));
    p.setBrush(TColors::toQColor(m_fuellung));
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void TKarteDXCCKreis::mousePressEvent(QMouseEvent* e)
{
    const TKarteHooks& h = KarteHooks::hooks();
    if (h.dxccKlick)
        h.dxccKlick(this, m_adif, e->position().toPoint(), e->button());
    else
        QWidget::mousePressEvent(e);
}
