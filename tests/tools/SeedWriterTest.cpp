// The seed writer: every kind of seed record lands in its table with the fields the program
// reads, a record that cannot be stored rolls its table back, and the packed database unpacks.
#include "SeedWriter.h"

#include "base/RecordingHooks.h"
#include "base/ToSetups.h"
#include "db/TSQLiteDriverListe.h"
#include "db/TStartdaten.h"
#include "radio/TdbPrefix.h"
#include "refdata/TdbLandinfo.h"
#include "refdata/TdbOrte.h"
#include "refdata/TdbPunkte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

OutlineList writerList(int number, int adif, uint8_t colour, size_t points)
{
    OutlineList l;
    l.number = number;
    l.adif = adif;
    l.colour = colour;
    for (size_t i = 0; i < points; ++i)
        l.points.push_back({ 0.5f + float(i) / 100000, 0.25f + float(i % 2) / 100 });
    l.minX = 0.5f;
    l.maxX = l.points.back().x;
    l.minY = 0.25f;
    l.maxY = 0.26f;
    return l;
}

SeedData writerSeed()
{
    SeedData s;
    DxccEntity de;
    de.adif = 230;
    de.name = QStringLiteral("Fed. Rep. of Germany");
    s.entities.push_back(de);

    PrefixRecord main;
    main.prefix = QStringLiteral("DL");
    main.entityKey = QStringLiteral("DL");
    main.adif = 230;
    main.main = true;
    main.cqZone = 14;
    main.ituZone = 28;
    main.continent = QStringLiteral("EU");
    main.country = QStringLiteral("Fed. Rep. of Germany");
    main.earlierKey = QStringLiteral("*81");
    main.earlierUntil = 1234;
    main.lon = 10.5f;
    main.lat = 51.25f;
    PrefixRecord gone = main;
    gone.prefix = QStringLiteral("ZS9");
    gone.entityKey = QStringLiteral("ZS9");
    gone.adif = 488;
    gone.main = false;
    gone.cqZone = 0;
    gone.ituZone = 5;
    gone.deleted = true;
    gone.validFrom = 100;
    gone.validUntil = 200;
    gone.earlierKey.clear();
    gone.earlierUntil = 0;
    s.prefixes = { main, gone };
    s.adifColours = { { 230, 203 }, { 291, 205 } };
    s.worldOutlines = { writerList(1, 230, 0, 5), writerList(2, 291, 0, 4) };
    s.physicalLists = { writerList(1, 0, 2, 6), writerList(2, 0, 14, 4) };
    s.germanyLists = { writerList(1, 0, 20, 4), writerList(11001, 0, 32, 4) };

    Place berlin;
    berlin.name = QStringLiteral("Berlin");
    berlin.isoCode = QStringLiteral("DE");
    berlin.adif = 230;
    berlin.lon = 13.4;
    berlin.lat = 52.52;
    berlin.population = 3426354;
    berlin.zoom = 8;
    s.worldPlaces = { berlin };
    berlin.zoom = 1;
    s.germanPlaces = { berlin };

    CountryInfo info;
    info.adif = 230;
    info.prefix = QStringLiteral("DL");
    info.capital = QStringLiteral("Berlin");
    info.population = QStringLiteral("83000000");
    info.areaKm2 = QStringLiteral("357022");
    s.countryInfos = { info };
    return s;
}

class SeedWriterTest : public ::testing::Test
{
protected:
    RecordingMessageService messages;
    BaseHooks::ScopedMessageService messagesHook { &messages };
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/daten/");
    ToSetupDirs savedDirs = *ToSetups.getDirs();

    ~SeedWriterTest() override
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.setDirs(savedDirs);
    }
    // Reads the written tables as the program does.
    void readBack()
    {
        ToSQLiteDriverListe().SchliesseConnections(false);
        ToSetups.getDirs()->setDirDaten(folder);
        ToSetups.getDirs()->setDirTemp(folder);
    }
    static std::vector<OutlineList> lists(enumPunkte table)
    {
        std::vector<OutlineList> out;
        TdbPunkte db(table, eTreiberSQLite);
        for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true)) {
            const TPunkte& r = db.iRec();
            OutlineList l;
            l.number = r.li_Nummer();
            l.adif = r.li_ADIF();
            l.colour = r.b_Farbe();
            for (int i = 0; i < r.li_AnzPunkte(); ++i)
                l.points.push_back({ r.punkt(i).sg_x, r.punkt(i).sg_y });
            l.minX = r.sg_minx();
            l.maxX = r.sg_maxx();
            l.minY = r.sg_miny();
            l.maxY = r.sg_maxy();
            out.push_back(std::move(l));
        }
        return out;
    }
};

void expectSameLists(const std::vector<OutlineList>& got, const std::vector<OutlineList>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(want[i].number);
        EXPECT_EQ(got[i].number, want[i].number);
        EXPECT_EQ(got[i].adif, want[i].adif);
        EXPECT_EQ(got[i].colour, want[i].colour);
        ASSERT_EQ(got[i].points.size(), want[i].points.size());
        for (size_t k = 0; k < got[i].points.size(); ++k) {
            EXPECT_EQ(got[i].points[k].x, want[i].points[k].x);
            EXPECT_EQ(got[i].points[k].y, want[i].points[k].y);
        }
        EXPECT_EQ(got[i].minX, want[i].minX);
        EXPECT_EQ(got[i].maxX, want[i].maxX);
        EXPECT_EQ(got[i].minY, want[i].minY);
        EXPECT_EQ(got[i].maxY, want[i].maxY);
    }
}

TEST_F(SeedWriterTest, EveryKindOfRecordLandsWithTheFieldsTheProgramReads)
{
    const SeedData seed = writerSeed();
    QString error;
    ASSERT_TRUE(SeedWriter::write(seed, folder, &error)) << error.toStdString();
    EXPECT_FALSE(SeedWriter::write(seed, folder, &error)) << "never into an existing database";
    readBack();

    {
        TdbPrefix db(ePrefix);
        ASSERT_TRUE(db.Erste(1, eDBLimitAll));
        std::vector<TPrefix> records;
        do
            records.push_back(db.GetIRecPrefix());
        while (db.Naechste(false, true));
        ASSERT_EQ(records.size(), 2u);
        const TPrefix& dl = records[0].Prefix() == QLatin1String("DL") ? records[0] : records[1];
        const TPrefix& zs9 = records[0].Prefix() == QLatin1String("DL") ? records[1] : records[0];
        EXPECT_EQ(dl.DXCC(), QStringLiteral("DL"));
        EXPECT_EQ(dl.WAZ(), QStringLiteral("14"));
        EXPECT_EQ(dl.ITU(), QStringLiteral("28"));
        EXPECT_EQ(dl.Continent(), QStringLiteral("EU"));
        EXPECT_EQ(dl.Country(), QStringLiteral("Fed. Rep. of Germany"));
        EXPECT_EQ(dl.DXCC2(), QStringLiteral("*81"));
        EXPECT_EQ(dl.DXCC2bis(), 1234);
        EXPECT_EQ(dl.ADIFNr(), 230);
        EXPECT_EQ(dl.sel(), 'H');
        EXPECT_EQ(dl.istPref(), 'J');
        EXPECT_FALSE(dl.inoff());
        EXPECT_EQ(dl.gLaenge(), 10.5f);
        EXPECT_EQ(dl.Breite(), 51.25f);
        EXPECT_EQ(zs9.WAZ(), QString()) << "an unknown zone stays empty";
        EXPECT_EQ(zs9.ITU(), QStringLiteral("05"));
        EXPECT_EQ(zs9.sel(), ' ');
        EXPECT_EQ(zs9.data()[117], 255) << "true is stored as 255";
        EXPECT_EQ(zs9.seit(), 100);
        EXPECT_EQ(zs9.bis(), 200);
        EXPECT_GT(zs9.autore(), 0);
    }
    {
        TdbPrefix db(ePrefixADIFFarbe);
        std::vector<std::pair<int, uint8_t>> colours;
        for (bool ok = db.Erste(1, eDBLimitAll); ok; ok = db.Naechste(false, true))
            colours.emplace_back(db.ADIFNr(), db.Farbe());
        EXPECT_EQ(colours, seed.adifColours);
    }
    expectSameLists(lists(ePunkte), seed.worldOutlines);
    expectSameLists(lists(ePunktePhysis), seed.physicalLists);
    expectSameLists(lists(ePunkteDL), seed.germanyLists);

    for (enumOrte kind : { eOrteWelt2, eOrteDL2 }) {
        SCOPED_TRACE(int(kind));
        TdbOrte db(kind, eTreiberSQLite);
        ASSERT_TRUE(db.FindeName(QStringLiteral("Berlin")));
        EXPECT_EQ(db.ADIF(), 230);
        EXPECT_EQ(db.Land(), kind == eOrteWelt2 ? QStringLiteral("Fed. Rep. of Germany") : QString());
        EXPECT_FLOAT_EQ(float(db.Longitude()), 13.4f);
        EXPECT_FLOAT_EQ(float(db.Latitude()), 52.52f);
        EXPECT_FLOAT_EQ(float(db.Einwohner()), 3.426354f);
        EXPECT_EQ(db.Zoom(), kind == eOrteWelt2 ? 8 : 1);
        EXPECT_EQ(db.autore(), 1) << "the map uses the record number as the label's slot";
    }

    TdbLandinfo info(eLandinfo, eTreiberSQLite);
    ASSERT_TRUE(info.FindeNr(230));
    EXPECT_EQ(info.getRec().Hauptstadt(), QStringLiteral("Berlin"));
    EXPECT_EQ(info.getRec().Prefix(), QStringLiteral("DL"));
    EXPECT_EQ(info.getRec().Einwohner(), QStringLiteral("83000000"));
    EXPECT_EQ(info.getRec().AFUinfos(), QStringLiteral("Fläche: 357022 km²"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SeedWriterTest, AListTooLongForItsRecordRollsItsTableBack)
{
    SeedData seed = writerSeed();
    seed.worldOutlines.push_back(writerList(3, 230, 0, size_t(TPunkte::MaxPunkte) + 1));
    QString error;
    EXPECT_FALSE(SeedWriter::write(seed, folder, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("WJP"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("3"))) << error.toStdString();
    readBack();
    EXPECT_TRUE(lists(ePunkte).empty());
}

TEST_F(SeedWriterTest, ThePackedSeedUnpacksToTheWrittenDatabase)
{
    QString error;
    ASSERT_TRUE(SeedWriter::write(writerSeed(), folder, &error)) << error.toStdString();
    const QString seedFile = dir.path() + QStringLiteral("/seed.db.gz");
    ASSERT_TRUE(SeedWriter::pack(folder, seedFile, &error)) << error.toStdString();
    QFile packed(seedFile);
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    const QString target = dir.path() + QStringLiteral("/neu/daten.db");
    QDir().mkpath(dir.path() + QStringLiteral("/neu"));
    ASSERT_EQ(
        TStartdaten::InstalliereAus(packed.readAll(), {}, target, &error), TStartdaten::Ergebnis::Installiert)
        << error.toStdString();
    folder = dir.path() + QStringLiteral("/neu/");
    readBack();
    expectSameLists(lists(ePunkteDL), writerSeed().germanyLists);
}

} // namespace
