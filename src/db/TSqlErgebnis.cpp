#include "db/TSqlErgebnis.h"

#include <sqlite3.h>

QString TSqlWert::text() const
{
    switch (typ) {
    case SQLITE_INTEGER:
        return QString::number(i);
    case SQLITE_FLOAT:
        return QString::number(d, 'g', 17);
    case SQLITE_NULL:
        return QString();
    default:
        return QString::fromUtf8(b);
    }
}

void TSqlErgebnis::clear()
{
    spalten.clear();
    zeilen.clear();
    index.clear();
}

int TSqlErgebnis::lese(sqlite3_stmt* st, int maxRows)
{
    clear();
    // The first step comes before the column names: a statement prepared before a change of
    // the table's layout is prepared again by that step and only then names the new columns.
    int rc = maxRows == 0 ? SQLITE_DONE : sqlite3_step(st);
    const int n = sqlite3_column_count(st);
    std::vector<bool> ohne(size_t(n), false);
    for (int c = 0; c < n; ++c) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st, c));
        spalten << name;
        if (!index.contains(name))
            index.insert(name, c);
        ohne[size_t(c)] = auslassen.contains(name);
    }
    for (bool erste = true; maxRows < 0 || int(zeilen.size()) < maxRows; erste = false) {
        if (!erste)
            rc = sqlite3_step(st);
        if (rc != SQLITE_ROW)
            break;
        std::vector<TSqlWert> zeile(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c) {
            TSqlWert& w = zeile[size_t(c)];
            w.typ = sqlite3_column_type(st, c);
            if (ohne[size_t(c)] && w.typ != SQLITE_NULL) {
                w.ausgelassen = true;
                continue;
            }
            switch (w.typ) {
            case SQLITE_INTEGER:
                w.i = sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                w.d = sqlite3_column_double(st, c);
                break;
            case SQLITE_NULL:
                break;
            default: {
                const void* p
                    = w.typ == SQLITE_BLOB ? sqlite3_column_blob(st, c) : sqlite3_column_text(st, c);
                w.b = QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(st, c));
            }
            }
        }
        zeilen.push_back(std::move(zeile));
    }
    return rc;
}
