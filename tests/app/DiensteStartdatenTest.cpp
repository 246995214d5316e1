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

// A data database that is no database (a cut copy, bytes of something else) is kept beside the
// new one under a dated name, the seed takes its place, and the user is told once where the old
// file lies; the next start finds a working database and says nothing. A picture database so
// damaged is replaced the same way.
TEST_F(DiensteStartdatenTest, ADamagedDataDatabaseIsKeptAsideAndReplacedOnce)
{
    struct Fall
    {
        const char* name;
        const char* datei;
        QByteArray inhalt;
    };
    const Fall faelle[] = {
        { "text in the data database", "daten.db", "keine Datenbank, nur Text\n" },
        { "a data database cut after its header", "daten.db",
            QByteArray("SQLite format 3\0", 16) + "\x10\x00" },
        { "garbage in the picture database", "datenf.db", QByteArray(4096, '\x5a') },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ToMessages::instance().testAnzeigen.clear();
        QDir(daten).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(daten));
        {
            QFile kaputt(daten + QLatin1String(f.datei));
            ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
            ASSERT_EQ(kaputt.write(f.inhalt), f.inhalt.size());
        }
        {
            THauptwinDienste dienste;
            ASSERT_TRUE(dienste.Initialisiere_Datenbanken());
            QString offen;
            ToDBFkt().Schliesse_Datenbanken(offen);
        }
        const QString datei = daten + QLatin1String(f.datei);
        EXPECT_FALSE(TStartdaten::Beschaedigt(datei));
        EXPECT_FALSE(TStartdaten::OhneDaten(datei));
        const QStringList beiseite
            = QDir(daten).entryList({ QLatin1String(f.datei) + QStringLiteral(".beschaedigt-*") });
        ASSERT_EQ(beiseite.size(), 1) << beiseite.join(u' ').toStdString();
        QFile alt(daten + beiseite.front());
        ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
        EXPECT_EQ(alt.readAll(), f.inhalt);
        ASSERT_EQ(ToMessages::instance().testAnzeigen.size(), 1u);
        const auto& a = ToMessages::instance().testAnzeigen.front();
        EXPECT_EQ(a.ueberschrift, QStringLiteral("Beschädigte Datendatei ersetzt"));
        EXPECT_TRUE(a.text.contains(u'"' + beiseite.front() + u'"')) << a.text.toStdString();
        EXPECT_TRUE(a.text.contains(QStringLiteral("nicht gelöscht"))) << a.text.toStdString();

        // The next start: nothing to tell, nothing moved.
        ToMessages::instance().testAnzeigen.clear();
        {
            THauptwinDienste dienste;
            ASSERT_TRUE(dienste.Initialisiere_Datenbanken());
            QString offen;
            ToDBFkt().Schliesse_Datenbanken(offen);
        }
        EXPECT_TRUE(ToMessages::instance().testAnzeigen.empty());
        EXPECT_EQ(QDir(daten).entryList({ QStringLiteral("*.beschaedigt-*") }).size(), 1);
    }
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
