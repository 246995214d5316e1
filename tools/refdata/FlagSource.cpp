#include "FlagSource.h"

#include "SourceError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

QString FlagSource::fileOf(const DxccEntity& e)
{
    switch (e.adif) {
    case 223:
        return QStringLiteral("gb-eng.svg");
    case 265:
        return QStringLiteral("gb-nir.svg");
    case 279:
        return QStringLiteral("gb-sct.svg");
    case 294:
        return QStringLiteral("gb-wls.svg");
    default:
        break;
    }
    return e.isoCode.isEmpty() ? QString() : e.isoCode.toLower() + QStringLiteral(".svg");
}

QByteArray FlagSource::renderSvg(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    // Opaque: the lists draw the flag with a shadow behind it.
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&p, QRectF(0, 0, Width, Height));
    }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", 9))
        return {};
    return png;
}

bool FlagSource::render(const QString& folder, const std::vector<DxccEntity>& entities,
    std::vector<FlagPicture>& out, QStringList& notes, QString* error)
{
    out.clear();
    if (!QDir(folder).exists())
        return sourceFail(error, QStringLiteral("%1: the flag pictures are missing").arg(folder));
    for (const DxccEntity& e : entities) {
        const QString name = fileOf(e);
        if (name.isEmpty())
            continue;
        QFile f(folder + u'/' + name);
        if (!f.exists()) {
            if (!e.deleted)
                notes << QStringLiteral("no flag for %1 (%2)").arg(e.name, name);
            continue;
        }
        if (!f.open(QIODevice::ReadOnly))
            return sourceFail(error, QStringLiteral("%1: %2").arg(f.fileName(), f.errorString()));
        FlagPicture picture;
        picture.adif = e.adif;
        picture.png = renderSvg(f.readAll());
        if (picture.png.isEmpty())
            return sourceFail(error, QStringLiteral("%1: not a readable SVG picture").arg(f.fileName()));
        out.push_back(std::move(picture));
    }
    return true;
}
