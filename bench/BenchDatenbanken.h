// The database layer started afresh on the folders a fixture has just set. Benchmarks that ran
// before leave it started on their own folders, and a file manager that is still running
// refuses a second start ("Dateiverwaltung konnte nicht initialisiert werden"): whatever ran
// before, a fixture begins as in a process of its own.
#pragma once

#include "db/TDBFkt.h"

#include <QString>

inline bool benchDatenbankenStarten()
{
    QString offen;
    ToDBFkt().Schliesse_Datenbanken(offen);
    return ToDBFkt().Initialisiere_Datenbanken();
}
