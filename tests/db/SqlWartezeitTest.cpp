// Connections and a second reader or writer: a connection waits for another one's lock instead
// of reporting the file busy at once, and a file put in place of another is told apart from it.
#include "db/TSqlConnection.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace {

int pragmaWartezeit(sqlite3* h)
{
    sqlite3_stmt* st = nullptr;
    int r = -1;
    if (sqlite3_prepare_v2(h, "PRAGMA busy_timeout", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        r = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return r;
}

} // namespace

TEST(SqlWartezeit, EveryConnectionWaitsForAnotherOnesLock)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("gruppe.db"));
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE t (n INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    for (bool nurLesen : { false, true }) {
        SCOPED_TRACE(nurLesen);
        TSqlConnection c(datei, nurLesen);
        ASSERT_TRUE(c.open(nullptr));
        EXPECT_EQ(pragmaWartezeit(c.handle()), TSqlConnection::WarteMs);
    }
    EXPECT_GE(TSqlConnection::WarteMs, 2000);

    // A second program holds the write lock for a moment: the write of this connection waits
    // for it and goes through instead of failing as busy.
    TSqlConnection schreiber(datei, false);
    ASSERT_TRUE(schreiber.open(nullptr));
    sqlite3* anderer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &anderer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(anderer, "BEGIN IMMEDIATE; INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::atomic<bool> losgelassen { false };
    std::thread t([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        losgelassen = sqlite3_exec(anderer, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    QString fehler;
    const bool ok = schreiber.exec(QStringLiteral("INSERT INTO t VALUES (2)"), &fehler);
    t.join();
    sqlite3_close(anderer);
    EXPECT_TRUE(ok) << fehler.toStdString();
    EXPECT_TRUE(losgelassen);
}

TEST(SqlWartezeit, AFileReplacedWholeIsToldApart)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("a.db"));
    const QString neu = dir.filePath(QStringLiteral("a.db.neu"));
    EXPECT_FALSE(TSqlConnection::kennungVon(datei).gueltig); // no file yet
    for (const QString& d : { datei, neu }) {
        QFile f(d);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const TSqlConnection::DateiKennung alt = TSqlConnection::kennungVon(datei);
    ASSERT_TRUE(alt.gueltig);
    EXPECT_EQ(TSqlConnection::kennungVon(datei), alt); // asked again: the same file
    {
        // Written in place: still the same file.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("y");
    }
    EXPECT_EQ(TSqlConnection::kennungVon(datei), alt);
    ASSERT_EQ(std::rename(QFile::encodeName(neu).constData(), QFile::encodeName(datei).constData()), 0);
    const TSqlConnection::DateiKennung danach = TSqlConnection::kennungVon(datei);
    EXPECT_TRUE(danach.gueltig);
    EXPECT_NE(danach, alt);
}

// Past the wait, a file another program still holds is reported in German, naming the file,
// wherever the error comes from (a statement run whole, a prepared one stepped); any other
// error keeps SQLite's own words.
TEST(SqlWartezeit, ALockHeldByAnotherProgramIsSaidInGerman)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("userlogbuch.db"));
    TSqlConnection c(datei, false);
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE t (n INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    ASSERT_TRUE(c.open(nullptr));
    // Not waiting here: the wait itself is the test above.
    sqlite3_busy_timeout(c.handle(), 0);
    sqlite3* anderer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &anderer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(anderer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto deutsch = [](const QString& t) {
        return t.contains(QStringLiteral("anderes Programm"))
            && t.contains(QStringLiteral("\"userlogbuch.db\"")) && !t.contains(QStringLiteral("locked"))
            && !t.contains(QStringLiteral("busy"));
    };
    QString fehler;
    EXPECT_FALSE(c.exec(QStringLiteral("INSERT INTO t VALUES (1)"), &fehler));
    EXPECT_TRUE(deutsch(fehler)) << fehler.toStdString();
    sqlite3_stmt* st = c.prepare(QStringLiteral("INSERT INTO t VALUES (2)"), &fehler);
    ASSERT_NE(st, nullptr);
    EXPECT_NE(sqlite3_step(st), SQLITE_DONE);
    EXPECT_TRUE(deutsch(c.fehlerText())) << c.fehlerText().toStdString();
    sqlite3_reset(st);
    EXPECT_FALSE(c.begin(&fehler) && c.exec(QStringLiteral("INSERT INTO t VALUES (3)"), &fehler));
    EXPECT_TRUE(deutsch(fehler)) << fehler.toStdString();
    c.rollback(nullptr);
    sqlite3_exec(anderer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(anderer);

    EXPECT_FALSE(c.exec(QStringLiteral("INSERT INTO fehlt VALUES (1)"), &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("no such table"))) << fehler.toStdString();
    EXPECT_TRUE(c.exec(QStringLiteral("INSERT INTO t VALUES (4)"), &fehler)) << fehler.toStdString();
}
