#include "map/TKarteFotoBild.h"

#include <QPainter>
#include <QPixmap>

TKarteFotoBild::TKarteFotoBild(QWidget* parent, int tag)
    : QLabel(parent)
    , m_tag(tag)
{
    setCursor(Qt::PointingHandCursor);
    setScaledContents(true);
}

void TKarteFotoBild::setBild(const QImage& bild)
{
    m_bild = bild;
    const int w = bild.height() > 0 ? qRound(20.0 * bild.width() / bild.height()) : 0;
    resize(w, 20);
    setPixmap(QPixmap::fromImage(m_bild));
}

void TKarteFotoBild::Markiere()
{
    if (m_markiert || m_bild.isNull())
        return;
    m_markiert = true;
    QPainter p(&m_bild);
    p.setPen(Qt::black);
    p.setBrush(QColor(0xFF, 0xFF, 0x00));
    p.drawRect(0, m_bild.height() - 7, 6, 6);
    p.end();
    setPixmap(QPixmap::fromImage(m_bild));
}
