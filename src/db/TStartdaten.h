// The starter data set shipped with the program: a complete data database (prefixes, map
// outlines, places, country information) and a picture database (the entities' flags),
// gzip-packed in the program's resources with the notice of its sources. A new data folder
// receives it before the first table opens there; a folder whose data database already holds
// something keeps it untouched.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TStartdaten
{
public:
    enum class Ergebnis {
        Installiert, // the seed was written
        Vorhanden, // the folder's database holds data and was left alone
        Fehler // nothing was changed; the reason is in fehler
    };

    // The file beside the database that carries the sources and licences of the seed.
    static constexpr const char* HinweisDatei = "startdaten-quellen.txt";
    // Larger unpacked data is refused, so a damaged seed cannot fill the disk.
    static constexpr qint64 MaxEntpackt = qint64(1) << 30;

    // Installs the shipped seed as the data database (the file name of the data group) of the
    // data folder, and the shipped flag pictures as its picture database where that holds
    // nothing yet. Must run before any table of those groups is opened. Either of the two that
    // SQLite cannot read as a database (Beschaedigt) is first moved aside beside it, never
    // deleted, and replaced by the seed; beiseite gets the new name of each moved file. Where the
    // seed cannot be written, the moved file goes back to its name.
    static Ergebnis Installiere(const QString& datenOrdner, QString* fehler, QStringList* beiseite = nullptr);
    // True when the file is there with bytes but is no database SQLite can read: no SQLite header,
    // or a schema it finds damaged. A file that cannot be read at all (rights, a lock) is not
    // damaged: it is left alone.
    static bool Beschaedigt(const QString& datei);
    // Moves a damaged database aside under "<name>.beschaedigt-<date>" (a number after it where
    // that exists), its journal files with it; the new name, empty on failure (why in fehler).
    static QString LegeBeiseite(const QString& datei, QString* fehler);
    // What the user is told once about databases moved aside and replaced, in German.
    static QString BeiseiteText(const QStringList& beiseite);
    // Installs packed seed bytes as zielDatei and the notice beside it. The file appears whole
    // or not at all.
    static Ergebnis InstalliereAus(
        const QByteArray& gepackt, const QByteArray& hinweis, const QString& zielDatei, QString* fehler);

    // True when the file does not exist, is empty, or is an SQLite database none of whose
    // tables has a row: replacing it loses nothing. A file that cannot be read as a database
    // counts as holding data.
    static bool OhneDaten(const QString& datei);

    // gzip with a fixed header (no time stamp), so the same database packs to the same bytes.
    static bool Packe(const QByteArray& roh, QByteArray& gepackt, QString* fehler);
    // Unpacks a gzip stream; fails on a damaged or cut stream, bytes after its end or more than
    // MaxEntpackt.
    static bool Entpacke(const QByteArray& gepackt, QByteArray& roh, QString* fehler);

    // The seed and its notice as shipped in the resources; empty when the build has none.
    static QByteArray GepackteDatenbank();
    static QByteArray GepackteBilder();
    static QByteArray Hinweis();
};
