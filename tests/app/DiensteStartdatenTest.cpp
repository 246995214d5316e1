// The start services put the starter data into a new data folder before the databases start,
// and leave a data folder that already holds data alone.
#include "app/THauptwinDienste.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TStartdaten.h"
#include "ui/ToMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class DiensteStartdatenTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString daten = dir.path() + QStringLiteral("/daten/");
    ToSetupDirs alteOrdner = *ToSetups.getDirs();

    void SetUp() override
    {
        ToMessages::instance().setTestModus(true);
        ToMessages::instance().testAnzeigen.clear();
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(daten);
    }
    void TearDown() override
    {
        QString offen;
        ToDBFkt().Schliesse_Datenbanken(offen);
        ToSetups.setDirs(alteOrdner);
        ToMessages::instance().setTestModus(false);
    }
};

TEST_F(DiensteStartdatenTest, ANewDataFolderGetsTheSeedBeforeTheDatabasesStart)
{
    THauptwinDienste dienste;
    ASSERT_TRUE(dienste.Initialisiere_Datenbanken());
    EXPECT_FALSE(TStartdaten::OhneDaten(daten + QStringLiteral("daten.db")));
    EXPECT_TRUE(ToMessages::instance().testAnzeigen.empty());
}

TEST_F(DiensteStartdatenTest, AFolderWithDataKeepsItsDatabase)
{
    QDir().mkpath(daten);
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open(QFile::encodeName(daten + QStringLiteral("daten.db")).constData(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE eigen(a); INSERT INTO eigen VALUES(7)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    QFile vorher(daten + QStringLiteral("daten.db"));
    ASSERT_TRUE(vorher.open(QIODevice::ReadOnly));
    const QByteArray inhalt = vorher.readAll();
    vorher.close();

    THauptwinDienste dienste;
    ASSERT_TRUE(dienste.Initialisiere_Datenbanken());
    QFile nachher(daten + QStringLiteral("daten.db"));
    ASSERT_TRUE(nachher.open(QIODevice::ReadOnly));
    EXPECT_EQ(nachher.readAll(), inhalt);
    EXPECT_FALSE(QFile::exists(daten + QLatin1String(TStartdaten::HinweisDatei)));
}

TEST_F(DiensteStartdatenTest, ASeedThatCannotBeWrittenIsReportedAndTheStartGoesOn)
{
    // A file where the data folder should be: the folder cannot be made.
    QFile sperre(dir.path() + QStringLiteral("/daten"));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();

    THauptwinDienste dienste;
    EXPECT_TRUE(dienste.Initialisiere_Datenbanken());
    ASSERT_EQ(ToMessages::instance().testAnzeigen.size(), 1u);
}

} // namespace
