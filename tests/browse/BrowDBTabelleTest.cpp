// The DB views' table component on a real SQLite table: every row in the order SQLite gives,
// whichever way the rows are reached (forwards, backwards, jumps), windows read by key, the
// current record kept across a refresh, locate and nearest key, filters bound as values.
#include "BrowTestTabelle.h"

#include "browse/TBrowDBTabelle.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

class BrowDBTabelleTest : public ::testing::Test
{
protected:
    static constexpr int N = 3000;
    void SetUp() override
    {
        conn = memVerbindung();
        treiber = oeffneTestTabelle(conn, QStringLiteral("BROWTAB"));
        fuelleBrowTabelle(*conn, QStringLiteral("BROWTAB"), N);
    }
    TBrowDBTabelle oeffne(const QString& key, const QString& filter = {}, const TSqLiteDriver::Params& p = {})
    {
        TBrowDBTabelle t;
        t.SetTabelle(conn, QStringLiteral("BROWTAB"));
        t.SetSortSpalten(key);
        t.SetFilter(filter, p);
        QString f;
        EXPECT_TRUE(t.Open(&f)) << f.toStdString();
        return t;
    }
    Meldungen meldungen;
    std::shared_ptr<TSqlConnection> conn;
    std::unique_ptr<TSqLiteDriver> treiber;
};

TEST_F(BrowDBTabelleTest, EveryWayThroughTheRowsGivesSQLitesOrder)
{
    struct Case
    {
        const char* key;
        const char* order;
    };
    const Case cases[] = {
        { "Call", "Call, hrowID" },
        { "Call,Nr", "Call, Nr, hrowID" },
        { "hrowID", "hrowID" },
        { "Call DESC,Nr", "Call DESC, Nr, hrowID" },
        { "Nr", "Nr, hrowID" },
        { "", "hrowID" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto erwartet = browReihenfolge(
            *conn, QStringLiteral("SELECT hrowID FROM BROWTAB ORDER BY ") + QString::fromLatin1(c.order));
        ASSERT_EQ(erwartet.size(), size_t(N));

        TBrowDBTabelle vor = oeffne(QString::fromLatin1(c.key));
        ASSERT_EQ(vor.RecordCount(), N);
        for (int i = 0; i < N; ++i) {
            const auto* z = vor.GetZeile(i);
            ASSERT_NE(z, nullptr) << i;
            ASSERT_EQ(z->ref, erwartet[size_t(i)]) << i;
        }
        // Paging through reads each row once, a window of 50 at a time.
        EXPECT_LE(vor.Abrufe(), N / TBrowDBTabelle::FensterZeilen + 2);
        EXPECT_LE(vor.GeleseneZeilen(), N + 2 * TBrowDBTabelle::FensterZeilen);

        TBrowDBTabelle rueck = oeffne(QString::fromLatin1(c.key));
        for (int i = N - 1; i >= 0; --i) {
            const auto* z = rueck.GetZeile(i);
            ASSERT_NE(z, nullptr) << i;
            ASSERT_EQ(z->ref, erwartet[size_t(i)]) << i;
        }

        TBrowDBTabelle spruenge = oeffne(QString::fromLatin1(c.key));
        QRandomGenerator r(17);
        for (int k = 0; k < 200; ++k) {
            const int i = int(r.bounded(N));
            const auto* z = spruenge.GetZeile(i);
            ASSERT_NE(z, nullptr) << i;
            ASSERT_EQ(z->ref, erwartet[size_t(i)]) << i;
        }
        EXPECT_LE(spruenge.ZeilenImSpeicher(), 1200 + 2 * 250 + TBrowDBTabelle::FensterZeilen);
    }
    EXPECT_TRUE(meldungen.fehler.isEmpty());
}

TEST_F(BrowDBTabelleTest, FirstLastMovesAndWindowBoundaries)
{
    const auto erwartet
        = browReihenfolge(*conn, QStringLiteral("SELECT hrowID FROM BROWTAB ORDER BY Call, hrowID"));
    TBrowDBTabelle t = oeffne(QStringLiteral("Call"));
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_EQ(t.AktRef(), erwartet.front());
    ASSERT_TRUE(t.Last());
    EXPECT_EQ(t.RecNo(), N);
    EXPECT_EQ(t.AktRef(), erwartet.back());
    // Across the border of two windows, both ways.
    for (int grenze : { 49, 50, 51, 99, 100, N - 51, N - 50 }) {
        SCOPED_TRACE(grenze);
        ASSERT_TRUE(t.GotoZeile(grenze));
        EXPECT_EQ(t.AktRef(), erwartet[size_t(grenze)]);
        EXPECT_EQ(t.MoveBy(1), 1);
        EXPECT_EQ(t.AktRef(), erwartet[size_t(grenze + 1)]);
        EXPECT_EQ(t.MoveBy(-2), -2);
        EXPECT_EQ(t.AktRef(), erwartet[size_t(grenze - 1)]);
    }
    // Moves stop at the ends.
    ASSERT_TRUE(t.First());
    EXPECT_EQ(t.MoveBy(-5), 0);
    EXPECT_EQ(t.RecNo(), 1);
    ASSERT_TRUE(t.GotoZeile(N - 3));
    EXPECT_EQ(t.MoveBy(10), 2);
    EXPECT_EQ(t.RecNo(), N);
}

TEST_F(BrowDBTabelleTest, LocateAndNearestKey)
{
    const auto erwartet
        = browReihenfolge(*conn, QStringLiteral("SELECT hrowID FROM BROWTAB ORDER BY Call, hrowID"));
    TBrowDBTabelle t = oeffne(QStringLiteral("Call"));
    for (int i : { 0, 1, 777, 1500, N - 1 }) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(t.Locate(erwartet[size_t(i)]));
        EXPECT_EQ(t.AktZeile(), i);
    }
    EXPECT_FALSE(t.Locate(N + 10)); // no such row
    EXPECT_FALSE(t.Locate(0));

    struct Case
    {
        const char* key;
        const char* erste; // SQL for the first row at or after the key
    };
    const Case cases[] = {
        { "DL5", "Call >= 'DL5'" },
        { "dl5", "Call >= 'dl5'" }, // the column ignores case
        { "HB9", "Call >= 'HB9'" },
        { "A", "Call >= 'A'" },
        { "Mü3", "Call >= 'Mü3'" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto ab = browReihenfolge(*conn,
            QStringLiteral("SELECT hrowID FROM BROWTAB WHERE ") + QString::fromUtf8(c.erste)
                + QStringLiteral(" ORDER BY Call, hrowID"));
        ASSERT_FALSE(ab.empty());
        ASSERT_TRUE(t.FindNearest({ QString::fromUtf8(c.key) }));
        EXPECT_EQ(t.AktRef(), ab.front());
        EXPECT_EQ(t.AktZeile(), N - int(ab.size()));
    }
    // Beyond every key: the last record.
    ASSERT_TRUE(t.FindNearest({ QStringLiteral("zzzz") }));
    EXPECT_EQ(t.RecNo(), N);

    // A key of two parts: the call and then the number.
    TBrowDBTabelle t2 = oeffne(QStringLiteral("Call,Nr"));
    const auto ab = browReihenfolge(*conn,
        QStringLiteral("SELECT hrowID FROM BROWTAB WHERE Call > 'DL5' OR (Call = 'DL5' "
                       "AND Nr >= 250) ORDER BY Call, Nr, hrowID"));
    ASSERT_TRUE(t2.FindNearest({ QStringLiteral("DL5"), QStringLiteral("250") }));
    EXPECT_EQ(t2.AktRef(), ab.front());
    EXPECT_EQ(t2.KeyText(t2.AktZeile()).section(QStringLiteral("||"), 0, 0).isEmpty(), false);
}

TEST_F(BrowDBTabelleTest, RefreshKeepsTheCurrentRecordByItsRowId)
{
    TBrowDBTabelle t = oeffne(QStringLiteral("Call"));
    ASSERT_TRUE(t.GotoZeile(1234));
    const qint64 ref = t.AktRef();
    // A row sorted before the current one: the current record moves one row down.
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO BROWTAB (Call, Nr) VALUES ('0AAA', 1)"), nullptr));
    ASSERT_TRUE(t.Refresh(nullptr));
    EXPECT_EQ(t.RecordCount(), N + 1);
    EXPECT_EQ(t.AktRef(), ref);
    EXPECT_EQ(t.AktZeile(), 1235);
    // The current row deleted: the row that took its number becomes current.
    const qint64 naechste = t.GetZeile(1236)->ref;
    ASSERT_TRUE(
        conn->exec(QStringLiteral("DELETE FROM BROWTAB WHERE hrowID=") + QString::number(ref), nullptr));
    ASSERT_TRUE(t.Refresh(nullptr));
    EXPECT_EQ(t.AktZeile(), 1235);
    EXPECT_EQ(t.AktRef(), naechste);
}

TEST_F(BrowDBTabelleTest, FilterValuesAreBoundNotPasted)
{
    TSqLiteDriver::Params p;
    const QString bed
        = treiber->AufbauWhereRangeParam(2, QStringLiteral("DL1"), QStringLiteral("DL1zzzzzzz"), p);
    EXPECT_FALSE(bed.contains(QLatin1String("DL1")));
    const auto erwartet = browReihenfolge(
        *conn, QStringLiteral("SELECT hrowID FROM BROWTAB WHERE Call LIKE 'DL1%' ORDER BY Call, hrowID"));
    ASSERT_FALSE(erwartet.empty());
    TBrowDBTabelle t = oeffne(QStringLiteral("Call"), bed, p);
    ASSERT_EQ(t.RecordCount(), int(erwartet.size()));
    for (int i = 0; i < t.RecordCount(); ++i)
        EXPECT_EQ(t.GetZeile(i)->ref, erwartet[size_t(i)]);

    // Text that would break out of a literal is only a value: it matches nothing and harms nothing.
    for (const char* boese : { "x' OR '1'='1", "'; DROP TABLE BROWTAB; --", "\"", "DL1' --" }) {
        SCOPED_TRACE(boese);
        const QString s = QString::fromUtf8(boese);
        const QString b = treiber->AufbauWhereRangeParam(2, s, s + QStringLiteral("zzzzzzz"), p);
        EXPECT_FALSE(b.contains(s));
        TBrowDBTabelle x = oeffne(QStringLiteral("Call"), b, p);
        EXPECT_EQ(x.RecordCount(), 0);
        EXPECT_EQ(x.RecNo(), 0);
    }
    EXPECT_EQ(oeffne(QStringLiteral("Call")).RecordCount(), N);
}

TEST(BrowDBTabelleLeer, AnEmptyTableHasNoCurrentRecord)
{
    Meldungen meldungen;
    auto conn = memVerbindung();
    auto treiber = oeffneTestTabelle(conn, QStringLiteral("LEER"));
    TBrowDBTabelle t;
    t.SetTabelle(conn, QStringLiteral("LEER"));
    t.SetSortSpalten(QStringLiteral("Call"));
    ASSERT_TRUE(t.Open(nullptr));
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_EQ(t.RecNo(), 0);
    EXPECT_EQ(t.AktRef(), 0);
    EXPECT_EQ(t.GetZeile(0), nullptr);
    EXPECT_FALSE(t.First());
    EXPECT_FALSE(t.Last());
    EXPECT_EQ(t.MoveBy(3), 0);
    EXPECT_FALSE(t.FindNearest({ QStringLiteral("DL") }));
    EXPECT_FALSE(t.Locate(1));
    ASSERT_TRUE(t.Refresh(nullptr));
    EXPECT_EQ(t.RecNo(), 0);

    TBrowDBTabelle fehlt;
    fehlt.SetTabelle(conn, QStringLiteral("GIBTESNICHT"));
    QString f;
    EXPECT_FALSE(fehlt.Open(&f));
    EXPECT_FALSE(f.isEmpty());
}

} // namespace
