/*
 * Shows a filtered, sorted SQLite table as rows numbered from 0, holding just some of them in
 * memory. Open works out the columns and the sort key and counts the rows; a row is read with a
 * window of its neighbours when GetZeile asks for it. Windows near a cached row continue from that
 * row's key values, so the key must be unique and its columns part of what is read. Searches turn
 * a record into its row number by counting the records before it. Row count, cursor and cache
 * belong together and are renewed by Open and Refresh.
 */
#include "browse/TBrowDBTabelle.h"

#include "db/SqlText.h"
#include "db/TSqlConnection.h"

#include <algorithm>
#include <sqlite3.h>

using SqlText::ident;

namespace {

const QString RowID = QStringLiteral("hrowID");
// How far from a row already read a window is still read by key from it.
constexpr int NachbarWeite = 250;
// Rows kept; beyond it rows far from the one asked for are forgotten.
constexpr int MaxImSpeicher = 1200;

} // namespace

void TBrowDBTabelle::SetTabelle(std::shared_ptr<TSqlConnection> verbindung, const QString& name)
{
    conn = std::move(verbindung);
    tabelle = name;
}

// The text is parsed in leseSpalten, so a new order takes effect with the next Open; Refresh of an
// open table keeps the old one.
void TBrowDBTabelle::SetSortSpalten(const QString& key)
{
    sortKey = key;
}

// The next statement already uses the new condition, while count and cached rows still belong to
// the old one. Call Open or Refresh before asking for rows again.
void TBrowDBTabelle::SetFilter(const QString& bedingung, const Params& params)
{
    filter = bedingung;
    filterParams = params;
}

// An empty list means all columns but the BLOB ones; a BLOB column is read when it is named here
// or sorts the table.
void TBrowDBTabelle::SetFelder(const QStringList& namen)
{
    felderWunsch = namen;
}

bool TBrowDBTabelle::fehler(const QString& text)
{
    fehlerText = text;
    return false;
}

// Builds what the later statements share: keys, spalten, keyPos and the SELECT text. For the order
// "A DESC,B", with both columns present, keys become A descending, B, hrowID; spalten start with
// hrowID, A, B; keyPos is 1, 2, 0.
bool TBrowDBTabelle::leseSpalten(QString* f)
{
    tabellenSpalten.clear();
    QStringList blobs;
    sqlite3_stmt* st
        = conn->prepare(QStringLiteral("PRAGMA table_info(") + ident(tabelle) + QStringLiteral(");"), f);
    if (!st)
        return false;
    TSqlErgebnis e;
    const int rc = e.lese(st, -1);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        if (f)
            *f = conn->fehlerText();
        return false;
    }
    const int nameSp = e.spalte(QStringLiteral("name"));
    const int typSp = e.spalte(QStringLiteral("type"));
    for (const auto& z : e.zeilen) {
        const QString n = z[size_t(nameSp)].text();
        tabellenSpalten << n;
        if (z[size_t(typSp)].text().compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0)
            blobs << n;
    }
    if (!tabellenSpalten.contains(RowID)) {
        if (f)
            *f = QStringLiteral("Tabelle ") + tabelle + QStringLiteral(" nicht gefunden");
        return false;
    }

    keys.clear();
    for (QString c : sortKey.split(u',', Qt::SkipEmptyParts)) {
        c = c.trimmed();
        KeySpalte k;
        if (c.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            k.desc = true;
            c.chop(5);
        } else if (c.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            c.chop(4);
        }
        k.name = c.trimmed();
        // A column the table does not have cannot order it; the row id still does.
        if (tabellenSpalten.contains(k.name) && k.name != RowID)
            keys.push_back(k);
        else if (k.name == RowID) {
            keys.push_back(k);
            break; // the row id is unique: nothing after it can matter
        }
    }
    // The row id breaks ties between equal sort values. Without it, reading on from a row would
    // skip the others that share its values.
    if (keys.empty() || keys.back().name != RowID)
        keys.push_back({ RowID, false });

    // The row id must stay first because lese takes a row's reference from column 0. The key
    // columns follow even if nobody asked for them, since keyWerte needs them from each cached
    // row.
    spalten = { RowID };
    for (const KeySpalte& k : keys)
        if (!spalten.contains(k.name))
            spalten << k.name;
    const QStringList wunsch = felderWunsch.isEmpty() ? tabellenSpalten : felderWunsch;
    for (const QString& n : wunsch)
        if (tabellenSpalten.contains(n) && !spalten.contains(n)
            && (!felderWunsch.isEmpty() || !blobs.contains(n)))
            spalten << n;
    keyPos.clear();
    for (const KeySpalte& k : keys)
        keyPos.push_back(int(spalten.indexOf(k.name)));
    QStringList sel;
    for (const QString& n : spalten)
        sel << ident(n);
    select = QStringLiteral("SELECT ") + sel.join(u',') + QStringLiteral(" FROM ") + ident(tabelle);
    return true;
}

// Reads no rows yet, only columns and count. A failure leaves the table closed, since offen is set
// after both steps have worked.
bool TBrowDBTabelle::Open(QString* f)
{
    Close();
    QString fe;
    if (!conn || !conn->isOpen())
        fe = QStringLiteral("keine Verbindung");
    else if (leseSpalten(&fe) && zaehle(QString(), {}, anzahl)) {
        offen = true;
        akt = anzahl > 0 ? 0 : -1;
        return true;
    } else if (fe.isEmpty()) {
        // leseSpalten reports through fe, but zaehle leaves its message in fehlerText.
        fe = fehlerText;
    }
    fehlerText = fe;
    if (f)
        *f = fe;
    return false;
}

void TBrowDBTabelle::Close()
{
    offen = false;
    anzahl = 0;
    akt = -1;
    cache.clear();
}

// Counts anew and tries to stay on the same record. If that is gone, the cursor keeps its row
// number, cut to the new count: row 9 becomes 7 when 8 rows remain.
bool TBrowDBTabelle::Refresh(QString* f)
{
    if (!offen)
        return Open(f);
    // Must come before the cache is emptied, and the cache before Locate, which would otherwise
    // find the record under its old row number.
    const qint64 ref = AktRef();
    const int alt = akt;
    cache.clear();
    int n = 0;
    if (!zaehle(QString(), {}, n)) {
        Close();
        if (f)
            *f = fehlerText;
        return false;
    }
    anzahl = n;
    akt = anzahl > 0 ? std::clamp(alt, 0, anzahl - 1) : -1;
    if (ref > 0 && anzahl > 0)
        Locate(ref);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Statements

QString TBrowDBTabelle::wo(const QString& zusatz) const
{
    // The brackets keep an OR inside the filter from reaching across the AND that joins the two
    // conditions.
    QStringList teile;
    if (!filter.trimmed().isEmpty())
        teile << u'(' + filter + u')';
    if (!zusatz.isEmpty())
        teile << u'(' + zusatz + u')';
    return teile.isEmpty() ? QString() : QStringLiteral(" WHERE ") + teile.join(QStringLiteral(" AND "));
}

// Reading backwards flips the direction of each key column, the row id included, so that it gives
// the exact mirror of the forward order: "A DESC, hrowID" turns into "A, hrowID DESC".
QString TBrowDBTabelle::ordnung(Richtung r) const
{
    QStringList teile;
    for (const KeySpalte& k : keys) {
        const bool ab = k.desc != (r == Richtung::Zurueck);
        teile << ident(k.name) + (ab ? QStringLiteral(" DESC") : QString());
    }
    return QStringLiteral(" ORDER BY ") + teile.join(u',');
}

std::vector<TSqlWert> TBrowDBTabelle::keyWerte(const Zeile& z) const
{
    std::vector<TSqlWert> w;
    for (int p : keyPos)
        w.push_back(p >= 0 && p < int(z.werte.size()) ? z.werte[size_t(p)] : TSqlWert());
    return w;
}

// Builds the condition for rows behind the given key values in direction r, column by column. For
// ascending keys A and hrowID read forwards it is: A >= :k0 AND ((A > :k0) OR (A = :k0 AND hrowID
// > :k1)). With gleich, rows equal in all n columns count too. With n at 0 the result is empty,
// which wo takes as no condition.
QString TBrowDBTabelle::vergleich(
    const std::vector<TSqlWert>& werte, size_t n, Richtung r, bool gleich, WertParams& wp) const
{
    n = std::min(n, std::min(werte.size(), keys.size()));
    if (n == 0)
        return QString();
    // One parameter appears several times in the text but enters wp once, under its column number.
    auto par = [&](size_t i) {
        const QString name = QStringLiteral(":k") + QString::number(i);
        if (std::none_of(wp.begin(), wp.end(), [&](const auto& p) { return p.first == name; }))
            wp.emplace_back(name, werte[i]);
        return name;
    };
    auto op = [&](size_t i, bool mitGleich) {
        // Larger values lie ahead when an ascending column is read forwards or a descending one
        // backwards.
        const bool aufwaerts = keys[i].desc == (r == Richtung::Zurueck);
        return QString(aufwaerts ? u'>' : u'<') + (mitGleich ? QStringLiteral("=") : QString());
    };
    QStringList oder;
    for (size_t i = 0; i < n; ++i) {
        QStringList und;
        for (size_t j = 0; j < i; ++j)
            und << ident(keys[j].name) + QStringLiteral(" = ") + par(j);
        und << ident(keys[i].name) + u' ' + op(i, false) + u' ' + par(i);
        oder << u'(' + und.join(QStringLiteral(" AND ")) + u')';
    }
    if (gleich) {
        QStringList und;
        for (size_t j = 0; j < n; ++j)
            und << ident(keys[j].name) + QStringLiteral(" = ") + par(j);
        oder << u'(' + und.join(QStringLiteral(" AND ")) + u')';
    }
    // The bound on the first column alone lets the index find where to start.
    return ident(keys[0].name) + u' ' + op(0, true) + u' ' + par(0) + QStringLiteral(" AND (")
        + oder.join(QStringLiteral(" OR ")) + u')';
}

// Returns the statement with its values bound, or null with the reason in fehlerText. The caller
// has to reset it after use, as lese and zaehle do. Parameters the SQL does not mention are passed
// over.
sqlite3_stmt* TBrowDBTabelle::bereite(const QString& sql, const WertParams& wp)
{
    QString f;
    sqlite3_stmt* st = conn->prepare(sql, &f);
    if (!st) {
        fehler(f);
        return nullptr;
    }
    for (const auto& [name, wert] : filterParams) {
        const int idx = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
        if (idx > 0 && !TSqlConnection::bindText(st, idx, wert)) {
            fehler(conn->fehlerText());
            sqlite3_reset(st);
            return nullptr;
        }
    }
    for (const auto& [name, w] : wp) {
        const int idx = sqlite3_bind_parameter_index(st, name.toUtf8().constData());
        if (idx <= 0)
            continue;
        int rc = SQLITE_OK;
        // Key values go back in the type they were read in. SQLite ranks numbers below text, so a
        // number sent as text could fall on the wrong side of a row.
        switch (w.typ) {
        case SQLITE_INTEGER:
            rc = sqlite3_bind_int64(st, idx, w.i);
            break;
        case SQLITE_FLOAT:
            rc = sqlite3_bind_double(st, idx, w.d);
            break;
        case SQLITE_NULL:
            rc = sqlite3_bind_null(st, idx);
            break;
        case SQLITE_BLOB:
            rc = TSqlConnection::bindBlob(st, idx, w.b.constData(), int(w.b.size())) ? SQLITE_OK
                                                                                     : SQLITE_ERROR;
            break;
        default:
            rc = sqlite3_bind_text(st, idx, w.b.constData(), int(w.b.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            fehler(conn->fehlerText());
            sqlite3_reset(st);
            return nullptr;
        }
    }
    return st;
}

bool TBrowDBTabelle::lese(const QString& sql, const WertParams& wp, int max, std::vector<Zeile>& ergebnis)
{
    ergebnis.clear();
    sqlite3_stmt* st = bereite(sql, wp);
    if (!st)
        return false;
    TSqlErgebnis e;
    const int rc = e.lese(st, max);
    // Fetched before the reset, while the failed step is still the connection's latest call.
    const QString f = conn->fehlerText();
    sqlite3_reset(st);
    ++abrufe;
    // SQLITE_ROW is a good end as well: the window reads carry no LIMIT and stop at max with rows
    // left over.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        return fehler(f);
    for (auto& z : e.zeilen) {
        Zeile neu;
        neu.ref = z.empty() ? 0 : z[0].i;
        neu.werte = std::move(z);
        ergebnis.push_back(std::move(neu));
    }
    gelesen += int(ergebnis.size());
    return true;
}

bool TBrowDBTabelle::zaehle(const QString& zusatz, const WertParams& wp, int& n)
{
    n = 0;
    sqlite3_stmt* st = bereite(QStringLiteral("SELECT COUNT(*) FROM ") + ident(tabelle) + wo(zusatz), wp);
    if (!st)
        return false;
    const int rc = sqlite3_step(st);
    // Row numbers are int, so a larger count is cut to the highest int.
    if (rc == SQLITE_ROW)
        n = int(std::min<qint64>(sqlite3_column_int64(st, 0), INT32_MAX));
    const QString f = conn->fehlerText();
    sqlite3_reset(st);
    return rc == SQLITE_ROW || fehler(f);
}

// ---------------------------------------------------------------------------------------------
// Windows of rows

void TBrowDBTabelle::speichere(int ab, std::vector<Zeile>& zeilen, bool rueckwaerts)
{
    // Backwards reads come newest first: the first row belongs at ab, the next one above it.
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const int z = rueckwaerts ? ab - int(i) : ab + int(i);
        // The table may have grown since it was counted; rows beyond the known count are dropped.
        if (z >= 0 && z < anzahl)
            cache[z] = std::move(zeilen[i]);
    }
}

// Keeps rows up to 300 away from um. That is more than NachbarWeite, so a neighbour close enough
// to read on from survives the clearing.
void TBrowDBTabelle::raeume(int um)
{
    if (int(cache.size()) <= MaxImSpeicher)
        return;
    for (auto it = cache.begin(); it != cache.end();)
        it = std::abs(it->first - um) > MaxImSpeicher / 4 ? cache.erase(it) : std::next(it);
}

// Makes sure a row is in the cache, trying the cheapest way first: on from a cached row below,
// back from one above, from the start, from the end, and by OFFSET as the last resort. False means
// the row number is out of range, a read failed or the row did not come.
bool TBrowDBTabelle::holeFenster(int zeile)
{
    if (!offen || zeile < 0 || zeile >= anzahl)
        return false;
    if (cache.count(zeile))
        return true;
    // Has to run before the neighbours are looked up, because it may erase the entries those
    // iterators point to.
    raeume(zeile);
    const auto ueber = cache.lower_bound(zeile);
    const auto unter = ueber == cache.begin() ? cache.end() : std::prev(ueber);
    std::vector<Zeile> z;
    WertParams wp;
    if (unter != cache.end() && zeile - unter->first <= NachbarWeite) {
        const int von = unter->first;
        const QString w = vergleich(keyWerte(unter->second), keys.size(), Richtung::Vor, false, wp);
        // The gap up to the row is read along with the window. With row 100 cached and row 130
        // asked for, that is 29 + FensterZeilen rows, the first of them stored as row 101.
        if (!lese(select + wo(w) + ordnung(Richtung::Vor), wp, zeile - von - 1 + FensterZeilen, z))
            return false;
        speichere(von + 1, z, false);
    } else if (ueber != cache.end() && ueber->first - zeile <= NachbarWeite) {
        const int bis = ueber->first;
        const QString w = vergleich(keyWerte(ueber->second), keys.size(), Richtung::Zurueck, false, wp);
        // The same downwards: with row 200 cached and row 180 asked for, 19 + FensterZeilen rows
        // are read and stored from 199 down.
        if (!lese(select + wo(w) + ordnung(Richtung::Zurueck), wp, bis - zeile - 1 + FensterZeilen, z))
            return false;
        speichere(bis - 1, z, true);
    } else if (zeile <= NachbarWeite) {
        if (!lese(select + wo(QString()) + ordnung(Richtung::Vor), wp, zeile + FensterZeilen, z))
            return false;
        speichere(0, z, false);
    } else if (anzahl - 1 - zeile <= NachbarWeite) {
        if (!lese(select + wo(QString()) + ordnung(Richtung::Zurueck), wp, anzahl - zeile - 1 + FensterZeilen,
                z))
            return false;
        speichere(anzahl - 1, z, true);
    } else {
        // A jump far from every row read: the window is counted off from the nearer end along
        // the index (the rows skipped are not read), then paging goes on by key from there.
        const bool vorn = zeile < anzahl / 2;
        // With 10000 rows, row 9000 is nearer the end: 999 rows are skipped backwards, and the
        // window then fills row 9000 and those before it.
        const int ab = vorn ? zeile : anzahl - 1 - zeile;
        const QString sql = select + wo(QString()) + ordnung(vorn ? Richtung::Vor : Richtung::Zurueck)
            + QStringLiteral(" LIMIT ") + QString::number(FensterZeilen) + QStringLiteral(" OFFSET ")
            + QString::number(ab);
        if (!lese(sql, wp, FensterZeilen, z))
            return false;
        speichere(zeile, z, !vorn);
    }
    // Fewer rows than counted can come back when records have been deleted in the meantime.
    return cache.count(zeile) > 0;
}

// The pointer leads into the cache. Use it before the next call that may read, clear or replace
// rows.
const TBrowDBTabelle::Zeile* TBrowDBTabelle::GetZeile(int zeile)
{
    if (!holeFenster(zeile))
        return nullptr;
    return &cache.at(zeile);
}

// May read a window to find out. 0 stands for no current row, which Refresh takes as nothing to
// return to.
qint64 TBrowDBTabelle::AktRef()
{
    const Zeile* z = GetZeile(akt);
    return z ? z->ref : 0;
}

QString TBrowDBTabelle::FeldText(int zeile, const QString& name)
{
    const int c = int(spalten.indexOf(name));
    const Zeile* z = c < 0 ? nullptr : GetZeile(zeile);
    return z && c < int(z->werte.size()) ? z->werte[size_t(c)].text() : QString();
}

// Joins the sort values of a row, a NULL as an empty part: keys A, B, hrowID give "a||b".
QString TBrowDBTabelle::KeyText(int zeile)
{
    const Zeile* z = GetZeile(zeile);
    if (!z)
        return QString();
    // The closing row id is only part of the key when the key is the row id itself.
    const size_t n = keys.size() > 1 ? keys.size() - 1 : keys.size();
    QStringList teile;
    for (size_t i = 0; i < n; ++i) {
        const TSqlWert& w = z->werte[size_t(keyPos[i])];
        teile << (w.isNull() ? QString() : w.text());
    }
    return teile.join(QStringLiteral("||"));
}

// ---------------------------------------------------------------------------------------------
// Moves

bool TBrowDBTabelle::GotoZeile(int zeile)
{
    if (!offen || anzahl == 0)
        return false;
    // An out-of-range number still moves the cursor, to the nearest end, and false reports that.
    // With 10 rows, 12 leads to row 9. No row is read here.
    akt = std::clamp(zeile, 0, anzahl - 1);
    return akt == zeile;
}

bool TBrowDBTabelle::First()
{
    return GotoZeile(0);
}

bool TBrowDBTabelle::Last()
{
    return GotoZeile(anzahl - 1);
}

int TBrowDBTabelle::MoveBy(int n)
{
    if (!offen || anzahl == 0)
        return 0;
    const int alt = akt;
    // The sum is formed in 64 bits, so a very large n cannot overflow before it is cut to the
    // range. From row 3, a move by -5 ends on row 0 and returns -3.
    GotoZeile(std::clamp(qint64(akt) + n, qint64(0), qint64(anzahl - 1)));
    return akt - alt;
}

// The number of filtered rows strictly before a record is its row number, counted from 0.
bool TBrowDBTabelle::positionVon(const Zeile& z, int& pos)
{
    WertParams wp;
    return zaehle(vergleich(keyWerte(z), keys.size(), Richtung::Zurueck, false, wp), wp, pos);
}

// Caches the record under its counted position, so that later windows can read on from it by key.
// A position beyond the known count is refused and the cursor stays where it was.
bool TBrowDBTabelle::wirdAktuell(Zeile&& z)
{
    int pos = 0;
    if (!positionVon(z, pos) || pos >= anzahl)
        return false;
    cache[pos] = std::move(z);
    akt = pos;
    return true;
}

bool TBrowDBTabelle::Locate(qint64 ref)
{
    if (!offen || anzahl == 0 || ref <= 0)
        return false;
    // A cached record already has its row number, which saves both the read and the count.
    for (const auto& [nr, z] : cache)
        if (z.ref == ref) {
            akt = nr;
            return true;
        }
    std::vector<Zeile> z;
    WertParams wp { { QStringLiteral(":ref"), TSqlWert { SQLITE_INTEGER, ref, 0, {} } } };
    // The filter applies here too, so a record it excludes is not found and the cursor does not
    // move.
    if (!lese(select + wo(ident(RowID) + QStringLiteral(" = :ref")), wp, 1, z) || z.empty())
        return false;
    return wirdAktuell(std::move(z.front()));
}

// Goes to the first row at or behind the given key in sort order, or to the last row if there is
// none. Parts beyond the sort columns are ignored; with no parts at all the first row is found.
bool TBrowDBTabelle::FindNearest(const QStringList& keyTeile)
{
    if (!offen || anzahl == 0)
        return false;
    std::vector<TSqlWert> werte;
    for (const QString& t : keyTeile) {
        TSqlWert w;
        w.typ = SQLITE_TEXT;
        w.b = t.toUtf8();
        werte.push_back(w);
    }
    // A key of several parts compares part by part; the closing row id is never given.
    const size_t n = std::min(werte.size(), keys.size() > 1 ? keys.size() - 1 : keys.size());
    std::vector<Zeile> z;
    WertParams wp;
    const QString w = vergleich(werte, n, Richtung::Vor, true, wp);
    if (!lese(select + wo(w) + ordnung(Richtung::Vor) + QStringLiteral(" LIMIT 1"), wp, 1, z))
        return false;
    if (z.empty())
        return Last();
    return wirdAktuell(std::move(z.front()));
}
