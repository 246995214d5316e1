#include "ProgrammLaufTest.h"
#include "app/TEinzelInstanz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class EinzelInstanzTest : public ::testing::Test
{
protected:
    QTemporaryDir start;
    QTemporaryDir laufzeit;
};

TEST_F(EinzelInstanzTest, SecondCopyIsRefusedUntilTheFirstEnds)
{
    using E = TEinzelInstanz::Ergebnis;
    auto erste = std::make_unique<TEinzelInstanz>();
    ASSERT_EQ(erste->Pruefe(start.path(), laufzeit.path()), E::Erste);
    TEinzelInstanz zweite;
    EXPECT_EQ(zweite.Pruefe(start.path(), laufzeit.path()), E::LaeuftBereits);
    // The first answer stands for the rest of the run.
    EXPECT_EQ(zweite.Pruefe(start.path(), laufzeit.path()), E::LaeuftBereits);
    erste.reset();
    TEinzelInstanz dritte;
    EXPECT_EQ(dritte.Pruefe(start.path(), laufzeit.path()), E::Erste);
    EXPECT_EQ(TEinzelInstanz::Meldung(), QStringLiteral("Anwendung läuft bereits."));
}

TEST_F(EinzelInstanzTest, MarkerFileAllowsAnyNumberOfCopies)
{
    using E = TEinzelInstanz::Ergebnis;
    for (const char* name : { "dkmehrfach.dat", "DKMehrfach.DAT" }) {
        SCOPED_TRACE(name);
        QFile marker(start.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        TEinzelInstanz a;
        TEinzelInstanz b;
        EXPECT_EQ(a.Pruefe(start.path(), laufzeit.path()), E::Mehrfach);
        EXPECT_EQ(b.Pruefe(start.path(), laufzeit.path()), E::Mehrfach);
        // No lock file is left behind for a copy started without the marker.
        EXPECT_FALSE(QFile::exists(laufzeit.filePath(TEinzelInstanz::SperrDatei())));
        marker.remove();
    }
}

TEST_F(EinzelInstanzTest, LockOfAKilledCopyDoesNotBlock)
{
    // A process that is gone: its lock file stays behind as after a kill.
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0)
        _exit(0);
    int status = 0;
    waitpid(kind, &status, 0);

    QFile sperre(laufzeit.filePath(TEinzelInstanz::SperrDatei()));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.write(QByteArray::number(qint64(kind)) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n');
    sperre.close();

    TEinzelInstanz neu;
    EXPECT_EQ(neu.Pruefe(start.path(), laufzeit.path()), TEinzelInstanz::Ergebnis::Erste);
}

// One start of the program as its own process, with its own runtime folder, up to the point
// where it has opened the data folder: the answer of both guards goes back through a pipe,
// and the process holds its locks until the parent closes the other pipe.
struct Kopie
{
    pid_t pid = -1;
    int antwort = -1; // read end: two bytes, the runtime and the data folder answer
    int ende = -1; // write end: closed by the parent to end the copy

    static char zeichen(TEinzelInstanz::Ergebnis e)
    {
        return e == TEinzelInstanz::Ergebnis::Erste   ? 'E'
            : e == TEinzelInstanz::Ergebnis::Mehrfach ? 'M'
                                                      : 'L';
    }

    void starte(const QString& start, const QString& laufzeit, const QString& daten)
    {
        int a[2], b[2];
        ASSERT_EQ(pipe(a), 0);
        ASSERT_EQ(pipe(b), 0);
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(a[0]);
            close(b[1]);
            if (laufzeit.isEmpty())
                unsetenv("XDG_RUNTIME_DIR");
            else
                setenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit).constData(), 1);
            char r[2];
            {
                TEinzelInstanz e;
                r[0] = zeichen(e.Pruefe(start, TEinzelInstanz::StandardSperrOrdner()));
                r[1] = r[0] == 'L' ? 'L' : zeichen(e.SperreDatenordner(daten));
                if (write(a[1], r, 2) != 2)
                    _exit(2);
                char x;
                while (read(b[0], &x, 1) > 0) { }
            }
            _exit(0);
        }
        close(a[1]);
        close(b[0]);
        antwort = a[0];
        ende = b[1];
    }
    QByteArray ergebnis() const
    {
        char r[2] = { 0, 0 };
        return read(antwort, r, 2) == 2 ? QByteArray(r, 2) : QByteArray("??");
    }
    void beende()
    {
        if (pid <= 0)
            return;
        close(ende);
        close(antwort);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }
    ~Kopie() { beende(); }
};

// Two starts on one data folder, each with its own runtime folder (another session, su, sudo,
// ssh, cron), or one without any: the second is refused by the data folder's lock, and starts
// once the first has ended. Another data folder is free at the same time.
TEST_F(EinzelInstanzTest, TwoCopiesWithDifferentRuntimeFoldersShareNoDataFolder)
{
    QTemporaryDir laufzeitB;
    QTemporaryDir daten;
    QTemporaryDir andereDaten;
    for (const bool zweiteOhneLaufzeitordner : { false, true }) {
        SCOPED_TRACE(zweiteOhneLaufzeitordner);
        const QString b = zweiteOhneLaufzeitordner ? QString() : laufzeitB.path();
        Kopie erste;
        erste.starte(start.path(), laufzeit.path(), daten.path());
        EXPECT_EQ(erste.ergebnis(), "EE");
        EXPECT_TRUE(QFile::exists(daten.filePath(TEinzelInstanz::DatenSperrDatei())));
        {
            Kopie zweite;
            zweite.starte(start.path(), b, daten.path());
            // Its own runtime folder lets it pass the first guard; the data folder stops it.
            EXPECT_EQ(zweite.ergebnis(), "EL");
        }
        {
            Kopie woanders;
            woanders.starte(start.path(), b, andereDaten.path());
            EXPECT_EQ(woanders.ergebnis(), "EE");
        }
        erste.beende();
        Kopie danach;
        danach.starte(start.path(), b, daten.path());
        EXPECT_EQ(danach.ergebnis(), "EE");
    }
}

// The marker file lifts the data folder's guard as well; a data folder the user may only read
// holds no lock file and is used as it is (the program only reads there).
TEST_F(EinzelInstanzTest, MarkerFileAndReadOnlyDataFolderTakeNoDataLock)
{
    using E = TEinzelInstanz::Ergebnis;
    QTemporaryDir daten;
    {
        QFile marker(start.filePath(TEinzelInstanz::MarkerDatei()));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        TEinzelInstanz a;
        TEinzelInstanz b;
        EXPECT_EQ(a.Pruefe(start.path(), laufzeit.path()), E::Mehrfach);
        EXPECT_EQ(a.SperreDatenordner(daten.path()), E::Mehrfach);
        EXPECT_EQ(b.Pruefe(start.path(), laufzeit.path()), E::Mehrfach);
        EXPECT_EQ(b.SperreDatenordner(daten.path()), E::Mehrfach);
        EXPECT_FALSE(QFile::exists(daten.filePath(TEinzelInstanz::DatenSperrDatei())));
        marker.remove();
    }
    {
        // A data folder that cannot be made at all (its parent is a file) holds no lock either.
        QFile datei(start.filePath(QStringLiteral("keinordner")));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.close();
        TEinzelInstanz a;
        EXPECT_EQ(a.SperreDatenordner(datei.fileName() + QStringLiteral("/daten")), E::Erste);
    }
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_EQ(chmod(QFile::encodeName(daten.path()).constData(), 0555), 0);
    TEinzelInstanz a;
    TEinzelInstanz b;
    EXPECT_EQ(a.Pruefe(start.path(), laufzeit.path()), E::Erste);
    EXPECT_EQ(a.SperreDatenordner(daten.path()), E::Erste);
    EXPECT_EQ(b.SperreDatenordner(daten.path()), E::Erste);
    EXPECT_TRUE(
        QDir(daten.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    chmod(QFile::encodeName(daten.path()).constData(), 0755);
}

class EinzelInstanzStart : public ProgrammLaufTest
{
};

// The program's own start: with the data folder held by another copy, the start names the
// folder, ends with exit code 0 (no failure) and opens no database there.
TEST_F(EinzelInstanzStart, SecondStartOnTheSameDataFolderSaysSoAndOpensNothing)
{
    TEinzelInstanz andere;
    ASSERT_EQ(andere.SperreDatenordner(datenDir.path() + u'/'), TEinzelInstanz::Ergebnis::Erste);
    const QStringList vorher
        = QDir(datenDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    ToSetups = TToSetups();
    ToSetups.getExtern()->Programme().setMorvathPfadDaten(datenDir.path() + u'/');
    QTemporaryDir start;
    QTemporaryDir eigenerLaufzeitordner;
    TEinzelInstanz diese;
    ASSERT_EQ(diese.Pruefe(start.path(), eigenerLaufzeitordner.path()), TEinzelInstanz::Ergebnis::Erste);
    THauptwinDienste dienste;
    {
        TwjHauptWin w(dienste);
        w.setEinzelInstanz(&diese);
        EXPECT_FALSE(w.FormCreate());
        EXPECT_TRUE(w.LaeuftBereits());
    }
    ASSERT_EQ(ToMessages::instance().testAnzeigen.size(), 1u);
    const QString text = ToMessages::instance().testAnzeigen.front().text;
    EXPECT_TRUE(text.startsWith(TEinzelInstanz::Meldung())) << text.toStdString();
    EXPECT_TRUE(text.contains(datenDir.path())) << text.toStdString();
    EXPECT_EQ(
        QDir(datenDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vorher);
}

} // namespace
