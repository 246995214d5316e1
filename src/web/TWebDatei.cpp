/*
 * Builds a file's new content under a temporary name and renames it over the target once it is
 * complete. A caller takes the file from Vorlaeufig, writes to it and ends with Uebernehmen;
 * SchreibePrivat runs that order for bytes already in memory. PrivatTempOrdner stands apart and
 * only picks a folder.
 */
#include "web/TWebDatei.h"

#include "base/TFileBaseSS.h"
#include "base/ToSetups.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<QTemporaryFile> TWebDatei::Vorlaeufig(const QString& ziel)
{
    if (ziel.isEmpty())
        return nullptr;
    // The name stays in ziel's own folder because rename cannot cross file systems.
    auto datei = std::make_unique<QTemporaryFile>(ziel + QStringLiteral(".XXXXXX.part"));
    if (!datei->open())
        return nullptr;
    return datei;
}

bool TWebDatei::Uebernehmen(QTemporaryFile& datei, const QString& ziel)
{
    const QString vorlaeufig = datei.fileName();
    // Writes are buffered, so a full disk may show only at this flush. The error is read before
    // close, which can reset it.
    datei.flush();
    const bool geschrieben = datei.error() == QFileDevice::NoError;
    datei.close();
    // rename(2) replaces the target atomically: a reader sees the old or the new file, never half.
    if (!geschrieben
        || std::rename(QFile::encodeName(vorlaeufig).constData(), QFile::encodeName(ziel).constData()) != 0) {
        datei.remove();
        return false;
    }
    datei.setAutoRemove(false);
    return true;
}

bool TWebDatei::SchreibePrivat(const QString& pfad, const QByteArray& inhalt)
{
    auto datei = Vorlaeufig(pfad);
    if (!datei)
        return false;
    if (datei->write(inhalt) != inhalt.size()) {
        datei->remove();
        return false;
    }
    return Uebernehmen(*datei, pfad);
}

QString TWebDatei::PrivatTempOrdner()
{
    const QString temp = ToSetups.DirTemp();
    if (!temp.isEmpty() && temp.startsWith(u'/')) {
        QDir().mkpath(temp);
        return TFileBaseSS::AddBackSlash(temp);
    }
    const QString ordner = QDir::tempPath() + QStringLiteral("/morvath-") + QString::number(getuid());
    const QByteArray name = QFile::encodeName(ordner);
    // From the second run on the folder exists, so EEXIST goes on to the check below. There a mode
    // of 0750 fails, since 0750 & 077 leaves 050.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st
    {
    };
    // lstat: a link planted by someone else must not redirect our files.
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()
        || (st.st_mode & 077) != 0)
        return {};
    return ordner + QLatin1Char('/');
}
