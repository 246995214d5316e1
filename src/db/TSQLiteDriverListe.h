// The list of SQLite connections, one per database file group: names each group's file
// (German or English edition), opens the file on first use and closes all of them at the end.
// One global object, reached through ToSQLiteDriverListe().
#pragma once

#include "db/TreiberTabelleGruppe.h"

#include <QString>
#include <array>
#include <memory>

class TSqlConnection;

// The folders the groups' files lie in, as the settings object holds them (trailing '/').
struct TDbOrdner
{
    QString DirTemp, DirDaten, DirLogbuch, DirEinstellungen, DirDiplom, DirStatistik, DirUpdate;
    QString Start; // the start folder: marker file "mv_e.txt" and the company files
};

class TSQLiteDriverListe
{
public:
    TSQLiteDriverListe();
    ~TSQLiteDriverListe();

    QString GetDateiName(enumTreiberTabelleGruppe TreiberTab);
    QString GetDateiPfad(enumTreiberTabelleGruppe TreiberTab) const;

    // The group's connection, opened on first use in the folder of DateiPfad (the path of the
    // table that asks). A file that cannot be created or opened is reported once, nothing is
    // handed out, and the next request tries again.
    std::shared_ptr<TSqlConnection> InitConnection(enumTreiberTabelleGruppe TreiberTab, const QString& DateiPfad);
    // Closes every connection; with nichtmem the in-memory temporary groups survive.
    void SchliesseConnections(bool nichtmem);

    static bool istNurLesen(enumTreiberTabelleGruppe TreiberTab);

    void setOrdner(const TDbOrdner& o) { ordner = o; }
    const TDbOrdner& getOrdner() const { return ordner; }
    // Forgets the German/English choice, as at the start of a run.
    void ResetDateiNamen() { englisch = -1; }

private:
    std::array<std::shared_ptr<TSqlConnection>, TreiberTabelleGruppenAnzahl> verbindungen;
    std::array<bool, TreiberTabelleGruppenAnzahl> gemeldet{};
    TDbOrdner ordner;
    int englisch = -1;
};

TSQLiteDriverListe& ToSQLiteDriverListe();
