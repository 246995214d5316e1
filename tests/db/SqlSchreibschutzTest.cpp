// A data folder that turns read-only, goes away or fails to be written: the message names the
// file and the cause in German instead of SQLite's "disk I/O error" or "unable to open database
// file", and what was stored before is still there. The folder turning read-only is played by
// the SQLite file layer's replaceable system calls, which fail with EROFS for files in the test
// folder (the tests run as root, whom no permission stops).
#include "base/TSchreibschutz.h"
#include "common/NurLesenOrdner.h"
#include "db/TSqlConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A failed write notes the folder for the run: the next test starts as a new run.
class SqlSchreibschutz : public ::testing::Test
{
protected:
    void TearDown() override { TSchreibschutz::Setze(false); }
};

const char* const kEnglisch[] = { "disk I/O error", "unable to open", "readonly database",
    "database is locked", "malformed", "not a database", "out of memory" };

void keinEnglisch(const QString& text)
{
    for (const char* e : kEnglisch)
        EXPECT_FALSE(text.contains(QLatin1String(e), Qt::CaseInsensitive)) << text.toStdString();
}

TEST_F(SqlSchreibschutz, ResultCodesAreSaidInGermanWithTheFileAndTheCause)
{
    struct Case
    {
        int rc;
        int systemFehler;
        const char* englisch;
        const char* ursache; // part of the German text; nullptr: SQLite's text stays
        bool nichtSchreibbar; // the folder is noted as one that cannot be written any more
    };
    const Case faelle[] = {
        { SQLITE_IOERR_WRITE, EROFS, "disk I/O error", "der Datenträger ist schreibgeschützt", true },
        { SQLITE_IOERR_FSYNC, EIO, "disk I/O error", "Lese- oder Schreibfehler", false },
        { SQLITE_IOERR_DELETE, EACCES, "disk I/O error",
            "der Ordner \"/d\" oder die Datei ist schreibgeschützt", true },
        { SQLITE_IOERR_READ, 0, "disk I/O error", "Fehler beim Zugriff auf den Datenträger", false },
        { SQLITE_CANTOPEN, EROFS, "unable to open database file", "der Datenträger ist schreibgeschützt",
            true },
        { SQLITE_CANTOPEN, EACCES, "unable to open database file",
            "der Ordner \"/d\" oder die Datei ist schreibgeschützt", true },
        { SQLITE_CANTOPEN, ENOENT, "unable to open database file", "den Ordner gibt es nicht", false },
        // A file opened for reading only by design refuses a write: no folder turned read-only.
        { SQLITE_READONLY, 0, "attempt to write a readonly database", "schreibgeschützt", false },
        { SQLITE_READONLY_DIRECTORY, 0, "attempt to write a readonly database", "schreibgeschützt", true },
        { SQLITE_READONLY_DBMOVED, 0, "attempt to write a readonly database", "verschoben oder gelöscht",
            false },
        { SQLITE_READONLY_ROLLBACK, 0, "attempt to write a readonly database", "erst wieder gelesen werden",
            false },
        { SQLITE_BUSY, 0, "database is locked", "gesperrt", false },
        { SQLITE_LOCKED, 0, "database table is locked", "gesperrt", false },
        { SQLITE_CORRUPT, 0, "database disk image is malformed", "beschädigt", false },
        { SQLITE_NOTADB, 0, "file is not a database", "keine Datenbank", false },
        { SQLITE_NOMEM, 0, "out of memory", "Arbeitsspeicher", false },
        // The statement's own faults stay SQLite's words: they are the program's, not the user's.
        { SQLITE_ERROR, 0, "no such table: x", nullptr, false },
        { SQLITE_CONSTRAINT_UNIQUE, 0, "UNIQUE constraint failed: t.a", nullptr, false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.englisch);
        SCOPED_TRACE(c.rc);
        TSchreibschutz::Setze(false);
        const QString text = TSqlConnection::meldung(
            c.rc, QString::fromLatin1(c.englisch), QStringLiteral("/d/userlogbuch.db"), c.systemFehler);
        EXPECT_EQ(TSchreibschutz::NichtSchreibbar(), c.nichtSchreibbar ? QStringLiteral("/d") : QString());
        if (!c.ursache) {
            EXPECT_EQ(text, QString::fromLatin1(c.englisch));
            continue;
        }
        EXPECT_TRUE(text.contains(QStringLiteral("\"userlogbuch.db\""))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.ursache))) << text.toStdString();
        keinEnglisch(text);
    }
}

qint64 zeilen(const QString& datei)
{
    TSqlConnection c(datei, true);
    if (!c.open(nullptr))
        return -1;
    sqlite3_stmt* st = c.prepare(QStringLiteral("SELECT count(*) FROM t;"), nullptr);
    return st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
}

TEST_F(SqlSchreibschutz, AFolderTurnedReadOnlyDuringAnImportIsSaidInGermanAndLosesNothing)
{
    QTemporaryDir dir;
    const QString datei = dir.path() + QStringLiteral("/userlogbuch.db");
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h,
                      "CREATE TABLE t(a INTEGER PRIMARY KEY, b TEXT); WITH RECURSIVE n(i) AS "
                      "(SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<500) INSERT INTO t SELECT i, "
                      "printf('%0100d', i) FROM n;",
                      nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(h);
    }
    ASSERT_EQ(zeilen(datei), 500);

    struct Case
    {
        const char* name;
        bool vorDerTransaktion; // read-only before the first write (the journal cannot be made)
        const char* was; // what the message says could not be done
    };
    const Case faelle[] = {
        { "before the first write", true, "kann nicht geöffnet werden" },
        { "in the middle of the import", false, "kann nicht gelesen oder geschrieben werden" },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        NurLesenOrdner ordner(dir.path());
        QString fehler;
        {
            TSqlConnection verbindung(datei, false);
            ASSERT_TRUE(verbindung.open(&fehler)) << fehler.toStdString();
            ASSERT_TRUE(verbindung.begin(&fehler));
            NurLesenOrdner::nurLesen = c.vorDerTransaktion;
            const QString einfuegen = QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<5000) INSERT INTO t(b) "
                "SELECT printf('%0500d', i) FROM n;");
            bool ok = verbindung.exec(einfuegen, &fehler);
            if (ok) {
                NurLesenOrdner::nurLesen = true;
                ok = verbindung.exec(einfuegen, &fehler) && verbindung.commit(&fehler);
            }
            EXPECT_FALSE(ok);
            EXPECT_TRUE(fehler.contains(QStringLiteral("\"userlogbuch.db\""))) << fehler.toStdString();
            EXPECT_TRUE(fehler.contains(QStringLiteral("schreibgeschützt"))) << fehler.toStdString();
            EXPECT_TRUE(fehler.contains(QStringLiteral("bleibt erhalten"))) << fehler.toStdString();
            EXPECT_TRUE(fehler.contains(QString::fromUtf8(c.was))) << fehler.toStdString();
            keinEnglisch(fehler);
            QString rueck;
            verbindung.rollback(&rueck);
        }
        NurLesenOrdner::nurLesen = false;
        // Writable again: every row stored before is there, and nothing of the import.
        EXPECT_EQ(zeilen(datei), 500);
    }
}

// The folder lost its write permission while a change was being committed: SQLite wrote the
// file through the handles it held, but cannot delete the journal, which stays behind whole. Read
// again while the folder is still read-only (the next start), the file would first have to be
// rolled back, which it cannot: the read fails and says so in German, instead of a table that
// reads as empty. Once the folder can be written, the first read rolls the change back and every
// row stored before is there.
TEST_F(SqlSchreibschutz, AJournalLeftOnAReadOnlyFolderIsSaidInsteadOfAnEmptyTable)
{
    QTemporaryDir dir;
    const QString datei = dir.path() + QStringLiteral("/userlogbuch.db");
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h,
                      "CREATE TABLE t(a INTEGER PRIMARY KEY, b TEXT); WITH RECURSIVE n(i) AS "
                      "(SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<500) INSERT INTO t SELECT i, "
                      "printf('%0100d', i) FROM n;",
                      nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(h);
    }
    NurLesenOrdner ordner(dir.path(), NurLesenOrdner::Art::Rechte, true);
    QString fehler;
    {
        TSqlConnection verbindung(datei, false);
        ASSERT_TRUE(verbindung.open(&fehler)) << fehler.toStdString();
        ASSERT_TRUE(verbindung.begin(&fehler));
        ASSERT_TRUE(
            verbindung.exec(QStringLiteral("DELETE FROM t; INSERT INTO t(b) VALUES ('neu');"), &fehler))
            << fehler.toStdString();
        NurLesenOrdner::nurLesen = true;
        EXPECT_FALSE(verbindung.commit(&fehler));
        EXPECT_TRUE(fehler.contains(QStringLiteral("\"userlogbuch.db\""))) << fehler.toStdString();
        keinEnglisch(fehler);
        verbindung.rollback(nullptr);
    }
    ASSERT_TRUE(QFileInfo::exists(datei + QStringLiteral("-journal")));

    struct Case
    {
        const char* name;
        bool nurLesen; // the connection is opened for reading only, as on a read-only data folder
    };
    const Case faelle[] = { { "opened for reading", true }, { "opened for writing", false } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        TSqlConnection wieder(datei, c.nurLesen);
        ASSERT_TRUE(wieder.open(&fehler)) << fehler.toStdString();
        // The schema is read before the first statement: it already fails there.
        QString text;
        sqlite3_stmt* st = wieder.prepare(QStringLiteral("SELECT count(*) FROM t;"), &text);
        if (st) {
            EXPECT_NE(sqlite3_step(st), SQLITE_ROW);
            text = wieder.fehlerText();
            sqlite3_reset(st);
        }
        EXPECT_TRUE(text.contains(QStringLiteral("\"userlogbuch.db\""))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("kann erst wieder gelesen werden"))) << text.toStdString();
        EXPECT_TRUE(text.contains(dir.path())) << text.toStdString();
        keinEnglisch(text);
        // Not the refusal of a write: a read-only run must not take it for its own refusal.
        EXPECT_FALSE(text.contains(QStringLiteral("schreibgeschützt"))) << text.toStdString();
    }

    NurLesenOrdner::nurLesen = false;
    TSqlConnection schreibbar(datei, false);
    ASSERT_TRUE(schreibbar.open(&fehler));
    sqlite3_stmt* st = schreibbar.prepare(QStringLiteral("SELECT count(*) FROM t;"), &fehler);
    ASSERT_NE(st, nullptr) << fehler.toStdString();
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW) << schreibbar.fehlerText().toStdString();
    EXPECT_EQ(sqlite3_column_int64(st, 0), 500);
    sqlite3_reset(st);
    EXPECT_FALSE(QFileInfo::exists(datei + QStringLiteral("-journal")));
}

TEST_F(SqlSchreibschutz, AFileThatCannotBeOpenedIsNamedWithItsFolder)
{
    QTemporaryDir dir;
    const QString datei = dir.path() + QStringLiteral("/weg/userlogbuch.db");
    TSqlConnection c(datei, false);
    QString fehler;
    EXPECT_FALSE(c.open(&fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("\"userlogbuch.db\""))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(dir.path() + QStringLiteral("/weg"))) << fehler.toStdString();
    keinEnglisch(fehler);
}

} // namespace
