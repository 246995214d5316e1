#include "photos/TFotoBildliste.h"

#include "base/ToStrings.h"
#include "photos/TdbFoto.h"
#include "platform/DelphiMath.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

TFotoBildliste::TFotoBildliste(TdbFoto& store)
    : m_store(store)
{ }

void TFotoBildliste::pruefeDpi(int dpi)
{
    if (dpi == m_dpi)
        return;
    m_keys.clear();
    m_bilder.clear();
    m_dpi = dpi;
}

QString TFotoBildliste::schluesselVonAktuell()
{
    if (istFlaggenArt(m_store.getTyp()))
        return ToStrings.NullStr(int32_t(m_store.getADIF()), 3);
    return ToStrings.NullStr(int32_t(m_store.getBildNr()), 6);
}

int TFotoBildliste::InImageListeTemp(const QString& adifbildnr, int dpi)
{
    pruefeDpi(dpi);
    if (!m_listeDa)
        return -1;
    QString t = adifbildnr;
    while (t.size() < 3)
        t.prepend(u'0');
    const QString such = t + u';';
    auto it = std::lower_bound(m_keys.cbegin(), m_keys.cend(), such);
    if (it == m_keys.cend() || !it->contains(such))
        return -1;
    bool ok = false;
    const int n = it->mid(it->indexOf(u';') + 1).toInt(&ok);
    return ok ? n : -1;
}

int TFotoBildliste::AddImageListTemp(int awidth, int aheight, bool schatten, double skal, int dpi)
{
    if (skal > 1.0) {
        awidth = int(DelphiMath::Round(awidth * skal));
        aheight = int(DelphiMath::Round(aheight * skal));
    }
    pruefeDpi(dpi);
    m_listeDa = true;
    QImage geladen;
    if (!m_store.LadeInBMP(geladen, true, 0, false) || geladen.isNull() || awidth < 3 || aheight < 3)
        return -1;
    QImage eintrag(awidth, aheight, QImage::Format_ARGB32_Premultiplied);
    eintrag.fill(QColor(128, 128, 128));
    {
        QPainter p(&eintrag);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The picture fills the inside, one pixel in from the edge.
        p.drawImage(QRect(1, 1, awidth - 3, aheight - 3), geladen);
        if (schatten) {
            p.setPen(QPen(QColor(128, 128, 128), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(0, 0, awidth - 2, aheight - 2);
        }
    }
    const int pos = int(m_bilder.size());
    m_bilder << eintrag;
    const QString key = schluesselVonAktuell() + u';' + QString::number(pos);
    m_keys.insert(std::lower_bound(m_keys.begin(), m_keys.end(), key), key);
    return pos;
}

bool TFotoBildliste::ZeichneInCanvas(QPainter& p, const QRect& rect, bool schatten, bool imagethumb,
    int dpiimagelist, QString adifbildnr, int ImageListPos)
{
    const enumFoto typ = m_store.getTyp();
    if (typ == eFlaggeklein) {
        if (adifbildnr.isEmpty())
            adifbildnr = QString::number(m_store.getADIF());
        if (adifbildnr == QLatin1String("247"))
            return false;
        if (m_listeDa) {
            if (ImageListPos == -1)
                ImageListPos = InImageListeTemp(adifbildnr, dpiimagelist);
            if (ImageListPos >= 0 && ImageListPos < m_bilder.size()) {
                p.drawImage(QPoint(rect.left() + 2, rect.top() + 1), m_bilder.at(ImageListPos));
                return true;
            }
        }
        QImage b;
        if (m_store.LadeInBMP(b, true, 0, false) && !b.isNull()) {
            p.drawImage(QRect(rect.left() + 2, rect.top() + 1, 24, 15), b);
            if (schatten) {
                p.save();
                p.setPen(QPen(QColor(128, 128, 128), 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(rect.left() + 1, rect.top(), 25, 16);
                p.restore();
            }
        }
        return true;
    }
    if (typ == eFotoDirekt) {
        QImage b;
        if (m_store.LadeInBMP(b, imagethumb, 0, false) && !b.isNull() && rect.width() > 0
            && rect.height() > 0) {
            const double s = std::max(double(b.height()) / rect.height(), double(b.width()) / rect.width());
            p.drawImage(QRect(rect.left(), rect.top(), int(std::trunc(b.width() / s)),
                            int(std::trunc(b.height() / s))),
                b);
        }
        return false;
    }
    return false;
}
