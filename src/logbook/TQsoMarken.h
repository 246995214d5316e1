// What the map shows of a logbook's QSOs, read in one walk of the log: per QSO its record
// number, call, locator (or, without one, the locator of the call's prefix) and whether a QSL
// confirmed it. The position of a locator is the map's business (ToLocator).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TdbProject;

struct TQsoMarke
{
    int32_t nr = 0; // record number (GlobCNr 59), for finding the QSO again with FindeNr
    QString call;
    QString locator; // GlobCNr 6; empty when the QSO has none
    QString locPref; // GlobCNr 49, the prefix's locator: a rough position without locator
    QString dxcc;
    bool bestaetigt = false; // QSL received (GlobCNr 12 holds a confirmed mark)
};

class TQsoMarken
{
public:
    // Every QSO of the project's log in record-number order; empty without project or table.
    static std::vector<TQsoMarke> lies(TdbProject* p);
};
