// The guard against a second running copy: a lock file in the runtime folder, held for the whole
// run. A marker file in the start folder lifts the guard; the lock of a copy that was killed
// counts as free, because the lock file names a process that no longer runs.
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

    static QString Meldung() { return QStringLiteral("Anwendung läuft bereits."); }
    static QString MarkerDatei() { return QStringLiteral("dkmehrfach.dat"); }
    static QString SperrDatei() { return QStringLiteral("Morvath 6.lock"); }
    // The runtime folder of the user, else the temporary folder.
    static QString StandardSperrOrdner();

private:
    std::unique_ptr<QLockFile> m_sperre;
    bool m_geprueft = false;
    Ergebnis m_ergebnis = Ergebnis::Erste;
};
