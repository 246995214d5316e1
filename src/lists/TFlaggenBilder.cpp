#include "lists/TFlaggenBilder.h"

#include "photos/TdbFoto.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

// Outside every namespace, as the resource registration requires.
static void registriereEigeneBilder()
{
    Q_INIT_RESOURCE(zusatzflaggen);
}

static void ladeEigeneBilder()
{
    // The pictures live in this static library: its resources are registered on first use.
    static const bool geladen = (registriereEigeneBilder(), true);
    Q_UNUSED(geladen);
}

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
    return eigenerTreffer != 0 ? eigenerTreffer : store->ADIF();
}

bool TFlaggenBilder::FindeMitADIF(const QString& adif)
{
    eigenerTreffer = 0;
    if (store->FindeMitADIF(adif))
        return true;
    // A picture the user stored for the number wins; without one, the program's own.
    if (EigenesBild(adif).isNull())
        return false;
    eigenerTreffer = adif.trimmed().toInt();
    return true;
}

QImage TFlaggenBilder::EigenesBild(const QString& adif)
{
    const QString nummer = adif.trimmed();
    if (nummer != QLatin1String("10000") && nummer != QLatin1String("10001")
        && nummer != QLatin1String("10002"))
        return {};
    ladeEigeneBilder();
    QSvgRenderer svg(QStringLiteral(":/zusatzflaggen/") + nummer + QStringLiteral(".svg"));
    if (!svg.isValid())
        return {};
    // Drawn large, so that the thumbnail of any screen scale is made by shrinking.
    QImage bild(156, 104, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    svg.render(&p);
    return bild;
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
    QImage bild = eigenerTreffer != 0 ? EigenesBild(QString::number(eigenerTreffer)) : QImage();
    if (bild.isNull() && (!store->LadeInBMP(bild, false, 0, false) || bild.isNull()))
        return;
    const int b = int(std::lround(breite * scale));
    const int h = int(std::lround(hoehe * scale));
    liste.push_back({ QString::number(AktADIF()), dpi, eingepasst(bild, b, h, schatten) });
}

void TFlaggenBilder::ZeichneInCanvas(
    QPainter& canvas, const QRect& rect, bool schatten, bool, int dpi, const QString& adif, int index)
{
    // A flag added to the list just before is drawn from there: the first paint of a cell looks
    // as every later one.
    if (index < 0)
        index = InImageListeTemp(adif, dpi);
    QImage bild;
    if (index >= 0 && size_t(index) < liste.size()) {
        bild = liste[size_t(index)].bild;
    } else {
        // Not in the list: what the store has for the entity, fitted into the cell.
        QImage roh;
        if ((QString::number(store->ADIF()) == adif || store->FindeMitADIF(adif))
            && store->LadeInBMP(roh, false, 0, false) && !roh.isNull())
            bild = eingepasst(roh, rect.width(), rect.height(), schatten);
        else if (const QImage eigen = EigenesBild(adif); !eigen.isNull())
            bild = eingepasst(eigen, rect.width(), rect.height(), schatten);
    }
    if (bild.isNull())
        return;
    const QPoint links(
        rect.left() + (rect.width() - bild.width()) / 2, rect.top() + (rect.height() - bild.height()) / 2);
    canvas.drawImage(links, bild);
}
