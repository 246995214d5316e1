// What the map shows of a logbook's QSOs, read in one walk of the log: per QSO its record
// number, call, the place it stands at by the one rule for it (TQsoStandort) and whether a QSL
// confirmed it. The position of a locator is the map's business (ToLocator).
#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <vector>

class TdbProject;

struct TQsoMarke
{
    int32_t nr = 0; // record number (GlobCNr 59), for finding the QSO again with FindeNr
    QString call;
    QString ort; // the locator the QSO stands at (TQsoStandort); empty: no place, no mark
    bool bestaetigt = false; // QSL received (GlobCNr 12 holds a confirmed mark)
};

class TQsoMarken
{
public:
    // Whether the project has a log to mark: QSOs counted in it, or a SQLite logbook named in
    // place, such as the sibling product's, which is never read in and whose QSOs nothing here
    // counts. A project with neither has no table worth opening.
    static bool hatLog(TdbProject* p);
    // Every QSO of the project's log in record-number order; empty without project or table.
    static std::vector<TQsoMarke> lies(TdbProject* p);
    // Changes whenever the project's log changes: rows added, changed or deleted, or the table
    // replaced. What was read with lies holds while it stays the same.
    struct Stand
    {
        qint64 zeilen = -1; // rows written on the log's connection
        int tabellen = -1; // log tables replaced (ToDatQSO().LogStand())
        int32_t anzahl = -1; // the project's QSO count
        bool operator==(const Stand&) const = default;
    };
    static Stand stand(TdbProject* p);
};
