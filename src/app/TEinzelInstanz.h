// The guard against a second running copy: a lock file in the runtime folder, held for the whole
// run, and a second one in the data folder as soon as that folder is known. The runtime folder
// differs between sessions, users and tools that start the program (su, sudo, ssh, cron), so
// only the data folder's own lock keeps two copies off the same databases. A marker file in the
// start folder lifts both guards; the lock of a copy that was killed counts as free, because
// the lock file names a process that no longer runs.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

class TEinzelInstanz
{
public:
    enum class Ergebnis {
        Erste, // this copy holds the lock
        Mehrfach, // the marker file allows any number of copies; no lock is taken
        LaeuftBereits // another copy holds the lock
    };

    TEinzelInstanz();
    ~TEinzelInstanz();
    TEinzelInstanz(const TEinzelInstanz&) = delete;
    TEinzelInstanz& operator=(const TEinzelInstanz&) = delete;

    // startOrdner is where the marker file is looked for, sperrOrdner where the lock file lives.
    // Only the first call decides; later calls return the first answer.
    Ergebnis Pruefe(const QString& startOrdner, const QString& sperrOrdner);

    // The data folder's lock, taken once the folder is known and before any database in it is
    // opened. A data folder that cannot hold the lock file (one the user may only read, where
    // the program only reads too) is used without it. Only the first call decides.
    Ergebnis SperreDatenordner(const QString& datenOrdner);

    static QString Meldung() { return QStringLiteral("Anwendung läuft bereits."); }
    // Shown when another copy works on the same data folder.
    static QString MeldungDatenordner(const QString& datenOrdner);
    static QString MarkerDatei() { return QStringLiteral("dkmehrfach.dat"); }
    static QString SperrDatei() { return QStringLiteral("Morvath 6.lock"); }
    static QString DatenSperrDatei() { return QStringLiteral(".morvath.lock"); }
    // The runtime folder of the user, else the temporary folder.
    static QString StandardSperrOrdner();

private:
    std::unique_ptr<QLockFile> m_sperre;
    std::unique_ptr<QLockFile> m_datenSperre;
    bool m_datenGeprueft = false;
    Ergebnis m_datenErgebnis = Ergebnis::Erste;
    bool m_geprueft = false;
    Ergebnis m_ergebnis = Ergebnis::Erste;
};
