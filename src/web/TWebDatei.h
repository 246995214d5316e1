// Files of the web layer: a download is written under a temporary name beside its target and
// takes the target's name only when it is complete; files that hold looked-up personal data are
// written readable by the user alone, in the user's own temporary folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QTemporaryFile;

class TWebDatei
{
public:
    // A new empty file beside ziel (mode 0600); nullptr when it cannot be created there.
    static std::unique_ptr<QTemporaryFile> Vorlaeufig(const QString& ziel);
    // Closes the temporary file and moves it over ziel (an existing ziel is replaced in one step).
    // On failure the temporary file is removed and ziel stays as it was.
    static bool Uebernehmen(QTemporaryFile& datei, const QString& ziel);

    // Writes the bytes as the file, mode 0600, replacing an existing file in one step.
    static bool SchreibePrivat(const QString& pfad, const QByteArray& inhalt);

    // The temporary folder of the program when it is set as a complete path, else a folder of
    // this user's own under the system's temporary folder (mode 0700, refused when it belongs to
    // another user or is a link). With a trailing "/"; empty when no safe folder exists.
    static QString PrivatTempOrdner();
};
