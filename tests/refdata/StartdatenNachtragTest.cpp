// A data folder made before the starter data placed the deleted entities and shipped their flags
// receives both from the seed built into the program: only records and flags that are missing,
// once, and nothing of what the user changed.
#include "db/TStartdaten.h"
#include "radio/TPrefix.h"
#include "radio/TPrefixLocator.h"
#include "refdata/TStartdatenNachtrag.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sqlite3.h>

namespace {

class StartdatenNachtrag : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString ordner = dir.path() + QStringLiteral("/daten/");
    QString daten = ordner + QStringLiteral("daten.db");
    QString bilder = ordner + QStringLiteral("datenf.db");

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(ordner)); }

    static void installiere(const QByteArray& gepackt, const QString& datei)
    {
        QString f;
        ASSERT_EQ(
            TStartdaten::InstalliereAus(gepackt, QByteArray(), datei, &f), TStartdaten::Ergebnis::Installiert)
            << f.toStdString();
    }

    // Runs sql on the file; each row given to zeile.
    template <class Zeile> static void sql(const QString& datei, const char* text, Zeile&& zeile)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, text, -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        int r = SQLITE_ROW;
        while ((r = sqlite3_step(st)) == SQLITE_ROW)
            zeile(st);
        EXPECT_EQ(r, SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    static void sql(const QString& datei, const char* text)
    {
        sql(datei, text, [](sqlite3_stmt*) {});
    }
    static QByteArray blob(sqlite3_stmt* st, int i)
    {
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    }

    // The prefix table's records by row number.
    static std::map<qint64, QByteArray> saetze(const QString& datei)
    {
        std::map<qint64, QByteArray> r;
        sql(datei, "SELECT hrowID, Rec FROM WJPREFIX",
            [&](sqlite3_stmt* st) { r[sqlite3_column_int64(st, 0)] = blob(st, 1); });
        return r;
    }
    static void schreibe(const QString& datei, const std::map<qint64, QByteArray>& neu)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(datei).constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE WJPREFIX SET Rec = ?1 WHERE hrowID = ?2", -1, &st, nullptr),
            SQLITE_OK);
        for (const auto& [id, rec] : neu) {
            sqlite3_bind_blob(st, 1, rec.constData(), int(rec.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 2, id);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // The flag table's rows as (ADIF, picture record), in row order.
    static std::vector<std::pair<int, QByteArray>> flaggen(const QString& datei)
    {
        std::vector<std::pair<int, QByteArray>> r;
        sql(datei, "SELECT ADIF, Rec FROM WJFK ORDER BY hrowID",
            [&](sqlite3_stmt* st) { r.emplace_back(sqlite3_column_int(st, 0), blob(st, 1)); });
        return r;
    }
    static QByteArray inhalt(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static TPrefix prefix(const QByteArray& b)
    {
        TPrefix r;
        r.setBytes(b);
        return r;
    }
};

// The shipped seed places every record of a deleted entity; a folder whose records lack it (as
// the older starter data left them) gets exactly the shipped records back, and only those.
TEST_F(StartdatenNachtrag, AnOlderFolderGetsThePlacesOfTheDeletedEntitiesOnce)
{
    installiere(TStartdaten::GepackteDatenbank(), daten);
    const std::map<qint64, QByteArray> geliefert = saetze(daten);
    std::map<qint64, QByteArray> alt = geliefert;
    int ohneOrt = 0;
    qint64 eigenerOrt = -1, fremdesLand = -1, aktuellOhneOrt = -1;
    for (auto& [id, b] : alt) {
        TPrefix r = prefix(b);
        if (!r.inoff()) {
            // A current entity's record without a place is not the supplement's business.
            if (aktuellOhneOrt < 0 && r.Prefix() == QLatin1String("DL")) {
                aktuellOhneOrt = id;
                r.setLOC(QString());
                r.setgLaenge(0);
                r.setBreite(0);
                b = r.bytes();
            }
            continue;
        }
        ASSERT_FALSE(TPrefixLocator::von(r).isEmpty())
            << "shipped without a place: " << r.Prefix().toStdString();
        r.setLOC(QString());
        r.setgLaenge(0);
        r.setBreite(0);
        if (eigenerOrt < 0) {
            // Placed by the user meanwhile: stays where the user put it.
            eigenerOrt = id;
            r.setLOC(QStringLiteral("JO00AA"));
        } else if (fremdesLand < 0) {
            // An entity the seed does not know: nothing to take.
            fremdesLand = id;
            r.setADIFNr(999);
        } else {
            ++ohneOrt;
        }
        b = r.bytes();
    }
    ASSERT_GE(ohneOrt, 70);
    ASSERT_GE(aktuellOhneOrt, 0);
    schreibe(daten, alt);

    int anzahl = -1;
    QString fehler;
    ASSERT_TRUE(TStartdatenNachtrag::Orte(daten, TStartdaten::GepackteDatenbank(), anzahl, &fehler))
        << fehler.toStdString();
    EXPECT_EQ(anzahl, ohneOrt);
    const std::map<qint64, QByteArray> nachher = saetze(daten);
    ASSERT_EQ(nachher.size(), geliefert.size());
    for (const auto& [id, rec] : nachher) {
        const bool bleibt = id == eigenerOrt || id == fremdesLand || id == aktuellOhneOrt;
        EXPECT_EQ(rec, bleibt ? alt.at(id) : geliefert.at(id)) << prefix(rec).Prefix().toStdString();
    }

    // A second start finds nothing missing and leaves the file as it is.
    const QByteArray vorher = inhalt(daten);
    ASSERT_TRUE(TStartdatenNachtrag::Orte(daten, TStartdaten::GepackteDatenbank(), anzahl, &fehler));
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(inhalt(daten), vorher);
}

// The shipped seed links today's prefixes that counted for a deleted entity to it (VO1 and VO2 to
// Newfoundland, the PJ prefixes to the two Antilles entities); a folder whose records lack the
// link gets it from the seed, once, and keeps what the user set or changed.
TEST_F(StartdatenNachtrag, AnOlderFolderGetsTheEarlierEntitiesOfTodaysPrefixesOnce)
{
    installiere(TStartdaten::GepackteDatenbank(), daten);
    const std::map<qint64, QByteArray> geliefert = saetze(daten);
    std::map<qint64, QString> spalteGeliefert;
    sql(daten, "SELECT hrowID, DXCC2 FROM WJPREFIX", [&](sqlite3_stmt* st) {
        spalteGeliefert[sqlite3_column_int64(st, 0)]
            = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    });
    std::map<qint64, QByteArray> alt = geliefert;
    std::set<QString> ohne;
    qint64 eigeneZuordnung = -1, andereZone = -1;
    for (auto& [id, b] : alt) {
        TPrefix r = prefix(b);
        if (!r.hatDXCC2())
            continue;
        const QString p = r.Prefix().trimmed();
        r.setDXCC2(QString());
        r.setDXCC2bis(0);
        r.setDXCC3(QString());
        r.setDXCC3bis(0);
        if (p == QLatin1String("VO2")) {
            // The user gave it an entity of their own meanwhile: it stays.
            eigeneZuordnung = id;
            r.setDXCC2(QStringLiteral("VE"));
            r.setDXCC2bis(100);
        } else if (p == QLatin1String("PJ4")) {
            // The user changed its zone: the link comes, the zone stays.
            andereZone = id;
            r.setWAZ(QStringLiteral("07"));
            ohne.insert(p);
        } else {
            ohne.insert(p);
        }
        b = r.bytes();
    }
    for (const char* p : { "VO1", "PJ2", "PJ5", "PJ7", "DL", "Y2", "OM", "DM", "UN1F", "UC2", "ZC4" })
        EXPECT_TRUE(ohne.contains(QLatin1String(p))) << p;
    ASSERT_GE(eigeneZuordnung, 0);
    ASSERT_GE(andereZone, 0);
    schreibe(daten, alt);
    sql(daten, "UPDATE WJPREFIX SET DXCC2 = '' WHERE hrowID <> 0");

    int anzahl = -1;
    QString fehler;
    ASSERT_TRUE(TStartdatenNachtrag::Frueher(daten, TStartdaten::GepackteDatenbank(), anzahl, &fehler))
        << fehler.toStdString();
    EXPECT_EQ(anzahl, int(ohne.size()));
    const std::map<qint64, QByteArray> nachher = saetze(daten);
    ASSERT_EQ(nachher.size(), geliefert.size());
    std::map<qint64, QString> spalte;
    sql(daten, "SELECT hrowID, DXCC2 FROM WJPREFIX", [&](sqlite3_stmt* st) {
        spalte[sqlite3_column_int64(st, 0)]
            = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    });
    for (const auto& [id, rec] : nachher) {
        SCOPED_TRACE(prefix(rec).Prefix().toStdString());
        if (id == eigeneZuordnung) {
            EXPECT_EQ(rec, alt.at(id));
            EXPECT_EQ(spalte.at(id), QString());
            continue;
        }
        TPrefix soll = prefix(geliefert.at(id));
        if (id == andereZone)
            soll.setWAZ(QStringLiteral("07"));
        EXPECT_EQ(rec, soll.bytes());
        EXPECT_EQ(spalte.at(id), spalteGeliefert.at(id));
    }

    // A second start finds nothing missing and leaves the file as it is.
    const QByteArray vorher = inhalt(daten);
    ASSERT_TRUE(TStartdatenNachtrag::Frueher(daten, TStartdaten::GepackteDatenbank(), anzahl, &fehler));
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(inhalt(daten), vorher);
}

// The flags of deleted entities come once into a picture database that holds none of them; a
// flag the user deletes afterwards does not come back, and the other flags stay as they are.
TEST_F(StartdatenNachtrag, AnOlderFolderGetsTheFlagsOfTheDeletedEntitiesOnce)
{
    installiere(TStartdaten::GepackteDatenbank(), daten);
    installiere(TStartdaten::GepackteBilder(), bilder);
    std::set<int> geloescht;
    QString fehler;
    ASSERT_TRUE(TStartdatenNachtrag::GeloeschteLaender(daten, geloescht, &fehler)) << fehler.toStdString();
    EXPECT_EQ(geloescht.size(), 62u);
    EXPECT_TRUE(geloescht.contains(229));
    EXPECT_FALSE(geloescht.contains(230));

    const auto geliefert = flaggen(bilder);
    std::vector<std::pair<int, QByteArray>> ihre, andere;
    for (const auto& f : geliefert)
        (geloescht.contains(f.first) ? ihre : andere).push_back(f);
    ASSERT_FALSE(ihre.empty());
    ASSERT_GE(andere.size(), 330u);
    // As the older starter data shipped them.
    QStringList nummern;
    for (const auto& f : ihre)
        nummern << QString::number(f.first);
    sql(bilder, ("DELETE FROM WJFK WHERE ADIF IN (" + nummern.join(u',') + u')').toUtf8().constData());
    ASSERT_EQ(flaggen(bilder), andere);

    int anzahl = -1;
    ASSERT_TRUE(
        TStartdatenNachtrag::Flaggen(bilder, geloescht, TStartdaten::GepackteBilder(), anzahl, &fehler))
        << fehler.toStdString();
    EXPECT_EQ(anzahl, int(ihre.size()));
    std::vector<std::pair<int, QByteArray>> soll = andere;
    soll.insert(soll.end(), ihre.begin(), ihre.end());
    EXPECT_EQ(flaggen(bilder), soll);

    ASSERT_TRUE(
        TStartdatenNachtrag::Flaggen(bilder, geloescht, TStartdaten::GepackteBilder(), anzahl, &fehler));
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(flaggen(bilder), soll);

    sql(bilder, "DELETE FROM WJFK WHERE ADIF = 218");
    const auto ohne = flaggen(bilder);
    ASSERT_TRUE(
        TStartdatenNachtrag::Flaggen(bilder, geloescht, TStartdaten::GepackteBilder(), anzahl, &fehler));
    EXPECT_EQ(anzahl, 0);
    EXPECT_EQ(flaggen(bilder), ohne);
}

// Folders without the program's databases, or with databases of another kind, stay untouched;
// a seed that cannot be read changes nothing and says so.
TEST_F(StartdatenNachtrag, ForeignOrMissingDatabasesStayAndABadSeedChangesNothing)
{
    TStartdatenNachtrag::Ergebnis e;
    QString fehler;
    EXPECT_TRUE(TStartdatenNachtrag::Nachtragen(ordner, e, &fehler)) << fehler.toStdString();
    EXPECT_EQ(e.orte + e.flaggen, 0);
    EXPECT_FALSE(QFile::exists(daten));
    EXPECT_FALSE(QFile::exists(bilder));

    for (const QString& datei : { daten, bilder })
        sql(datei, "CREATE TABLE eigen(a)");
    sql(daten, "INSERT INTO eigen VALUES(7)");
    const QByteArray d = inhalt(daten), b = inhalt(bilder);
    EXPECT_TRUE(TStartdatenNachtrag::Nachtragen(ordner, e, &fehler)) << fehler.toStdString();
    EXPECT_EQ(inhalt(daten), d);
    EXPECT_EQ(inhalt(bilder), b);

    QFile::remove(daten);
    installiere(TStartdaten::GepackteDatenbank(), daten);
    std::map<qint64, QByteArray> alt = saetze(daten);
    for (auto& [id, rec] : alt) {
        TPrefix r = prefix(rec);
        if (r.inoff()) {
            r.setLOC(QString());
            r.setgLaenge(0);
            r.setBreite(0);
            rec = r.bytes();
        }
    }
    schreibe(daten, alt);
    const QByteArray ohneOrte = inhalt(daten);
    int anzahl = -1;
    for (const QByteArray& seed : { QByteArray(), QByteArray("kein gzip"), TStartdaten::GepackteBilder() }) {
        SCOPED_TRACE(seed.left(10).toStdString());
        EXPECT_FALSE(TStartdatenNachtrag::Orte(daten, seed, anzahl, &fehler));
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Startdaten"))) << fehler.toStdString();
        EXPECT_EQ(inhalt(daten), ohneOrte);
    }
}

} // namespace

namespace {

// Every record of a past time the shipped seed holds, by prefix.
std::map<QString, TPrefix> vergangene(const std::map<qint64, QByteArray>& saetze)
{
    std::map<QString, TPrefix> r;
    for (const auto& [id, b] : saetze) {
        TPrefix p;
        p.setBytes(b);
        if (p.bis() > 0 && !p.inoff() && !p.istGanzerCall())
            r.emplace(p.Prefix().trimmed(), p);
    }
    return r;
}

// A folder installed from the shipped seed notes its level: its first start reads nothing more.
// A data database of an older level (a folder made before, or one restored from an older backup)
// is brought up to it at the next start: the records of a past time it lacks come, with the
// earlier entities of today's records; a second start changes nothing and reads no seed. The
// side file of older programs goes.
TEST_F(StartdatenNachtrag, AnOlderOrRestoredDatabaseIsBroughtUpToTheLevelOnce)
{
    installiere(TStartdaten::GepackteDatenbank(), daten);
    installiere(TStartdaten::GepackteBilder(), bilder);
    EXPECT_EQ(TStartdatenNachtrag::StandVon(daten), TStartdatenNachtrag::Stand);
    const QByteArray installiert = inhalt(daten);
    TStartdatenNachtrag::Ergebnis e;
    QString fehler;
    ASSERT_TRUE(TStartdatenNachtrag::Nachtragen(ordner, e, &fehler)) << fehler.toStdString();
    EXPECT_FALSE(e.gelesen);
    EXPECT_EQ(inhalt(daten), installiert);

    const std::map<qint64, QByteArray> geliefert = saetze(daten);
    const std::map<QString, TPrefix> soll = vergangene(geliefert);
    for (const char* p : { "UB5", "UR2", "CR6", "VS6", "UL7", "VP2A", "ZS3" })
        EXPECT_TRUE(soll.contains(QLatin1String(p))) << p;

    // As an older program left the folder: no records of a past time, no DXCC3, DM and the UN
    // records with what the older seed had, no level, the side file beside it.
    const auto altMachen = [&] {
        QStringList weg;
        std::map<qint64, QByteArray> alt;
        for (const auto& [id, b] : geliefert) {
            TPrefix r = prefix(b);
            if (r.bis() > 0 && !r.inoff() && !r.istGanzerCall()) {
                weg << QString::number(id);
                continue;
            }
            if (!r.hatDXCC3())
                continue;
            // The older seed knew the later of the two only where it was a deleted entity's.
            if (r.DXCC2().startsWith(u'*')) {
                r.setDXCC3(QString());
                r.setDXCC3bis(0);
            } else {
                r.setDXCC2(r.DXCC3());
                r.setDXCC2bis(r.DXCC3bis());
                r.setDXCC3(QString());
                r.setDXCC3bis(0);
            }
            alt[id] = r.bytes();
        }
        schreibe(daten, alt);
        sql(daten, ("DELETE FROM WJPREFIX WHERE hrowID IN (" + weg.join(u',') + u')').toUtf8().constData());
        sql(daten, "PRAGMA user_version = 0");
        ASSERT_TRUE(vergangene(saetze(daten)).empty());
    };
    altMachen();
    {
        QFile seite(ordner + QLatin1String(TStartdatenNachtrag::AlteStandDatei));
        ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
        seite.write("0123456789abcdef\n");
    }
    const QByteArray alterStand = inhalt(daten);

    ASSERT_TRUE(TStartdatenNachtrag::Nachtragen(ordner, e, &fehler)) << fehler.toStdString();
    EXPECT_TRUE(e.gelesen);
    EXPECT_EQ(e.neu, int(soll.size()));
    EXPECT_GT(e.frueher, 10);
    EXPECT_EQ(TStartdatenNachtrag::StandVon(daten), TStartdatenNachtrag::Stand);
    EXPECT_FALSE(QFile::exists(ordner + QLatin1String(TStartdatenNachtrag::AlteStandDatei)));
    // Every record as shipped: the new ones with their bytes (their row numbers are new), the
    // others in their rows.
    const std::map<qint64, QByteArray> nachher = saetze(daten);
    ASSERT_EQ(nachher.size(), geliefert.size());
    std::map<QString, QByteArray> nachherNachPrefix, geliefertNachPrefix;
    for (const auto& [id, b] : nachher) {
        const TPrefix r = prefix(b);
        if (const auto g = geliefert.find(id);
            g != geliefert.end() && prefix(g->second).Prefix() == r.Prefix()) {
            EXPECT_EQ(b, g->second) << r.Prefix().toStdString();
        } else
            nachherNachPrefix[r.Prefix()] = b.left(157) + b.mid(161); // autore is the row's
    }
    for (const auto& [p, r] : soll)
        geliefertNachPrefix[r.Prefix()] = r.bytes().left(157) + r.bytes().mid(161);
    EXPECT_EQ(nachherNachPrefix, geliefertNachPrefix);

    // The second start: nothing read, nothing changed.
    const QByteArray aktuell = inhalt(daten);
    ASSERT_TRUE(TStartdatenNachtrag::Nachtragen(ordner, e, &fehler)) << fehler.toStdString();
    EXPECT_FALSE(e.gelesen);
    EXPECT_EQ(inhalt(daten), aktuell);

    // The older database restored from a backup: brought up to the level again.
    {
        QFile f(daten);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alterStand);
    }
    ASSERT_TRUE(TStartdatenNachtrag::Nachtragen(ordner, e, &fehler)) << fehler.toStdString();
    EXPECT_TRUE(e.gelesen);
    EXPECT_EQ(e.neu, int(soll.size()));
    EXPECT_EQ(vergangene(saetze(daten)).size(), soll.size());
    EXPECT_EQ(TStartdatenNachtrag::StandVon(daten), TStartdatenNachtrag::Stand);
}

// A record of a past time whose prefix the folder holds in a record of its own (the user made
// one) does not come; a user's earlier entity stays.
TEST_F(StartdatenNachtrag, ARecordOfAPastTimeDoesNotReplaceTheUsersOwn)
{
    installiere(TStartdaten::GepackteDatenbank(), daten);
    std::map<qint64, QByteArray> alt = saetze(daten);
    qint64 ub5 = -1;
    for (auto& [id, b] : alt) {
        TPrefix r = prefix(b);
        if (r.Prefix() == QLatin1String("UB5")) {
            ub5 = id;
            r.setBis(0); // the user's own record, open-ended
            b = r.bytes();
        }
    }
    ASSERT_GE(ub5, 0);
    schreibe(daten, alt);
    sql(daten, "PRAGMA user_version = 1");
    TStartdatenNachtrag::Ergebnis e;
    QString fehler;
    ASSERT_TRUE(TStartdatenNachtrag::Nachtragen(ordner, e, &fehler)) << fehler.toStdString();
    EXPECT_EQ(e.neu, 0);
    EXPECT_EQ(saetze(daten), alt);
}

// A prefix table of another build than expected: the update changes nothing, notes no level and
// says why in German, without SQLite's English words.
TEST_F(StartdatenNachtrag, AForeignPrefixTableIsNamedInGerman)
{
    sql(daten, "CREATE TABLE WJPREFIX (hrowID INTEGER PRIMARY KEY, Prefix VARCHAR)");
    sql(daten, "INSERT INTO WJPREFIX (Prefix) VALUES ('DL')");
    const QByteArray vorher = inhalt(daten);
    TStartdatenNachtrag::Ergebnis e;
    QString fehler;
    EXPECT_FALSE(TStartdatenNachtrag::Nachtragen(ordner, e, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("nicht so aufgebaut"))) << fehler.toStdString();
    for (const char* englisch : { "no such", "column", "error", "database" })
        EXPECT_FALSE(fehler.contains(QLatin1String(englisch))) << fehler.toStdString();
    EXPECT_EQ(inhalt(daten), vorher);
    EXPECT_EQ(TStartdatenNachtrag::StandVon(daten), 0);
}

} // namespace
