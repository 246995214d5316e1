// Holder of the current logbook project and the current QSL label, of the default field table,
// and of the test which generation of the sibling product's files is installed. Lists, maps,
// statistics and import ask it for "the project". One global object, reached through
// ToProjecte().
#pragma once

#include "db/DbEnums.h"
#include "logbook/TLBFeld.h"
#include "logbook/enumProject.h"

#include <QStringList>
#include <memory>

class TdbBase;
class TdbProject;

class TToProjecte
{
public:
    TToProjecte();
    ~TToProjecte();
    TToProjecte(const TToProjecte&) = delete;
    TToProjecte& operator=(const TToProjecte&) = delete;

    // The accessor on the current project (label), created on first use on the first record by
    // number; it is returned even for an empty table, holding the empty record.
    TdbProject* getAktProject();
    TdbProject* getAktLabel();
    // Makes project Nr current; false for an empty table or a number no project has. The number
    // is remembered in GlobAktProject either way.
    bool setAktProject(int Nr, bool altspeichern);

    // Writes the default field definition nr (1 to 56) into LBFelder, or all of them for 0.
    // Entries 48 to 50 are the award fields for evaluations, reserved slots otherwise.
    void InitProjectDK3(uint8_t nr, TLBFelderDK3_100& LBFelder, enumProject eProj) const;

    // The logbooks as "name  (file)" in the order of key sort (1 number, 2 name; 0 means 1),
    // and the position of the current project in it (-1 when it is not in the list).
    void getListeLogs(QStringList& Liste, int& Listeindex, uint8_t sort);
    // Shortens the sibling's numbered logbook files in such a list to their number.
    static void verkuerzeListeLogs(QStringList& Liste);
    // SQLite unless a program file of the sibling's generation 4 or 5 lies in its program folder.
    enumTreiberTyp TestDKTreiber() const;
    // Name of the (last) project whose logbook file occurs in importdatei; empty when none.
    QString GetDKLogName(const QString& importdatei);

    // Frees the accessors, as at the end of a run (tests start several runs in one process).
    void Zuruecksetzen();

    int GlobAktProject = 0;
    TLBFelderDK3_100 DK3LBFelder;
    // The table whose legacy file is being converted; set by the conversion.
    TdbBase* IsamProject = nullptr;

private:
    std::unique_ptr<TdbProject> aktProject;
    std::unique_ptr<TdbProject> aktLabel;
};

TToProjecte& ToProjecte();
