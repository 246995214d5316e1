// The SQL texts of the SQLite driver, built from plain values (table name, columns, key texts,
// the values of a key string) without a connection, so that every statement shape can be checked
// as text. Names go through SqlText::ident. Values become parameters named after their column;
// literals are written only where a caller asks for them (a range without binding, ChangeSQL's
// default SET list). SQL fragments passed in by callers (an extra condition, a column list to
// select) are taken as they are.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class TSqliteFelder;
struct TSqLiteFeld;

// One condition entry of a key string: column, operator, SQL text (literal or parameter) and value.
struct TSqliteWhereEintrag
{
    QString spalte, op, sqlText, wert;
};

namespace SqlTextBuilder {

using Params = std::vector<std::pair<QString, QString>>;

// The row-number column of every table; statements on one row bind it as ":hrowID".
inline const QString RowID = QStringLiteral("hrowID");

// A table's keys as conditions and orders read them.
struct Schluessel
{
    QStringList sortkeys; // key texts by key number, number 1 first ("Call,Nr", "QSO_DATE DESC,Call")
    QString autoKey; // the column of the automatic number, empty when the table has none

    // The key text of a key number; empty beyond the list.
    QString text(int index) const;
    // The key's columns as conditions see them: the automatic number's key is the row number.
    QString spalten(int index) const;
};

// A column of a key text without its trailing " DESC".
QString ohneDesc(QString spalte);
// A BLOB column beside the record ("Image", "Thumb"): not the record's own ":Rec".
bool istNebenBlob(const TSqLiteFeld& f);

// ---------------------------------------------------------------------------------------------
// Tables and indexes

// The column part of CREATE TABLE, " (a TYPE,...)": the automatic number is no column; a
// column's constraint only with the indexes, "KEY" never.
QString spaltenDefinition(const std::vector<TSqLiteFeld>& felder, bool mitIndex);
// CREATE TABLE with ";"; wennFehlt adds "IF NOT EXISTS".
QString tabelleAnlegen(
    const QString& tabelle, const std::vector<TSqLiteFeld>& felder, bool mitIndex, bool wennFehlt);
QString tabelleUmbenennen(const QString& tabelle, const QString& neu);
QString tabelleLoeschen(const QString& tabelle);
// Every row of the table.
QString alleZeilenLoeschen(const QString& tabelle);
// The stored columns of a table, one row each.
QString spaltenInfo(const QString& tabelle);
// The rows of quelle copied into tabelle: every column, or without the columns named in
// ausser (empty names there mean none) by an explicit column list.
QString zeilenUebernehmen(const QString& tabelle, const QString& quelle,
    const std::vector<TSqLiteFeld>& felder, const QStringList& ausser);

// The index name of each key, "<table>_index<n>" by position; empty where the key has none
// (an empty key, or the automatic number: that is the row number).
QStringList indexNamen(const QString& tabelle, const Schluessel& k);
QString indexAnlegen(const QString& indexName, const QString& tabelle, const QString& key);
QString indexLoeschen(const QString& indexName);

// ---------------------------------------------------------------------------------------------
// Conditions and orders

struct Bedingung
{
    QString text; // " WHERE (a = x) AND (b >= y)", without WHERE " (…)", empty without entries
    std::vector<TSqliteWhereEintrag> eintraege;
};

// The condition of a key string ("DL1||5": one value per key column, "||" between) on key
// number index, the last given value compared by gg ("=", ">=", "<=", "like"), those before it
// by "=". With paramFelder the values become parameters named after their columns (their
// positions in paramFelder name odd columns) with paramZusatz behind; without, literals.
Bedingung where(const Schluessel& k, int index, const QString& was, bool mitWhere, const QString& gg,
    const TSqliteFelder* paramFelder, const QString& paramZusatz = {});

struct Bereich
{
    QString text;
    Params params; // every bound value, in the order of the text
    std::vector<TSqliteWhereEintrag> letzte; // the entries of the part built last
    bool gebaut = false; // false when neither bound was given
};

// The rows between two key strings (either may be empty: open); equal bounds with a "%" are a
// like. The values are written as literals.
Bereich whereRange(const Schluessel& k, int index, const QString& low, const QString& high, bool mitWhere);
// The same range bound: parameters are named after the column with "_lo" or "_hi" behind.
Bereich whereRangeParam(
    const Schluessel& k, int index, const QString& low, const QString& high, const TSqliteFelder& felder);

// The order of key number index: " ORDER BY cols" (orderIndexed; gg "<" turns every column
// and the whole order round, "<Q" the QSO date and the whole), or " INDEXED BY <index>" when
// indexeDa (a table rebuilt without indexes, or loading with its keys put off, has none to
// name). mitOrderBy false leaves the keyword out.
QString order(const Schluessel& k, int index, const QString& gg, bool mitOrderBy, bool orderIndexed,
    const QString& tabelle, bool indexeDa);
// " GROUP BY" the first column of key number index.
QString groupBy(const Schluessel& k, int index);

// ---------------------------------------------------------------------------------------------
// Reading

// A read: base is the statement without its row limit (pages are read from it), sql the one
// run first, where its condition (with grouping) as it is kept for later counts.
struct Abfrage
{
    QString base, sql, where;
};

// The rows in key order from the first on, under the caller's condition sqlZusatz; nurSpalten
// an SQL column list instead of "*"; gruppiert groups by groupbyZusatz or else the key's first
// column. nurErste reads one row, else mitCacheLimit one page of limit rows from row ab.
Abfrage erste(const QString& tabelle, const Schluessel& k, int index, const QString& sqlZusatz,
    const QString& nurSpalten, bool gruppiert, const QString& groupbyZusatz, bool nurErste,
    bool mitCacheLimit, int limit, int ab);
// From the last row: nurLetzte or mitCacheLimit read backwards (one row or one page), else
// all rows forwards. base is always the forward order.
Abfrage letzte(
    const QString& tabelle, const Schluessel& k, int index, bool nurLetzte, bool mitCacheLimit, int limit);
// A search with the key condition bedingung (as where() builds it with " WHERE ") and the
// caller's sqlZusatz; absteigend orders the QSO date backwards. nurErste reads one row, else
// without alle one page of limit rows.
Abfrage suche(const QString& tabelle, const Schluessel& k, int index, const QString& bedingung,
    const QString& sqlZusatz, bool indexeDa, bool absteigend, bool nurErste, bool alle, int limit);
// One row from a key condition in the direction gg.
Abfrage sucheSchluessel(const QString& tabelle, const Schluessel& k, int index, const QString& bedingung,
    const QString& gg, bool indexeDa);
// The named columns of every row under sqlZusatz, in key order; with gruppe one row for each
// value of that column, its columns those of the group's last row in the table (highest rowid).
QString spaltenLesen(const QString& tabelle, const Schluessel& k, int index, const QStringList& spalten,
    const QString& sqlZusatz, const QString& gruppe = QString());
// The rows of a read from the row bound as ":mvab" on.
QString seiteAb(const QString& base);
// ":mvn" rows of a read from the row bound as ":mvab".
QString seiteVonBis(const QString& base);
// The number of rows of a read.
QString zaehleAbfrage(const QString& base);
// The rows under sqlZusatz, or the distinct values of one column ("*" or empty: rows).
QString zaehle(const QString& tabelle, const QString& sqlZusatz, const QString& distinct);
// One row by its number.
QString zeileNachNummer(const QString& tabelle);
// The whole row of a number.
QString ganzeZeile(const QString& tabelle);
// Columns of the row of a number.
QString spaltenDerZeile(const QString& tabelle, const QStringList& spalten);
// No row, only the stored columns.
QString keineZeile(const QString& tabelle);
// The column list of a read of every column with a NULL in place of each column named in
// auslassen: the result keeps the shape of "*" (as many columns, in the same places) while
// SQLite need not decode values nobody reads. spalten are the table's columns in their stored
// order. The placeholders carry no name, so an order or grouping by such a column still means
// the stored one. Empty when none of the columns is left out.
QString platzhalterListe(const QStringList& spalten, const QStringList& auslassen);
// sql, a read of every column of tabelle ("SELECT * FROM tabelle …"), reading liste instead of
// "*"; unchanged when it reads anything else or liste is empty.
QString stattStern(const QString& sql, const QString& tabelle, const QString& liste);

// ---------------------------------------------------------------------------------------------
// Writing

struct Aenderung
{
    QString sql;
    std::vector<int> positionen; // the column positions of its parameters, in order
};

// The row of ":hrowID" written from every column but the row number, the automatic number and
// the BLOBs beside the record.
Aenderung aendern(const QString& tabelle, const TSqliteFelder& felder);
// The rows of a condition written: setsql, or by default every column but the row number and
// the automatic number as a literal (the record BLOB as ":Rec"). bedingung as where() builds it.
QString aendernWo(const QString& tabelle, const std::vector<TSqLiteFeld>& felder, const QString& setsql,
    const QString& bedingung);
// One column of the row of ":hrowID", bound as ":wert".
QString spalteSchreiben(const QString& tabelle, const QString& spalte);
// A new row; spalten and params are the lists of the column list (quoted, ":name").
QString einfuegen(const QString& tabelle, const QString& spalten, const QString& params);
// A copy of a row into the stored columns ziel, the row number left out; each column's
// parameter is ":c" with its position in ziel.
QString kopieEinfuegen(const QString& tabelle, const QStringList& ziel);
// The row of ":hrowID".
QString zeileLoeschen(const QString& tabelle);
// The rows of the caller's SQL condition.
QString loeschenWo(const QString& tabelle, const QString& where);

} // namespace SqlTextBuilder
