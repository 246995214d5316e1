#include "lists/TFlaggenBilder.h"

#include "photos/TdbFoto.h"

#include <QPainter>
#include <cmath>

TFlaggenBilder::TFlaggenBilder()
    : store(std::make_unique<TdbFoto>(eFlaggeklein))
{ }

TFlaggenBilder::~TFlaggenBilder() = default;

int TFlaggenBilder::InImageListeTemp(const QString& adif, int dpi)
{
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].adif == adif && liste[i].dpi == dpi)
            return int(i);
    return -1;
}

int32_t TFlaggenBilder::AktADIF()
{
    return store->ADIF();
}

bool TFlaggenBilder::FindeMitADIF(const QString& adif)
{
    return store->FindeMitADIF(adif);
}

QImage TFlaggenBilder::eingepasst(const QImage& bild, int breite, int hoehe, bool schatten)
{
    // One pixel each way is kept for the shadow.
    const int rand = schatten ? 1 : 0;
    QImage ziel(std::max(1, breite), std::max(1, hoehe), QImage::Format_ARGB32_Premultiplied);
    ziel.fill(Qt::transparent);
    const QImage b = bild.scaled(
        std::max(1, breite - rand), std::max(1, hoehe - rand), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&ziel);
    if (schatten)
        p.fillRect(QRect(rand, rand, b.width(), b.height()), QColor(0, 0, 0, 80));
    p.drawImage(0, 0, b);
    return ziel;
}

void TFlaggenBilder::AddImageListTemp(int breite, int hoehe, bool schatten, double scale, int dpi)
{
    QImage bild;
    if (!store->LadeInBMP(bild, false, 0, false) || bild.isNull())
        return;
    const int b = int(std::lround(breite * scale));
    const int h = int(std::lround(hoehe * scale));
    liste.push_back({ QString::number(store->ADIF()), dpi, eingepasst(bild, b, h, schatten) });
}

void TFlaggenBilder::ZeichneInCanvas(
    QPainter& canvas, const QRect& rect, bool schatten, bool, int, const QString& adif, int index)
{
    QImage bild;
    if (index >= 0 && size_t(index) < liste.size()) {
        bild = liste[size_t(index)].bild;
    } else {
        // Not in the list: what the store has for the entity, fitted into the cell.
        QImage roh;
        if ((QString::number(store->ADIF()) == adif || store->FindeMitADIF(adif))
            && store->LadeInBMP(roh, false, 0, false) && !roh.isNull())
            bild = eingepasst(roh, rect.width(), rect.height(), schatten);
    }
    if (bild.isNull())
        return;
    const QPoint links(
        rect.left() + (rect.width() - bild.width()) / 2, rect.top() + (rect.height() - bild.height()) / 2);
    canvas.drawImage(links, bild);
}
