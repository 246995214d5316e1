/*
 * Repaints the strip only when there is none yet or colour or height changed; a different zeichne
 * under the same key still gets the old picture.
 */
#include "ui/TpzVerlaufStreifen.h"

#include <QPainter>

const QImage& TpzVerlaufStreifen::Hole(
    TColor farbe, int hoehe, const std::function<void(QPainter&, int)>& zeichne)
{
    if (m_bild.isNull() || farbe != m_farbe || hoehe != m_hoehe) {
        m_bild = QImage(2, std::max(1, hoehe), QImage::Format_RGB32);
        m_bild.fill(Qt::white);
        {
            QPainter p(&m_bild);
            zeichne(p, hoehe);
        }
        m_farbe = farbe;
        m_hoehe = hoehe;
        ++m_neuaufbauten;
    }
    return m_bild;
}
