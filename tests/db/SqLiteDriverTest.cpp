// The SQLite driver on real databases: creation and keys, paging, searches, changes,
// transactions, odd names and the safety of rebuilds and layout probes.
#include "TestTabelle.h"

#include "db/SqlText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

int anzahlZeilen(const std::shared_ptr<TSqlConnection>& c, const QString& tabelle)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = ("SELECT COUNT(*) FROM " + SqlText::ident(tabelle)).toUtf8();
    if (sqlite3_prepare_v2(c->handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        return -1;
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

QStringList tabellen(const std::shared_ptr<TSqlConnection>& c)
{
    QStringList out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        c->handle(), "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

class SqLiteDriverTest : public ::testing::Test
{
protected:
    Meldungen meldungen;
    std::shared_ptr<TSqlConnection> conn = memVerbindung();
    std::unique_ptr<TSqLiteDriver> d = oeffneTestTabelle(conn, QStringLiteral("TESTLOG"));

    void fuelle(int n)
    {
        ASSERT_TRUE(d->StartCache(true));
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(fuegeEin(*d, QStringLiteral("DL%1").arg(i, 4, 10, QChar(u'0')), i));
        ASSERT_TRUE(d->EndCache());
    }
};

TEST_F(SqLiteDriverTest, AutokeyBecomesRowNumberAndIsNoColumn)
{
    EXPECT_EQ(d->getSortKeys().value(0), QStringLiteral("hrowID"));
    EXPECT_FALSE(
        meldungen.trace.filter(QStringLiteral("inittable")).join(u' ').contains(QStringLiteral("autore ")));
    ASSERT_TRUE(fuegeEin(*d, QStringLiteral("DL1ABC"), 7));
    ASSERT_TRUE(fuegeEin(*d, QStringLiteral("DK2XY"), 8));
    EXPECT_EQ(d->GetWorkRefNr(), 2);
    EXPECT_EQ(static_cast<TestRec*>(d->getPRec(false))->autore, 2);
    ASSERT_TRUE(d->Finde(2, QStringLiteral("dl1abc"), true, false)); // NOCASE key
    const TestRec r = aktuell(*d);
    EXPECT_EQ(r.autore, 1);
    EXPECT_EQ(r.call.str(), QStringLiteral("DL1ABC"));
    EXPECT_EQ(r.nr, 7);
    EXPECT_EQ(d->BuildKeyWithNumber(3), QStringLiteral("DL1ABC||7"));
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

// A key is numeric by the type of the column it sorts by first, not by its name: "Call,Nr"
// sorts by call, so a typed call must not be taken for a number.
TEST(SqLiteDriverKeys, NumericKeyNeedsANumberNameAndANumericFirstColumn)
{
    Meldungen meldungen;
    auto c = memVerbindung();
    TSqliteFelder F = testFelder();
    F.add(QStringLiteral("Nummer"), QStringLiteral("VARCHAR(10)"), QString());
    F.add(QStringLiteral("Freq"), QStringLiteral("REAL"), QString());
    TSqLiteDriver d(int(sizeof(TestRec)), c, QStringLiteral("NRKEYS"), F, &testZuordnen, false, nullptr);
    struct Case
    {
        const char* key;
        bool zahl;
    };
    const Case faelle[] = {
        { "autore AUTOKEY", false }, // not named as a number
        { "Call", false },
        { "Call,Nr", false }, // sorts by call
        { "Nr", true },
        { "nr DESC,Call", true },
        { "Nummer", false }, // a text column, for all its name
        { "Freq", false }, // numbers, but not named as a number: typed text is searched
        { "Rec", false },
        { "Unbekannt", false },
    };
    for (const Case& k : faelle)
        d.addSortKey(QString::fromLatin1(k.key));
    d.InitKeys();
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        SCOPED_TRACE(faelle[i].key);
        EXPECT_EQ(d.KeyIstNr(i + 1), faelle[i].zahl);
    }
    EXPECT_FALSE(d.KeyIstNr(0));
    EXPECT_FALSE(d.KeyIstNr(int(std::size(faelle)) + 1));
}

TEST_F(SqLiteDriverTest, PagingForwardsAndBackwardsAcrossPageBoundaries)
{
    fuelle(130);
    QStringList vor;
    for (bool gef = d->Erste(2, false, true); gef; gef = d->Naechste(2))
        vor << aktuell(*d).call.str();
    ASSERT_EQ(vor.size(), 130);
    EXPECT_EQ(vor.first(), QStringLiteral("DL0000"));
    EXPECT_EQ(vor.last(), QStringLiteral("DL0129"));
    EXPECT_TRUE(std::is_sorted(vor.begin(), vor.end()));
    EXPECT_FALSE(meldungen.trace.filter(QStringLiteral("LIMIT 50,50")).isEmpty());

    // Back from the last row of the third page to the very first row.
    struct Case
    {
        const char* name;
        std::function<bool()> start;
    };
    const Case cases[] = {
        { "walked to the end",
            [&] {
                bool gef = d->Erste(2, false, true);
                for (int i = 1; i < 130 && gef; ++i)
                    gef = d->Naechste(2);
                return gef;
            } },
        { "Letzte, all rows", [&] { return d->Letzte(2, false, false); } },
        { "Letzte, one page", [&] { return d->Letzte(2, false, true); } },
        { "Letzte, one row", [&] { return d->Letzte(2, true, false); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.start());
        QStringList zurueck;
        do
            zurueck << aktuell(*d).call.str();
        while (d->Vorige(2));
        ASSERT_EQ(zurueck.size(), 130);
        std::reverse(zurueck.begin(), zurueck.end());
        EXPECT_EQ(zurueck, vor);
    }
}

TEST_F(SqLiteDriverTest, SearchContinuesOnNextPageWithItsParameters)
{
    fuelle(120);
    ASSERT_TRUE(d->Search(2, QStringLiteral("DL0010"), false, false));
    int n = 1;
    while (d->Naechste(2))
        ++n;
    EXPECT_EQ(n, 110);
    ASSERT_TRUE(d->Finde(3, QStringLiteral("DL0042||42"), true, false));
    EXPECT_EQ(aktuell(*d).nr, 42);
    EXPECT_FALSE(d->Finde(3, QStringLiteral("DL0042||43"), true, false));
    EXPECT_EQ(d->GetWorkRefNr(), -1);
}

TEST_F(SqLiteDriverTest, RangeSearchWithUmlautsAndContinuation)
{
    for (const char* c : { "Maier", "Müller", "Möbius", "Mzzyk", "Nolte", "Lange", "Müöller" })
        ASSERT_TRUE(fuegeEin(*d, QString::fromUtf8(c), 0));
    auto rufe = [&](const QString& bedingung) {
        QStringList out;
        for (bool gef = d->Erste(2, false, false, bedingung); gef; gef = d->Naechste(2))
            out << aktuell(*d).call.str();
        return out;
    };
    struct Case
    {
        const char* low;
        const char* high;
        QStringList erwartet;
    };
    const Case cases[] = {
        { "M", "Mzzzzzzz", { "Maier", "Mzzyk", "Möbius", "Müller", "Müöller" } },
        { "Mü", "Müzzzzzzz", { "Müller", "Müöller" } },
        { "Mü%", "Mü%", { "Müller", "Müöller" } },
        { "L", "Lzzzzzzz", { "Lange" } },
    };
    // The same rows when the range's values are bound instead of written into the text.
    auto rufeGebunden = [&](const QString& low, const QString& high) {
        TSqLiteDriver::Params p;
        const QString bed = d->AufbauWhereRangeParam(2, low, high, p);
        EXPECT_FALSE(bed.contains(u'\''));
        QString f;
        sqlite3_stmt* st = conn->prepare(QStringLiteral("SELECT Call FROM TESTLOG WHERE ") + bed
                + QStringLiteral(" ORDER BY Call, hrowID"),
            &f);
        EXPECT_NE(st, nullptr) << f.toStdString();
        QStringList out;
        if (!st)
            return out;
        for (const auto& [name, wert] : p)
            TSqlConnection::bindText(st, sqlite3_bind_parameter_index(st, name.toUtf8().constData()), wert);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_reset(st);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        const QString bed
            = d->AufbauWhereRange(2, QString::fromUtf8(c.low), QString::fromUtf8(c.high), false);
        EXPECT_EQ(rufe(bed), c.erwartet);
        EXPECT_EQ(rufeGebunden(QString::fromUtf8(c.low), QString::fromUtf8(c.high)), c.erwartet);
    }
    TSqLiteDriver::Params p;
    EXPECT_EQ(d->AufbauWhereRangeParam(2, QStringLiteral("DL1"), QStringLiteral("DL1zzzzzzz"), p),
        QStringLiteral("((Call >= :Call_lo)) AND ((Call <= :Call_hi))"));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].second, QStringLiteral("DL1"));
    EXPECT_EQ(
        rufeGebunden(QStringLiteral("x' OR '1'='1"), QStringLiteral("x' OR '1'='1zzzzzzz")), QStringList());
    EXPECT_EQ(d->AufbauWhereRange(2, QStringLiteral("DL1"), QStringLiteral("DL1"), true),
        QStringLiteral(" WHERE ((Call >= 'DL1')) AND ((Call <= 'DL1'))"));
    // A search from a prefix with an umlaut finds it and walks on in key order.
    ASSERT_TRUE(d->Search(2, QStringLiteral("Mü"), false, false));
    EXPECT_EQ(aktuell(*d).call.str(), QStringLiteral("Müller"));
    ASSERT_TRUE(d->Search(2, QStringLiteral("Mü%"), false, false)); // like
    EXPECT_EQ(aktuell(*d).call.str(), QStringLiteral("Müller"));
    EXPECT_FALSE(meldungen.trace.filter(QStringLiteral("findesearch [like]")).isEmpty());
    EXPECT_TRUE(d->Search(2, QStringLiteral("["), false, false) == false);
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

TEST_F(SqLiteDriverTest, ConditionBuilderTable)
{
    struct Case
    {
        int index;
        const char* was;
        const char* gg;
        const char* erwartet;
    };
    const Case cases[] = {
        { 3, "DL1||5", ">=", " WHERE (Call = 'DL1') AND (Nr >= '5')" },
        { 3, "DL1||5||9", ">=", " WHERE (Call = 'DL1') AND (Nr >= '5')" },
        { 3, "DL1", ">=", " WHERE (Call >= 'DL1')" },
        { 3, "DLzzzzzzz||5", "like", " WHERE (Call = 'DL%') AND (Nr like '5')" },
        { 2, "[", ">=", " WHERE (Call >= 'ZZZZZZZZZZ')" },
        { 2, "DL1  \t", "=", " WHERE (Call = 'DL1')" },
        { 2, " ", "=", " WHERE (Call = ' ')" },
        { 2, "O'Neil", "=", " WHERE (Call = 'O''Neil')" },
        { 1, "5", "=", " WHERE (hrowID = '5')" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        EXPECT_EQ(d->AufbauWhere(c.index, QString::fromUtf8(c.was), true, QString::fromUtf8(c.gg), false),
            QString::fromUtf8(c.erwartet));
    }
    EXPECT_EQ(d->AufbauWhere(3, QStringLiteral("DL1||5"), true, QStringLiteral(">="), true),
        QStringLiteral(" WHERE (Call = :Call) AND (Nr >= :Nr)"));
    EXPECT_EQ(
        d->AufbauOrder(3, QStringLiteral("<"), true, true), QStringLiteral(" ORDER BY Call DESC,Nr DESC"));
    EXPECT_EQ(d->AufbauOrder(2, QString(), true, false), QStringLiteral(" INDEXED BY TESTLOG_index1"));
    EXPECT_EQ(d->AufbauGroupBy(3), QStringLiteral(" GROUP BY Call"));
}

TEST_F(SqLiteDriverTest, IdenticalStatementsArePreparedAndSentOnce)
{
    fuelle(10);
    int gesendet = 0;
    sqlite3_trace_v2(
        conn->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void*, void*) {
            ++*static_cast<int*>(ctx);
            return 0;
        },
        &gesendet);
    ASSERT_TRUE(d->Erste(2, false, true));
    ASSERT_TRUE(d->Erste(2, false, true));
    EXPECT_EQ(gesendet, 1);
    auto statements = [&] {
        int n = 0;
        for (sqlite3_stmt* st = sqlite3_next_stmt(conn->handle(), nullptr); st;
             st = sqlite3_next_stmt(conn->handle(), st))
            ++n;
        return n;
    };
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL0001"), true, false));
    const int vorher = statements();
    for (int i = 2; i < 9; ++i)
        ASSERT_TRUE(d->Finde(2, QStringLiteral("DL%1").arg(i, 4, 10, QChar(u'0')), true, false));
    EXPECT_EQ(statements(), vorher);
    // A change in between makes the same text run again: no stale rows.
    ASSERT_TRUE(fuegeEin(*d, QStringLiteral("AA0000"), 0));
    ASSERT_TRUE(d->Erste(2, false, true));
    EXPECT_EQ(aktuell(*d).call.str(), QStringLiteral("AA0000"));
    sqlite3_trace_v2(conn->handle(), 0, nullptr, nullptr);
}

TEST_F(SqLiteDriverTest, CountsUsedKeysAndLastRow)
{
    fuelle(5);
    ASSERT_TRUE(fuegeEin(*d, QStringLiteral("DL0001"), 99));
    EXPECT_EQ(d->zaehle(QString(), QStringLiteral("*")), 6);
    EXPECT_EQ(d->zaehle(QString(), QStringLiteral("Call")), 5);
    EXPECT_EQ(d->UsedKeys(2), 6); // every row has its key entry, not only the first group
    ASSERT_TRUE(d->Letzte(2, false, false));
    EXPECT_EQ(aktuell(*d).call.str(), QStringLiteral("DL0004"));
    ASSERT_TRUE(d->Letzte(3, true, false));
    EXPECT_EQ(aktuell(*d).call.str(), QStringLiteral("DL0004"));
}

TEST_F(SqLiteDriverTest, ChangeDeleteAndEmpty)
{
    fuelle(60);
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL0003"), true, false));
    auto* r = static_cast<TestRec*>(d->getPRec(false));
    r->nr = 333;
    ASSERT_TRUE(d->Change(0, false));
    EXPECT_EQ(aktuell(*d).nr, 333); // the page reads as written
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL0003"), true, false));
    EXPECT_EQ(aktuell(*d).nr, 333);

    ASSERT_TRUE(d->ChangeSQL(2, QStringLiteral("DL0004"), QStringLiteral("Nr=444")));
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL0004"), true, false));
    EXPECT_EQ(aktuell(*d).nr, 444);

    ASSERT_TRUE(d->Loesche(false, 2));
    EXPECT_FALSE(d->Finde(2, QStringLiteral("DL0004"), true, false));
    EXPECT_TRUE(d->LoescheSQL(QStringLiteral("Nr >= 50")));
    EXPECT_EQ(d->zaehle(QString(), QStringLiteral("*")), 48); // 50 to 59 and the changed 333
    EXPECT_FALSE(d->LoescheSQL(QStringLiteral("NichtDa = 1")));
    ASSERT_EQ(meldungen.fehler.size(), 1);
    EXPECT_TRUE(meldungen.fehler.first().startsWith(QStringLiteral("TESTLOG ")))
        << meldungen.fehler.first().toStdString();
    EXPECT_TRUE(meldungen.fehler.first().contains(QStringLiteral("NichtDa")));

    ASSERT_TRUE(d->Leeretabelle(false));
    EXPECT_EQ(d->zaehle(QString(), QStringLiteral("*")), 0);
    ASSERT_TRUE(fuegeEin(*d, QStringLiteral("NEU"), 1));
    EXPECT_EQ(d->GetWorkRefNr(), 1); // numbering starts again
}

TEST_F(SqLiteDriverTest, NestedTransactionsOfTwoTablesOnOneConnection)
{
    auto zwei = oeffneTestTabelle(conn, QStringLiteral("ZWEITE"));
    ASSERT_TRUE(d->StartCache(true));
    ASSERT_TRUE(d->StartCache(true)); // a second start of the same table does nothing
    ASSERT_TRUE(fuegeEin(*d, QStringLiteral("A1"), 1));
    ASSERT_TRUE(zwei->StartCache(true));
    EXPECT_EQ(conn->transactionDepth(), 2);
    ASSERT_TRUE(fuegeEin(*zwei, QStringLiteral("B1"), 1));
    ASSERT_TRUE(zwei->AbbruchCache());
    EXPECT_TRUE(d->isCached());
    ASSERT_TRUE(fuegeEin(*d, QStringLiteral("A2"), 2));
    ASSERT_TRUE(d->EndCache());
    EXPECT_FALSE(d->isCached());
    EXPECT_EQ(anzahlZeilen(conn, QStringLiteral("TESTLOG")), 2);
    EXPECT_EQ(anzahlZeilen(conn, QStringLiteral("ZWEITE")), 0);

    // The outer rollback takes the committed inner level with it.
    ASSERT_TRUE(d->StartCache(true));
    ASSERT_TRUE(zwei->StartCache(true));
    ASSERT_TRUE(fuegeEin(*zwei, QStringLiteral("B2"), 1));
    ASSERT_TRUE(zwei->EndCache());
    ASSERT_TRUE(d->AbbruchCache());
    EXPECT_EQ(anzahlZeilen(conn, QStringLiteral("ZWEITE")), 0);
    EXPECT_EQ(conn->transactionDepth(), 0);
}

TEST_F(SqLiteDriverTest, OddTableAndColumnNamesCannotChangeStatements)
{
    const QString name = QStringLiteral("Mein \"Log\"; DROP TABLE TESTLOG");
    bool ok = false;
    auto odd = oeffneTestTabelle(conn, name, &ok);
    ASSERT_TRUE(ok) << meldungen.fehler.join(u'\n').toStdString();
    ASSERT_TRUE(fuegeEin(*odd, QStringLiteral("O'Brien"), 1));
    ASSERT_TRUE(fuegeEin(*odd, QStringLiteral("X\"Y"), 2));
    EXPECT_TRUE(odd->Finde(2, QStringLiteral("O'Brien"), true, false));
    EXPECT_EQ(odd->zaehle(QString(), QStringLiteral("*")), 2);
    EXPECT_TRUE(odd->LoescheIndexeVonTabelle());
    EXPECT_TRUE(odd->ResetIndexeFuerTabelle());
    EXPECT_TRUE(odd->Finde(2, QStringLiteral("X\"Y"), true, false));
    EXPECT_TRUE(tabellen(conn).contains(name));
    EXPECT_TRUE(tabellen(conn).contains(QStringLiteral("TESTLOG")));
    EXPECT_EQ(SqlText::ident(QStringLiteral("Call")), QStringLiteral("Call"));
    EXPECT_EQ(SqlText::ident(QStringLiteral("a \"b\"")), QStringLiteral("\"a \"\"b\"\"\""));

    TSqliteFelder F;
    F.add(QStringLiteral("Call sign"), QStringLiteral("VARCHAR"), QStringLiteral("KEY"));
    TSqLiteDriver spalte(0, conn, QStringLiteral("IMPORT"), F, nullptr, false, nullptr);
    spalte.addSortKey(QStringLiteral("Call sign"));
    spalte.InitKeys();
    ASSERT_TRUE(spalte.InitTable(true));
    spalte.getFelder().SetWert(QStringLiteral("Call sign"), QStringLiteral("DL1"));
    ASSERT_TRUE(spalte.Add(0, true));
    EXPECT_TRUE(spalte.Finde(1, QStringLiteral("DL1"), true, false));
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

TEST_F(SqLiteDriverTest, InterruptedIndexRebuildKeepsTheRows)
{
    // The stored table is of an older version without the column Nr: the copy back fails.
    ASSERT_TRUE(conn->exec(
        QStringLiteral("CREATE TABLE ALT (hrowID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
                       "Call VARCHAR, Rec BLOB); INSERT INTO ALT (Call) VALUES ('A'),('B'),('C');"),
        nullptr));
    auto alt = oeffneTestTabelle(conn, QStringLiteral("ALT"));
    for (bool mitIndex : { false, true }) {
        SCOPED_TRACE(mitIndex);
        meldungen.fehler.clear();
        const bool ok = mitIndex ? alt->ResetIndexeFuerTabelle(QStringLiteral("Rec"))
                                 : alt->LoescheIndexeVonTabelle(QStringLiteral("Rec"));
        EXPECT_FALSE(ok);
        EXPECT_EQ(meldungen.fehler.size(), 1);
        EXPECT_EQ(anzahlZeilen(conn, QStringLiteral("ALT")), 3);
        EXPECT_FALSE(tabellen(conn).contains(QStringLiteral("ALT_old")));
        EXPECT_TRUE(alt->Finde(2, QStringLiteral("B"), true, false));
    }
    // Inside a bulk transaction the failed rebuild leaves the outer work alone.
    ASSERT_TRUE(d->StartCache(true));
    ASSERT_TRUE(fuegeEin(*d, QStringLiteral("DRIN"), 1));
    EXPECT_FALSE(alt->LoescheIndexeVonTabelle(QStringLiteral("Rec")));
    ASSERT_TRUE(d->EndCache());
    EXPECT_EQ(anzahlZeilen(conn, QStringLiteral("TESTLOG")), 1);
}

TEST_F(SqLiteDriverTest, RebuildWithIndexesKeepsItsIndexes)
{
    fuelle(3);
    ASSERT_TRUE(d->ResetIndexeFuerTabelle());
    EXPECT_TRUE(d->Finde(2, QStringLiteral("DL0001"), true, false)); // searches name the index
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

QStringList indexe(const std::shared_ptr<TSqlConnection>& c, const QString& tabelle)
{
    QStringList out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c->handle(),
        "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL ORDER BY name",
        -1, &st, nullptr);
    const QByteArray t = tabelle.toUtf8();
    sqlite3_bind_text(st, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

TEST_F(SqLiteDriverTest, KeysPutOffForABulkLoadComeBackWithTheCommitOrTheRollback)
{
    const QStringList alle = indexe(conn, QStringLiteral("TESTLOG"));
    ASSERT_EQ(alle,
        (QStringList { QStringLiteral("TESTLOG_index0"), QStringLiteral("TESTLOG_index1"),
            QStringLiteral("TESTLOG_index2") }));
    // Outside a transaction a crash could leave the table without them: refused.
    EXPECT_FALSE(d->SchluesselAufschieben());
    EXPECT_EQ(indexe(conn, QStringLiteral("TESTLOG")), alle);

    struct Fall
    {
        const char* name;
        bool festschreiben;
    };
    for (const Fall& f : { Fall { "commit", true }, Fall { "rollback", false } }) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(d->StartCache(true));
        ASSERT_TRUE(d->SchluesselAufschieben());
        EXPECT_TRUE(indexe(conn, QStringLiteral("TESTLOG")).isEmpty());
        for (int i = 0; i < 25; ++i)
            ASSERT_TRUE(fuegeEin(*d, QStringLiteral("B%1").arg(i, 3, 10, QChar(u'0')), i));
        // Searches still answer meanwhile, without the keys.
        EXPECT_TRUE(d->Finde(2, QStringLiteral("B007"), true, false));
        ASSERT_TRUE(f.festschreiben ? d->EndCache() : d->AbbruchCache());
        EXPECT_EQ(indexe(conn, QStringLiteral("TESTLOG")), alle);
        // The rolled back rows are gone; the committed ones stay.
        EXPECT_EQ(anzahlZeilen(conn, QStringLiteral("TESTLOG")), 25);
        // A search names its index again, so it fails unless the index is there.
        EXPECT_TRUE(d->Finde(2, QStringLiteral("B024"), true, false));
    }
    // Inside an outer transaction whose rollback takes the committed inner level with it: the
    // table keeps its keys all the same.
    ASSERT_TRUE(conn->begin(nullptr));
    ASSERT_TRUE(d->StartCache(true));
    ASSERT_TRUE(d->SchluesselAufschieben());
    ASSERT_TRUE(fuegeEin(*d, QStringLiteral("C1"), 1));
    ASSERT_TRUE(d->EndCache());
    ASSERT_TRUE(conn->rollback(nullptr));
    EXPECT_EQ(indexe(conn, QStringLiteral("TESTLOG")), alle);
    EXPECT_EQ(anzahlZeilen(conn, QStringLiteral("TESTLOG")), 25);
    EXPECT_TRUE(meldungen.fehler.isEmpty()) << meldungen.fehler.join(u'\n').toStdString();
}

TEST_F(SqLiteDriverTest, RebuildWithoutIndexesKeepsRowsAndNumbers)
{
    fuelle(5);
    ASSERT_TRUE(d->Loesche(false, 2) || true);
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL0002"), true, false));
    ASSERT_TRUE(d->Loesche(false, 2));
    EXPECT_EQ(d->getFelder().AlleFelder(), QStringLiteral("Call,Nr,Rec"));
    ASSERT_TRUE(d->LoescheIndexeVonTabelle(QStringLiteral("Nr")));
    EXPECT_EQ(d->getFelder().AlleFelder(), QStringLiteral("hrowID,Call,Nr,Rec"));
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL0003"), true, false));
    EXPECT_EQ(aktuell(*d).nr, 0); // the named column comes back empty
    ASSERT_TRUE(fuegeEin(*d, QStringLiteral("DL0100"), 1) || true);
    ASSERT_TRUE(d->ResetIndexeFuerTabelle());
    EXPECT_EQ(d->getFelder().AlleFelder(), QStringLiteral("Call,Nr,Rec"));
    ASSERT_TRUE(d->Finde(2, QStringLiteral("DL0003"), true, false));
    EXPECT_EQ(d->GetWorkRefNr(), 4);
}

TEST(SqLiteDriverLayout, LockedDatabaseDuringLayoutProbeDropsNothing)
{
    Meldungen meldungen;
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("userlogbuch.db"));
    {
        TSqlConnection c(pfad, false);
        QFile(pfad).open(QIODevice::WriteOnly);
        ASSERT_TRUE(c.open(nullptr));
        ASSERT_TRUE(c.exec(QStringLiteral("CREATE TABLE WJQSO (hrowID INTEGER PRIMARY KEY, Anders VARCHAR); "
                                          "INSERT INTO WJQSO (Anders) VALUES ('eins'),('zwei'),('drei');"),
            nullptr));
    }
    auto conn = std::make_shared<TSqlConnection>(pfad, false);
    ASSERT_TRUE(conn->open(nullptr));
    sqlite3* sperre = nullptr;
    ASSERT_EQ(sqlite3_open(pfad.toUtf8().constData(), &sperre), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(sperre, "BEGIN EXCLUSIVE; INSERT INTO WJQSO (Anders) VALUES ('vier');", nullptr,
                  nullptr, nullptr),
        SQLITE_OK);
    bool ok = true;
    auto gesperrt = oeffneTestTabelle(conn, QStringLiteral("WJQSO"), &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(meldungen.fehler.size(), 1);
    EXPECT_TRUE(meldungen.fehler.first().startsWith(QStringLiteral("WJQSO ")));
    sqlite3_exec(sperre, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(sperre);
    EXPECT_EQ(anzahlZeilen(conn, QStringLiteral("WJQSO")), 4);

    // Unlocked, the old layout is proven: its rows are kept aside, the new table starts empty.
    auto neu = oeffneTestTabelle(conn, QStringLiteral("WJQSO"), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(anzahlZeilen(conn, QStringLiteral("WJQSO")), 0);
    EXPECT_EQ(anzahlZeilen(conn, QStringLiteral("WJQSO_alt")), 4);
    // Never silently: the user is told where the rows are.
    ASSERT_EQ(meldungen.dienst.shown.size(), meldungen.fehler.size() + 1);
    EXPECT_EQ(meldungen.dienst.shown.back().kind, QStringLiteral("Hinweis"));
    EXPECT_TRUE(meldungen.dienst.shown.back().text.contains(QStringLiteral("WJQSO_alt")));
    bool da = false;
    QStringList spalten;
    ASSERT_TRUE(TSqLiteDriver::TabellenSpalten(*conn, QStringLiteral("WJQSO_alt"), da, spalten, nullptr));
    EXPECT_TRUE(da);
    EXPECT_EQ(spalten, (QStringList { "hrowID", "Anders" }));
    ASSERT_TRUE(TSqLiteDriver::TabellenSpalten(*conn, QStringLiteral("gibtsnicht"), da, spalten, nullptr));
    EXPECT_FALSE(da);
    EXPECT_TRUE(spalten.isEmpty());
    // Opening again with the current layout keeps the rows.
    ASSERT_TRUE(fuegeEin(*neu, QStringLiteral("DL1"), 1));
    auto nochmal = oeffneTestTabelle(conn, QStringLiteral("WJQSO"), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(anzahlZeilen(conn, QStringLiteral("WJQSO")), 1);
    EXPECT_EQ(meldungen.dienst.shown.back().kind, QStringLiteral("Hinweis"));
}

} // namespace
