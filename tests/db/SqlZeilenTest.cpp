// The compact row store of the table driver: every value type read back as SQLite gave it,
// left-out columns without values, values written into rows (in place, growing, into a
// left-out column) and rows turned round with what was written into them.
#include "db/TSqlZeilen.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class SqlZeilenTest : public ::testing::Test
{
protected:
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    TSqlZeilen z;

    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                      "CREATE TABLE t (n INTEGER, f REAL, s TEXT, b BLOB, spiegel TEXT);"
                      "INSERT INTO t VALUES (1, 1.5, 'Bär', x'00FF00', 'a');"
                      "INSERT INTO t VALUES (NULL, NULL, NULL, NULL, NULL);"
                      "INSERT INTO t VALUES (-7, -0.25, '', x'', 'c');",
                      nullptr, nullptr, nullptr),
            SQLITE_OK);
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM t ORDER BY rowid", -1, &st, nullptr), SQLITE_OK);
    }
    void TearDown() override
    {
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
};

TEST_F(SqlZeilenTest, ValuesReadBackAsSqliteGaveThem)
{
    ASSERT_EQ(z.lese(st, -1, { QStringLiteral("spiegel") }), SQLITE_DONE);
    ASSERT_EQ(z.anzahl(), 3);
    ASSERT_EQ(z.spaltenAnzahl(), 5);
    const int n = z.spalte(QStringLiteral("n")), f = z.spalte(QStringLiteral("f")),
              s = z.spalte(QStringLiteral("s")), b = z.spalte(QStringLiteral("b")),
              sp = z.spalte(QStringLiteral("spiegel"));
    EXPECT_EQ(z.zahl(0, n), 1);
    EXPECT_EQ(z.wert(0, f).d, 1.5);
    EXPECT_EQ(z.text(0, s), QStringLiteral("Bär"));
    EXPECT_EQ(z.bytes(0, b).toByteArray(), QByteArray("\0\xFF\0", 3));
    EXPECT_EQ(z.typ(0, b), SQLITE_BLOB);
    for (int c : { n, f, s, b }) {
        EXPECT_EQ(z.typ(1, c), SQLITE_NULL) << c;
        EXPECT_TRUE(z.text(1, c).isNull()) << c;
    }
    EXPECT_EQ(z.text(2, n), QStringLiteral("-7"));
    EXPECT_EQ(z.text(2, f), QStringLiteral("-0.25"));
    EXPECT_EQ(z.typ(2, s), SQLITE_TEXT);
    EXPECT_TRUE(z.text(2, s).isEmpty());
    // The text form is the one of a whole value.
    for (int r = 0; r < 3; ++r)
        for (int c : { n, f, s, b })
            EXPECT_EQ(z.text(r, c), z.wert(r, c).text()) << r << ' ' << c;
    // A left-out column has no value in any row, whatever is stored.
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(z.ausgelassen(r, sp));
        EXPECT_TRUE(z.wert(r, sp).ausgelassen);
        EXPECT_FALSE(z.ausgelassen(r, n));
    }
    EXPECT_FALSE(z.hatZelle(sp));
    // Out of range is no value, not a crash.
    EXPECT_EQ(z.typ(3, n), SQLITE_NULL);
    EXPECT_EQ(z.zahl(-1, n), 0);
    EXPECT_TRUE(z.bytes(0, 99).isEmpty());
}

TEST_F(SqlZeilenTest, ReadStopsAtTheRowLimitAndKeepsColumnsWhenRowsGo)
{
    EXPECT_EQ(z.lese(st, 2, {}), SQLITE_ROW);
    EXPECT_EQ(z.anzahl(), 2);
    z.leereZeilen();
    EXPECT_TRUE(z.leer());
    EXPECT_EQ(z.spalte(QStringLiteral("s")), 2);
    z.clear();
    EXPECT_EQ(z.spalte(QStringLiteral("s")), -1);
}

TEST_F(SqlZeilenTest, WrittenValuesReadBackAndTravelWithTheirRowWhenTurned)
{
    ASSERT_EQ(z.lese(st, -1, { QStringLiteral("spiegel") }), SQLITE_DONE);
    const int n = z.spalte(QStringLiteral("n")), s = z.spalte(QStringLiteral("s")),
              sp = z.spalte(QStringLiteral("spiegel"));
    TSqlWert kurz;
    kurz.typ = SQLITE_TEXT;
    kurz.b = "x"; // fits where "Bär" was
    z.setze(0, s, kurz);
    TSqlWert lang;
    lang.typ = SQLITE_TEXT;
    lang.b = QByteArray(300, 'y'); // grows
    z.setze(2, s, lang);
    TSqlWert zahl;
    zahl.typ = SQLITE_INTEGER;
    zahl.i = 42;
    z.setze(1, n, zahl);
    TSqlWert spiegel;
    spiegel.typ = SQLITE_TEXT;
    spiegel.b = "neu";
    z.setze(0, sp, spiegel);
    EXPECT_EQ(z.text(0, s), QStringLiteral("x"));
    EXPECT_EQ(z.text(2, s), QString(300, u'y'));
    EXPECT_EQ(z.zahl(1, n), 42);
    EXPECT_FALSE(z.ausgelassen(0, sp));
    EXPECT_EQ(z.text(0, sp), QStringLiteral("neu"));
    EXPECT_TRUE(z.ausgelassen(1, sp));

    z.umdrehen();
    EXPECT_EQ(z.text(2, s), QStringLiteral("x"));
    EXPECT_EQ(z.text(0, s), QString(300, u'y'));
    EXPECT_EQ(z.zahl(1, n), 42);
    EXPECT_EQ(z.zahl(0, n), -7);
    EXPECT_EQ(z.text(2, sp), QStringLiteral("neu"));
    EXPECT_TRUE(z.ausgelassen(0, sp));
}

} // namespace

// A statement read again keeps its column table only while SQLite names the same columns and the
// same ones are left out: after a column is renamed, or with another left-out list, the next read
// takes the new layout, and a value written into the last read does not linger.
TEST_F(SqlZeilenTest, ARepeatedReadFollowsTheStatementsColumns)
{
    ASSERT_EQ(z.lese(st, -1, { QStringLiteral("spiegel") }), SQLITE_DONE);
    TSqlWert wert;
    wert.typ = SQLITE_TEXT;
    wert.b = "nachgetragen";
    z.setze(0, z.spalte(QStringLiteral("spiegel")), wert);
    sqlite3_reset(st);

    ASSERT_EQ(z.lese(st, -1, { QStringLiteral("spiegel") }), SQLITE_DONE);
    EXPECT_EQ(z.anzahl(), 3);
    EXPECT_TRUE(z.ausgelassen(0, z.spalte(QStringLiteral("spiegel"))));
    EXPECT_EQ(z.text(0, z.spalte(QStringLiteral("s"))), QStringLiteral("Bär"));
    sqlite3_reset(st);

    ASSERT_EQ(z.lese(st, -1, { QStringLiteral("s") }), SQLITE_DONE);
    EXPECT_FALSE(z.hatZelle(z.spalte(QStringLiteral("s"))));
    EXPECT_EQ(z.text(0, z.spalte(QStringLiteral("spiegel"))), QStringLiteral("a"));
    sqlite3_reset(st);

    // The same number of columns under another name: the statement is prepared anew by its step.
    ASSERT_EQ(
        sqlite3_exec(db, "ALTER TABLE t RENAME COLUMN s TO name;", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(z.lese(st, -1, { QStringLiteral("spiegel") }), SQLITE_DONE);
    EXPECT_EQ(z.spaltenAnzahl(), 5);
    EXPECT_EQ(z.spalte(QStringLiteral("s")), -1);
    EXPECT_EQ(z.text(0, z.spalte(QStringLiteral("name"))), QStringLiteral("Bär"));
}

namespace {

// A statement with a placeholder in place of a left-out column reads as the "*" it stands for
// when given the names: the same columns in the same places, the placeholder's left out. Names
// that do not fit the statement are not taken.
TEST_F(SqlZeilenTest, PlaceholdersReadUnderTheNamesGiven)
{
    sqlite3_stmt* platzhalter = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT n, f, s, b, NULL FROM t ORDER BY rowid", -1, &platzhalter, nullptr),
        SQLITE_OK);
    const std::vector<QByteArray> passend { "n", "f", "s", "b", "spiegel" };
    const std::vector<QByteArray> zuKurz { "n", "f", "s", "b" };
    struct Case
    {
        const char* name;
        const std::vector<QByteArray>* namen;
        const char* letzte; // the name the last column reads as
    };
    const Case cases[] = {
        { "names given", &passend, "spiegel" },
        { "names that do not fit", &zuKurz, "NULL" },
        { "no names", nullptr, "NULL" },
    };
    TSqlZeilen stern;
    ASSERT_EQ(stern.lese(st, -1, { QStringLiteral("spiegel") }), SQLITE_DONE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sqlite3_reset(platzhalter);
        ASSERT_EQ(z.lese(platzhalter, -1, { QStringLiteral("spiegel") }, c.namen), SQLITE_DONE);
        ASSERT_EQ(z.anzahl(), stern.anzahl());
        ASSERT_EQ(z.spaltenAnzahl(), 5);
        EXPECT_EQ(z.spaltenName(4), QString::fromLatin1(c.letzte));
        const bool ausgelassen = c.namen == &passend;
        EXPECT_EQ(z.hatZelle(4), !ausgelassen);
        for (int r = 0; r < z.anzahl(); ++r) {
            for (int k = 0; k < 4; ++k) {
                const TSqlWert a = z.wert(r, k), b = stern.wert(r, k);
                EXPECT_TRUE(a.typ == b.typ && a.i == b.i && a.d == b.d && a.b == b.b && !a.ausgelassen)
                    << "row " << r << " column " << k;
            }
            EXPECT_EQ(z.ausgelassen(r, 4), ausgelassen) << "row " << r;
        }
    }
    sqlite3_finalize(platzhalter);
}

} // namespace

namespace {

// A value's text written into a string that is kept from row to row reads as text() gives it,
// whatever the string held before: nothing, a longer text of its own, or a text shared with
// another string (which must not change).
TEST_F(SqlZeilenTest, TextIntoAKeptStringIsTheValuesText)
{
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT INTO t (n) VALUES (-9223372036854775807 - 1), (9223372036854775807), (0);",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_reset(st);
    ASSERT_EQ(z.lese(st, -1, { QStringLiteral("spiegel") }), SQLITE_DONE);
    ASSERT_EQ(z.anzahl(), 6);
    const QString geteilt = QStringLiteral("geteilt");
    struct Case
    {
        const char* name;
        std::function<QString()> vorher;
    };
    const Case cases[] = {
        { "null string", [] { return QString(); } },
        { "own longer text", [] { return QString(40, u'x'); } },
        { "own shorter text", [] { return QString(1, u'x'); } },
        { "shared text", [&] { return geteilt; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int r = 0; r < z.anzahl(); ++r)
            for (int k = 0; k < z.spaltenAnzahl(); ++k) {
                QString ziel = c.vorher();
                z.textIn(r, k, ziel);
                EXPECT_EQ(ziel, z.text(r, k)) << "row " << r << " column " << k;
                EXPECT_EQ(ziel.isNull(), z.text(r, k).isNull()) << "row " << r << " column " << k;
            }
        EXPECT_EQ(geteilt, QStringLiteral("geteilt"));
    }
    EXPECT_EQ(z.text(3, 0), QStringLiteral("-9223372036854775808"));
}

} // namespace
