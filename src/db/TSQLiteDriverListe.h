// The list of SQLite connections, one per database file group: names each group's file
// (German or English edition), opens the file on first use and closes all of them at the end.
// One global object, reached through ToSQLiteDriverListe().
#pragma once

#include "db/TreiberTabelleGruppe.h"

#include <QString>
#include <array>
#include <memory>

class TSqlConnection;

class TSQLiteDriverListe
{
public:
    TSQLiteDriverListe();
    ~TSQLiteDriverListe();

    QString GetDateiName(enumTreiberTabelleGruppe TreiberTab);
    // The group's folder as the settings object holds it now; the company files lie in the
    // start folder; empty for groups without a folder of their own.
    QString GetDateiPfad(enumTreiberTabelleGruppe TreiberTab) const;

    // The group's connection, opened on first use in the folder of DateiPfad (the path of the
    // table that asks). A file that cannot be created or opened is reported once, nothing is
    // handed out, and the next request tries again.
    std::shared_ptr<TSqlConnection> InitConnection(
        enumTreiberTabelleGruppe TreiberTab, const QString& DateiPfad);
    // Closes every connection; with nichtmem the in-memory temporary groups survive.
    void SchliesseConnections(bool nichtmem);

    static bool istNurLesen(enumTreiberTabelleGruppe TreiberTab);

    // Forgets the German/English choice, as at the start of a run.
    void ResetDateiNamen() { englisch = -1; }

private:
    std::array<std::shared_ptr<TSqlConnection>, TreiberTabelleGruppenAnzahl> verbindungen;
    std::array<bool, TreiberTabelleGruppenAnzahl> gemeldet {};
    int englisch = -1;
};

TSQLiteDriverListe& ToSQLiteDriverListe();
