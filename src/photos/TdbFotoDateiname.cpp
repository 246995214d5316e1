// The file-name scheme of DXCC photo files, the listing line of a picture and the making of
// thumbnails through the work file.
#include "photos/TdbFoto.h"

#include "base/ToSetups.h"
#include "platform/DelphiMath.h"

#include <QDir>
#include <QSaveFile>

namespace {

QString vorTrenner(const QString& s, const QString& t)
{
    const qsizetype i = s.indexOf(t);
    return i >= 0 ? s.left(i) : QString();
}

QString nachTrenner(const QString& s, const QString& t)
{
    const qsizetype i = s.indexOf(t);
    return i >= 0 ? s.mid(i + t.size()) : s;
}

} // namespace

QString TdbFoto::Werte2Dateistring()
{
    QString s = QString::number(ADIF()) + u'_' + Autor();
    const QString titel = Titel(false);
    if (!titel.isEmpty())
        s += u'[' + titel + u']';
    s += u' ' + QString::number(BildNr()) + u'_' + Bemerkung() + u'_' + Loc() + u'_' + Version();
    s.replace(u'/', u'-');
    return s;
}

void TdbFoto::Dateistring2Werte(QString s, QString& adif, QString& autor, QString& titel, QString& bildnr,
    QString& bemerkung, QString& loc, QString& version, QString& mv)
{
    adif.clear(), autor.clear(), titel.clear(), bildnr.clear(), bemerkung.clear(), loc.clear(),
        version.clear(), mv.clear();
    static const std::pair<const char*, const char*> umlaute[] = { { "..ae", "ä" }, { "..oe", "ö" },
        { "..ue", "ü" }, { "..Ae", "Ä" }, { "..Oe", "Ö" }, { "..Ue", "Ü" }, { "..ss", "ß" } };
    for (const auto& [alt, neu] : umlaute)
        s.replace(QLatin1String(alt), QString::fromUtf8(neu));
    const QString U = QStringLiteral("_");
    adif = vorTrenner(s, U);
    QString rest = nachTrenner(s, U);
    if (rest.contains(u'[')) {
        autor = vorTrenner(rest, QStringLiteral("["));
        rest = nachTrenner(rest, QStringLiteral("["));
        titel = vorTrenner(rest, QStringLiteral("]"));
        rest = nachTrenner(rest, QStringLiteral("] "));
    } else {
        autor = vorTrenner(rest, QStringLiteral(" "));
        rest = nachTrenner(rest, QStringLiteral(" "));
    }
    bildnr = vorTrenner(rest, U).trimmed();
    if (bildnr.contains(u'-'))
        bildnr = vorTrenner(bildnr, QStringLiteral("-")).trimmed();
    rest = nachTrenner(rest, U);
    bemerkung = vorTrenner(rest, U);
    rest = nachTrenner(rest, U);
    if (!rest.contains(u'_')) {
        loc = vorTrenner(rest, QStringLiteral("."));
        return;
    }
    loc = vorTrenner(rest, U);
    rest = nachTrenner(rest, U);
    if (!rest.contains(u'_')) {
        version = vorTrenner(rest, QStringLiteral("."));
        return;
    }
    version = vorTrenner(rest, U);
    mv = vorTrenner(nachTrenner(rest, U), QStringLiteral("."));
}

QString TdbFoto::Werte2CSVString()
{
    QStringList felder = { getTitel(false), getBemerkungAutor(false), QString::number(getBildNr()),
        QString::number(int(typ)) };
    for (QString& f : felder)
        f.replace(u';', u',');
    QString z = felder.join(u';');
    z.remove(u'\r');
    z.remove(u'\n');
    return z;
}

QSize TdbFoto::PanelEinpassen(QSize bild, QSize panel)
{
    if (bild.isEmpty() || panel.isEmpty())
        return {};
    if (panel.width() == panel.height()) {
        if (bild.height() < bild.width())
            return QSize(
                panel.width(), int(DelphiMath::Trunc(double(bild.height()) * panel.width() / bild.width())));
        return QSize(
            int(DelphiMath::Trunc(double(bild.width()) * panel.height() / bild.height())), panel.height());
    }
    const double a = double(bild.width()) / panel.width(), b = double(bild.height()) / panel.height();
    if (a < 1 && b < 1)
        return bild;
    if (a > b)
        return QSize(panel.width(), int(DelphiMath::Trunc(panel.height() * b / a)));
    return QSize(int(DelphiMath::Trunc(panel.width() * a / b)), panel.height());
}

QSize TdbFoto::ThumbGroesse(QSize bild, QSize panel)
{
    const QSize c = PanelEinpassen(bild, panel);
    if (c.width() <= 0)
        return {};
    return QSize(c.width(), int(DelphiMath::Round(double(bild.height()) * c.width() / bild.width())));
}

QString TdbFoto::ThumbArbeitsdatei()
{
    QString ordner = ToSetups.DirTemp();
    if (ordner.isEmpty())
        ordner = QDir::tempPath() + u'/';
    return ordner + QStringLiteral("wjcmt.bmp");
}

bool TdbFoto::SpeicherThumb(QSize panel)
{
    if (!panel.isValid() || panel.isEmpty())
        panel = QSize(137, 95);
    QImage bild;
    if (!LadeInBMP(bild, true, 0, false) || bild.isNull())
        return false;
    const QSize z = ThumbGroesse(bild.size(), panel);
    if (z.isEmpty())
        return false;
    const QImage klein = bild.scaled(z, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB888);
    // Written whole or not at all: a half-written file never becomes a thumbnail.
    QSaveFile datei(ThumbArbeitsdatei());
    if (!datei.open(QIODevice::WriteOnly) || !klein.save(&datei, "BMP") || !datei.commit())
        return false;
    return SaveThumb_SQL(ThumbArbeitsdatei());
}
