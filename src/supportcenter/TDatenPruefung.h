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

    // Checks one database file; on Ok it has been compacted too. fortschritt gets each text line.
    static Ergebnis Pruefe(const QString& datei, const std::function<void(const QString&)>& fortschritt = {});
    // The memo line for a result: "Überprüfung <name> ok" and the like.
    static QString Zeile(const QString& datei, Ergebnis e);
};
