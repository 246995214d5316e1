// Unpacking of update packages into an empty staging folder. Every entry of the archive is checked
// before the first byte is written: a name that is absolute, climbs out with "..", carries a drive
// letter or stream (":"), names a device ("CON", "NUL", "COM1", ...), holds control characters,
// is a link, device or pipe, or is stored twice, refuses the whole package. Whatever goes wrong
// later (a broken entry, a full disk) leaves the staging folder empty again.
#pragma once

#include <QString>
#include <QStringList>

class TUpdateEntpacker
{
public:
    struct Ergebnis
    {
        bool ok = false;
        QString fehler; // why the package was refused, for the message service
        QStringList dateien; // the files written, relative, "/"-separated
    };

    // The entry name as a relative "/"-separated path ("\" counts as a separator too), or empty
    // when the name is refused. A folder entry keeps its trailing "/".
    static QString SichererName(const QString& name);

    // Unpacks zipDatei into ziel, which must be missing or empty (it is created).
    static Ergebnis Entpacke(const QString& zipDatei, const QString& ziel);

    // A package that carries code: its signature (the ".sig" file beside it) is checked against
    // schluessel first; only a package that passes is unpacked. A refused one touches no folder.
    static Ergebnis PruefeUndEntpacke(
        const QString& zipDatei, const QString& ziel, const QByteArray& schluessel);

    // The part of the program package an unpacked file belongs to: "Update/" and "Daten/" for the
    // files directly in those folders, "" for a file at the top (the program part). Anything else
    // (deeper folders, other folders) belongs to no known part and is never moved: returns null.
    static QString Teil(const QString& relativ);
};
