// A full disk in the middle of a transaction: SQLite undoes the transaction itself, the
// connection's rollback then succeeds quietly instead of failing with "no transaction is
// active", what was committed before stays, and the message says in German that the disk is
// full. A file-size limit (SIGXFSZ ignored) stands in for the full disk, in a child process.
#include "base/BaseHooks.h"
#include "base/RecordingHooks.h"
#include "db/DbMeldung.h"
#include "db/TSqlConnection.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(SqlVoll, ResultCodesThatMeanAFullDisk)
{
    struct Case
    {
        int rc;
        int systemFehler;
        bool voll;
    };
    const Case faelle[] = {
        { SQLITE_FULL, 0, true },
        { SQLITE_IOERR_WRITE, EFBIG, true },
        { SQLITE_IOERR_WRITE, ENOSPC, true },
        { SQLITE_IOERR_FSYNC, EDQUOT, true },
        { SQLITE_IOERR_WRITE, EIO, false },
        { SQLITE_IOERR_READ, 0, false },
        { SQLITE_CORRUPT, ENOSPC, false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.rc);
        SCOPED_TRACE(c.systemFehler);
        EXPECT_EQ(TSqlConnection::istVoll(c.rc, c.systemFehler), c.voll);
        const QString text = TSqlConnection::meldung(
            c.rc, QStringLiteral("disk I/O error"), QStringLiteral("/d/log.db"), c.systemFehler);
        EXPECT_EQ(text.contains(TSqlConnection::vollKennung()), c.voll) << text.toStdString();
        if (c.voll) {
            EXPECT_TRUE(text.contains(QStringLiteral("\"log.db\""))) << text.toStdString();
        }
    }
}

TEST(SqlVoll, AFullDiskInATransactionKeepsTheCommittedDataAndRollsBackQuietly)
{
    QTemporaryDir dir;
    const QString datei = dir.path() + QStringLiteral("/log.db");
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(datei.toUtf8().constData(), &h), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(h, "CREATE TABLE t(x); INSERT INTO t VALUES('alt');", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(h);
    }
    const qint64 groesse = QFileInfo(datei).size();
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        ::close(rohr[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit grenze
        {
        };
        ::getrlimit(RLIMIT_FSIZE, &grenze);
        grenze.rlim_cur = rlim_t(groesse + 4096);
        ::setrlimit(RLIMIT_FSIZE, &grenze);
        TSqlConnection c(datei, false);
        QString f;
        int ergebnis = 0;
        if (!c.open(&f) || !c.begin(&f) || !c.begin(&f))
            _exit(10);
        // Several MB in the inner level: the file cannot take them.
        const QString viel
            = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<20000) "
                             "INSERT INTO t SELECT hex(randomblob(200)) FROM n;");
        const bool geschrieben
            = c.exec(QStringLiteral("DELETE FROM t;") + viel, &f) && c.commit(&f) && c.commit(&f);
        if (geschrieben)
            _exit(11);
        if (!f.contains(TSqlConnection::vollKennung()))
            ergebnis |= 1;
        // The undo, level by level, as every caller does it after a failure.
        QString r1, r2;
        if (!c.rollback(&r1) || !c.rollback(&r2))
            ergebnis |= 2;
        if (c.transactionDepth() != 0)
            ergebnis |= 4;
        // The connection goes on: a small change within the limit is written.
        if (!c.begin(&f) || !c.exec(QStringLiteral("INSERT INTO t VALUES('danach');"), &f) || !c.commit(&f))
            ergebnis |= 8;
        const QByteArray text = f.toUtf8() + '\n' + r1.toUtf8() + '\n' + r2.toUtf8();
        [[maybe_unused]] ssize_t n = ::write(rohr[1], text.constData(), size_t(text.size()));
        _exit(ergebnis);
    }
    ::close(rohr[1]);
    QByteArray text;
    char puffer[512];
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;)
        text.append(puffer, n);
    ::close(rohr[0]);
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << text.toStdString();
    EXPECT_FALSE(text.contains("no transaction")) << text.toStdString();

    TSqlConnection c(datei, true);
    QString f;
    ASSERT_TRUE(c.open(&f));
    sqlite3_stmt* st = c.prepare(QStringLiteral("SELECT group_concat(x, ',') FROM t"), &f);
    ASSERT_NE(st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "alt,danach");
}

TEST(SqlVoll, AFullDiskIsSaidOnceAndTheCloseCollectsItsErrorsIntoOneNotice)
{
    RecordingMessageService dienst;
    BaseHooks::ScopedMessageService hook(&dienst);
    DbMeldung::setzeVollZurueck();
    const QString voll = TSqlConnection::meldung(SQLITE_FULL, {}, QStringLiteral("/d/log.db"));
    DbMeldung::fehler(QStringLiteral("WJLB ") + voll);
    DbMeldung::fehler(QStringLiteral("WJLB ") + voll);
    DbMeldung::fehler(QStringLiteral("WJLB andere Ursache"));
    EXPECT_EQ(dienst.kinds(), (QStringList { "Fehler", "Fehler" }));
    dienst.shown.clear();
    DbMeldung::beginneEnde();
    for (int i = 0; i < 59; ++i)
        DbMeldung::fehler(QStringLiteral("WJSETUP ") + voll);
    EXPECT_TRUE(dienst.shown.empty());
    EXPECT_EQ(DbMeldung::endeGesammelt(), 59);
    ASSERT_EQ(dienst.kinds(), QStringList { "Hinweis" });
    EXPECT_TRUE(dienst.shown.front().text.contains(QStringLiteral("59")))
        << dienst.shown.front().text.toStdString();
    // A close without a full disk says nothing more.
    dienst.shown.clear();
    DbMeldung::beginneEnde();
    EXPECT_EQ(DbMeldung::endeGesammelt(), 0);
    EXPECT_TRUE(dienst.shown.empty());
    DbMeldung::setzeVollZurueck();
}

} // namespace
