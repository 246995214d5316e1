// A full disk during an import: the old logbook stays whole, the user is told once and in
// German that the disk is full, and the close that follows (whose every write fails alike) ends
// with one notice. The child (ProgrammKind.h) reads the log under a file-size limit.
#include "ProgrammKind.h"

#include <gtest/gtest.h>

namespace {

using namespace ProgrammKind;

class VollerDatentraeger : public ProgrammKindTest
{
};

TEST_F(VollerDatentraeger, AnImportOnAFullDiskKeepsTheOldLogbookAndSaysSoOnceInGerman)
{
    QProcess kind;
    starte(kind, QStringLiteral("voll"));
    QStringList zeilen;
    ASSERT_TRUE(warteAuf(kind, QStringLiteral("ENDE"), zeilen))
        << zeilen.join(u'\n').toStdString() << kind.readAllStandardError().toStdString();
    ASSERT_TRUE(kind.waitForFinished(60000));
    const QString alles = zeilen.join(u'\n');
    const QStringList import = zeilen.filter(QRegularExpression(QStringLiteral("^IMPORT ")));
    const QStringList schluss = zeilen.filter(QRegularExpression(QStringLiteral("^SCHLUSS ")));

    // One message for the import: the disk is full, the old logbook stays.
    ASSERT_EQ(import.size(), 1) << alles.toStdString();
    EXPECT_TRUE(import.front().contains(QStringLiteral("Der Datenträger ist voll"))) << alles.toStdString();
    EXPECT_TRUE(import.front().contains(QStringLiteral("bleibt erhalten"))) << alles.toStdString();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("QSOS %1").arg(kAlteQsos))) << alles.toStdString();
    // At most one notice for the close.
    EXPECT_LE(schluss.size(), 1) << alles.toStdString();
    for (const QString& z : import + schluss) {
        SCOPED_TRACE(z.toStdString());
        for (const char* englisch :
            { "disk I/O error", "cannot rollback", "no transaction", "database or disk is full" })
            EXPECT_FALSE(z.contains(QLatin1String(englisch)));
    }

    const QStringList danach = naechsterStart();
    EXPECT_TRUE(danach.contains(QStringLiteral("QSOS %1").arg(kAlteQsos)))
        << danach.join(u'\n').toStdString();
}

} // namespace
