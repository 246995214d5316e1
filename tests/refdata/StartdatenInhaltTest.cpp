// The starter data the program ships, installed into a new data folder and read through the
// program's own accessors: calls resolve by date, the maps and places are there, and the
// map-data service loads them.
#include "RefdataTestUmgebung.h"

#include "base/ToDates.h"
#include "db/TStartdaten.h"
#include "radio/TdbPrefix.h"
#include "refdata/TKarteDB.h"
#include "refdata/TKarteDBQuelleTabellen.h"
#include "refdata/TdbLandinfo.h"
#include "refdata/TdbOrte.h"
#include "refdata/TdbPunkte.h"

#include <gtest/gtest.h>
#include <set>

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
        // A deleted entity with a prefix of its own: only up to its end (28 Feb 1994).
        { "ZS9A", 1, 1, 1990, 488 },
        { "ZS9A", 0, 0, 0, 0 },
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

} // namespace
