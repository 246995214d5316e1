// The starter data the program ships, installed into a new data folder and read through the
// program's own accessors: calls resolve by date, the maps and places are there, and the
// map-data service loads them.
#include "RefdataTestUmgebung.h"

#include "base/ToDates.h"
#include "db/TStartdaten.h"
#include "logbook/TQsoStandort.h"
#include "radio/TToPrefix.h"
#include "radio/TdbPrefix.h"
#include "radio/ToLocator.h"
#include "refdata/TKarteDB.h"
#include "refdata/TKarteDBQuelleTabellen.h"
#include "refdata/TdbLandinfo.h"
#include "refdata/TdbOrte.h"
#include "refdata/TdbPunkte.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sqlite3.h>
#include <vector>

namespace {

class StartdatenInhaltTest : public RefdataTest
{
protected:
    ToSetupKarten alteKarten = *ToSetups.getKarten();

    void SetUp() override
    {
        ToSetups.setKarten(ToSetupKarten {});
        QString fehler;
        ASSERT_EQ(TStartdaten::Installiere(daten, &fehler), TStartdaten::Ergebnis::Installiert)
            << fehler.toStdString();
    }
    void TearDown() override
    {
        KarteDB().DeInit();
        KarteDB().setQuelle(nullptr);
        ToSetups.setKarten(alteKarten);
    }
    // The ADIF number a call resolves to on a day; 0 when the call finds no entity valid then.
    static int adifAm(const QString& call, int32_t tag)
    {
        TdbPrefix db(ePrefix);
        bool menue = false;
        return db.FindePrefix(call, tag, nullptr, menue) == 0 ? db.ADIFNr() : 0;
    }
};

TEST_F(StartdatenInhaltTest, CallsResolveToTheEntityOfTheirDay)
{
    struct Case
    {
        const char* call;
        int d, m, y; // 0: today
        int adif;
    } const faelle[] = {
        { "DL1ABC", 0, 0, 0, 230 },
        { "K1ABC", 0, 0, 0, 291 },
        { "JA1ABC", 0, 0, 0, 339 },
        // A deleted entity with a prefix of its own: only up to its end (28 Feb 1994); later
        // the shorter prefix of the current entity answers.
        { "ZS9A", 1, 1, 1990, 488 },
        { "ZS9A", 0, 0, 0, 462 },
        // Current prefixes beside the deleted entities' sub-prefixes.
        { "ZS6ABC", 0, 0, 0, 462 },
        { "4X4AB", 0, 0, 0, 336 },
        { "4X1UF", 0, 0, 0, 336 },
        { "4X1UF", 1, 1, 2024, 336 },
        // A prefix a live entity took over: the deleted one up to its end (2 Oct 1990).
        { "Y22ABC", 1, 6, 1985, 229 },
        { "Y22ABC", 0, 0, 0, 230 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(std::string(c.call) + " " + std::to_string(c.y));
        const int32_t tag = c.y == 0 ? ToDates.TodayUTC() : ToDates.DMYtoDate(c.d, c.m, c.y);
        EXPECT_EQ(adifAm(QString::fromLatin1(c.call), tag), c.adif);
    }
    EXPECT_EQ(fehler(), "");
}

// Every record of a deleted entity that a call can reach, as shipped. A call under it resolves to
// the deleted entity up to the entity's last day; today it resolves to the entity of the next
// shorter prefix that is valid (0: none is, the call stays "not valid then"). The calls' own
// answers come from the statistics' marks and the call search as well.
TEST_F(StartdatenInhaltTest, CallsUnderADeletedEntitysPrefixFindTheEntityOfTheirDay)
{
    struct Fall
    {
        const char* prefix;
        const char* call;
        int damals; // ADIF number on the deleted entity's last day
        int heute; // ADIF number today
    } const faelle[] = {
        { "1M", "1MAB", 178, 0 },
        { "4X1", "4X1AB", 196, 336 },
        { "5H1", "5H1AB", 307, 470 },
        { "7J1", "7J1AB", 194, 339 },
        { "8Z4", "8Z4AB", 226, 378 },
        { "8Z5", "8Z5AB", 68, 378 },
        { "9K3", "9K3AB", 68, 348 },
        { "9M2", "9M2ABC", 155, 299 },
        { "9S4", "9S4AB", 210, 414 },
        { "9U5", "9U5AB", 208, 404 },
        { "AC3", "AC3AB", 231, 291 },
        { "AC4", "AC4AB", 268, 291 },
        { "CN2", "CN2AB", 264, 446 },
        { "CR10", "CR10AB", 200, 149 },
        { "FB8", "FB8AB", 39, 227 },
        { "FF", "FFAB", 59, 227 },
        { "FI8", "FI8AB", 58, 227 },
        { "FN8", "FN8AB", 67, 227 },
        { "FQ8", "FQ8AB", 57, 227 },
        { "I1", "I1AB", 271, 248 },
        { "I5", "I5AB", 115, 248 },
        { "JR6", "JR6ABC", 193, 339 },
        { "JZ0", "JZ0AB", 184, 0 },
        { "KH5K", "KH5KAB", 134, 197 },
        { "KS4", "KS4ABC", 228, 291 },
        { "PJ", "PJAB", 85, 0 },
        { "PK1", "PK1AB", 119, 327 },
        { "PK2", "PK2ABC", 119, 327 },
        { "PK3", "PK3AB", 119, 327 },
        { "PK4", "PK4AB", 258, 327 },
        { "PK5", "PK5AB", 183, 327 },
        { "PK6", "PK6AB", 30, 327 },
        { "R1/M", "R1/M", 151, 54 },
        { "ST0", "ST0AB", 244, 466 },
        { "UN1", "UN1AB", 128, 130 },
        { "VO", "VOAB", 186, 0 },
        { "VQ1", "VQ1AB", 307, 0 },
        { "VQ6", "VQ6AB", 26, 0 },
        { "VS2", "VS2AB", 155, 0 },
        { "VS4", "VS4AB", 220, 0 },
        { "VS9A", "VS9AAB", 243, 0 },
        { "VS9H", "VS9HAB", 139, 0 },
        { "VS9K", "VS9KAB", 127, 0 },
        { "VS9P", "VS9PAB", 243, 0 },
        { "VS9S", "VS9SAB", 243, 0 },
        { "ZC5", "ZC5AB", 25, 0 },
        { "ZC6", "ZC6AB", 196, 0 },
        { "ZD4", "ZD4AB", 102, 0 },
        { "ZS0", "ZS0AB", 493, 462 },
        { "ZS1", "ZS1ABC", 493, 462 },
        { "ZS9", "ZS9AB", 488, 462 },
    };
    // The deleted entities' callable records of the seed, with their last day.
    std::map<QString, TPrefix> geloescht;
    {
        sqlite3* db = nullptr;
        const QByteArray pfad = QFile::encodeName(daten + QStringLiteral("daten.db"));
        ASSERT_EQ(sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Rec FROM WJPREFIX", -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            TPrefix r;
            r.setBytes(sqlite3_column_blob(st, 0), sqlite3_column_bytes(st, 0));
            // Records of a past time of current entities (UB5 of Ukraine) have a test of their own.
            if (r.inoff() && r.bis() > 0 && !r.Prefix().startsWith(u'*'))
                geloescht.emplace(r.Prefix(), r);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    std::set<QString> geprueft;
    const int32_t heute = ToDates.TodayUTC();
    TQsoStandort standort;
    for (const Fall& f : faelle) {
        const QString call = QString::fromLatin1(f.call);
        SCOPED_TRACE(call.toStdString());
        const auto it = geloescht.find(QString::fromLatin1(f.prefix));
        ASSERT_NE(it, geloescht.end()) << f.prefix;
        geprueft.insert(it->first);
        const int32_t letzter = it->second.bis();
        EXPECT_EQ(adifAm(call, letzter), f.damals);
        EXPECT_EQ(it->second.ADIFNr(), f.damals);
        EXPECT_EQ(adifAm(call, heute), f.heute);
        EXPECT_EQ(adifAm(call, 0), f.heute);
        // The statistics' marks, by the QSO's date as stored.
        EXPECT_EQ(standort.ausCall(call, ToDates.DateToDateString(letzter, DatePictureYYYY)).adif, f.damals);
        EXPECT_EQ(standort.ausCall(call, ToDates.DateToDateString(heute, DatePictureYYYY)).adif, f.heute);
        // The call search resolves by today's date.
        TdbPrefix suche(ePrefix);
        EXPECT_EQ(suche.FindePrefixHeute(call, false), f.heute ? 0 : 2);
        if (f.heute) {
            EXPECT_EQ(suche.ADIFNr(), f.heute);
        }
    }
    for (const auto& [prefix, rec] : geloescht)
        EXPECT_TRUE(geprueft.count(prefix)) << "no case for " << prefix.toStdString();
    EXPECT_EQ(fehler(), "");
}

// Today's prefixes longer than a deleted entity's own that counted for it: a call under one
// resolves to the deleted entity up to its last day and to today's entity from the day after.
TEST_F(StartdatenInhaltTest, LongerPrefixesOfTodayFindTheDeletedEntityOfTheirDay)
{
    struct Case
    {
        const char* call;
        int d, m, y; // the deleted entity's last day
        int damals, danach;
        int heute = 0; // where today's entity is another than the day after's
    } const faelle[] = {
        { "VO1ABC", 31, 3, 1949, 186, 1 },
        { "VO2ABC", 31, 3, 1949, 186, 1 },
        { "PJ2ABC", 9, 10, 2010, 85, 517 },
        { "PJ4ABC", 9, 10, 2010, 85, 520 },
        { "PJ5ABC", 9, 10, 2010, 255, 519 },
        { "PJ6ABC", 9, 10, 2010, 255, 519 },
        { "PJ7ABC", 9, 10, 2010, 255, 518 },
        { "PJ8ABC", 9, 10, 2010, 255, 518 },
        { "PJ0ABC", 9, 10, 2010, 255, 518 },
        // Karelia was European Russia's after the Karelo-Finnish SSR, until UN became
        // Kazakhstan's block.
        { "UN1FAB", 30, 6, 1960, 128, 54, 130 },
        { "UN1QAB", 30, 6, 1960, 128, 54, 130 },
        // The same-text prefixes of before, unchanged.
        { "Y22ABC", 2, 10, 1990, 229, 230 },
        { "DL1ABC", 16, 9, 1973, 81, 230 },
        { "OK1ABC", 31, 12, 1992, 218, 503 },
    };
    TQsoStandort standort;
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.call);
        const QString call = QString::fromLatin1(c.call);
        const int32_t letzter = ToDates.DMYtoDate(c.d, c.m, c.y);
        EXPECT_EQ(adifAm(call, letzter), c.damals);
        EXPECT_EQ(adifAm(call, letzter + 1), c.danach);
        EXPECT_EQ(adifAm(call, ToDates.TodayUTC()), c.heute ? c.heute : c.danach);
        EXPECT_EQ(standort.ausCall(call, ToDates.DateToDateString(letzter, DatePictureYYYY)).adif, c.damals);
        EXPECT_EQ(
            standort.ausCall(call, ToDates.DateToDateString(letzter + 1, DatePictureYYYY)).adif, c.danach);
    }

    // Every current record of the seed that names earlier entities: a call under it finds the
    // older one on its last day, the later one from the day after up to its own last day, and
    // from the day after that its own entity once that exists.
    std::map<QString, int> entitaet; // entity key -> ADIF number, from the main records
    std::vector<TPrefix> frueher;
    {
        sqlite3* db = nullptr;
        const QByteArray pfad = QFile::encodeName(daten + QStringLiteral("daten.db"));
        ASSERT_EQ(sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Rec FROM WJPREFIX", -1, &st, nullptr), SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            TPrefix r;
            r.setBytes(sqlite3_column_blob(st, 0), sqlite3_column_bytes(st, 0));
            if (r.sel() == 'H' || r.sel() == 'D')
                entitaet.emplace(r.DXCC().trimmed(), r.ADIFNr());
            if (!r.inoff() && r.bis() <= 0 && r.hatDXCC2() && !r.istGanzerCall())
                frueher.push_back(r);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    std::set<QString> prefixe;
    for (const TPrefix& r : frueher) {
        const QString prefix = r.Prefix().trimmed();
        const QString call = prefix.contains(u'/') ? prefix : prefix + QStringLiteral("OLD");
        SCOPED_TRACE(call.toStdString());
        prefixe.insert(prefix);
        const auto damals = entitaet.find(r.DXCC2().trimmed());
        ASSERT_NE(damals, entitaet.end()) << r.DXCC2().toStdString();
        EXPECT_EQ(adifAm(call, r.DXCC2bis()), damals->second);
        if (r.hatDXCC3()) {
            const auto davor = entitaet.find(r.DXCC3().trimmed());
            ASSERT_NE(davor, entitaet.end()) << r.DXCC3().toStdString();
            EXPECT_LT(r.DXCC3bis(), r.DXCC2bis());
            EXPECT_EQ(adifAm(call, r.DXCC3bis()), davor->second);
            EXPECT_EQ(adifAm(call, r.DXCC3bis() + 1), damals->second);
        }
        EXPECT_EQ(adifAm(call, ToDates.TodayUTC()), r.ADIFNr());
        if (r.seit() <= r.DXCC2bis() + 1) {
            EXPECT_EQ(adifAm(call, r.DXCC2bis() + 1), r.ADIFNr());
        } else {
            EXPECT_NE(adifAm(call, r.DXCC2bis() + 1), damals->second);
        }
    }
    for (const char* p : { "VO1", "VO2", "PJ0", "PJ2", "PJ4", "PJ5", "PJ6", "PJ7", "PJ8", "UN1F", "Y2", "DL",
             "DM", "UN", "UC2", "ZC4", "VP6" })
        EXPECT_TRUE(prefixe.contains(QLatin1String(p))) << p;
    EXPECT_EQ(fehler(), "");
}

// The country file's exact calls that fit the prefix field are whole-call records: such a call
// finds its own entity (KG4DFX is no station of Guantanamo Bay), also portable, while a longer
// or shorter call goes by its prefix.
TEST_F(StartdatenInhaltTest, ExactCallsOfTheCountryFileFindTheirOwnEntity)
{
    struct Fall
    {
        const char* call;
        int adif;
    } const faelle[] = {
        { "KG4DFX", 291 },
        { "KG4DFX/P", 291 },
        { "kg4dfx", 291 },
        { "KG4DF", 105 },
        { "KG4DFXA", 105 },
        { "KG4AB", 105 },
        { "9M4SDX", 247 },
        { "9M4SDY", 299 },
    };
    const QString heute = ToDates.DateToDateString(ToDates.TodayUTC(), DatePictureYYYY);
    TQsoStandort standort;
    for (const Fall& f : faelle) {
        const QString call = QString::fromLatin1(f.call);
        SCOPED_TRACE(call.toStdString());
        EXPECT_EQ(adifAm(call, 0), f.adif);
        EXPECT_EQ(standort.ausCall(call, heute).adif, f.adif);
        TdbPrefix suche(ePrefix);
        ASSERT_EQ(suche.FindePrefixHeute(call, false), 0);
        EXPECT_EQ(suche.ADIFNr(), f.adif);
    }
    // A whole call's record carries its own zones.
    TdbPrefix db(ePrefix);
    ASSERT_TRUE(db.FindePrefixMenue(QStringLiteral("KG4DFX"), QString()));
    EXPECT_TRUE(db.GetRecPrefix().istGanzerCall());
    EXPECT_EQ(db.DXCC(), QStringLiteral("K"));
    EXPECT_EQ(db.WAZ(), QStringLiteral("05"));
    ASSERT_TRUE(db.FindePrefixMenue(QStringLiteral("KG4"), QString()));
    EXPECT_FALSE(db.GetRecPrefix().istGanzerCall());
    EXPECT_EQ(fehler(), "");
}

TEST_F(StartdatenInhaltTest, MapsPlacesAndCountryInformationAreThere)
{
    std::set<int32_t> laender;
    {
        TdbPunkte welt(ePunkte, eTreiberSQLite);
        for (bool ok = welt.Erste(1, eDBLimitAll); ok; ok = welt.Naechste(false, true))
            if (welt.iRec().li_ADIF() > 0)
                laender.insert(welt.iRec().li_ADIF());
    }
    EXPECT_GE(laender.size(), 200u);
    EXPECT_TRUE(laender.contains(230));

    // Germany: the land area, then the state borders numbered by state code x 1000 + part.
    std::set<int32_t> staaten;
    {
        TdbPunkte dl(ePunkteDL, eTreiberSQLite);
        for (bool ok = dl.Erste(1, eDBLimitAll); ok; ok = dl.Naechste(false, true)) {
            const int32_t nr = dl.iRec().li_Nummer();
            if (nr >= 1000 && nr < 99000)
                staaten.insert(nr / 1000);
        }
    }
    EXPECT_EQ(staaten.size(), 16u);

    TdbPunkte physis(ePunktePhysis, eTreiberSQLite);
    EXPECT_GT(physis.ZaehleKeys(1, QString(), QString()), 100);

    for (enumOrte art : { eOrteWelt2, eOrteDL2 }) {
        SCOPED_TRACE(int(art));
        TdbOrte orte(art, eTreiberSQLite);
        ASSERT_TRUE(orte.FindeName(QStringLiteral("Berlin")));
        EXPECT_EQ(orte.ADIF(), 230);
        EXPECT_NEAR(orte.Longitude(), 13.4, 0.2);
        EXPECT_NEAR(orte.Latitude(), 52.5, 0.2);
    }

    TdbLandinfo info(eLandinfo, eTreiberSQLite);
    ASSERT_TRUE(info.FindeNr(230));
    EXPECT_EQ(info.getRec().Hauptstadt(), QStringLiteral("Berlin"));
    EXPECT_TRUE(info.getRec().AFUinfos().startsWith(QStringLiteral("Fläche: ")));
    EXPECT_EQ(fehler(), "");
}

// World places carry their German name where it is another name, and keep the English one as
// their remark; the Germany map's places read German too.
TEST_F(StartdatenInhaltTest, PlacesAreNamedInGermanAndKeepTheirEnglishName)
{
    struct Fall
    {
        enumOrte art;
        const char* name;
        const char* englisch; // the remark; empty where the name is the place's own
        double lon, lat;
    } const faelle[] = {
        { eOrteWelt2, "München", "Munich", 11.58, 48.14 },
        { eOrteWelt2, "Mailand", "Milan", 9.19, 45.46 },
        { eOrteWelt2, "Moskau", "Moscow", 37.62, 55.75 },
        { eOrteWelt2, "Wien", "Vienna", 16.37, 48.21 },
        { eOrteWelt2, "Warschau", "Warsaw", 21.01, 52.23 },
        { eOrteWelt2, "Kapstadt", "Cape Town", 18.42, -33.93 },
        { eOrteWelt2, "Paris", "", 2.35, 48.85 },
        { eOrteWelt2, "Santiago", "", -70.65, -33.46 }, // not the longer "Santiago de Chile"
        { eOrteDL2, "München", "", 11.58, 48.14 },
        { eOrteDL2, "Köln", "", 6.95, 50.94 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + " " + std::to_string(int(f.art)));
        TdbOrte orte(f.art, eTreiberSQLite);
        ASSERT_TRUE(orte.FindeName(QString::fromUtf8(f.name)));
        EXPECT_NEAR(orte.Longitude(), f.lon, 0.2);
        EXPECT_NEAR(orte.Latitude(), f.lat, 0.2);
        if (f.art == eOrteWelt2) {
            EXPECT_EQ(orte.Bemerkung(), QString::fromUtf8(f.englisch));
        }
    }
    for (const char* englisch : { "Munich", "Milan", "Vienna" }) {
        SCOPED_TRACE(englisch);
        EXPECT_FALSE(TdbOrte(eOrteWelt2, eTreiberSQLite).FindeName(QString::fromLatin1(englisch)));
        EXPECT_FALSE(TdbOrte(eOrteDL2, eTreiberSQLite).FindeName(QString::fromLatin1(englisch)));
    }
    EXPECT_EQ(fehler(), "");
}

TEST_F(StartdatenInhaltTest, TheMapDataServiceLoadsTheSeed)
{
    ToSetups.getDirs()->setDirTemp(daten);
    KarteDB().setQuelle(&KarteDBQuelleTabellen());
    KarteDB().Init(true);

    EXPECT_GE(KarteDB().GetADIFFarbe(230), 201);
    EXPECT_LE(KarteDB().GetADIFFarbe(230), 208);
    int listen = 0;
    int32_t nummer = 0, adif = 0;
    float minx = 0, miny = 0, maxx = 0, maxy = 0;
    for (bool ok = KarteDB().WeltPunkteMinFirstRec(nummer, adif, minx, miny, maxx, maxy); ok;
         ok = KarteDB().WeltPunkteMinNextRec(nummer, adif, minx, miny, maxx, maxy))
        ++listen;
    EXPECT_GT(listen, 1000);
    bool berlin = false;
    for (const TOrtRec* o = KarteDB().OrteDLFirstRec(); o && !berlin; o = KarteDB().OrteDLNextRec())
        berlin = o->caption.str() == QLatin1String("Berlin");
    EXPECT_TRUE(berlin);
    EXPECT_EQ(fehler(), "");
}

// The zones a point lies in, found on the seed's own tables: the zone borders are drawn on a
// picture of the whole world map (a tenth of a degree a pixel, lines two pixels wide), the region
// round the point is filled (going on across the map's seam), and the labels inside that region
// name its zone.
std::set<int> zonenAm(enumPunkte tabelle, QChar art, double lon, double lat)
{
    constexpr int W = 3600, H = 1800;
    QImage bild(W, H, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        p.setPen(QPen(Qt::black, 2)); // hairlines of many short steps leave holes
        TdbPunkte db(tabelle, eTreiberSQLite);
        for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true)) {
            const TPunkte& r = db.iRec();
            QPolygonF linie;
            for (int i = 0; i < r.li_AnzPunkte(); ++i)
                linie << QPointF(r.punkt(i).sg_x * W, r.punkt(i).sg_y * H);
            p.drawPolyline(linie);
        }
    }
    auto pixel = [](double lo, double la) {
        double x = (lo + 168.75) / 360;
        x -= std::floor(x);
        return std::pair<int, int>(
            std::min(W - 1, int(x * W)), std::clamp(int((90 - la) / 180 * H), 0, H - 1));
    };
    std::vector<bool> gefuellt(size_t(W) * H, false);
    std::vector<std::pair<int, int>> offen { pixel(lon, lat) };
    while (!offen.empty()) {
        auto [x, y] = offen.back();
        offen.pop_back();
        x = (x + W) % W;
        if (y < 0 || y >= H || gefuellt[size_t(y) * W + size_t(x)] || qGray(bild.pixel(x, y)) < 128)
            continue;
        gefuellt[size_t(y) * W + size_t(x)] = true;
        offen.insert(offen.end(), { { x + 1, y }, { x - 1, y }, { x, y + 1 }, { x, y - 1 } });
    }
    std::set<int> zonen;
    TdbOrte db(eITUCQ, eTreiberSQLite);
    for (bool ok = db.SearchTyp(QString(art), eDBLimitAll); ok && db.ITUCQ() == art;
         ok = db.Naechste(false, true)) {
        const auto [x, y] = pixel(db.Longitude(), db.Latitude());
        if (gefuellt[size_t(y) * W + size_t(x)])
            zonen.insert(db.Nummer().trimmed().toInt());
    }
    return zonen;
}

TEST_F(StartdatenInhaltTest, EveryZoneHasItsBordersAndItsLabel)
{
    for (const auto& [art, anzahl] : { std::pair(u'c', 40), std::pair(u'i', 90) }) {
        SCOPED_TRACE(char(art));
        std::set<int> nummern;
        TdbOrte db(eITUCQ, eTreiberSQLite);
        for (bool ok = db.SearchTyp(QString(QChar(art)), eDBLimitAll); ok && db.ITUCQ() == QChar(art);
             ok = db.Naechste(false, true))
            nummern.insert(db.Nummer().trimmed().toInt());
        EXPECT_EQ(int(nummern.size()), anzahl);
        EXPECT_EQ(*nummern.begin(), 1);
        EXPECT_EQ(*nummern.rbegin(), anzahl);
    }
    // The zone layer holds 46 CQ lists of 500 points and 88 ITU lists of 250 points.
    struct Tabelle
    {
        enumPunkte art;
        int listen, punkte;
    };
    for (const Tabelle& t : { Tabelle { ePunkteCQ, 46, 500 }, Tabelle { ePunkteITU, 88, 250 } }) {
        SCOPED_TRACE(int(t.art));
        TdbPunkte db(t.art, eTreiberSQLite);
        int listen = 0;
        for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true)) {
            ++listen;
            EXPECT_LE(db.iRec().li_AnzPunkte(), t.punkte);
            EXPECT_GE(db.iRec().li_AnzPunkte(), 2);
        }
        EXPECT_GT(listen, 0);
        EXPECT_LE(listen, t.listen);
    }

    struct Ort
    {
        const char* name;
        double lon, lat;
        int cq, itu;
    } const orte[] = {
        { "Berlin", 13.4, 52.5, 14, 28 },
        { "Sydney", 151.2, -33.87, 30, 59 },
        { "Honolulu", -157.86, 21.31, 31, 61 },
    };
    for (const Ort& o : orte) {
        SCOPED_TRACE(o.name);
        EXPECT_EQ(zonenAm(ePunkteCQ, u'c', o.lon, o.lat), std::set<int> { o.cq });
        EXPECT_EQ(zonenAm(ePunkteITU, u'i', o.lon, o.lat), std::set<int> { o.itu });
    }
    EXPECT_EQ(fehler(), "");
}

TEST_F(StartdatenInhaltTest, EveryLiveEntityHasAPrefixLabelAtItsPosition)
{
    TdbPrefix pos(ePrefixPos);
    ASSERT_TRUE(pos.FindePrefixMenue(QStringLiteral("DL"), QString()));
    EXPECT_EQ(pos.GetRecPrefixPos().adif(), 230);
    EXPECT_EQ(pos.GetRecPrefixPos().DXCC(), QStringLiteral("DL"));
    EXPECT_NEAR(pos.GetRecPrefixPos().laenge(), 10, 2);
    EXPECT_NEAR(pos.GetRecPrefixPos().lat(), 51, 2);
    EXPECT_GT(pos.ZaehleKeys(1, QString(), QString()), 300);
    EXPECT_EQ(fehler(), "");
}

// Every record of a current entity places its calls: it carries the six-character locator of
// its position, so QSOs without a locator of their own still find a place on the map.
TEST_F(StartdatenInhaltTest, EveryCurrentEntityHasALocatorAtItsPosition)
{
    TdbPrefix db(ePrefix);
    int saetze = 0;
    std::set<int> entitaeten;
    for (bool ok = db.Erste(0, eDBLimitAll); ok; ok = db.Naechste(false, true)) {
        const TPrefix r = db.GetRecPrefix();
        if (r.inoff())
            continue;
        ++saetze;
        entitaeten.insert(r.ADIFNr());
        SCOPED_TRACE(r.Prefix().toStdString());
        ASSERT_EQ(r.LOC().size(), 6);
        // The locator's square holds the record's own position.
        double lon = 0, lat = 0;
        ASSERT_TRUE(ToLocator.Loc2Grad(r.LOC(), lon, lat));
        if (lon > 180)
            lon -= 360;
        EXPECT_NEAR(lon, r.gLaenge(), 1.0 / 12 + 1e-3);
        EXPECT_NEAR(lat, r.Breite(), 1.0 / 24 + 1e-3);
    }
    EXPECT_GT(saetze, 5000);
    EXPECT_EQ(entitaeten.size(), 340u);
    struct Case
    {
        const char* prefix;
        const char* loc;
    } const faelle[] = { { "DL", "JO51" }, { "YO", "KN25" }, { "JA", "PM" } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.prefix);
        ASSERT_TRUE(db.FindePrefixMenue(QLatin1String(c.prefix), QString()));
        EXPECT_TRUE(db.Loc().startsWith(QLatin1String(c.loc))) << db.Loc().toStdString();
    }
    EXPECT_EQ(fehler(), "");
}

// Every record of a deleted entity places its calls too, at its entity's place: East Germany in
// the east of Germany, Czechoslovakia between Prague and Bratislava, Palestine at Jerusalem.
TEST_F(StartdatenInhaltTest, EveryDeletedEntityHasALocatorAtItsPlace)
{
    TdbPrefix db(ePrefix);
    std::map<int, QString> ort;
    int saetze = 0;
    for (bool ok = db.Erste(0, eDBLimitAll); ok; ok = db.Naechste(false, true)) {
        const TPrefix r = db.GetRecPrefix();
        if (!r.inoff())
            continue;
        ++saetze;
        SCOPED_TRACE(r.Prefix().toStdString());
        ASSERT_EQ(r.LOC().size(), 6);
        double lon = 0, lat = 0;
        ASSERT_TRUE(ToLocator.Loc2Grad(r.LOC(), lon, lat));
        if (lon > 180)
            lon -= 360;
        EXPECT_NEAR(lon, r.gLaenge(), 1.0 / 12 + 1e-3);
        EXPECT_NEAR(lat, r.Breite(), 1.0 / 24 + 1e-3);
        // One place per entity, in every record of it.
        const auto [it, neu] = ort.emplace(r.ADIFNr(), r.LOC());
        if (!neu) {
            EXPECT_EQ(it->second, r.LOC());
        }
    }
    EXPECT_EQ(saetze, 77);
    EXPECT_EQ(ort.size(), 62u);
    struct Case
    {
        int adif;
        const char* loc;
    } const faelle[] = { { 229, "JO62" }, { 218, "JN89" }, { 196, "KM71" }, { 81, "JO30" } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.adif);
        EXPECT_TRUE(ort[c.adif].startsWith(QLatin1String(c.loc))) << ort[c.adif].toStdString();
    }
    EXPECT_EQ(fehler(), "");
}

// Every current entity has country information with the offset of its standard time (east
// positive, as the country box moves the clock); a half hour is written as text.
TEST_F(StartdatenInhaltTest, EveryCurrentEntityHasItsUtcOffset)
{
    std::set<int> aktuelle;
    {
        TdbPrefix db(ePrefix);
        for (bool ok = db.Erste(0, eDBLimitAll); ok; ok = db.Naechste(false, true))
            if (!db.GetRecPrefix().inoff())
                aktuelle.insert(db.GetRecPrefix().ADIFNr());
    }
    ASSERT_EQ(aktuelle.size(), 340u);
    TdbLandinfo info(eLandinfo, eTreiberSQLite);
    for (int adif : aktuelle) {
        SCOPED_TRACE(adif);
        ASSERT_TRUE(info.FindeNr(adif));
        EXPECT_GE(info.getRec().UTC(), -12);
        EXPECT_LE(info.getRec().UTC(), 14);
    }
    struct Case
    {
        int adif;
        int utc;
        const char* text;
    } const faelle[] = { { 260, 1, "" }, { 165, 4, "" }, { 230, 1, "" }, { 291, -5, "" }, { 100, -3, "" },
        { 324, 5, "+5:30" }, { 223, 0, "" } };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.adif);
        ASSERT_TRUE(info.FindeNr(c.adif));
        EXPECT_EQ(info.getRec().UTC(), c.utc);
        EXPECT_EQ(info.getRec().UTCs(), QLatin1String(c.text));
    }
    // Mauritius has no capital in the sources: the line is left out, not written empty.
    ASSERT_TRUE(info.FindeNr(165));
    EXPECT_EQ(info.getRec().Prefix(), QStringLiteral("3B8"));
    EXPECT_EQ(fehler(), "");
}

// The DXCC list runs over the main records from "H" on: current entities only. A deleted
// entity's main record carries "D", which the entity lists show as "(-)".
TEST_F(StartdatenInhaltTest, DeletedEntitiesStandApartFromTheCurrentOnes)
{
    TdbPrefix db(ePrefix);
    int haupt = 0;
    for (bool ok = db.SearchHauptDXCC(QString(), eDBLimitAll, eDBSearchCheckedAlle); ok && db.Sel() == u'H';
         ok = db.Naechste(false, true)) {
        ++haupt;
        EXPECT_FALSE(db.IstDeleted()) << db.DXCC().toStdString();
    }
    EXPECT_EQ(haupt, 340);
    QStringList mitDel;
    ToPrefix.getPrefixListe(mitDel, true, true, true, true);
    QStringList ohneDel;
    ToPrefix.getPrefixListe(ohneDel, false, true, true, true);
    const auto eintrag = [](const QStringList& l, const QString& land) {
        for (const QString& e : l)
            if (e.section(u';', 1, 1) == land)
                return e;
        return QString();
    };
    for (const char* land : { "Kingman Reef", "Minerva Reefs" }) {
        SCOPED_TRACE(land);
        EXPECT_TRUE(eintrag(mitDel, QLatin1String(land)).endsWith(QStringLiteral(";(-)")))
            << eintrag(mitDel, QLatin1String(land)).toStdString();
        EXPECT_TRUE(eintrag(ohneDel, QLatin1String(land)).isEmpty());
    }
    EXPECT_TRUE(eintrag(mitDel, QStringLiteral("Monaco")).endsWith(u';'));
    EXPECT_FALSE(eintrag(ohneDel, QStringLiteral("Monaco")).isEmpty());
    EXPECT_EQ(fehler(), "");
}

// The small flags come with the starter data: one per entity with a country code, and one for a
// deleted entity whose flag the source holds as it flew it.
TEST_F(StartdatenInhaltTest, TheEntitiesSmallFlagsAreThere)
{
    sqlite3* db = nullptr;
    const QByteArray pfad = QFile::encodeName(daten + QStringLiteral("datenf.db"));
    ASSERT_EQ(sqlite3_open_v2(pfad.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto zahl = [db](const char* sql) {
        sqlite3_stmt* st = nullptr;
        int n = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    };
    EXPECT_GE(zahl("SELECT COUNT(*) FROM WJFK"), 330);
    for (const char* sql :
        { "SELECT COUNT(*) FROM WJFK WHERE ADIF = 230", "SELECT COUNT(*) FROM WJFK WHERE ADIF = 260",
            "SELECT COUNT(*) FROM WJFK WHERE ADIF = 265", "SELECT COUNT(*) FROM WJFK WHERE ADIF = 218" })
        EXPECT_EQ(zahl(sql), 1) << sql;
    // A deleted entity whose flag the source does not hold has none.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM WJFK WHERE ADIF = 229"), 0);
    sqlite3_close(db);
}

} // namespace
