// The one check before a file the user named is opened: only a regular file (also through a
// link) is opened. A named pipe waits at its open for a writer that never comes, a device never
// ends and a folder is no file, so these are refused before any open, with a German reason.
#pragma once

#include <QIODevice>
#include <QString>

class QFile;

namespace DateiPruefung {

enum class Art { Fehlt, Datei, Ordner, Pipe, Geraet, Socket, Andere };

// What lies at pfad, a link followed (a link to nothing is Fehlt).
Art ArtVon(const QString& pfad);

// What it is, with its article ("ein Ordner", "eine benannte Pipe"); empty for a regular file
// and for nothing.
QString Bezeichnung(Art art);

// Why pfad is not opened, one German sentence naming it; empty for a regular file and when
// nothing lies there (the open says that itself).
QString Hindernis(const QString& pfad);

// Opens f after the check. false when pfad is no regular file or the open failed; grund then
// says why in German, naming the file.
bool Oeffne(QFile& f, QIODevice::OpenMode modus, QString* grund = nullptr);

// What the system's error number says of the disk, in German ("der Datenträger ist voll"); empty
// when it says nothing of the disk.
QString DatentraegerUrsache(int fehler);

// Why an open of pfad failed, from the system's error number, in German, naming the file.
QString OeffnenFehler(const QString& pfad, int fehler, bool schreiben);

} // namespace DateiPruefung
