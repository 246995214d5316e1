// The database layer started afresh on the folders a fixture has just set. Benchmarks that ran
// before leave it started on their own folders, and a file manager that is still running
// refuses a second start ("Dateiverwaltung konnte nicht initialisiert werden"): whatever ran
// before, a fixture begins as in a process of its own.
#pragma once

#include "db/TDBFkt.h"

#include <QFile>
#include <QString>

// The projects of a logbook folder are rows of the sibling product's logbook file there, which
// the program opens for reading only and never makes: a user's folder has it, a fixture's new
// folder gets an empty one, or every project opened on it reports the missing file.
inline void schwesterLogbuch(const QString& ordner)
{
    QFile f(ordner + QStringLiteral("/logbuch/userlogbuch.db"));
    if (!f.exists())
        f.open(QIODevice::WriteOnly);
}

inline bool benchDatenbankenStarten()
{
    QString offen;
    ToDBFkt().Schliesse_Datenbanken(offen);
    return ToDBFkt().Initialisiere_Datenbanken();
}
