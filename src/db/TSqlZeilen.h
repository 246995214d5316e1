// The rows of a query as a table driver keeps them: each value a small fixed cell, the bytes of
// all texts and BLOBs in one shared block, and columns the read leaves out with no cell at all.
// A result of 100,000 rows is a handful of allocations, not one per value, so a whole log can
// be read at once and still be counted and walked in any direction.
#pragma once

#include "db/TSqlErgebnis.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3_stmt;

class TSqlZeilen
{
public:
    // Reads up to maxRows rows (all when below 0) of a prepared and bound statement; the
    // columns named in auslassen get no value (marked left out when read). Column names come
    // from the statement. SQLite's result code of the last step (SQLITE_DONE, or SQLITE_ROW
    // when cut short; an error code otherwise). namen, when it has one name per column of the
    // statement, names them instead: a statement with placeholders for left-out columns
    // (SqlTextBuilder::ohneAusgelassene) then reads as the "*" it stands for.
    int lese(sqlite3_stmt* st, int maxRows, const QStringList& auslassen,
        const std::vector<QByteArray>* namen = nullptr);
    // Rows and columns gone.
    void clear();
    // Rows gone; the columns stay known.
    void leereZeilen();

    int spalte(const QString& name) const { return index.value(name, -1); }
    int spaltenAnzahl() const { return int(spalten.size()); }
    const QString& spaltenName(int c) const { return spalten.at(c); }
    int anzahl() const { return zeilen; }
    bool leer() const { return zeilen == 0; }

    // One value as a whole (a left-out one has ausgelassen set and no bytes).
    TSqlWert wert(int z, int c) const;
    // Without copying: the type, the integer (0 unless an integer) and the text or BLOB bytes.
    int typ(int z, int c) const;
    qint64 zahl(int z, int c) const;
    QByteArrayView bytes(int z, int c) const;
    bool ausgelassen(int z, int c) const { return !hatZelle(c) && ausgelassenOhneZelle(z, c); }
    // Whether rows hold a value of this column (it was not left out of the read).
    bool hatZelle(int c) const
    {
        return c >= 0 && c < int(zelleVonSpalte.size()) && zelleVonSpalte[size_t(c)] >= 0;
    }
    // Whether a value was written into a left-out column of any row (setze).
    bool hatNachgetragen() const { return !nachgetragen.isEmpty(); }
    // The value in text form, as TSqlWert::text() gives it.
    QString text(int z, int c) const;
    // The same text into ziel; an integer is written into ziel's own buffer where it has room
    // and shares it with nobody, so a walk that sets a column's text row by row allocates nothing.
    void textIn(int z, int c, QString& ziel) const;

    // Overwrites one value of a row (a left-out column then reads the new value).
    void setze(int z, int c, const TSqlWert& w);
    // The rows in reverse order.
    void umdrehen();

private:
    struct Zelle
    {
        qint64 wert = 0; // integer, the bits of a float, or the offset of the bytes
        qint32 laenge = 0;
        qint32 typ = 5; // SQLITE_NULL
    };

    const Zelle* zelle(int z, int c) const;
    // Whether st names the columns of the last read, with the same columns left out.
    bool gleicheSpalten(
        sqlite3_stmt* st, int n, const QStringList& auslassen, const std::vector<QByteArray>* namen) const;
    bool ausgelassenOhneZelle(int z, int c) const;
    qint64 ablegen(const char* p, qsizetype n);

    QStringList spalten;
    QHash<QString, int> index;
    // The column names as SQLite gave them, and what was left out: a statement run again with new
    // values (a search, a duplicate test) keeps its column table instead of building it anew.
    std::vector<QByteArray> spaltenRoh;
    QStringList spaltenAuslassen;
    std::vector<int> zelleVonSpalte; // cell of each column within a row, -1 when left out
    int breite = 0; // cells per row
    int zeilen = 0;
    std::vector<Zelle> zellen;
    std::vector<char> daten;
    // Values written into left-out columns, by row * columns + column.
    QHash<qint64, TSqlWert> nachgetragen;
};
