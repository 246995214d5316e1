#include "FlagSource.h"

#include "SourceError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

namespace {

// Deleted entities whose flag the source holds as the entity flew it: the same flag is flown
// there today. Every other deleted entity flew a flag of its own (a colony's, a former state's)
// that the source does not hold, and gets none.
struct DeletedFlag
{
    int adif;
    const char* file;
    const char* why;
};
constexpr DeletedFlag deletedFlags[] = {
    { 81, "de.svg", "West Germany: the Federal Republic's flag since 1949" },
    { 134, "us.svg", "Kingman Reef: a territory of the United States, as Palmyra, where it counts today" },
    { 194, "jp.svg", "Okinotorishima: Japanese, as Ogasawara, where it counts today" },
    { 218, "cz.svg", "Czechoslovakia: its flag since 1920, which the Czech Republic kept" },
};

} // namespace

QString FlagSource::fileOf(const DxccEntity& e)
{
    if (e.deleted) {
        for (const DeletedFlag& f : deletedFlags)
            if (f.adif == e.adif)
                return QLatin1String(f.file);
        return QString();
    }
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
    // The current entities first, then the deleted ones: a flag added for a deleted entity leaves
    // the rows of the others as they were.
    std::vector<const DxccEntity*> order;
    for (const bool deleted : { false, true })
        for (const DxccEntity& e : entities)
            if (e.deleted == deleted)
                order.push_back(&e);
    for (const DxccEntity* entity : order) {
        const DxccEntity& e = *entity;
        const QString name = fileOf(e);
        if (name.isEmpty())
            continue;
        QFile f(folder + u'/' + name);
        if (!f.exists()) {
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
