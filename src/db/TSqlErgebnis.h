// The rows of one page of a query, read out of SQLite at once (a page is one round trip);
// the cursor of a query slot walks them.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3_stmt;

struct TSqlWert
{
    int typ = 5; // SQLITE_NULL
    qint64 i = 0;
    double d = 0;
    QByteArray b; // UTF-8 text or BLOB bytes

    bool ausgelassen = false; // a column left out of the read: its value was not fetched

    bool isNull() const { return typ == 5; }
    QString text() const;
};

class TSqlErgebnis
{
public:
    // Reads up to maxRows rows (all when below 0) of a prepared and bound statement.
    // Column names are taken from the statement. SQLite's result code of the last step
    // (SQLITE_DONE or SQLITE_ROW when cut short; an error code otherwise).
    int lese(sqlite3_stmt* st, int maxRows);
    void clear();

    int spalte(const QString& name) const { return index.value(name, -1); }
    int spaltenAnzahl() const { return int(spalten.size()); }

    QStringList spalten;
    // Columns whose values lese() does not fetch (they keep their type, marked ausgelassen).
    QStringList auslassen;
    std::vector<std::vector<TSqlWert>> zeilen;

private:
    QHash<QString, int> index;
};
