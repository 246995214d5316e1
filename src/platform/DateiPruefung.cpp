#include "platform/DateiPruefung.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DateiPruefung {

namespace {

Art artVonModus(mode_t modus)
{
    if (S_ISREG(modus))
        return Art::Datei;
    if (S_ISDIR(modus))
        return Art::Ordner;
    if (S_ISFIFO(modus))
        return Art::Pipe;
    if (S_ISCHR(modus) || S_ISBLK(modus))
        return Art::Geraet;
    if (S_ISSOCK(modus))
        return Art::Socket;
    return Art::Andere;
}

// The flags QFile gives the system for modus: write alone empties the file.
int flagsVon(QIODevice::OpenMode modus)
{
    const bool lesen = modus & QIODevice::ReadOnly;
    const bool schreiben = modus & QIODevice::WriteOnly;
    int flags = lesen && schreiben ? O_RDWR : schreiben ? O_WRONLY : O_RDONLY;
    if (schreiben) {
        if (!(modus & QIODevice::ExistingOnly))
            flags |= O_CREAT;
        if (modus & QIODevice::NewOnly)
            flags |= O_EXCL;
        if ((modus & QIODevice::Truncate)
            || !(modus & (QIODevice::ReadOnly | QIODevice::Append | QIODevice::NewOnly)))
            flags |= O_TRUNC;
        if (modus & QIODevice::Append)
            flags |= O_APPEND;
    }
    return flags;
}

} // namespace

std::function<void(const QString&)>& NachDerPruefung()
{
    static std::function<void(const QString&)> f;
    return f;
}

Art ArtVon(const QString& pfad)
{
    struct stat st
    {
    };
    if (pfad.isEmpty() || ::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return Art::Fehlt;
    return artVonModus(st.st_mode);
}

QString KeineDatei(const QString& wer, Art art)
{
    const QString was = Bezeichnung(art);
    return was.isEmpty() ? QString() : QStringLiteral("%1 ist keine Datei, sondern %2").arg(wer, was);
}

namespace {

QString hindernisVon(const QString& pfad, Art art)
{
    const QString satz = KeineDatei(u'"' + pfad + u'"', art);
    return satz.isEmpty() ? QString() : satz + QStringLiteral(", und wird nicht geöffnet.");
}

} // namespace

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
    struct stat st
    {
    };
    if (pfad.isEmpty())
        return QString();
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0) {
        // A name the system cannot follow fails every open the same way: said at once, before a
        // dialog's own open calls it something else ("not found", "write-protected").
        const int fehler = errno;
        return fehler == ELOOP || fehler == ENAMETOOLONG ? OeffnenFehler(pfad, fehler, false) : QString();
    }
    return hindernisVon(pfad, artVonModus(st.st_mode));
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
    case ELOOP:
        ursache = QStringLiteral("ihre Verknüpfungen verweisen im Kreis aufeinander");
        break;
    case EFBIG:
    case EOVERFLOW:
        ursache = QStringLiteral("sie ist zu groß");
        break;
    case ETXTBSY:
    case EBUSY:
        ursache = QStringLiteral("sie ist gerade belegt");
        break;
    case ENXIO:
    case ENODEV:
        ursache = QStringLiteral("das Gerät dahinter ist nicht vorhanden");
        break;
    case EINVAL:
        ursache = QStringLiteral("ihr Name ist hier nicht erlaubt");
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
    const auto nenne = [grund](QString warum) {
        if (grund)
            *grund = std::move(warum);
        return false;
    };
    if (QString h = Hindernis(pfad); !h.isEmpty())
        return nenne(std::move(h));
    if (const auto& seam = NachDerPruefung())
        seam(pfad);
    // A file built into the program has no path in the file system.
    if (pfad.startsWith(u':'))
        return f.open(modus) || nenne(OeffnenFehler(pfad, 0, modus & QIODevice::WriteOnly));
    // The open never waits (a pipe put there since the check would hold it until a writer came),
    // and what was opened is looked at itself, not the path again.
    const int fd
        = ::open(QFile::encodeName(pfad).constData(), flagsVon(modus) | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int fehler = errno;
        // A pipe without a reader refuses a write open that does not wait (ENXIO): it is one.
        if (QString h = Hindernis(pfad); !h.isEmpty())
            return nenne(std::move(h));
        return nenne(OeffnenFehler(pfad, fehler, modus & QIODevice::WriteOnly));
    }
    struct stat st
    {
    };
    const bool gesehen = ::fstat(fd, &st) == 0;
    if (!gesehen || !S_ISREG(st.st_mode)) {
        const Art art = gesehen ? artVonModus(st.st_mode) : Art::Andere;
        ::close(fd);
        return nenne(hindernisVon(pfad, art));
    }
    // Reads and writes of a regular file wait as ever.
    if (const int fl = ::fcntl(fd, F_GETFL); fl >= 0)
        ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    if (f.open(fd, modus, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return nenne(OeffnenFehler(pfad, 0, modus & QIODevice::WriteOnly));
}

} // namespace DateiPruefung
