// The connection list on temporary folders: file names by edition, one file per group,
// read-only and in-memory groups, a failed open that is retried, and a pipe, folder or device in
// a database's place named, not opened.
#include "TestTabelle.h"

#include "base/GlobStartVerzeichnis.h"
#include "base/ToSetups.h"
#include "common/KeineDateien.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TSqlConnection.h"
#include "platform/DateiPruefung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SQLiteDriverListeTest : public ::testing::Test
{
protected:
    Meldungen meldungen;
    QTemporaryDir dir;
    TSQLiteDriverListe liste;

    QString altStart = GlobStartVerzeichnis;
    ToSetupDirs altDirs = *ToSetups.getDirs();

    SQLiteDriverListeTest()
    {
        GlobStartVerzeichnis = dir.path() + u'/';
        ToSetups.getDirs()->setDirDaten(dir.path() + QStringLiteral("/daten/"));
    }
    ~SQLiteDriverListeTest() override
    {
        GlobStartVerzeichnis = altStart;
        ToSetups.setDirs(altDirs);
    }
    QString pfad(const QString& rel) const { return dir.path() + u'/' + rel; }
};

TEST_F(SQLiteDriverListeTest, GermanOrEnglishNamesByMarkerForTheWholeRun)
{
    struct Case
    {
        enumTreiberTabelleGruppe g;
        const char* deutsch;
        const char* englisch;
    };
    const Case cases[] = {
        { eTreiberTabUserDaten, "userdaten.db", "userdata.db" },
        { eTreiberTabUserLogbuchExtern1, "userlogbuch.db", "userlogbook.db" },
        { eTreiberTabUserEinstellungenExtern2, "usereinstellungen.db", "usersettings.db" },
        { eTreiberTabFotos, "datenf.db", "dataf.db" },
        { eTreiberTabUserTempMem, ":memory:", ":memory:" },
        { eTreiberTabFirmaClw, "firmaclw.db", "firmaclw.db" },
        { eTreiberTabFirmaTempMem, ":memory:", ":memory:" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(liste.GetDateiName(c.g), QString::fromLatin1(c.deutsch));
    // The choice holds even when the marker appears later.
    QFile(pfad(QStringLiteral("MV_E.TXT"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(liste.GetDateiName(eTreiberTabUserDaten), QStringLiteral("userdaten.db"));
    liste.ResetDateiNamen();
    for (const Case& c : cases)
        EXPECT_EQ(liste.GetDateiName(c.g), QString::fromLatin1(c.englisch));
    QFile::remove(pfad(QStringLiteral("MV_E.TXT")));
    EXPECT_EQ(liste.GetDateiName(eTreiberTabUserDaten), QStringLiteral("userdata.db"));

    EXPECT_EQ(liste.GetDateiPfad(eTreiberTabUserDaten), dir.path() + QStringLiteral("/daten/"));
    EXPECT_EQ(liste.GetDateiPfad(eTreiberTabFirmaMSW), dir.path() + u'/');
    for (auto g : { eTreiberTabUserDatenExtern1, eTreiberTabUserTempMem, eTreiberTabUserDiplom,
             eTreiberTabContest, eTreiberTabFirmaTempMem })
        EXPECT_TRUE(liste.GetDateiPfad(g).isEmpty());
}

TEST_F(SQLiteDriverListeTest, OneFilePerGroupInTheFolderOfTheFirstTable)
{
    QDir(dir.path()).mkdir(QStringLiteral("a"));
    QDir(dir.path()).mkdir(QStringLiteral("b"));
    auto eins = liste.InitConnection(eTreiberTabUserDaten, pfad(QStringLiteral("a/WJLOCA")));
    ASSERT_TRUE(eins);
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("a/userdaten.db"))));
    auto zwei = liste.InitConnection(eTreiberTabUserDaten, pfad(QStringLiteral("b/ANDERE")));
    EXPECT_EQ(eins, zwei);
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("b/userdaten.db"))));

    auto mem = liste.InitConnection(eTreiberTabUserTempMem, pfad(QStringLiteral("b/X")));
    ASSERT_TRUE(mem);
    EXPECT_EQ(mem->database(), QStringLiteral(":memory:"));

    liste.SchliesseConnections(true);
    EXPECT_FALSE(eins->isOpen());
    EXPECT_TRUE(mem->isOpen()); // the temporary in-memory group survives
    EXPECT_EQ(liste.InitConnection(eTreiberTabUserTempMem, QString()), mem);
    liste.SchliesseConnections(false);
    EXPECT_FALSE(mem->isOpen());
    EXPECT_TRUE(meldungen.fehler.isEmpty());
}

TEST_F(SQLiteDriverListeTest, ReadOnlyGroupRefusesAWrite)
{
    // The sibling's logbook file, written by it before.
    {
        auto schreib = liste.InitConnection(eTreiberTabUserLogbuch, pfad(QStringLiteral("X")));
        ASSERT_TRUE(schreib);
        auto t = oeffneTestTabelle(schreib, QStringLiteral("LOG"));
        ASSERT_TRUE(fuegeEin(*t, QStringLiteral("DL1"), 1));
        liste.SchliesseConnections(false);
    }
    auto conn = liste.InitConnection(eTreiberTabUserLogbuchExtern1, pfad(QStringLiteral("X")));
    ASSERT_TRUE(conn);
    EXPECT_TRUE(conn->readOnly());
    bool ok = false;
    auto t = oeffneTestTabelle(conn, QStringLiteral("LOG"), &ok);
    ASSERT_TRUE(ok) << meldungen.fehler.join(u'\n').toStdString();
    EXPECT_TRUE(t->Finde(2, QStringLiteral("DL1"), true, false));
    EXPECT_FALSE(fuegeEin(*t, QStringLiteral("DL2"), 2));
    ASSERT_EQ(meldungen.fehler.size(), 1);
    EXPECT_TRUE(meldungen.fehler.first().startsWith(QStringLiteral("LOG ")))
        << meldungen.fehler.first().toStdString();
    EXPECT_EQ(t->zaehle(QString(), QStringLiteral("*")), 1);
}

TEST_F(SQLiteDriverListeTest, ReadOnlyGroupNeverWritesItsFile)
{
    // Missing: not made; the open fails and says which file.
    const QString datei = pfad(QStringLiteral("userlogbuch.db"));
    EXPECT_EQ(liste.InitConnection(eTreiberTabUserLogbuchExtern1, pfad(QStringLiteral("X"))), nullptr);
    EXPECT_FALSE(QFile::exists(datei));
    ASSERT_EQ(meldungen.fehler.size(), 1);
    EXPECT_TRUE(meldungen.fehler.first().startsWith(datei)) << meldungen.fehler.first().toStdString();

    // A database without the table: opening the table neither creates it nor its indexes, and
    // nothing reports a write refused.
    {
        auto schreib = liste.InitConnection(eTreiberTabUserLogbuch, pfad(QStringLiteral("X")));
        ASSERT_TRUE(schreib);
        auto t = oeffneTestTabelle(schreib, QStringLiteral("ANDERE"));
        ASSERT_TRUE(fuegeEin(*t, QStringLiteral("DL1"), 1));
        liste.SchliesseConnections(false);
    }
    meldungen.fehler.clear();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray vorher = f.readAll();
    f.close();
    auto conn = liste.InitConnection(eTreiberTabUserLogbuchExtern1, pfad(QStringLiteral("X")));
    ASSERT_TRUE(conn);
    bool ok = false;
    auto t = oeffneTestTabelle(conn, QStringLiteral("LOG"), &ok);
    EXPECT_TRUE(ok);
    for (const QString& m : meldungen.fehler)
        EXPECT_FALSE(m.contains(QStringLiteral("readonly"))) << m.toStdString();
    t.reset();
    liste.SchliesseConnections(false);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher);
}

TEST_F(SQLiteDriverListeTest, FailedOpenIsReportedOnceAndRetried)
{
    const QString tabelle = pfad(QStringLiteral("fehlt/WJLOCA"));
    EXPECT_EQ(liste.InitConnection(eTreiberTabUserDaten, tabelle), nullptr);
    EXPECT_EQ(liste.InitConnection(eTreiberTabUserDaten, tabelle), nullptr);
    ASSERT_EQ(meldungen.fehler.size(), 1);
    EXPECT_EQ(meldungen.fehler.first(),
        QStringLiteral("Datei kann nicht geöffnet werden. ") + pfad(QStringLiteral("fehlt/userdaten.db")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("fehlt")));
    auto c = liste.InitConnection(eTreiberTabUserDaten, tabelle);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isOpen());

    // A file that is no database opens, but its first statement fails and is shown.
    QFile kaputt(pfad(QStringLiteral("fehlt/usercalls.db")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write(QByteArray(4096, 'x'));
    kaputt.close();
    auto k = liste.InitConnection(eTreiberTabUserCalls, tabelle);
    ASSERT_TRUE(k);
    bool ok = true;
    auto t = oeffneTestTabelle(k, QStringLiteral("CALLS"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(meldungen.fehler.size(), 2);
}

TEST_F(SQLiteDriverListeTest, APipeFolderOrDeviceInADatabasesPlaceIsNamedNotOpened)
{
    const PipeWaechter waechter(dir.path());
    // The sibling's logbook read in place, and a logbook of the program's own.
    for (const enumTreiberTabelleGruppe gruppe : { eTreiberTabUserLogbuchExtern1, eTreiberTabUserLogbuch }) {
        for (const KeineDatei& d : macheKeineDateien(dir.path(), QStringLiteral("x.db"))) {
            SCOPED_TRACE(std::string(d.art) + (gruppe == eTreiberTabUserLogbuch ? ", own" : ", sibling's"));
            meldungen.fehler.clear();
            const QString datei = pfad(QStringLiteral("userlogbuch.db"));
            ASSERT_TRUE(QFile::rename(d.pfad, datei));
            TSQLiteDriverListe neu; // a fresh run: each group is said once until it opens
            EXPECT_EQ(neu.InitConnection(gruppe, pfad(QStringLiteral("X"))), nullptr);
            ASSERT_EQ(meldungen.fehler.size(), 1);
            EXPECT_EQ(meldungen.fehler.first(), DateiPruefung::Hindernis(datei));
            ASSERT_TRUE(QFile::remove(datei) || QDir(datei).removeRecursively());
        }
    }
    // The connection itself refuses them too, naming them; a file and memory open as before.
    for (const KeineDatei& d : macheKeineDateien(dir.path(), QStringLiteral("y.db"))) {
        SCOPED_TRACE(d.art);
        for (const bool nurLesen : { true, false }) {
            TSqlConnection c(d.pfad, nurLesen);
            QString fehler;
            EXPECT_FALSE(c.open(&fehler));
            EXPECT_EQ(fehler, DateiPruefung::Hindernis(d.pfad));
        }
    }
    TSqlConnection mem(QStringLiteral(":memory:"), false);
    EXPECT_TRUE(mem.open(nullptr));
    auto gut = liste.InitConnection(eTreiberTabUserLogbuch, pfad(QStringLiteral("X")));
    ASSERT_TRUE(gut);
    EXPECT_TRUE(gut->isOpen());
}

} // namespace
