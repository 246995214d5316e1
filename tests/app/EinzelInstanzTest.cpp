#include "app/TEinzelInstanz.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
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

} // namespace
