// The map-data service loaded from the real tables: places with their record numbers and
// labels, the lighthouse placeholders handed over and then deleted, the older German places
// repaired while read, and the ADIF colours of the prefix tables.
#include "KarteTestUmgebung.h"
#include "db/TSqlConnection.h"

#include "radio/TdbPrefix.h"
#include "refdata/TKarteDB.h"
#include "refdata/TKarteDBQuelleTabellen.h"
#include "refdata/TdbOrte.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

namespace {

struct QuellOrt
{
    const char* name;
    double lon = 0;
    double lat = 0;
    int32_t zoom = 0;
    int32_t offx = 0;
    int32_t offy = 0;
    int32_t adif = 0;
};

class KarteQuelleTabellenTest : public KarteTest
{
protected:
    KarteQuelleTabellenTest() { KarteDB().setQuelle(&KarteDBQuelleTabellen()); }

    static void schreibeOrte(enumOrte art, std::initializer_list<QuellOrt> orte)
    {
        TdbOrte db(art, eTreiberSQLite);
        for (const QuellOrt& o : orte) {
            db.Clear();
            db.setName(QString::fromUtf8(o.name));
            db.setLongitude(o.lon);
            db.setLatitude(o.lat);
            db.setZoom(o.zoom);
            db.setPosoffsetx(o.offx);
            db.setPosoffsety(o.offy);
            db.setADIF(o.adif);
            ASSERT_TRUE(db.Add()) << o.name;
        }
    }
    static void loescheOrt(enumOrte art, const QString& name)
    {
        TdbOrte db(art, eTreiberSQLite);
        ASSERT_TRUE(db.FindeName(name));
        ASSERT_TRUE(db.Loesche());
    }
    // "tag:caption zoom offx/offy adif" of every used entry, in array order.
    template <class First, class Next> static std::vector<QString> labels(First first, Next next)
    {
        std::vector<QString> r;
        for (const TOrtRec* o = first(); o; o = next())
            if (!o->caption.str().isEmpty())
                r.push_back(QStringLiteral("%1:%2 %3 %4/%5 %6 %7,%8")
                                .arg(o->tag)
                                .arg(o->caption.str())
                                .arg(o->zoom)
                                .arg(o->posoffsetx)
                                .arg(o->posoffsety)
                                .arg(o->ADIF)
                                .arg(double(o->longitude))
                                .arg(double(o->latitude)));
        return r;
    }
    static std::vector<QString> weltOrte()
    {
        return labels([] { return KarteDB().OrteFirstRec(); }, [] { return KarteDB().OrteNextRec(); });
    }
    static std::vector<QString> dlOrte()
    {
        return labels([] { return KarteDB().OrteDLFirstRec(); }, [] { return KarteDB().OrteDLNextRec(); });
    }
};

TEST_F(KarteQuelleTabellenTest, PlacesArriveAtTheirRecordNumberWithTheirLabels)
{
    schreibeOrte(eOrteWelt2,
        { { "Lima", -77.04, -12.05, 129, 3, -4, 136 }, { "weg", 1, 1 },
            { "Oslo", 10.75, 59.91, 64, 0, 0, 266 } });
    loescheOrt(eOrteWelt2, QStringLiteral("weg"));
    schreibeOrte(eOrteDL2, { { "Bonn", 7.1, 50.73, 32, 5, 6, 230 }, { "Kiel", 10.13, 54.32, 8 } });
    // The older German table is not read while the list table has a record 1.
    schreibeOrte(eOrteDL, { { "Alt", 1, 1, 32, 1, 1 } });

    KarteDB().Init(true);

    EXPECT_EQ(weltOrte(),
        (std::vector<QString> { QStringLiteral("1:Lima 129 3/-4 136 -77.04,-12.05"),
            QStringLiteral("3:Oslo 64 0/0 266 10.75,59.91") }));
    EXPECT_EQ(dlOrte(),
        (std::vector<QString> {
            QStringLiteral("1:Bonn 32 5/6 230 7.1,50.73"), QStringLiteral("2:Kiel 8 0/0 0 10.13,54.32") }));
    // The older table kept its offsets: it was not read.
    TdbOrte alt(eOrteDL, eTreiberSQLite);
    ASSERT_TRUE(alt.FindeName(QStringLiteral("Alt")));
    EXPECT_EQ(alt.posoffsetx(), 1);
}

// The starter data fills the world array's standard size, and record numbers only grow: a place
// the user adds later, and the places of a user file after it, are read (and drawn) all the same.
TEST_F(KarteQuelleTabellenTest, PlacesNumberedPastTheStandardSizeArriveToo)
{
    const auto folgenummer = [this](const char* tabelle, int nummer) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(daten + QStringLiteral("daten.db")).constData(), &db,
                      SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        const QByteArray sql = QStringLiteral("UPDATE sqlite_sequence SET seq = %1 WHERE name = '%2'")
                                   .arg(nummer)
                                   .arg(QLatin1String(tabelle))
                                   .toUtf8();
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_changes(db), 1);
        sqlite3_close(db);
    };
    schreibeOrte(eOrteWelt2, { { "Lima", -77.04, -12.05, 129 } });
    folgenummer("WJO2", TKarteDB::MaxOrte + 5000);
    schreibeOrte(eOrteWelt2, { { "Neu", 10, 50, 3 } });
    schreibeOrte(eOrteDL2, { { "Bonn", 7.1, 50.73, 32 } });
    folgenummer("WJOD2", TKarteDB::MaxOrteDL + 7);
    schreibeOrte(eOrteDL2, { { "Dorf", 7, 51, 8 } });
    QFile text(daten + QStringLiteral("ORTE.TXT"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Textort;1;2;0;0;0;\n");
    text.close();

    KarteDB().Init(true);

    EXPECT_EQ(weltOrte(),
        (std::vector<QString> { QStringLiteral("1:Lima 129 0/0 0 -77.04,-12.05"),
            QStringLiteral("25001:Neu 3 0/0 0 10,50"), QStringLiteral("25002:Textort 129 0/0 0 1,2") }));
    EXPECT_EQ(dlOrte(),
        (std::vector<QString> {
            QStringLiteral("1:Bonn 32 0/0 0 7.1,50.73"), QStringLiteral("40008:Dorf 8 0/0 0 7,51") }));
    EXPECT_TRUE(dienst.shown.empty());
}

TEST_F(KarteQuelleTabellenTest, OlderGermanPlacesLoseZoom32OffsetsInTheTableWhileRead)
{
    schreibeOrte(eOrteDL,
        { { "Zoom32", 6.1, 50.1, 32, 7, 0 }, { "Zoom32y", 6.2, 50.2, 32, 0, -2 },
            { "Zoom16", 6.3, 50.3, 16, 4, 5 }, { "Zoom32null", 6.4, 50.4, 32, 0, 0 } });
    // A world place table read first does not stand in for the German one.
    schreibeOrte(eOrteWelt, { { "Welt", 1, 2, 129 } });

    KarteDB().Init(true);

    EXPECT_EQ(dlOrte(),
        (std::vector<QString> { QStringLiteral("1:Zoom32 32 0/0 0 6.1,50.1"),
            QStringLiteral("2:Zoom32y 32 0/0 0 6.2,50.2"), QStringLiteral("3:Zoom16 16 4/5 0 6.3,50.3"),
            QStringLiteral("4:Zoom32null 32 0/0 0 6.4,50.4") }));
    struct Case
    {
        const char* name;
        int32_t x, y;
    };
    for (const Case& c :
        std::initializer_list<Case> { { "Zoom32", 0, 0 }, { "Zoom32y", 0, 0 }, { "Zoom16", 4, 5 } }) {
        SCOPED_TRACE(c.name);
        TdbOrte db(eOrteDL, eTreiberSQLite);
        ASSERT_TRUE(db.FindeName(QString::fromUtf8(c.name)));
        EXPECT_EQ(db.posoffsetx(), c.x);
        EXPECT_EQ(db.posoffsety(), c.y);
    }
    // The repair is stored: a fresh connection sees it.
    KarteDB().DeInit();
    QString offen;
    ToDBFkt().Schliesse_Datenbanken(offen);
    ASSERT_TRUE(ToDBFkt().Initialisiere_Datenbanken());
    TdbOrte db(eOrteDL, eTreiberSQLite);
    ASSERT_TRUE(db.FindeName(QStringLiteral("Zoom32")));
    EXPECT_EQ(db.posoffsetx(), 0);
}

TEST_F(KarteQuelleTabellenTest, LighthousePlaceholdersAreHandedOverThenDeleted)
{
    struct Turm
    {
        const char* nummer;
        const char* name;
        const char* dxcc = "";
        const char* iota = "";
    };
    {
        TdbOrte db(eLighthouse, eTreiberSQLite);
        for (const Turm& t :
            std::initializer_list<Turm> { { "-", "Erster" }, { "0002", "Roter Sand", "DL", "EU-047" },
                { "-", "Platz a" }, { "-", "Platz b" }, { "0005", "Hiddensee", "DL" }, { "-", "Platz c" } }) {
            db.Clear();
            db.setNummer(QString::fromUtf8(t.nummer));
            db.setName(QString::fromUtf8(t.name));
            db.setDXCC(QString::fromUtf8(t.dxcc));
            db.setIOTAnr(QString::fromUtf8(t.iota));
            db.setLongitude(8.0);
            db.setLatitude(54.0);
            ASSERT_TRUE(db.Add()) << t.name;
        }
    }

    KarteDB().Init(true);

    std::vector<QString> geladen;
    for (const TLighthouseRec* l = KarteDB().LightHouseFirstRec(); l; l = KarteDB().LightHouseNextRec())
        if (!l->caption.str().isEmpty())
            geladen.push_back(QString::number(l->tag) + u':' + l->caption.str());
    EXPECT_EQ(geladen,
        (std::vector<QString> { QStringLiteral("1:- Erster  "), QStringLiteral("2:0002 Roter Sand DL EU-047"),
            QStringLiteral("3:- Platz a  "), QStringLiteral("4:- Platz b  "),
            QStringLiteral("5:0005 Hiddensee DL "), QStringLiteral("6:- Platz c  ") }));
    // Every placeholder after the first record is gone; the first record is never tested.
    std::vector<QString> bleiben;
    TdbOrte db(eLighthouse, eTreiberSQLite);
    for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true))
        bleiben.push_back(QString::number(db.autore()) + u':' + db.Name());
    EXPECT_EQ(bleiben,
        (std::vector<QString> {
            QStringLiteral("1:Erster"), QStringLiteral("2:Roter Sand"), QStringLiteral("5:Hiddensee") }));
}

TEST_F(KarteQuelleTabellenTest, AdifColoursLandInTheirSlots)
{
    {
        TdbPrefix db(ePrefixADIFFarbe);
        struct Farbe
        {
            int32_t adif;
            uint8_t farbe;
        };
        for (const Farbe& f : std::initializer_list<Farbe> { { 230, 4 }, { 0, 9 }, { 1001, 9 }, { 1000, 11 },
                 { 1, 12 }, { 227, 200 }, { 206, 3 }, { 281, 0 } }) {
            db.Clear();
            db.SetADIFNr(f.adif);
            db.SetFarbe(f.farbe);
            ASSERT_TRUE(db.Add()) << f.adif;
        }
    }

    KarteDB().Init(false);

    struct Case
    {
        int32_t adif;
        uint8_t farbe;
    };
    for (const Case& c : std::initializer_list<Case> { { 230, 4 }, { 1000, 11 }, { 1, 12 }, { 227, 200 },
             { 206, 200 }, { 281, 0 }, { 2, 0 }, { 0, 0 }, { 1001, 0 } }) {
        SCOPED_TRACE(c.adif);
        EXPECT_EQ(KarteDB().GetADIFFarbe(c.adif), c.farbe);
    }
}

// Loading the places commits and reopens the German-place table's connection, with the tables
// and without them (a map loaded with no source).
TEST_F(KarteQuelleTabellenTest, LoadingPlacesCommitsTheGermanPlaceConnection)
{
    schreibeOrte(eOrteDL, { { "Alt", 6.1, 50.1, 32, 0, 0 } });
    auto verbindung = ToSQLiteDriverListe().InitConnection(eTreiberTabDaten, daten + QStringLiteral("x"));
    ASSERT_TRUE(verbindung);
    TdbOrte offen(eOrteDL, eTreiberSQLite);
    ASSERT_TRUE(offen.StartCache(true));
    offen.Clear();
    offen.setName(QStringLiteral("Neu"));
    ASSERT_TRUE(offen.Add());
    ASSERT_TRUE(verbindung->inTransaction());

    KarteDB().InitRest();

    EXPECT_FALSE(verbindung->inTransaction());
    // A connection of its own sees the place written in the transaction.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(daten + QStringLiteral("daten.db")).constData(), &db,
                  SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM WJOD", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 2);
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_TRUE(dienst.shown.empty());
}

TEST_F(KarteQuelleTabellenTest, LoadingWithoutPlaceTablesShowsNothing)
{
    struct Case
    {
        const char* name;
        bool mitQuelle;
        bool allesLaden;
    } const faelle[] = {
        { "no source, places only", false, false },
        { "no source, everything", false, true },
        { "tables, places only", true, false },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        KarteDB().setQuelle(c.mitQuelle ? &KarteDBQuelleTabellen() : nullptr);
        KarteDB().DeInit();
        if (c.allesLaden)
            KarteDB().Init(true);
        else
            KarteDB().InitRest();
        EXPECT_TRUE(dienst.shown.empty());
    }
}

} // namespace
