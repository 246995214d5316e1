// The connection's own ways to walk rows, to write all or nothing and to read a database image
// held in memory, and how it names a file built otherwise than the program expects.
#include "db/TSqlConnection.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class SqlConnectionSchritteTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString datei;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        datei = dir.filePath(QStringLiteral("probe.db"));
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(datei.toUtf8().constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE t (n INTEGER UNIQUE); INSERT INTO t VALUES (1), (2), (3);",
                      nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(h);
    }

    QList<int> zeilen(TSqlConnection& c)
    {
        QList<int> r;
        EXPECT_TRUE(c.jedeZeile(
            QStringLiteral("SELECT n FROM t ORDER BY n"),
            [&](sqlite3_stmt* st) { r << sqlite3_column_int(st, 0); }, nullptr));
        return r;
    }
};

TEST_F(SqlConnectionSchritteTest, JedeZeileWalksEveryRowAndCanBeRunAgain)
{
    TSqlConnection c(datei, true);
    ASSERT_TRUE(c.open(nullptr));
    EXPECT_EQ(zeilen(c), (QList<int> { 1, 2, 3 }));
    // The cached statement was reset: a second walk starts at the first row.
    EXPECT_EQ(zeilen(c), (QList<int> { 1, 2, 3 }));
}

TEST_F(SqlConnectionSchritteTest, InTransaktionWritesAllOrNothing)
{
    TSqlConnection c(datei, false);
    ASSERT_TRUE(c.open(nullptr));
    QString fehler;
    // The second insert breaks the unique key: the first one goes with it.
    EXPECT_FALSE(c.inTransaktion(
        [&] {
            return c.exec(QStringLiteral("INSERT INTO t VALUES (4)"), &fehler)
                && c.exec(QStringLiteral("INSERT INTO t VALUES (1)"), &fehler);
        },
        &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_EQ(c.transactionDepth(), 0);
    EXPECT_EQ(zeilen(c), (QList<int> { 1, 2, 3 }));

    EXPECT_TRUE(c.inTransaktion(
        [&] {
            const bool ok = c.exec(QStringLiteral("UPDATE t SET n = n + 10 WHERE n > 1"), &fehler);
            EXPECT_EQ(c.geaendert(), 2);
            return ok;
        },
        &fehler))
        << fehler.toStdString();
    EXPECT_EQ(zeilen(c), (QList<int> { 1, 12, 13 }));
}

TEST_F(SqlConnectionSchritteTest, StatementFaultOnForeignFileIsSaidInGerman)
{
    struct Case
    {
        bool fremd;
        bool deutsch;
    };
    for (const Case k : { Case { false, false }, Case { true, true } }) {
        SCOPED_TRACE(k.fremd);
        TSqlConnection c(datei, true);
        c.setzeFremderAufbau(k.fremd);
        ASSERT_TRUE(c.open(nullptr));
        QString fehler;
        EXPECT_FALSE(c.jedeZeile(
            QStringLiteral("SELECT fehlt FROM t"), [](sqlite3_stmt*) {}, &fehler));
        EXPECT_EQ(fehler.contains(QStringLiteral("\"probe.db\" ist nicht so aufgebaut")), k.deutsch)
            << fehler.toStdString();
        fehler.clear();
        EXPECT_FALSE(c.exec(QStringLiteral("SELECT fehlt FROM t"), &fehler));
        EXPECT_EQ(fehler.contains(QStringLiteral("nicht so aufgebaut")), k.deutsch) << fehler.toStdString();
    }
}

TEST_F(SqlConnectionSchritteTest, ImageInMemoryIsReadInPlaceAndRefusedWhenNoDatabase)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bild = f.readAll();

    TSqlConnection c(QStringLiteral(":memory:"), false);
    ASSERT_TRUE(c.oeffneAbbild(bild, nullptr));
    EXPECT_EQ(zeilen(c), (QList<int> { 1, 2, 3 }));
    QString fehler;
    // Read only: the image is the shipped data, not a place to write.
    EXPECT_FALSE(c.exec(QStringLiteral("INSERT INTO t VALUES (9)"), &fehler));

    for (const QByteArray& kaputt : { QByteArray(), QByteArray("keine Datenbank, nur Text") }) {
        TSqlConnection k(QStringLiteral(":memory:"), false);
        fehler.clear();
        const bool offen = k.oeffneAbbild(kaputt, &fehler);
        // SQLite takes any bytes as an image and finds out at the first read.
        if (offen) {
            EXPECT_FALSE(k.jedeZeile(
                QStringLiteral("SELECT n FROM t"), [](sqlite3_stmt*) {}, &fehler));
        }
        EXPECT_FALSE(fehler.isEmpty());
    }
    // Only an in-memory connection reads an image.
    TSqlConnection datenDatei(datei, false);
    EXPECT_FALSE(datenDatei.oeffneAbbild(bild, &fehler));
    EXPECT_FALSE(datenDatei.isOpen());
}

} // namespace
