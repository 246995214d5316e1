#include "logbook/LogSpaltenStand.h"

#include "db/DbMeldung.h"
#include "db/SqlText.h"
#include "db/TSqLiteDriver.h"
#include "db/TSqlConnection.h"
#include "logbook/QsoTabellenLayout.h"
#include "logbook/TLLogbuch.h"
#include "logbook/TLogbuchQn.h"
#include "logbook/TdbProject.h"
#include "logbook/enumDateiTyp.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// Rows read and written per step: the read never runs while its own rows change.
constexpr int ZeilenJeLauf = 1000;

// The stand noted for the table; 0 when none is (a table of an older version, or no note table).
int spaltenStandGelesen(TSqlConnection& c, const QString& tabelle)
{
    if (!c.hatTabelle(QStringLiteral("WJLBSPALTEN")))
        return 0;
    QString fehler;
    sqlite3_stmt* st
        = c.prepare(QStringLiteral("SELECT stand FROM \"WJLBSPALTEN\" WHERE tabelle=?1;"), &fehler);
    if (!st || !TSqlConnection::bindText(st, 1, tabelle))
        return 0;
    const int stand = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_reset(st);
    return stand;
}

bool spaltenZeilenDa(TSqlConnection& c, const QString& tabelle)
{
    QString fehler;
    sqlite3_stmt* st
        = c.prepare(QStringLiteral("SELECT 1 FROM %1 LIMIT 1;").arg(SqlText::ident(tabelle)), &fehler);
    if (!st)
        return true;
    const bool da = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    return da;
}

bool spaltenStandNotieren(TSqlConnection& c, const QString& tabelle, QString* fehler)
{
    if (!c.exec(QStringLiteral(
                    "CREATE TABLE IF NOT EXISTS \"WJLBSPALTEN\" (tabelle TEXT PRIMARY KEY, stand INTEGER);"),
            fehler))
        return false;
    sqlite3_stmt* st = c.prepare(
        QStringLiteral("INSERT OR REPLACE INTO \"WJLBSPALTEN\" (tabelle, stand) VALUES (?1, ?2);"), fehler);
    if (!st)
        return false;
    TSqlConnection::bindText(st, 1, tabelle);
    sqlite3_bind_int(st, 2, LogSpaltenStand::Aktuell);
    return c.schritt(st, fehler);
}

// Every row of the table gets the columns the mirror gives its record.
bool spaltenFuellen(TSqlConnection& c, TSqLiteDriver& t, QString* fehler)
{
    const QString tabelle = SqlText::ident(t.getTabelleName());
    // The mirror's columns: all but the row number, the number, the record and its size.
    TSqliteFelder felder = t.getFelder();
    std::vector<int> spalten;
    QString setzen;
    for (int i = 1; i <= felder.MaxIndex; ++i) {
        const QString& n = felder.get(i)->Name;
        if (n == SqlTextBuilder::RowID || n == QLatin1String("autore") || n == QLatin1String("Rec")
            || n == QLatin1String("RecSize"))
            continue;
        spalten.push_back(i);
        if (!setzen.isEmpty())
            setzen += u',';
        setzen += SqlText::ident(n) + QStringLiteral("=?") + QString::number(spalten.size());
    }
    if (spalten.empty())
        return true;
    const QString lesen = QStringLiteral("SELECT rowid, Rec FROM %1 WHERE rowid>?1 ORDER BY rowid LIMIT %2;")
                              .arg(tabelle)
                              .arg(ZeilenJeLauf);
    const QString schreiben
        = QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?%3;").arg(tabelle, setzen).arg(spalten.size() + 1);
    struct Zeile
    {
        qint64 rowid;
        QByteArray rec;
    };
    std::vector<Zeile> zeilen;
    qint64 letzte = -1;
    for (;;) {
        zeilen.clear();
        sqlite3_stmt* st = c.prepare(lesen, fehler);
        if (!st)
            return false;
        sqlite3_bind_int64(st, 1, letzte);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            zeilen.push_back({ sqlite3_column_int64(st, 0),
                QByteArray(
                    static_cast<const char*>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1)) });
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) {
            *fehler = c.fehlerText();
            return false;
        }
        if (zeilen.empty())
            return true;
        for (const Zeile& z : zeilen) {
            // A short or damaged record reads as far as it goes; the rest of the buffer is zero.
            TLogbuchQn rec;
            std::memcpy(
                rec.roh(), z.rec.constData(), size_t(std::min<qsizetype>(z.rec.size(), sizeof(TLogbuchQn))));
            if (rec.LBLaenge() > TLogbuchQn::MaxLB)
                rec.setLBLaenge(TLogbuchQn::MaxLB);
            for (int i : spalten)
                felder.SetWert(i, QString());
            QsoTabellenLayout::FelderZuordnenQSO(&rec, felder, false, &t);
            sqlite3_stmt* u = c.prepare(schreiben, fehler);
            if (!u)
                return false;
            int idx = 0;
            for (int i : spalten)
                TSqlConnection::bindText(u, ++idx, felder.get(i)->Wert);
            sqlite3_bind_int64(u, idx + 1, z.rowid);
            if (!c.schritt(u, fehler))
                return false;
        }
        letzte = zeilen.back().rowid;
    }
}

} // namespace

bool LogSpaltenStand::betrifft(TdbProject& p)
{
    const TLLogbuch* LL = p.getLLP();
    return LL && dateiArt(LL->DateiTyp()).spaltenDesLayouts();
}

bool LogSpaltenStand::nachfuellen(TdbProject& p, TSqLiteDriver& t)
{
    const std::shared_ptr<TSqlConnection>& c = t.getConnection();
    if (!c || !c->isOpen() || c->readOnly() || !betrifft(p))
        return true;
    const QString tabelle = t.getTabelleName();
    if (spaltenStandGelesen(*c, tabelle) >= Aktuell)
        return true;
    const auto meldung = [&](const QString& fehler) {
        DbMeldung::fehler(
            QStringLiteral("Die Spalten des Logbuchs \"%1\" konnten nicht aus den QSOs gefüllt werden: %2")
                .arg(tabelle, fehler));
        return false;
    };
    QString fehler;
    // A table made now (an import opens its new one inside its own transaction) has no row to
    // fill: the note goes with whatever writes the table.
    if (!spaltenZeilenDa(*c, tabelle))
        return spaltenStandNotieren(*c, tabelle, &fehler) || meldung(fehler);
    if (!t.StartCache(true))
        return false;
    // The keys are built once after the last row instead of changed with every row; without
    // that (no transaction of our own) they follow each row.
    t.SchluesselAufschieben();
    if (!spaltenFuellen(*c, t, &fehler) || !spaltenStandNotieren(*c, tabelle, &fehler)) {
        t.AbbruchCache();
        return meldung(fehler);
    }
    if (!t.EndCache()) {
        t.AbbruchCache();
        return meldung(c->fehlerText());
    }
    return true;
}
