#include "app/TEinzelInstanz.h"

#include "platform/FileLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

TEinzelInstanz::TEinzelInstanz() = default;

TEinzelInstanz::~TEinzelInstanz() = default;

QString TEinzelInstanz::StandardSperrOrdner()
{
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    return ordner;
}

TEinzelInstanz::Ergebnis TEinzelInstanz::Pruefe(const QString& startOrdner, const QString& sperrOrdner)
{
    if (m_geprueft)
        return m_ergebnis;
    m_geprueft = true;
    if (FileLookup::existsCaseInsensitive(startOrdner, MarkerDatei())) {
        m_ergebnis = Ergebnis::Mehrfach;
        return m_ergebnis;
    }
    QDir().mkpath(sperrOrdner);
    m_sperre = std::make_unique<QLockFile>(QDir(sperrOrdner).filePath(SperrDatei()));
    // A running first copy may hold the lock for days: only a dead owner makes it stale.
    m_sperre->setStaleLockTime(0);
    if (m_sperre->tryLock(0)) {
        m_ergebnis = Ergebnis::Erste;
    } else {
        // Only a lock held by a live copy refuses the start; a folder that cannot take the lock
        // file must not keep the program from running at all.
        m_ergebnis
            = m_sperre->error() == QLockFile::LockFailedError ? Ergebnis::LaeuftBereits : Ergebnis::Erste;
        m_sperre.reset();
    }
    return m_ergebnis;
}

TEinzelInstanz::Ergebnis TEinzelInstanz::SperreDatenordner(const QString& datenOrdner)
{
    if (m_datenGeprueft)
        return m_datenErgebnis;
    m_datenGeprueft = true;
    if (m_geprueft && m_ergebnis == Ergebnis::Mehrfach) {
        m_datenErgebnis = Ergebnis::Mehrfach;
        return m_datenErgebnis;
    }
    // A first start names a folder that does not exist yet; the program makes it anyway.
    if (!QFileInfo::exists(datenOrdner))
        QDir().mkpath(datenOrdner);
    m_datenSperre = std::make_unique<QLockFile>(QDir(datenOrdner).filePath(DatenSperrDatei()));
    m_datenSperre->setStaleLockTime(0);
    if (m_datenSperre->tryLock(0)) {
        m_datenErgebnis = Ergebnis::Erste;
    } else {
        m_datenErgebnis = m_datenSperre->error() == QLockFile::LockFailedError ? Ergebnis::LaeuftBereits
                                                                               : Ergebnis::Erste;
        m_datenSperre.reset();
    }
    return m_datenErgebnis;
}

QString TEinzelInstanz::MeldungDatenordner(const QString& datenOrdner)
{
    return Meldung()
        + QStringLiteral(" Ein anderes laufendes Morvath arbeitet mit dem Datenordner \"%1\".")
              .arg(QDir::toNativeSeparators(datenOrdner));
}
