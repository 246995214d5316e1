#include "CitySource.h"
#include "CountryFacts.h"
#include "CtySource.h"
#include "DxccSource.h"
#include "GeoJsonAreas.h"
#include "MessageCatalog.h"
#include "PlaceNames.h"

#include "base/ToDates.h"

#include <QByteArray>
#include <QHash>

#include <gtest/gtest.h>

#include <random>

namespace {

const char* const dxccFixture = R"([
  {"dxccCode": 230, "entityPrefix": "DL", "name": "Germany", "countryCode": "de", "continents": ["EU"],
   "cqZone": 14, "ituZone": 28, "lat": 51, "lon": -10, "deleted": false, "start": "", "end": "",
   "prefixes": ["DA", "DL", "DM"]},
  {"dxccCode": 229, "entityPrefix": "DM", "name": "German Democratic Republic", "countryCode": "",
   "continents": ["EU"], "cqZones": [14], "ituZones": [28], "deleted": true, "start": "1973-09-17",
   "end": "1990-10-02", "prefixes": ["DM", "Y2"]},
  {"dxccCode": 2, "entityPrefix": "deleted-2", "name": "Abu Ail Is.", "countryCode": "", "continents": ["AS"],
   "cqZones": [21], "ituZones": [39], "deleted": true, "start": "", "end": "1991-03-30", "prefixes": [""]},
  {"dxccCode": 503, "entityPrefix": "OK", "name": "Czech Republic", "countryCode": "cz", "continents": ["EU", "AS"],
   "cqZones": [15, 16], "ituZones": [28], "deleted": false, "start": "", "end": "", "prefixes": ["OK"]},
  {"dxccCode": 218, "entityPrefix": "OK", "name": "Czechoslovakia", "countryCode": "", "continents": ["EU"],
   "deleted": true, "start": "", "end": "1992-12-31", "prefixes": ["OK"]}
])";

TEST(DxccSource, ReadsEntitiesWithUniqueKeysAndEastLongitudes)
{
    std::vector<DxccEntity> entities;
    QString error;
    ASSERT_TRUE(DxccSource::read(dxccFixture, entities, &error)) << error.toStdString();
    ASSERT_EQ(entities.size(), 5u);
    struct Expected
    {
        int adif;
        const char* key;
        bool deleted;
        int cq, itu;
        const char* continent;
        int32_t from, until;
    };
    const Expected expected[] = {
        { 2, "*2", true, 21, 39, "AS", 0, ToDates.DMYtoDate(30, 3, 1991) },
        { 218, "*218", true, 0, 0, "EU", 0, ToDates.DMYtoDate(31, 12, 1992) }, // the live entity keeps "OK"
        { 229, "DM", true, 14, 28, "EU", ToDates.DMYtoDate(17, 9, 1973), ToDates.DMYtoDate(2, 10, 1990) },
        { 230, "DL", false, 14, 28, "EU", 0, 0 },
        { 503, "OK", false, 0, 28, "EU", 0, 0 }, // two CQ zones: no single zone
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Expected& x = expected[i];
        const DxccEntity& e = entities[i];
        SCOPED_TRACE(x.adif);
        EXPECT_EQ(e.adif, x.adif);
        EXPECT_EQ(e.key, QLatin1String(x.key));
        EXPECT_EQ(e.deleted, x.deleted);
        EXPECT_EQ(e.cqZone, x.cq);
        EXPECT_EQ(e.ituZone, x.itu);
        EXPECT_EQ(e.continent, QLatin1String(x.continent));
        EXPECT_EQ(e.validFrom, x.from);
        EXPECT_EQ(e.validUntil, x.until);
    }
    EXPECT_TRUE(entities[3].hasPosition);
    EXPECT_DOUBLE_EQ(entities[3].lon, 10.0) << "west-positive source longitude turned east-positive";
    EXPECT_EQ(entities[3].isoCode, QStringLiteral("DE"));

    std::vector<std::pair<int, QString>> prefixes;
    ASSERT_TRUE(DxccSource::readPrefixes(dxccFixture, prefixes, &error));
    EXPECT_EQ(prefixes.size(), 7u) << "the empty prefix of a deleted entity is dropped";
}

TEST(DxccSource, RejectsBrokenLists)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        { "{}", "not an array" },
        { "[", "DXCC list:" },
        { R"([{"dxccCode": 0}])", "no valid ADIF" },
        { R"([{"dxccCode": 5}, {"dxccCode": 5}])", "twice" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<DxccEntity> entities;
        QString error;
        EXPECT_FALSE(DxccSource::read(c.json, entities, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
    }
    EXPECT_EQ(DxccSource::dayNumber(QStringLiteral("1990-02-30")), 0);
    EXPECT_EQ(DxccSource::dayNumber(QStringLiteral("")), 0);
}

TEST(CtySource, AppliesZoneOverridesAndSkipsWhatCannotBeStored)
{
    const QByteArray json = R"({
      "entities": {
        "DL": {"entityPrefix": "DL", "dxccCode": 230, "continent": "EU", "cqZone": 14, "ituZone": 28},
        "UA9": {"entityPrefix": "UA9", "dxccCode": 15, "continent": "AS", "cqZone": 17, "ituZone": 30}
      },
      "prefix": {
        "DL": {"p": "DL"}, "dj": {"p": "DL"}, "UA0Y": {"p": "UA9", "c": 23, "i": 32, "o": "EU"},
        "ABCDEFG": {"p": "DL"}, "IT9": {"p": "*IT9"}
      },
      "exact": {"DL0XYZ/LONGCALL": {"p": "DL", "c": 15}}
    })";
    std::vector<PrefixEntry> prefixes;
    std::vector<ExactCall> calls;
    QString error;
    int dropped = 0;
    ASSERT_TRUE(CtySource::read(json, prefixes, calls, &error, &dropped)) << error.toStdString();
    EXPECT_EQ(dropped, 1);
    ASSERT_EQ(prefixes.size(), 3u);
    EXPECT_EQ(prefixes[0].prefix, QStringLiteral("DJ")) << "upper-cased and sorted";
    EXPECT_EQ(prefixes[1].prefix, QStringLiteral("DL"));
    EXPECT_EQ(prefixes[1].cqZone, 14);
    const PrefixEntry& ua0y = prefixes[2];
    EXPECT_EQ(ua0y.adif, 15);
    EXPECT_EQ(ua0y.cqZone, 23);
    EXPECT_EQ(ua0y.ituZone, 32);
    EXPECT_EQ(ua0y.continent, QStringLiteral("EU"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].cqZone, 15);
    EXPECT_EQ(calls[0].ituZone, 28);
    for (const PrefixEntry& p : prefixes)
        EXPECT_FALSE(p.hasPosition) << "no position of its own: " << p.prefix.toStdString();

    EXPECT_FALSE(CtySource::read(
        R"({"entities":{"DL":{"dxccCode":230}},"prefix":{"X":{"p":"ZZ"}}})", prefixes, calls, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("unknown entity ZZ"))) << error.toStdString();
}

// Writes the place messages as the places file stores them.
class PlaceFileWriter
{
public:
    void place(
        const char* name, const char* country, quint64 population, double lon, double lat, qint64 nummer = 0)
    {
        QByteArray m;
        if (nummer)
            number(m, 1, zig(nummer));
        text(m, 2, name);
        text(m, 3, country);
        text(m, 7, "PPL");
        if (population)
            number(m, 9, population);
        const qint64 x = std::llround(lon * 1e5), y = std::llround(lat * 1e5);
        number(m, 10, zig(x - m_lon));
        number(m, 11, zig(y - m_lat));
        m_lon = x;
        m_lat = y;
        varint(m_data, static_cast<quint64>(m.size()));
        m_data += m;
    }
    const QByteArray& data() const { return m_data; }

private:
    static quint64 zig(qint64 v) { return (static_cast<quint64>(v) << 1) ^ static_cast<quint64>(v >> 63); }
    static void varint(QByteArray& out, quint64 v)
    {
        do {
            const auto byte = static_cast<char>((v & 0x7f) | (v > 0x7f ? 0x80 : 0));
            out.append(byte);
            v >>= 7;
        } while (v);
    }
    static void number(QByteArray& out, int field, quint64 v)
    {
        varint(out, static_cast<quint64>(field) << 3);
        varint(out, v);
    }
    static void text(QByteArray& out, int field, const char* s)
    {
        varint(out, (static_cast<quint64>(field) << 3) | 2);
        const QByteArray bytes(s);
        varint(out, static_cast<quint64>(bytes.size()));
        out += bytes;
    }
    QByteArray m_data;
    qint64 m_lon = 0, m_lat = 0;
};

// A call area the country file places by itself ("y" latitude, "x" longitude west positive)
// keeps that position; the others have none of their own.
TEST(CtySource, ReadsAPositionOfThePrefixsOwn)
{
    const QByteArray json = R"({
      "entities": {"K": {"entityPrefix": "K", "dxccCode": 291, "continent": "NA", "cqZone": 5,
                          "ituZone": 8, "lat": 37.53, "lon": 91.67}},
      "prefix": {"K": {"p": "K"}, "W6": {"p": "K", "c": 3, "i": 6, "y": 36.5, "x": 119.5},
                 "W7": {"p": "K", "y": 40}}
    })";
    std::vector<PrefixEntry> prefixes;
    std::vector<ExactCall> calls;
    QString error;
    ASSERT_TRUE(CtySource::read(json, prefixes, calls, &error)) << error.toStdString();
    ASSERT_EQ(prefixes.size(), 3u);
    EXPECT_FALSE(prefixes[0].hasPosition);
    EXPECT_TRUE(prefixes[1].hasPosition);
    EXPECT_DOUBLE_EQ(prefixes[1].lat, 36.5);
    EXPECT_DOUBLE_EQ(prefixes[1].lon, -119.5);
    EXPECT_FALSE(prefixes[2].hasPosition) << "half a position is none";
}

TEST(CitySource, ReadsPlacesWithRunningPositions)
{
    PlaceFileWriter file;
    file.place("Berlin", "DE", 3426354, 13.41053, 52.52437, 2950159);
    file.place("Zürich", "ch", 341730, 8.55, 47.36667);
    file.place("Hamlet", "DE", 0, -70.5, -33.25);
    std::vector<Place> places;
    QString error;
    ASSERT_TRUE(CitySource::read(file.data(), places, &error)) << error.toStdString();
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].name, QStringLiteral("Berlin"));
    EXPECT_EQ(places[0].geonameId, 2950159) << "the number joins the place to its German name";
    EXPECT_EQ(places[1].geonameId, 0);
    EXPECT_EQ(places[0].population, 3426354);
    EXPECT_NEAR(places[0].lon, 13.41053, 1e-9);
    EXPECT_NEAR(places[0].lat, 52.52437, 1e-9);
    EXPECT_EQ(places[1].name, QString::fromUtf8("Zürich"));
    EXPECT_EQ(places[1].isoCode, QStringLiteral("CH"));
    EXPECT_NEAR(places[1].lon, 8.55, 1e-9) << "positions are differences to the place before";
    EXPECT_EQ(places[2].population, 0);
    EXPECT_NEAR(places[2].lat, -33.25, 1e-9);
}

TEST(CitySource, DamagedFilesFailCleanly)
{
    PlaceFileWriter file;
    for (int i = 0; i < 20; ++i)
        file.place("Place", "DE", 1000 + i, 10 + i * 0.1, 50 - i * 0.1);
    std::mt19937 random(2121);
    int failures = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray copy = file.data();
        if (round % 2 == 0)
            copy.truncate(static_cast<qsizetype>(random() % static_cast<unsigned>(copy.size())));
        else
            copy[static_cast<qsizetype>(random() % static_cast<unsigned>(copy.size()))]
                = static_cast<char>(random());
        std::vector<Place> places;
        QString error;
        if (!CitySource::read(copy, places, &error)) {
            ++failures;
            EXPECT_TRUE(error.startsWith(QStringLiteral("places file:"))) << error.toStdString();
        }
    }
    EXPECT_GT(failures, 100);
}

// A message catalog as gettext compiles it: header entry first, originals sorted.
QByteArray catalog(const std::vector<std::pair<QByteArray, QByteArray>>& texts, bool bigEndian = false)
{
    std::vector<std::pair<QByteArray, QByteArray>> all { { QByteArray(), "Content-Type: text/plain\n" } };
    all.insert(all.end(), texts.begin(), texts.end());
    const auto n = static_cast<quint32>(all.size());
    QByteArray out;
    const auto word = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            out.append(static_cast<char>(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i)));
    };
    const quint32 originals = 28, translations = originals + 8 * n;
    quint32 at = translations + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(originals);
    word(translations);
    word(0);
    word(0);
    QByteArray bytes;
    for (int table = 0; table < 2; ++table)
        for (const auto& [o, t] : all) {
            const QByteArray& text = table == 0 ? o : t;
            word(static_cast<quint32>(text.size()));
            word(at);
            at += static_cast<quint32>(text.size()) + 1;
            bytes += text;
            bytes += '\0';
        }
    return out + bytes;
}

TEST(MessageCatalog, ReadsNumbersWithTheirGermanNamesInEitherByteOrder)
{
    const std::vector<std::pair<QByteArray, QByteArray>> texts { { "2867714", "München" },
        { "3173435", "Mailand" }, { "524901", QByteArray("Moskau\0Moskaus", 14) }, { "999", "" } };
    for (const bool big : { false, true }) {
        SCOPED_TRACE(big);
        QHash<QString, QString> names;
        QString error;
        ASSERT_TRUE(MessageCatalog::read(catalog(texts, big), names, &error)) << error.toStdString();
        EXPECT_EQ(names.size(), 3) << "neither the header nor an empty translation counts";
        EXPECT_EQ(names.value(QStringLiteral("2867714")), QString::fromUtf8("München"));
        EXPECT_EQ(names.value(QStringLiteral("3173435")), QStringLiteral("Mailand"));
        EXPECT_EQ(names.value(QStringLiteral("524901")), QStringLiteral("Moskau")) << "the first form only";
    }
}

TEST(MessageCatalog, DamagedFilesFailCleanly)
{
    std::vector<std::pair<QByteArray, QByteArray>> texts;
    for (int i = 0; i < 30; ++i)
        texts.emplace_back(QByteArray::number(1000 + i), "Ort " + QByteArray::number(i));
    const QByteArray file = catalog(texts);
    std::mt19937 random(3131);
    int failures = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray copy = file;
        if (round % 2 == 0)
            copy.truncate(static_cast<qsizetype>(random() % static_cast<unsigned>(copy.size())));
        else
            for (int k = 0; k < 3; ++k)
                copy[static_cast<qsizetype>(random() % static_cast<unsigned>(copy.size()))]
                    = static_cast<char>(random());
        QHash<QString, QString> names;
        QString error;
        if (!MessageCatalog::read(copy, names, &error)) {
            ++failures;
            EXPECT_TRUE(error.startsWith(QStringLiteral("message catalog:"))) << error.toStdString();
        }
    }
    EXPECT_GT(failures, 150);
    QHash<QString, QString> names;
    QString error;
    EXPECT_FALSE(MessageCatalog::read(QByteArray("PK\3\4 no catalog"), names, &error));
    EXPECT_FALSE(MessageCatalog::read(QByteArray(), names, &error));
}

TEST(PlaceNames, AGermanNameReplacesOnlyAnotherName)
{
    struct Case
    {
        const char* name;
        const char* german;
        const char* country;
        const char* shown; // empty: the place keeps its own name
    } const cases[] = {
        { "Milan", "Mailand", "IT", "Mailand" },
        { "Poznań", "Posen", "PL", "Posen" },
        { "Saint Petersburg", "Sankt Petersburg", "RU", "Sankt Petersburg" },
        { "Osaka", "Ōsaka", "JP", "" }, // the same but for accents
        { "Montréal", "Montreal", "CA", "" },
        { "Al Fayyum", "Al-Fayyum", "EG", "" }, // and for punctuation
        { "'s-Hertogenbosch", "’s-Hertogenbosch", "NL", "" },
        { "Paris", "Paris", "FR", "" },
        { "Santiago", "Santiago de Chile", "CL", "" }, // a longer form of the same name
        { "Washington, D.C.", "Washington", "US", "" }, // a shorter one
        { "Springfield", "", "US", "" },
        // Where German is spoken only a name of another word replaces the source's.
        { "Munich", "München", "DE", "München" },
        { "Meissen", "Meißen", "DE", "Meißen" },
        { "Genève", "Genf", "CH", "Genf" },
        { "Vienna", "Wien", "AT", "Wien" },
        { "Haltern am See", "Haltern in Westfalen", "DE", "" },
        { "Schwedt (Oder)", "Stadt Schwedt/Oder", "DE", "" },
        { "Halle Neustadt", "Halle-Neustadt", "DE", "" },
        { "Freiburg", "Freiburg im Breisgau", "DE", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceNames::germanName(
                      QString::fromUtf8(c.name), QString::fromUtf8(c.german), QString::fromLatin1(c.country)),
            QString::fromUtf8(c.shown));
    }
}

TEST(CountryFacts, JoinsListsByNameAndMendsKnownSlips)
{
    const QByteArray codes
        = R"([{"country":"Germany","abbreviation":"DE"},{"country":"United Kingdom","abbreviation":"UK"},
                                 {"country":"Russia","abbreviation":"RU"}])";
    const QByteArray numerics = R"([{"country":"Germany","iso":276},{"country":"United Kingdom","iso":826},
                                    {"country":"Russia","iso":null}])";
    const QByteArray capitals = R"([{"country":"Germany","city":"Berlin"}])";
    const QByteArray populations = R"([{"country":"Germany","population":83000000}])";
    const QByteArray areas = R"([{"country":"Germany","area":357022.0}])";
    CountryFacts facts;
    QString error;
    ASSERT_TRUE(facts.read(codes, numerics, capitals, populations, areas, &error)) << error.toStdString();
    const CountryFacts::Facts* de = facts.byAlpha2(QStringLiteral("de"));
    ASSERT_NE(de, nullptr);
    EXPECT_EQ(de->capital, QStringLiteral("Berlin"));
    EXPECT_EQ(de->population, 83000000);
    EXPECT_DOUBLE_EQ(de->areaKm2, 357022.0);
    EXPECT_EQ(facts.alpha2OfNumeric(QStringLiteral("276")), QStringLiteral("DE"));
    EXPECT_EQ(facts.alpha2OfNumeric(QStringLiteral("826")), QStringLiteral("GB"));
    EXPECT_EQ(facts.alpha2OfNumeric(QStringLiteral("643")), QStringLiteral("RU"));
    EXPECT_EQ(facts.alpha2OfNumeric(QStringLiteral("-99")), QString());
    EXPECT_FALSE(facts.read("{", {}, {}, {}, {}, &error));
}

TEST(PlaceNames, LettersTheCodePageLacksFoldToTheirBaseLetter)
{
    struct Case
    {
        const char* source;
        const char* stored;
    } const cases[] = {
        { "Poznań", "Poznan" },
        { "Wrocław", "Wroclaw" },
        { "Łódź", "Lódz" }, // ó is in the code page, ź is not
        { "München", "München" }, // the code page has the umlaut
        { "Žilina", "Žilina" }, // and this one
        { "Cluj-Napoca ăşţ", "Cluj-Napoca ast" },
        { "Kraków", "Kraków" },
        { "Đakovo", "Dakovo" },
        { "Ağrı", "Agri" },
        { "Az\u0327 Z\u0327ahiriyah", "Az Zahiriyah" }, // marks written apart from their letter
        { "Panauti\u200d", "Panauti" },
        { "東京", "??" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(PlaceNames::forCodePage(QString::fromUtf8(c.source)), QString::fromUtf8(c.stored));
    }
}

TEST(CountryFacts, NumbersOutOfRangeAreRefusedWithAMessage)
{
    const QByteArray codes = R"([{"country":"Germany","abbreviation":"DE"}])";
    struct Case
    {
        const char* population;
        const char* area;
        const char* message;
    } const cases[] = {
        { "1e19", "357022", "country list \"population\": 1e+19 of Germany is out of range" },
        { "-5", "357022", "country list \"population\": -5 of Germany is out of range" },
        { "\"many\"", "357022", "country list \"population\": the value of Germany is not a number" },
        { "83000000", "1e300", "country list \"area\": 1e+300 of Germany is out of range" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.population) + " " + c.area);
        const QByteArray populations
            = QByteArray(R"([{"country":"Germany","population":)") + c.population + "}]";
        const QByteArray areas = QByteArray(R"([{"country":"Germany","area":)") + c.area + "}]";
        CountryFacts facts;
        QString error;
        EXPECT_FALSE(facts.read(codes, "[]", "[]", populations, areas, &error));
        EXPECT_TRUE(error.startsWith(QLatin1String(c.message))) << error.toStdString();
    }
    CountryFacts facts;
    QString error;
    ASSERT_TRUE(facts.read(codes, "[]", "[]", R"([{"country":"Germany","population":99999999999}])",
        R"([{"country":"Germany","area":99999999}])", &error))
        << error.toStdString();
    EXPECT_EQ(facts.byAlpha2(QStringLiteral("DE"))->population, 99999999999);
}

TEST(CountryFacts, ASharedCodeGoesToTheCountryWithANumericCodeWhateverTheOrder)
{
    const QByteArray numerics = R"([{"country":"United Kingdom","iso":826},{"country":"Wales","iso":null}])";
    const QByteArray capitals = R"([{"country":"Northern Ireland","city":"Belfast"},
                                    {"country":"United Kingdom","city":"London"},{"country":"Wales","city":"Cardiff"}])";
    const QByteArray orders[] = {
        R"([{"country":"Northern Ireland","abbreviation":"GB"},{"country":"United Kingdom","abbreviation":"UK"},
            {"country":"Wales","abbreviation":"GB"}])",
        R"([{"country":"Wales","abbreviation":"GB"},{"country":"United Kingdom","abbreviation":"GB"},
            {"country":"Northern Ireland","abbreviation":"GB"}])",
    };
    for (const QByteArray& codes : orders) {
        CountryFacts facts;
        QString error;
        ASSERT_TRUE(facts.read(codes, numerics, capitals, "[]", "[]", &error)) << error.toStdString();
        const CountryFacts::Facts* gb = facts.byAlpha2(QStringLiteral("GB"));
        ASSERT_NE(gb, nullptr);
        EXPECT_EQ(gb->capital, QStringLiteral("London"));
    }
    // Without any numeric code the first by name stands for it.
    CountryFacts facts;
    QString error;
    ASSERT_TRUE(facts.read(orders[1], "[]", capitals, "[]", "[]", &error));
    EXPECT_EQ(facts.byAlpha2(QStringLiteral("GB"))->capital, QStringLiteral("Belfast"));
}

TEST(GeoJsonAreas, KeepsLandPartsGroupedByKey)
{
    const QByteArray json = R"([
      {"type":"Feature","properties":{"AGS":"01","GF":4,"GEN":"Nord"},
       "geometry":{"type":"Polygon","coordinates":[[[9,54],[10,54],[10,55],[9,54]]]}},
      {"type":"FeatureCollection","features":[
        {"type":"Feature","properties":{"AGS":"01","GF":4,"GEN":"Nord"},
         "geometry":{"type":"MultiPolygon","coordinates":[[[[8,54],[8.5,54],[8.5,54.5],[8,54]]]]}},
        {"type":"Feature","properties":{"AGS":"01","GF":2,"GEN":"Nord"},
         "geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]}},
        {"type":"Feature","properties":{"AGS":"02","GF":4,"GEN":"Hafen"},
         "geometry":{"type":"Polygon","coordinates":[[[10,53],[10.2,53],[10.2,53.2],[10,53]]]}}]}
    ])";
    std::vector<GeoJsonAreas::Area> areas;
    QString error;
    ASSERT_TRUE(GeoJsonAreas::read(json, QStringLiteral("AGS"), 4, areas, &error)) << error.toStdString();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].key, QStringLiteral("01"));
    EXPECT_EQ(areas[0].name, QStringLiteral("Nord"));
    EXPECT_EQ(areas[0].polygons.size(), 2u) << "the water part (GF 2) is left out";
    EXPECT_EQ(areas[1].polygons.size(), 1u);

    EXPECT_FALSE(GeoJsonAreas::read(R"([{"type":"Feature","properties":{"GF":4},"geometry":{}}])",
        QStringLiteral("AGS"), 4, areas, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no \"AGS\""))) << error.toStdString();
}

} // namespace
