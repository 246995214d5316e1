#include "platform/DateiPruefung.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace DateiPruefung {

Art ArtVon(const QString& pfad)
{
    struct stat st
    {
    };
    if (pfad.isEmpty() || ::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return Art::Fehlt;
    if (S_ISREG(st.st_mode))
        return Art::Datei;
    if (S_ISDIR(st.st_mode))
        return Art::Ordner;
    if (S_ISFIFO(st.st_mode))
        return Art::Pipe;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return Art::Geraet;
    if (S_ISSOCK(st.st_mode))
        return Art::Socket;
    return Art::Andere;
}

QString Bezeichnung(Art art)
{
    switch (art) {
    case Art::Fehlt:
    case Art::Datei:
        return QString();
    case Art::Ordner:
        return QStringLiteral("ein Ordner");
    case Art::Pipe:
        return QStringLiteral("eine benannte Pipe");
    case Art::Geraet:
        return QStringLiteral("ein Gerät");
    case Art::Socket:
        return QStringLiteral("ein Socket");
    case Art::Andere:
        break;
    }
    return QStringLiteral("etwas anderes");
}

QString Hindernis(const QString& pfad)
{
    const QString was = Bezeichnung(ArtVon(pfad));
    if (was.isEmpty())
        return QString();
    return QStringLiteral("\"%1\" ist keine Datei, sondern %2, und wird nicht geöffnet.").arg(pfad, was);
}

QString DatentraegerUrsache(int fehler)
{
    switch (fehler) {
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("der Datenträger ist voll");
    case EIO:
        return QStringLiteral("der Datenträger meldet einen Lese- oder Schreibfehler");
    default:
        return QString();
    }
}

QString OeffnenFehler(const QString& pfad, int fehler, bool schreiben)
{
    QString ursache;
    switch (fehler) {
    case ENOENT:
    case ENOTDIR:
        ursache = QStringLiteral("sie ist nicht vorhanden");
        break;
    case EACCES:
    case EPERM:
        ursache = schreiben ? QStringLiteral("sie darf nicht geschrieben werden")
                            : QStringLiteral("sie darf nicht gelesen werden");
        break;
    case EROFS:
    case ENOSPC:
    case EDQUOT:
    case EIO:
        ursache = DatentraegerUrsache(fehler);
        break;
    case EISDIR:
        ursache = QStringLiteral("sie ist ein Ordner");
        break;
    case EMFILE:
    case ENFILE:
        ursache = QStringLiteral("zu viele Dateien sind geöffnet");
        break;
    case ENAMETOOLONG:
        ursache = QStringLiteral("ihr Name ist zu lang");
        break;
    default:
        ursache = fehler > 0 ? QStringLiteral("Systemfehler %1").arg(fehler)
                             : QStringLiteral("unbekannter Fehler");
        break;
    }
    return QStringLiteral("Die Datei \"%1\" lässt sich nicht öffnen: %2.").arg(pfad, ursache);
}

bool Oeffne(QFile& f, QIODevice::OpenMode modus, QString* grund)
{
    const QString pfad = f.fileName();
    if (QString h = Hindernis(pfad); !h.isEmpty()) {
        if (grund)
            *grund = std::move(h);
        return false;
    }
    errno = 0;
    if (f.open(modus))
        return true;
    const int fehler = errno;
    if (grund)
        *grund = OeffnenFehler(pfad, fehler, modus & QIODevice::WriteOnly);
    return false;
}

} // namespace DateiPruefung
