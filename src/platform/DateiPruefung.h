// The one check before a file the user named is opened: only a regular file (also through a
// link) is opened. A named pipe waits at its open for a writer that never comes, a device never
// ends and a folder is no file, so these are refused before any open, with a German reason. The
// open itself never waits either and looks at what it opened: a file swapped for a pipe between
// the check and the open is refused as well.
#pragma once

#include <QIODevice>
#include <QString>
#include <functional>

class QFile;

namespace DateiPruefung {

enum class Art { Fehlt, Datei, Ordner, Pipe, Geraet, Socket, Andere };

// What lies at pfad, a link followed (a link to nothing is Fehlt).
Art ArtVon(const QString& pfad);

// What it is, with its article ("ein Ordner", "eine benannte Pipe"); empty for a regular file
// and for nothing.
QString Bezeichnung(Art art);

// "<wer> ist keine Datei, sondern <was>", the one wording of that sentence; wer as the caller
// names the thing ("\"/tmp/x\"", "Die Einstellungsdatei /tmp/x"). Empty for a regular file and
// for nothing.
QString KeineDatei(const QString& wer, Art art);

// Why pfad is not opened, one German sentence naming it; empty for a regular file and when
// nothing lies there (the open says that itself). A name no open can follow (links that point in
// a loop, a name too long) is said here as the open would say it.
QString Hindernis(const QString& pfad);

// Opens f after the check, without waiting at the open, and only when what was opened is a
// regular file. false when pfad is no regular file or the open failed; grund then says why in
// German, naming the file. An open QFile answers an empty fileName(): the caller keeps the path.
bool Oeffne(QFile& f, QIODevice::OpenMode modus, QString* grund = nullptr);

// Tests: runs between the check and the open, with the path (to swap the file there).
std::function<void(const QString&)>& NachDerPruefung();

// What the system's error number says of the disk, in German ("der Datenträger ist voll"); empty
// when it says nothing of the disk.
QString DatentraegerUrsache(int fehler);

// Why an open of pfad failed, from the system's error number, in German, naming the file.
QString OeffnenFehler(const QString& pfad, int fehler, bool schreiben);

} // namespace DateiPruefung
