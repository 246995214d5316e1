// One transaction over every table of a database file group, for a run of changes to several
// tables that belongs together (the data repairs at program end): begun when created, rolled
// back when destroyed unless committed. Accessors that start their own transaction meanwhile
// nest inside it. Nothing is done for the ISAM driver kind, which has no transactions.
#pragma once

#include "db/DbEnums.h"
#include "db/TreiberTabelleGruppe.h"

#include <QString>
#include <memory>

class TSqlConnection;

class TGruppenTransaktion
{
public:
    // DateiPfad: the path of a table of the group (its folder holds the database file).
    TGruppenTransaktion(
        enumTreiberTyp TreiberTyp, enumTreiberTabelleGruppe TreiberTab, const QString& DateiPfad);
    ~TGruppenTransaktion();
    TGruppenTransaktion(const TGruppenTransaktion&) = delete;
    TGruppenTransaktion& operator=(const TGruppenTransaktion&) = delete;

    // True when the transaction was begun and is still open.
    bool aktiv() const { return offen; }
    // Stores the changes; a failure is shown with the database's error text and rolled back.
    bool Commit();

private:
    std::shared_ptr<TSqlConnection> verbindung;
    bool offen = false;
};
