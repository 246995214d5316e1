// The start services put the starter data into a new data folder before the databases start,
// and leave a data folder that already holds data alone.
#include "app/THauptwinDienste.h"
#include "base/ToSetups.h"
#include "db/TDBFkt.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TStartdaten.h"
#include "logbook/TQsoStandort.h"
#include "radio/TPrefix.h"
#include "ui/ToMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <utility>
#include <vector>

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

// A folder made while the starter data left the deleted entities without a place gets their
// places at its next start, before anything reads them: an old QSO then stands at its entity.
TEST_F(DiensteStartdatenTest, AFolderWhoseDeletedEntitiesHaveNoPlaceGetsThemAtItsNextStart)
{
    QDir().mkpath(daten);
    QString f;
    ASSERT_EQ(TStartdaten::InstalliereAus(
                  TStartdaten::GepackteDatenbank(), QByteArray(), daten + QStringLiteral("daten.db"), &f),
        TStartdaten::Ergebnis::Installiert)
        << f.toStdString();
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open(QFile::encodeName(daten + QStringLiteral("daten.db")).constData(), &db), SQLITE_OK);
    std::vector<std::pair<qint64, QByteArray>> ohneOrt;
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT hrowID, Rec FROM WJPREFIX", -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) {
        TPrefix r;
        r.setBytes(sqlite3_column_blob(st, 1), sqlite3_column_bytes(st, 1));
        if (!r.inoff())
            continue;
        r.setLOC(QString());
        r.setgLaenge(0);
        r.setBreite(0);
        ohneOrt.emplace_back(sqlite3_column_int64(st, 0), r.bytes());
    }
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE WJPREFIX SET Rec = ?1 WHERE hrowID = ?2", -1, &st, nullptr),
        SQLITE_OK);
    for (const auto& [id, rec] : ohneOrt) {
        sqlite3_bind_blob(st, 1, rec.constData(), int(rec.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, id);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // Such a folder notes no level of the starter data, as the starter data of then noted none.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_GE(ohneOrt.size(), 70u);

    THauptwinDienste dienste;
    ASSERT_TRUE(dienste.Initialisiere_Datenbanken());
    EXPECT_TRUE(ToMessages::instance().testAnzeigen.empty());
    TQsoStandort standort;
    const TQsoStandort::Entitaet e = standort.ausCall(QStringLiteral("4X1OLD"), QStringLiteral("15.03.1960"));
    EXPECT_EQ(e.adif, 196);
    EXPECT_TRUE(e.loc.startsWith(QStringLiteral("KM71"))) << e.loc.toStdString() << ": Jerusalem";
}

} // namespace
