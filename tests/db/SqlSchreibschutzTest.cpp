// A data folder that turns read-only, goes away or fails to be written: the message names the
// file and the cause in German instead of SQLite's "disk I/O error" or "unable to open database
// file", and what was stored before is still there. The folder turning read-only is played by
// the SQLite file layer's replaceable system calls, which fail with EROFS for files in the test
// folder (the tests run as root, whom no permission stops).
#include "db/TSqlConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const char* const kEnglisch[] = { "disk I/O error", "unable to open", "readonly database",
    "database is locked", "malformed", "not a database", "out of memory" };

void keinEnglisch(const QString& text)
{
    for (const char* e : kEnglisch)
        EXPECT_FALSE(text.contains(QLatin1String(e), Qt::CaseInsensitive)) << text.toStdString();
}

TEST(SqlSchreibschutz, ResultCodesAreSaidInGermanWithTheFileAndTheCause)
{
    struct Case
    {
        int rc;
        int systemFehler;
        const char* englisch;
        const char* ursache; // part of the German text; nullptr: SQLite's text stays
    };
    const Case faelle[] = {
        { SQLITE_IOERR_WRITE, EROFS, "disk I/O error", "der Datenträger ist schreibgeschützt" },
        { SQLITE_IOERR_FSYNC, EIO, "disk I/O error", "Lese- oder Schreibfehler" },
        { SQLITE_IOERR_DELETE, EACCES, "disk I/O error",
            "der Ordner \"/d\" oder die Datei ist schreibgeschützt" },
        { SQLITE_IOERR_READ, 0, "disk I/O error", "Fehler beim Zugriff auf den Datenträger" },
        { SQLITE_CANTOPEN, EROFS, "unable to open database file", "der Datenträger ist schreibgeschützt" },
        { SQLITE_CANTOPEN, EACCES, "unable to open database file",
            "der Ordner \"/d\" oder die Datei ist schreibgeschützt" },
        { SQLITE_CANTOPEN, ENOENT, "unable to open database file", "den Ordner gibt es nicht" },
        { SQLITE_READONLY, 0, "attempt to write a readonly database", "schreibgeschützt" },
        { SQLITE_READONLY_DBMOVED, 0, "attempt to write a readonly database", "verschoben oder gelöscht" },
        { SQLITE_BUSY, 0, "database is locked", "gesperrt" },
        { SQLITE_LOCKED, 0, "database table is locked", "gesperrt" },
        { SQLITE_CORRUPT, 0, "database disk image is malformed", "beschädigt" },
        { SQLITE_NOTADB, 0, "file is not a database", "keine Datenbank" },
        { SQLITE_NOMEM, 0, "out of memory", "Arbeitsspeicher" },
        // The statement's own faults stay SQLite's words: they are the program's, not the user's.
        { SQLITE_ERROR, 0, "no such table: x", nullptr },
        { SQLITE_CONSTRAINT_UNIQUE, 0, "UNIQUE constraint failed: t.a", nullptr },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.englisch);
        SCOPED_TRACE(c.rc);
        const QString text = TSqlConnection::meldung(
            c.rc, QString::fromLatin1(c.englisch), QStringLiteral("/d/userlogbuch.db"), c.systemFehler);
        if (!c.ursache) {
            EXPECT_EQ(text, QString::fromLatin1(c.englisch));
            continue;
        }
        EXPECT_TRUE(text.contains(QStringLiteral("\"userlogbuch.db\""))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.ursache))) << text.toStdString();
        keinEnglisch(text);
    }
}

// The system calls of SQLite's file layer, failing with EROFS for the files of one folder while
// nurLesen is set.
struct NurLesenOrdner
{
    static inline QByteArray ordner;
    static inline bool nurLesen = false;
    static inline sqlite3_syscall_ptr altOpen = nullptr;
    static inline sqlite3_syscall_ptr altWrite = nullptr;
    static inline sqlite3_syscall_ptr altPwrite = nullptr;
    static inline sqlite3_syscall_ptr altPwrite64 = nullptr;

    static bool betroffen(int fd)
    {
        if (!nurLesen)
            return false;
        char pfad[4096];
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
        const ssize_t n = ::readlink(link.constData(), pfad, sizeof pfad - 1);
        return n > 0 && QByteArray(pfad, int(n)).startsWith(ordner);
    }
    static int oeffne(const char* pfad, int flags, int modus)
    {
        if (nurLesen && QByteArray(pfad).startsWith(ordner) && (flags & (O_WRONLY | O_RDWR | O_CREAT))) {
            errno = EROFS;
            return -1;
        }
        return reinterpret_cast<int (*)(const char*, int, int)>(altOpen)(pfad, flags, modus);
    }
    static ssize_t schreibe(int fd, const void* b, size_t n)
    {
        if (betroffen(fd)) {
            errno = EROFS;
            return -1;
        }
        return reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(altWrite)(fd, b, n);
    }
    static ssize_t schreibeAn(int fd, const void* b, size_t n, off_t pos)
    {
        if (betroffen(fd)) {
            errno = EROFS;
            return -1;
        }
        return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(altPwrite)(fd, b, n, pos);
    }
    static ssize_t schreibeAn64(int fd, const void* b, size_t n, off64_t pos)
    {
        if (betroffen(fd)) {
            errno = EROFS;
            return -1;
        }
        return reinterpret_cast<ssize_t (*)(int, const void*, size_t, off64_t)>(altPwrite64)(fd, b, n, pos);
    }

    explicit NurLesenOrdner(const QString& pfad)
    {
        ordner = QFile::encodeName(pfad);
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        altOpen = vfs->xGetSystemCall(vfs, "open");
        altWrite = vfs->xGetSystemCall(vfs, "write");
        altPwrite = vfs->xGetSystemCall(vfs, "pwrite");
        altPwrite64 = vfs->xGetSystemCall(vfs, "pwrite64");
        vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&oeffne));
        if (altWrite)
            vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(&schreibe));
        if (altPwrite)
            vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(&schreibeAn));
        if (altPwrite64)
            vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&schreibeAn64));
    }
    ~NurLesenOrdner()
    {
        nurLesen = false;
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        vfs->xSetSystemCall(vfs, nullptr, nullptr); // every call back to the system's own
    }
};

qint64 zeilen(const QString& datei)
{
    TSqlConnection c(datei, true);
    if (!c.open(nullptr))
        return -1;
    sqlite3_stmt* st = c.prepare(QStringLiteral("SELECT count(*) FROM t;"), nullptr);
    return st && sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
}

TEST(SqlSchreibschutz, AFolderTurnedReadOnlyDuringAnImportIsSaidInGermanAndLosesNothing)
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

TEST(SqlSchreibschutz, AFileThatCannotBeOpenedIsNamedWithItsFolder)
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
