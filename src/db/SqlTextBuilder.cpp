/*
 * Builds the table layer's SQL statements as text and runs none of them. A Schluessel holds the
 * keys' column lists under an index counted from 1; where turns a composite key value into one
 * comparison per column, order turns the same list into ORDER BY or INDEXED BY, and the read
 * builders put both around a SELECT. Their base has neither limit nor semicolon, so seiteAb,
 * seiteVonBis and zaehleAbfrage can extend or wrap it. Table names are quoted here, but conditions
 * passed in as text are inserted as they stand and must be finished SQL.
 */
#include "db/SqlTextBuilder.h"

#include "db/SqlText.h"
#include "db/TSqliteFelder.h"

#include <algorithm>

using SqlText::ident;
using SqlText::identList;
using SqlText::literal;

namespace SqlTextBuilder {

namespace {

const QString Trenner = QStringLiteral("||");
// Stands for "any continuation" in key values: under like it becomes %, in an upper bound the
// highest character.
const QString Zzz = QStringLiteral("zzzzzzz");

// Trailing blanks and tabs go, except that a value of one blank stays one blank.
QString schneideRechts(const QString& v)
{
    if (v == QLatin1String(" "))
        return v;
    qsizetype n = v.size();
    while (n > 0 && (v.at(n - 1) == u' ' || v.at(n - 1) == u'\t'))
        --n;
    return v.left(n);
}

// stattStern compares with this text and cuts a fixed length off its start, so the two have to
// change together.
QString selectAlle(const QString& tabelle)
{
    return QStringLiteral("SELECT * FROM ") + ident(tabelle);
}

// sqlZusatz comes without the word WHERE; an empty one gives no clause at all.
QString zusatzWhere(const QString& sqlZusatz)
{
    return sqlZusatz.isEmpty() ? QString() : QStringLiteral(" WHERE ") + sqlZusatz + u' ';
}

} // namespace

// Any index outside 1 to the number of keys gives an empty text instead of an access past the
// list.
QString Schluessel::text(int index) const
{
    return index < 1 || index > sortkeys.size() ? QString() : sortkeys.at(index - 1);
}

// The automatic key is listed under its own name, but SQL has to address it as RowID.
QString Schluessel::spalten(int index) const
{
    if (index < 1 || index > sortkeys.size())
        return QString();
    const QString& k = sortkeys.at(index - 1);
    return k == autoKey ? RowID : k;
}

// Needed wherever a bare column is expected: "ORT DESC" becomes "ORT", since a direction is valid
// only in an order or an index.
QString ohneDesc(QString c)
{
    c = c.trimmed();
    if (c.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive))
        c.chop(5);
    return c.trimmed();
}

// The value ":Rec" marks the blob that holds the record itself; other blobs are left out of
// aendern.
bool istNebenBlob(const TSqLiteFeld& f)
{
    return f.Feldtyp == QLatin1String("BLOB") && f.Wert != QLatin1String(":Rec");
}

// ---------------------------------------------------------------------------------------------
// Tables and indexes

QString spaltenDefinition(const std::vector<TSqLiteFeld>& felder, bool mitIndex)
{
    QStringList spalten;
    for (const auto& f : felder) {
        // The automatic key gets no column under its own name; spalten maps it to RowID.
        if (f.Feldtyp == QLatin1String("AUTOKEY"))
            continue;
        QString s = ident(f.Name) + u' ' + f.Feldtyp;
        // Text other than KEY is appended as written, as in ORT TEXT UNIQUE, so it must be SQL
        // that may follow a column type.
        if (f.Schluessel != QLatin1String("KEY") && mitIndex && !f.Schluessel.isEmpty())
            s += u' ' + f.Schluessel;
        spalten << s;
    }
    return QStringLiteral(" (") + spalten.join(u',') + u')';
}

// With wennFehlt an existing table stays as it is, even if its columns differ from felder.
QString tabelleAnlegen(
    const QString& tabelle, const std::vector<TSqLiteFeld>& felder, bool mitIndex, bool wennFehlt)
{
    return (wennFehlt ? QStringLiteral("CREATE TABLE IF NOT EXISTS ") : QStringLiteral("CREATE TABLE "))
        + ident(tabelle) + spaltenDefinition(felder, mitIndex) + u';';
}

// SQLite keeps the indexes on the renamed table under their old names. Until they are dropped,
// indexAnlegen finds those names taken and creates nothing for a new table of the old name.
QString tabelleUmbenennen(const QString& tabelle, const QString& neu)
{
    return QStringLiteral("ALTER TABLE ") + ident(tabelle) + QStringLiteral(" RENAME TO ") + ident(neu)
        + u';';
}

QString tabelleLoeschen(const QString& tabelle)
{
    return QStringLiteral("DROP TABLE ") + ident(tabelle) + u';';
}

QString alleZeilenLoeschen(const QString& tabelle)
{
    return QStringLiteral("DELETE FROM ") + ident(tabelle) + u';';
}

QString spaltenInfo(const QString& tabelle)
{
    return QStringLiteral("PRAGMA table_info(") + ident(tabelle) + QStringLiteral(");");
}

// Without exclusions, SELECT * pairs the columns by position, so both tables need the same columns
// in the same order. With exclusions the columns are named on both sides, and those left out take
// their default in the target.
QString zeilenUebernehmen(const QString& tabelle, const QString& quelle,
    const std::vector<TSqLiteFeld>& felder, const QStringList& ausser)
{
    const QString ziel = ident(tabelle);
    const QString von = ident(quelle);
    // A list holding only empty names counts as no exclusion.
    const bool auswahl
        = std::any_of(ausser.begin(), ausser.end(), [](const QString& a) { return !a.isEmpty(); });
    if (!auswahl)
        return QStringLiteral("INSERT INTO ") + ziel + QStringLiteral(" SELECT * FROM ") + von + u';';
    QStringList liste;
    for (const auto& f : felder)
        if (f.Feldtyp != QLatin1String("AUTOKEY") && !ausser.contains(f.Name))
            liste << ident(f.Name);
    const QString l = liste.join(u',');
    return QStringLiteral("INSERT INTO ") + ziel + QStringLiteral(" (") + l + QStringLiteral(") SELECT ") + l
        + QStringLiteral(" FROM ") + von + u';';
}

// Keeps one entry per key, empty where no index is needed, so positions still match sortkeys. The
// number in the name counts from 0: for table T with the automatic key first and ORT second, the
// result is an empty entry and T_index1.
QStringList indexNamen(const QString& tabelle, const Schluessel& k)
{
    QStringList namen;
    for (int i = 0; i < k.sortkeys.size(); ++i) {
        const QString& key = k.sortkeys.at(i);
        namen << (key.isEmpty() || key == k.autoKey
                ? QString()
                : tabelle + QStringLiteral("_index") + QString::number(i));
    }
    return namen;
}

// An index that already has this name is kept even if it covers other columns; changed keys need
// indexLoeschen first.
QString indexAnlegen(const QString& indexName, const QString& tabelle, const QString& key)
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ") + ident(indexName) + QStringLiteral(" ON ")
        + ident(tabelle) + QStringLiteral(" (") + identList(key) + QStringLiteral(");");
}

QString indexLoeschen(const QString& indexName)
{
    return QStringLiteral("DROP INDEX IF EXISTS ") + ident(indexName) + u';';
}

// ---------------------------------------------------------------------------------------------
// Conditions and orders

Bedingung where(const Schluessel& k, int index, const QString& was, bool mitWhere, const QString& gg,
    const TSqliteFelder* paramFelder, const QString& paramZusatz)
{
    // Splits the value at || and pairs the parts with the key's columns in order. Columns before
    // the last given part must be equal, and that last part takes the operator gg: for the key
    // LAND,ORT with ">=", the value DE||Bonn gives (LAND = 'DE') AND (ORT >= 'Bonn'), and DE alone
    // gives (LAND >= 'DE').
    Bedingung b;
    const bool like = gg == QLatin1String("like");
    const QString& A = k.autoKey;
    QString R = was;
    auto wertRegeln = [&](QString v, bool zzzRegel) {
        if (zzzRegel && like)
            v.replace(Zzz, QStringLiteral("%"));
        // Two marks inside key values: a single NUL character means the empty string, a lone "["
        // becomes ten times Z.
        if (v == QString(QChar(0)))
            v.clear();
        else if (v == QLatin1String("["))
            v = QStringLiteral("ZZZZZZZZZZ");
        return schneideRechts(v);
    };
    auto eintrag = [&](const QString& spalte, QString v, const QString& op) {
        // Upper bound: "zzzzzzz" stands for any continuation, umlauts and accents included,
        // which sort after 'z'; the highest character keeps them inside the range.
        if (op == QLatin1String("<=") && v.endsWith(Zzz))
            v = v.left(v.size() - Zzz.size()) + QString::fromUcs4(U"\U0010FFFF");
        TSqliteWhereEintrag e { spalte, op, QString(), v };
        // With paramFelder the SQL holds only a placeholder and the value waits in the entry for
        // binding; otherwise the value itself is written as a quoted literal.
        e.sqlText = paramFelder
            ? TSqliteFelder::paramName(spalte, paramFelder->position(spalte)) + paramZusatz
            : literal(v);
        b.eintraege.push_back(e);
    };
    QStringList spalten = k.spalten(index).split(u',', Qt::SkipEmptyParts);
    // A comparison needs the bare column, so directions go, and the automatic key is replaced here
    // too when it is part of a composite key.
    for (QString& c : spalten) {
        c = ohneDesc(c);
        if (c == A)
            c = RowID;
    }
    for (int i = 0; i + 1 < spalten.size(); ++i) {
        QString v;
        // Tells an empty part from an absent one: ||Bonn still compares LAND with the empty
        // string, whereas a value that has run out adds nothing for the columns behind it.
        bool gefolgt = false;
        const qsizetype t = R.indexOf(Trenner);
        if (t >= 0) {
            v = R.left(t);
            R = R.mid(t + 2);
            gefolgt = true;
        } else {
            v = R;
            R.clear();
        }
        if (!v.isEmpty() || gefolgt)
            eintrag(spalten.at(i), wertRegeln(v, true), R.isEmpty() ? gg : QStringLiteral("="));
    }
    // The last column takes what is left. For a key of one column an empty value still gives a
    // comparison with '', not an empty condition.
    if (!spalten.isEmpty() && (!R.isEmpty() || b.eintraege.empty())) {
        // Parts beyond the key's columns are dropped: DE||Bonn||5 on two columns uses Bonn and
        // ignores the 5.
        const qsizetype t = R.indexOf(Trenner);
        eintrag(spalten.last(), wertRegeln(t >= 0 ? R.left(t) : R, false), gg);
    }
    QStringList teile;
    for (const auto& e : b.eintraege)
        teile << u'(' + ident(e.spalte) + u' ' + e.op + u' ' + e.sqlText + u')';
    b.text = teile.join(QStringLiteral(" AND "));
    // A key without columns leaves the text empty, and then no WHERE is added either.
    if (!b.text.isEmpty())
        b.text = (mitWhere ? QStringLiteral(" WHERE ") : QStringLiteral(" ")) + b.text;
    return b;
}

// Each bound that is not empty becomes a condition of its own. letzte keeps the entries of the
// bound built last, the upper one when both are given, and gebaut stays false when both are empty.
Bereich whereRange(const Schluessel& k, int index, const QString& low, const QString& high, bool mitWhere)
{
    Bereich r;
    auto teil = [&](const QString& key, const QString& gg) {
        Bedingung b = where(k, index, key, mitWhere, gg, nullptr);
        r.letzte = std::move(b.eintraege);
        r.gebaut = true;
        return b.text;
    };
    // Equal bounds with a % are a pattern, not a range: DE% on both sides becomes a single like.
    if (high == low && high.contains(u'%')) {
        r.text = teil(high, QStringLiteral("like"));
        return r;
    }
    const QString L = low.isEmpty() ? QString() : teil(low, QStringLiteral(">="));
    const QString H = high.isEmpty() ? QString() : teil(high, QStringLiteral("<="));
    if (low.isEmpty()) {
        r.text = H;
        return r;
    }
    if (high.isEmpty()) {
        r.text = L;
        return r;
    }
    // Both parts carry their own WHERE when mitWhere is set; it has to go before they are put in
    // brackets behind a common one.
    auto nachWhere = [](const QString& s) {
        const qsizetype w = s.indexOf(QLatin1String("WHERE"));
        return (w >= 0 ? s.mid(w + 5) : s).trimmed();
    };
    r.text = (mitWhere ? QStringLiteral(" WHERE ") : QString()) + u'(' + nachWhere(L)
        + QStringLiteral(") AND (") + nachWhere(H) + u')';
    return r;
}

// Same bounds as whereRange, but with placeholders. The endings _lo and _hi keep the two limits of
// one column apart, because SQLite gives equal placeholder names one shared value. params lists
// name and value in the order built, the lower bound first.
Bereich whereRangeParam(
    const Schluessel& k, int index, const QString& low, const QString& high, const TSqliteFelder& felder)
{
    Bereich r;
    auto teil = [&](const QString& key, const QString& gg, const QString& zusatz) {
        Bedingung b = where(k, index, key, false, gg, &felder, zusatz);
        // Copied before the entries are moved into letzte below.
        for (const auto& e : b.eintraege)
            r.params.emplace_back(e.sqlText, e.wert);
        r.letzte = std::move(b.eintraege);
        r.gebaut = true;
        return b.text.trimmed();
    };
    if (high == low && high.contains(u'%')) {
        r.text = teil(high, QStringLiteral("like"), QStringLiteral("_lo"));
        return r;
    }
    const QString L = low.isEmpty() ? QString() : teil(low, QStringLiteral(">="), QStringLiteral("_lo"));
    const QString H = high.isEmpty() ? QString() : teil(high, QStringLiteral("<="), QStringLiteral("_hi"));
    if (L.isEmpty() || H.isEmpty())
        r.text = L.isEmpty() ? H : L;
    else
        r.text = u'(' + L + QStringLiteral(") AND (") + H + u')';
    return r;
}

// Gives one of two clauses: ORDER BY when orderIndexed is set, otherwise INDEXED BY. SQLite wants
// the latter directly behind the table name and the former behind the condition, so a search calls
// this twice.
QString order(const Schluessel& k, int index, const QString& gg, bool mitOrderBy, bool orderIndexed,
    const QString& tabelle, bool indexeDa)
{
    const QString kw = !mitOrderBy ? QString()
        : orderIndexed             ? QStringLiteral(" ORDER BY ")
                                   : QStringLiteral(" INDEXED BY ");
    if (index < 1 || index > k.sortkeys.size())
        return QString();
    const QString& K = k.sortkeys.at(index - 1);
    QString r;
    if (K == k.autoKey) {
        if (orderIndexed)
            r = kw + RowID;
    } else if (orderIndexed) {
        // DESC applies to one column only, so each has to carry it; the last gets it at the end of
        // the function. With "<", LAND,ORT becomes LAND DESC,ORT DESC. With "<Q" just QSO_DATE and
        // the last column turn: QSO_DATE,A,B becomes QSO_DATE DESC,A,B DESC.
        QString key = K;
        if (gg == QLatin1String("<"))
            key.replace(u',', QStringLiteral(" DESC,"));
        else if (gg == QLatin1String("<Q"))
            key.replace(QLatin1String("QSO_DATE,"), QLatin1String("QSO_DATE DESC,"));
        r = kw + identList(key);
    } else if (!K.isEmpty() && indexeDa) {
        // SQLite rejects a statement that names an index which does not exist, hence the indexeDa
        // condition. index - 1 matches the numbering of indexNamen.
        r = kw + ident(tabelle + QStringLiteral("_index") + QString::number(index - 1));
    }
    if (orderIndexed && !r.isEmpty() && (gg == QLatin1String("<") || gg == QLatin1String("<Q")))
        r += QStringLiteral(" DESC");
    return r;
}

// Groups by the key's first column only, without its direction, which GROUP BY does not take.
QString groupBy(const Schluessel& k, int index)
{
    const QString K = k.spalten(index);
    if (K.isEmpty())
        return QString();
    return QStringLiteral(" GROUP BY ") + ident(ohneDesc(K.section(u',', 0, 0)));
}

// ---------------------------------------------------------------------------------------------
// Reading

Abfrage erste(const QString& tabelle, const Schluessel& k, int index, const QString& sqlZusatz,
    const QString& nurSpalten, bool gruppiert, const QString& groupbyZusatz, bool nurErste,
    bool mitCacheLimit, int limit, int ab)
{
    Abfrage a;
    // nurSpalten goes in unquoted, so it may hold expressions, and names that need quotes must
    // already have them.
    const QString sel = nurSpalten.isEmpty()
        ? selectAlle(tabelle)
        : QStringLiteral("SELECT ") + nurSpalten + QStringLiteral(" FROM ") + ident(tabelle);
    QString gruppe;
    if (gruppiert)
        gruppe = groupbyZusatz.isEmpty() ? groupBy(k, index)
                                         : QStringLiteral(" GROUP BY ") + groupbyZusatz + u' ';
    const QString bed = zusatzWhere(sqlZusatz);
    // where includes the grouping but not the order.
    a.where = bed + gruppe;
    a.base = sel + bed + gruppe + order(k, index, QString(), true, true, tabelle, false);
    a.sql = a.base;
    // nurErste takes precedence over the cache limit; with neither set the whole result is read.
    if (nurErste)
        a.sql += QStringLiteral(" LIMIT 1");
    else if (mitCacheLimit) {
        a.sql += QStringLiteral(" LIMIT ") + QString::number(limit);
        if (ab > 0)
            a.sql += QStringLiteral(" OFFSET ") + QString::number(ab);
    }
    a.sql += u';';
    return a;
}

// Reaches the end of the table by reversing the order, so the limit keeps the last rows and they
// arrive last row first. base and the unlimited read stay in ascending order.
Abfrage letzte(
    const QString& tabelle, const Schluessel& k, int index, bool nurLetzte, bool mitCacheLimit, int limit)
{
    Abfrage a;
    a.base = selectAlle(tabelle) + order(k, index, QString(), true, true, tabelle, false);
    a.sql = selectAlle(tabelle);
    if (nurLetzte)
        a.sql
            += order(k, index, QStringLiteral("<"), true, true, tabelle, false) + QStringLiteral(" LIMIT 1");
    else if (mitCacheLimit)
        a.sql += order(k, index, QStringLiteral("<"), true, true, tabelle, false) + QStringLiteral(" LIMIT ")
            + QString::number(limit);
    else
        a.sql += order(k, index, QString(), true, true, tabelle, false);
    a.sql += u';';
    return a;
}

Abfrage suche(const QString& tabelle, const Schluessel& k, int index, const QString& bedingung,
    const QString& sqlZusatz, bool indexeDa, bool absteigend, bool nurErste, bool alle, int limit)
{
    Abfrage a;
    // bedingung brings its own WHERE, so sqlZusatz gets one only when it stands alone. Joined by
    // AND, an OR inside sqlZusatz needs brackets from the caller.
    if (!bedingung.isEmpty() && !sqlZusatz.isEmpty())
        a.where = bedingung + QStringLiteral(" AND ") + sqlZusatz;
    else if (!bedingung.isEmpty())
        a.where = bedingung;
    else
        a.where = zusatzWhere(sqlZusatz);
    // The first order call can give only INDEXED BY, ahead of the condition, the second only ORDER
    // BY behind it.
    a.base = selectAlle(tabelle) + order(k, index, QString(), true, false, tabelle, indexeDa) + a.where
        + order(k, index, absteigend ? QStringLiteral("<Q") : QString(), true, true, tabelle, indexeDa);
    a.sql = a.base;
    if (nurErste)
        a.sql += QStringLiteral(" LIMIT 1");
    else if (!alle)
        a.sql += QStringLiteral(" LIMIT ") + QString::number(limit);
    a.sql += u';';
    return a;
}

// gg sets the direction and has to fit the operator in bedingung: with "<" the order is
// descending, so the one row kept is the nearest below the key, with ">" the nearest above.
Abfrage sucheSchluessel(const QString& tabelle, const Schluessel& k, int index, const QString& bedingung,
    const QString& gg, bool indexeDa)
{
    Abfrage a;
    a.where = bedingung;
    a.base = selectAlle(tabelle) + order(k, index, gg, true, false, tabelle, indexeDa) + bedingung
        + order(k, index, gg, true, true, tabelle, indexeDa);
    a.sql = a.base + QStringLiteral(" LIMIT 1;");
    return a;
}

// The names are joined and split again at commas, so none may contain one. With gruppe set,
// max(rowid) follows as an extra last column behind those asked for.
QString spaltenLesen(const QString& tabelle, const Schluessel& k, int index, const QStringList& spalten,
    const QString& sqlZusatz, const QString& gruppe)
{
    if (gruppe.isEmpty())
        return QStringLiteral("SELECT ") + identList(spalten.join(u',')) + QStringLiteral(" FROM ")
            + ident(tabelle) + zusatzWhere(sqlZusatz) + order(k, index, QString(), true, true, tabelle, false)
            + u';';
    // Walking an index on the column would fetch every row from the table at random to test the
    // condition; one pass over the table and a sort of the matching rows costs a fraction of that.
    // max(rowid) makes the row that stands for its group a defined one, whatever the plan.
    return QStringLiteral("SELECT ") + identList(spalten.join(u',')) + QStringLiteral(",max(rowid) FROM ")
        + ident(tabelle) + QStringLiteral(" NOT INDEXED") + zusatzWhere(sqlZusatz)
        + QStringLiteral(" GROUP BY ") + ident(gruppe) + u' '
        + order(k, index, QString(), true, true, tabelle, false) + u';';
}

// SQLite allows OFFSET only after a LIMIT, and -1 means no limit.
QString seiteAb(const QString& base)
{
    return base + QStringLiteral(" LIMIT -1 OFFSET :mvab;");
}

// In the comma form the offset comes first and the row count second.
QString seiteVonBis(const QString& base)
{
    return base + QStringLiteral(" LIMIT :mvab,:mvn;");
}

// Counting around the whole query keeps its grouping: a base with GROUP BY is counted in groups,
// not in table rows.
QString zaehleAbfrage(const QString& base)
{
    return QStringLiteral("SELECT COUNT(*) FROM (") + base + u')';
}

// With a column given, SQLite counts its different values and leaves NULL out.
QString zaehle(const QString& tabelle, const QString& sqlZusatz, const QString& distinct)
{
    const QString x = distinct == QLatin1String("*") || distinct.isEmpty()
        ? QStringLiteral("*")
        : QStringLiteral("DISTINCT(") + ident(distinct) + u')';
    return QStringLiteral("SELECT COUNT(") + x + QStringLiteral(") FROM ") + ident(tabelle)
        + (sqlZusatz.isEmpty() ? QString() : QStringLiteral(" WHERE ") + sqlZusatz) + u';';
}

QString zeileNachNummer(const QString& tabelle)
{
    return selectAlle(tabelle) + QStringLiteral(" WHERE hrowID=:hrowID LIMIT 1;");
}

QString ganzeZeile(const QString& tabelle)
{
    return selectAlle(tabelle) + QStringLiteral(" WHERE hrowID=:hrowID;");
}

QString spaltenDerZeile(const QString& tabelle, const QStringList& spalten)
{
    QStringList namen;
    for (const QString& s : spalten)
        namen << ident(s);
    return QStringLiteral("SELECT ") + namen.join(u',') + QStringLiteral(" FROM ") + ident(tabelle)
        + QStringLiteral(" WHERE hrowID=:hrowID;");
}

// The condition never holds, so the result has the table's columns but no row.
QString keineZeile(const QString& tabelle)
{
    return selectAlle(tabelle) + QStringLiteral(" WHERE 1=0 LIMIT 1;");
}

// An omitted column is replaced by NULL, not removed, so later columns keep their positions: A, B,
// C without B gives "A",NULL,"C". If nothing was omitted the list is empty, and stattStern then
// leaves the statement alone.
QString platzhalterListe(const QStringList& spalten, const QStringList& auslassen)
{
    QString liste;
    bool ohne = false;
    for (const QString& s : spalten) {
        if (!liste.isEmpty())
            liste += u',';
        if (auslassen.contains(s)) {
            liste += QStringLiteral("NULL");
            ohne = true;
        } else {
            // Always quoted: a column that happens to be called like a keyword is still a column.
            QString q = s;
            q.replace(u'"', QStringLiteral("\"\""));
            liste += u'"' + q + u'"';
        }
    }
    return ohne ? liste : QString();
}

QString stattStern(const QString& sql, const QString& tabelle, const QString& liste)
{
    const QString stern = selectAlle(tabelle);
    // The table's name must end there: a read of "T" is no read of "T2".
    if (liste.isEmpty() || !sql.startsWith(stern)
        || (sql.size() > stern.size() && sql.at(stern.size()) != u' ' && sql.at(stern.size()) != u';'))
        return sql;
    // sizeof counts the terminating zero too, hence the -1: eight characters go, and the rest from
    // " FROM" on stays as it was.
    return QStringLiteral("SELECT ") + liste + sql.mid(qsizetype(sizeof("SELECT *") - 1));
}

// ---------------------------------------------------------------------------------------------
// Writing

Aenderung aendern(const QString& tabelle, const TSqliteFelder& felder)
{
    Aenderung a;
    QStringList set;
    // Positions count from 1 and MaxIndex is included.
    for (int p = 1; p <= felder.MaxIndex; ++p) {
        const TSqLiteFeld& f = *felder.get(p);
        // The row number is what the WHERE looks for and must not change.
        if (f.Feldtyp == QLatin1String("AUTOKEY") || f.Name == RowID || istNebenBlob(f))
            continue;
        // Recorded in the order of the SET entries; the same p is part of the placeholder's name,
        // so each value can be bound to its field.
        a.positionen.push_back(p);
        set << ident(f.Name) + u'=' + TSqliteFelder::paramName(f.Name, p);
    }
    a.sql = QStringLiteral("UPDATE ") + ident(tabelle) + QStringLiteral(" SET ") + set.join(u',')
        + QStringLiteral(" WHERE hrowID=:hrowID");
    return a;
}

// bedingung brings its own WHERE; if it is empty, every row of the table is changed. A setsql that
// is not empty is used as given, and felder is then ignored.
QString aendernWo(const QString& tabelle, const std::vector<TSqLiteFeld>& felder, const QString& setsql,
    const QString& bedingung)
{
    QString setText = setsql;
    if (setText.isEmpty()) {
        QStringList set;
        for (const auto& f : felder) {
            if (f.Feldtyp == QLatin1String("AUTOKEY") || f.Name == RowID)
                continue;
            // ":Rec" stays a bare placeholder so that the record's bytes can be bound; as a
            // literal it would store those four characters.
            if (f.Feldtyp == QLatin1String("BLOB"))
                set << ident(f.Name) + u'=' + (f.Wert == QLatin1String(":Rec") ? f.Wert : literal(f.Wert));
            else
                set << ident(f.Name) + u'=' + literal(f.Wert);
        }
        setText = set.join(u',');
    }
    return QStringLiteral("UPDATE ") + ident(tabelle) + QStringLiteral(" SET ") + setText + bedingung;
}

QString spalteSchreiben(const QString& tabelle, const QString& spalte)
{
    return QStringLiteral("UPDATE ") + ident(tabelle) + QStringLiteral(" SET ") + ident(spalte)
        + QStringLiteral("=:wert WHERE hrowID=:hrowID;");
}

// Both lists are inserted as given, so they must be quoted already and agree in number and order.
QString einfuegen(const QString& tabelle, const QString& spalten, const QString& params)
{
    return QStringLiteral("INSERT INTO ") + ident(tabelle) + u'(' + spalten + QStringLiteral(") VALUES (")
        + params + u')';
}

QString kopieEinfuegen(const QString& tabelle, const QStringList& ziel)
{
    QStringList spalten, params;
    for (int f = 0; f < ziel.size(); ++f) {
        if (ziel.at(f) == RowID)
            continue; // the new row gets its own number
        spalten << ident(ziel.at(f));
        // Numbered by the position in ziel, not in the output: with RowID first, the next two
        // columns get :c1 and :c2, so the caller can bind by the same position.
        params << QStringLiteral(":c%1").arg(f);
    }
    return QStringLiteral("INSERT INTO ") + ident(tabelle) + u'(' + spalten.join(u',')
        + QStringLiteral(") VALUES (") + params.join(u',') + u')';
}

QString zeileLoeschen(const QString& tabelle)
{
    return QStringLiteral("DELETE FROM ") + ident(tabelle) + QStringLiteral(" WHERE hrowID=:hrowID");
}

// Unlike bedingung in aendernWo, where comes without the keyword and must not be empty.
QString loeschenWo(const QString& tabelle, const QString& where)
{
    return QStringLiteral("DELETE FROM ") + ident(tabelle) + QStringLiteral(" WHERE ") + where + u';';
}

} // namespace SqlTextBuilder
