// The starter data installation: packing, unpacking of damaged seeds, which data databases may
// be replaced, and the install into a new data folder that leaves a used one alone.
#include "base/GlobStartVerzeichnis.h"
#include "base/ToSetups.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TStartdaten.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// An SQLite file with one table and the given rows, as bytes.
QByteArray startdatenDb(const QString& ordner, const char* name, int zeilen)
{
    const QString pfad = ordner + u'/' + QLatin1String(name);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(QFile::encodeName(pfad).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(
                  db, "CREATE TABLE \"WJ P\"(a INTEGER); CREATE TABLE t2(b TEXT)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    for (int i = 0; i < zeilen; ++i)
        EXPECT_EQ(sqlite3_exec(db, "INSERT INTO \"WJ P\" VALUES(1)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QByteArray startdatenLies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void startdatenSchreib(const QString& pfad, const QByteArray& b)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(b), b.size());
}

class StartdatenTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString ordner = dir.path();
    QString altStart = GlobStartVerzeichnis;

    StartdatenTest()
    {
        GlobStartVerzeichnis = ordner + QStringLiteral("/start/");
        QDir().mkpath(GlobStartVerzeichnis);
        ToSQLiteDriverListe().ResetDateiNamen();
    }
    ~StartdatenTest() override
    {
        GlobStartVerzeichnis = altStart;
        ToSQLiteDriverListe().ResetDateiNamen();
    }
    QByteArray gepackt(const QByteArray& roh)
    {
        QByteArray g;
        QString fehler;
        EXPECT_TRUE(TStartdaten::Packe(roh, g, &fehler)) << fehler.toStdString();
        return g;
    }
};

TEST_F(StartdatenTest, PackingIsRepeatableAndUnpacksToTheSameBytes)
{
    const QByteArray roh = startdatenDb(ordner, "a.db", 50);
    const QByteArray g = gepackt(roh);
    EXPECT_EQ(g, gepackt(roh)) << "no time stamp in the header";
    EXPECT_LT(g.size(), roh.size());
    QByteArray zurueck;
    QString fehler;
    ASSERT_TRUE(TStartdaten::Entpacke(g, zurueck, &fehler)) << fehler.toStdString();
    EXPECT_EQ(zurueck, roh);
}

TEST_F(StartdatenTest, DamagedSeedsFailWithAMessageAndNeverHalfInstall)
{
    const QByteArray roh = startdatenDb(ordner, "a.db", 200);
    const QByteArray g = gepackt(roh);
    const QString ziel = ordner + QStringLiteral("/ziel.db");
    QRandomGenerator zufall(21);
    for (int i = 0; i < 300; ++i) {
        QByteArray kaputt = g;
        if (i % 3 == 0)
            kaputt.truncate(zufall.bounded(int(g.size())));
        else
            for (int k = 0; k < 1 + i % 5; ++k)
                kaputt[zufall.bounded(int(kaputt.size()))] = char(zufall.bounded(256));
        if (i % 7 == 0)
            kaputt.append("Rest");
        SCOPED_TRACE(i);
        QString fehler;
        const auto e = TStartdaten::InstalliereAus(kaputt, QByteArray(), ziel, &fehler);
        if (e == TStartdaten::Ergebnis::Installiert) {
            // A change zlib cannot see (a header byte it ignores) must still give the database.
            EXPECT_EQ(startdatenLies(ziel), roh);
            QFile::remove(ziel);
            continue;
        }
        EXPECT_EQ(e, TStartdaten::Ergebnis::Fehler);
        EXPECT_FALSE(fehler.isEmpty());
        EXPECT_FALSE(QFile::exists(ziel));
    }
    // Nothing half-written stays beside it.
    EXPECT_EQ(
        QDir(ordner).entryList({ QStringLiteral("ziel.db*") }, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(StartdatenTest, UnpackedDataThatIsNoDatabaseIsRefused)
{
    QByteArray fastDb = startdatenDb(ordner, "a.db", 200);
    fastDb[3] = 'Q';
    struct Case
    {
        const char* name;
        QByteArray roh;
    } const faelle[] = {
        { "shorter than the header", "kein SQLite" },
        { "several unpacked pieces", QByteArray(3 << 20, 'x') },
        { "a database with one header byte changed", fastDb },
    };
    const QString ziel = ordner + QStringLiteral("/ziel.db");
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        QString fehler;
        EXPECT_EQ(
            TStartdaten::InstalliereAus(gepackt(c.roh), {}, ziel, &fehler), TStartdaten::Ergebnis::Fehler);
        EXPECT_EQ(fehler, QStringLiteral("Startdaten sind keine Datenbank"));
        EXPECT_EQ(QDir(ordner).entryList({ QStringLiteral("ziel.db*") }, QDir::Files | QDir::Hidden),
            QStringList());
    }
}

TEST_F(StartdatenTest, OnlyDatabasesWithoutASingleRowMayBeReplaced)
{
    startdatenDb(ordner, "leer.db", 0);
    startdatenDb(ordner, "voll.db", 1);
    startdatenSchreib(ordner + QStringLiteral("/null.db"), {});
    startdatenSchreib(ordner + QStringLiteral("/fremd.db"), "keine Datenbank, aber Inhalt");
    struct Case
    {
        const char* datei;
        bool ohneDaten;
    } const faelle[] = {
        { "fehlt.db", true },
        { "null.db", true },
        { "leer.db", true },
        { "voll.db", false },
        { "fremd.db", false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.datei);
        EXPECT_EQ(TStartdaten::OhneDaten(ordner + u'/' + QLatin1String(c.datei)), c.ohneDaten);
    }
}

// Only a file SQLite cannot read as a database is damaged: an empty one, a missing one, a used
// or an empty database are not, nor is one that cannot be read at all.
TEST_F(StartdatenTest, OnlyAFileThatIsNoDatabaseIsDamaged)
{
    const QByteArray voll = startdatenDb(ordner, "voll.db", 1);
    startdatenDb(ordner, "leer.db", 0);
    startdatenSchreib(ordner + QStringLiteral("/null.db"), {});
    startdatenSchreib(ordner + QStringLiteral("/fremd.db"), "keine Datenbank, aber Inhalt");
    startdatenSchreib(ordner + QStringLiteral("/kurz.db"), "SQLite");
    startdatenSchreib(ordner + QStringLiteral("/kopf.db"), voll.left(100) + QByteArray(4000, '\xff'));
    startdatenSchreib(ordner + QStringLiteral("/gesperrt.db"), "keine Datenbank");
    QFile::setPermissions(ordner + QStringLiteral("/gesperrt.db"), QFile::WriteOwner);
    QFile probe(ordner + QStringLiteral("/gesperrt.db"));
    const bool lesbar = probe.open(QIODevice::ReadOnly); // root reads it anyway
    struct Case
    {
        const char* datei;
        bool beschaedigt;
    } const faelle[] = {
        { "fehlt.db", false },
        { "null.db", false },
        { "leer.db", false },
        { "voll.db", false },
        { "fremd.db", true },
        { "kurz.db", true },
        { "kopf.db", true },
        { "gesperrt.db", lesbar },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.datei);
        EXPECT_EQ(TStartdaten::Beschaedigt(ordner + u'/' + QLatin1String(c.datei)), c.beschaedigt);
    }
}

// A damaged data database is moved aside with its journal, under a name that is not taken, and
// the seed takes its place; a seed that cannot be written puts it back.
TEST_F(StartdatenTest, ADamagedDataDatabaseIsKeptAsideAndTheSeedTakesItsPlace)
{
    const QString daten = ordner + QStringLiteral("/daten/");
    QDir().mkpath(daten);
    const QString ziel = daten + QStringLiteral("daten.db");
    startdatenSchreib(ziel, "kaputt");
    startdatenSchreib(ziel + QStringLiteral("-journal"), "altes Journal");
    const QString heute = ziel + QStringLiteral(".beschaedigt-") + QDate::currentDate().toString(Qt::ISODate);
    startdatenSchreib(heute, "schon einmal beiseite gelegt");
    QString fehler;
    QStringList beiseite;
    ASSERT_EQ(TStartdaten::Installiere(daten, &fehler, &beiseite), TStartdaten::Ergebnis::Installiert)
        << fehler.toStdString();
    ASSERT_EQ(beiseite, QStringList { heute + QStringLiteral("-2") });
    EXPECT_EQ(startdatenLies(heute + QStringLiteral("-2")), QByteArray("kaputt"));
    EXPECT_EQ(startdatenLies(heute + QStringLiteral("-2-journal")), QByteArray("altes Journal"));
    EXPECT_EQ(startdatenLies(heute), QByteArray("schon einmal beiseite gelegt"));
    EXPECT_FALSE(QFile::exists(ziel + QStringLiteral("-journal")));
    EXPECT_FALSE(TStartdaten::Beschaedigt(ziel));
    EXPECT_FALSE(TStartdaten::OhneDaten(ziel));
    const QString text = TStartdaten::BeiseiteText(beiseite);
    EXPECT_TRUE(text.contains(QStringLiteral("\"daten.db\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QFileInfo(heute).fileName() + QStringLiteral("-2"))) << text.toStdString();
    // Again: nothing to move.
    beiseite.clear();
    EXPECT_EQ(TStartdaten::Installiere(daten, &fehler, &beiseite), TStartdaten::Ergebnis::Vorhanden);
    EXPECT_TRUE(beiseite.isEmpty());
}

TEST_F(StartdatenTest, AUsedDatabaseIsLeftAloneAnEmptyOneIsReplaced)
{
    const QByteArray seed = gepackt(startdatenDb(ordner, "seed.db", 3));
    const QString ziel = ordner + QStringLiteral("/daten.db");
    const QByteArray benutzt = startdatenDb(ordner, "daten.db", 1);
    QString fehler;
    EXPECT_EQ(TStartdaten::InstalliereAus(seed, "Hinweis", ziel, &fehler), TStartdaten::Ergebnis::Vorhanden);
    EXPECT_EQ(startdatenLies(ziel), benutzt);

    QFile::remove(ziel);
    startdatenDb(ordner, "daten.db", 0);
    EXPECT_EQ(TStartdaten::InstalliereAus(seed, "Hinweis", ziel, &fehler), TStartdaten::Ergebnis::Installiert)
        << fehler.toStdString();
    EXPECT_FALSE(TStartdaten::OhneDaten(ziel));
    EXPECT_EQ(QFile::permissions(ziel) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);
    EXPECT_EQ(
        startdatenLies(ordner + u'/' + QLatin1String(TStartdaten::HinweisDatei)), QByteArray("Hinweis"));
}

TEST_F(StartdatenTest, TheShippedSeedGoesIntoANewDataFolderUnderTheEditionsName)
{
    ASSERT_FALSE(TStartdaten::GepackteDatenbank().isEmpty()) << "the build ships a seed";
    EXPECT_TRUE(TStartdaten::Hinweis().contains("GeoNames"));
    const QString daten = ordner + QStringLiteral("/neu/daten/");
    QString fehler;
    ASSERT_EQ(TStartdaten::Installiere(daten, &fehler), TStartdaten::Ergebnis::Installiert)
        << fehler.toStdString();
    EXPECT_FALSE(TStartdaten::OhneDaten(daten + QStringLiteral("daten.db")));
    EXPECT_TRUE(QFile::exists(daten + QLatin1String(TStartdaten::HinweisDatei)));
    // The second start finds it and changes nothing.
    const QByteArray vorher = startdatenLies(daten + QStringLiteral("daten.db"));
    EXPECT_EQ(TStartdaten::Installiere(daten, &fehler), TStartdaten::Ergebnis::Vorhanden);
    EXPECT_EQ(startdatenLies(daten + QStringLiteral("daten.db")), vorher);

    // The flags come in a picture database of their own; a folder made before they were
    // shipped receives them at its next start, its data untouched.
    ASSERT_FALSE(TStartdaten::GepackteBilder().isEmpty()) << "the build ships the flags";
    EXPECT_FALSE(TStartdaten::OhneDaten(daten + QStringLiteral("datenf.db")));
    ASSERT_TRUE(QFile::remove(daten + QStringLiteral("datenf.db")));
    EXPECT_EQ(TStartdaten::Installiere(daten, &fehler), TStartdaten::Ergebnis::Vorhanden);
    EXPECT_FALSE(TStartdaten::OhneDaten(daten + QStringLiteral("datenf.db")));
    EXPECT_EQ(startdatenLies(daten + QStringLiteral("daten.db")), vorher);

    // The English edition names its data database "data.db".
    startdatenSchreib(GlobStartVerzeichnis + QStringLiteral("mv_e.txt"), "e");
    ToSQLiteDriverListe().ResetDateiNamen();
    const QString englisch = ordner + QStringLiteral("/en/");
    ASSERT_EQ(TStartdaten::Installiere(englisch, &fehler), TStartdaten::Ergebnis::Installiert);
    EXPECT_TRUE(QFile::exists(englisch + QStringLiteral("data.db")));
    EXPECT_FALSE(QFile::exists(englisch + QStringLiteral("daten.db")));

    EXPECT_EQ(TStartdaten::Installiere(QString(), &fehler), TStartdaten::Ergebnis::Fehler);
}

} // namespace
