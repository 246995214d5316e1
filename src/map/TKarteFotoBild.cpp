#include "map/TKarteFotoBild.h"

#include "map/KarteHooks.h"
#include "photos/TdbFoto.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cmath>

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
    if (!m_vergroessert)
        setPixmap(QPixmap::fromImage(m_bild));
}

bool TKarteFotoBild::LadeEintrag(const QString& eintrag, QImage& bild)
{
    if (eintrag.size() < 3 || eintrag.at(1) != u':')
        return false;
    const QString wert = eintrag.mid(2);
    if (eintrag.at(0) == u'V')
        return TdbFoto::DateiInBitmap(wert, bild);
    bool zahl = false;
    const int32_t nr = wert.toInt(&zahl);
    if (!zahl)
        return false;
    const QChar art = eintrag.at(0);
    TdbFoto foto(art == u'O' ? eQSLFotoDk : art == u'Q' ? eQSLFotoWj : eADIFFoto);
    return foto.FindeMitNr(nr, -1) && foto.LadeInBMPKarte(bild, true, 0) && !bild.isNull();
}

void TKarteFotoBild::Vergroessere(bool an)
{
    if (an == m_vergroessert)
        return;
    if (an) {
        m_origRahmen = geometry();
        QImage gross;
        if (!LadeEintrag(m_ersterEintrag, gross))
            gross = m_bild;
        const int w = int(std::lround(m_origRahmen.width() * 2.0));
        const int h = int(std::lround(m_origRahmen.height() * 2.0));
        setGeometry(m_origRahmen.left() - m_origRahmen.width() / 2,
            m_origRahmen.top() - m_origRahmen.height() / 2, w, h);
        setPixmap(QPixmap::fromImage(gross));
        raise();
    } else {
        setGeometry(m_origRahmen);
        setPixmap(QPixmap::fromImage(m_bild));
    }
    m_vergroessert = an;
}

void TKarteFotoBild::enterEvent(QEnterEvent* e)
{
    Vergroessere(true);
    QLabel::enterEvent(e);
}

void TKarteFotoBild::leaveEvent(QEvent* e)
{
    Vergroessere(false);
    QLabel::leaveEvent(e);
}

void TKarteFotoBild::mousePressEvent(QMouseEvent* e)
{
    const auto& klick = KarteHooks::hooks().fotoKlick;
    if (klick)
        klick(m_tag, e->button());
    else
        QLabel::mousePressEvent(e);
}
