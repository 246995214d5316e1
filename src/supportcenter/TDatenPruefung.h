// The data check of the support centre: each database of the main program is checked with
// SQLite's integrity check and, only when that passes, compacted with VACUUM. A missing database
// is reported and never created; a damaged one is never compacted.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TDatenPruefung
{
public:
    enum class Ergebnis { Ok, NichtOk, Fehlt };

    // Checks one database file with SQLite's integrity check and changes nothing; befund gets
    // each problem the check reports (nothing for a sound file).
    static Ergebnis Pruefe(const QString& datei, const std::function<void(const QString&)>& befund = {});
    // Compacts a database that passed the check; false, with SQLite's reason in grund, when it
    // cannot (the file is then as it was).
    static bool Bereinige(const QString& datei, QString* grund = nullptr);
    // The memo line for a result: "Überprüfung <name> ok" and the like.
    static QString Zeile(const QString& datei, Ergebnis e);
    // The memo line for a compaction that failed.
    static QString BereinigungsFehler(const QString& datei, const QString& grund);
};
