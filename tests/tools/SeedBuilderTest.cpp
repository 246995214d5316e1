/*
 * Checks how entities, live prefixes, history rows, exact calls and places become the records of
 * the seed data, together with flags, outlines, labels and country information. Most tests build a
 * few entities by hand, plan the prefix records from them and look up single records by prefix and
 * ADIF number. Order matters: deleted entities need their places before the plan, as records take
 * their locator from the entity, and exact calls are added to records already planned. Other tests
 * check the shipped tables themselves. The last one runs the whole build on real sources and is
 * skipped when these are absent.
 */
#include "SeedBuilder.h"
#include "CountryFacts.h"
#include "DeletedEntityPlaces.h"
#include "DxccSource.h"
#include "FlagSource.h"
#include "PrefixHistory.h"

#include "base/ToDates.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>

namespace {

// Builds an entity with fixed zones and continent, so a test can tell a value taken from the
// entity from one a prefix or call brings itself. An until of 0 means no end. The name follows
// from the number, and the error texts expected further down quote it, as in "Entity 2".
DxccEntity seedEntity(int adif, const char* key, bool deleted, int32_t until, const char* iso = "",
    double lon = 0, double lat = 0)
{
    DxccEntity e;
    e.adif = adif;
    e.key = QLatin1String(key);
    e.name = QStringLiteral("Entity %1").arg(adif);
    e.deleted = deleted;
    e.validUntil = until;
    e.isoCode = QLatin1String(iso);
    e.lon = lon;
    e.lat = lat;
    // Coordinates left at 0/0 count as no position, so this helper cannot build an entity that
    // really lies there.
    e.hasPosition = lon != 0 || lat != 0;
    e.cqZone = 14;
    e.ituZone = 28;
    e.continent = QStringLiteral("EU");
    return e;
}

// The plan of a fixture: the history table only as the test gives it (the shipped one names
// entities a fixture lacks), and the plan must succeed.
std::vector<PrefixRecord> seedPlan(const std::vector<DxccEntity>& entities,
    const std::vector<PrefixEntry>& live, const std::vector<std::pair<int, QString>>& entityPrefixes,
    QStringList& notes, std::span<const PrefixHistoryRow> history = {})
{
    std::vector<PrefixRecord> records;
    QString error;
    // EXPECT instead of ASSERT, because a fatal assertion can only return from a void function.
    // After a failure the caller still gets the records as they are, and its own lookups then
    // report what is absent.
    EXPECT_TRUE(SeedBuilder::planPrefixes(entities, live, entityPrefixes, records, notes, &error, history))
        << error.toStdString();
    return records;
}

// Finds the first record with both this text and this ADIF number. The text alone is not enough: a
// live prefix and the main record of a deleted entity can both read "DM". The pointer leads into
// the caller's vector, so it holds only while that vector lives unchanged; nullptr means no such
// record, which callers assert before they read it.
const PrefixRecord* seedFind(const std::vector<PrefixRecord>& records, const char* prefix, int adif)
{
    for (const PrefixRecord& r : records)
        if (r.prefix == QLatin1String(prefix) && r.adif == adif)
            return &r;
    return nullptr;
}

TEST(SeedBuilder, DeletedEntitiesBecomeEarlierAssignmentsOrRecordsOfTheirOwn)
{
    const int32_t reunification = ToDates.DMYtoDate(2, 10, 1990);
    // The three entities cover the three outcomes: a deleted one with prefixes, the live one that
    // took over one of them, and a deleted one with no prefix at all.
    const std::vector<DxccEntity> entities { seedEntity(229, "DM", true, reunification),
        seedEntity(230, "DL", false, 0), seedEntity(2, "*2", true, 5000) };
    std::vector<PrefixEntry> live(2);
    live[0].prefix = QStringLiteral("DL");
    live[1].prefix = QStringLiteral("Y2");
    for (PrefixEntry& p : live) {
        p.adif = 230;
        p.cqZone = 14;
        p.ituZone = 28;
    }
    live[1].cqZone = 15; // a zone override stays with its prefix
    // Entity 229 lists Y2, which is live for 230, and Y9, which no live entity uses. The first
    // turns into an earlier assignment on the live record, the second into a record of the deleted
    // entity.
    const std::vector<std::pair<int, QString>> entityPrefixes { { 230, QStringLiteral("DL") },
        { 229, QStringLiteral("Y2") }, { 229, QStringLiteral("Y9") } };
    QStringList notes;
    const std::vector<PrefixRecord> records = seedPlan(entities, live, entityPrefixes, notes);

    const PrefixRecord* dl = seedFind(records, "DL", 230);
    ASSERT_NE(dl, nullptr);
    EXPECT_TRUE(dl->main) << "the entity's own prefix record is its main record";
    // Entity 229 does not list DL, so this record has nothing to remember.
    EXPECT_TRUE(dl->earlierKey.isEmpty());

    const PrefixRecord* y2 = seedFind(records, "Y2", 230);
    ASSERT_NE(y2, nullptr);
    EXPECT_FALSE(y2->main);
    EXPECT_EQ(y2->cqZone, 15);
    // The earlier entity is named by its key, not by its number. The key stays "DM" here because
    // no live prefix has that text; where one does, the key becomes "*229", as the history test
    // below shows.
    EXPECT_EQ(y2->earlierKey, QStringLiteral("DM"));
    EXPECT_EQ(y2->earlierUntil, reunification);

    const PrefixRecord* y9 = seedFind(records, "Y9", 229);
    ASSERT_NE(y9, nullptr) << "a prefix no live entity uses keeps the deleted entity";
    EXPECT_TRUE(y9->deleted);
    EXPECT_EQ(y9->validUntil, reunification);

    // Main records of entities without a prefix record of their own cannot match a call.
    const PrefixRecord* dm = seedFind(records, "DM", 229);
    ASSERT_NE(dm, nullptr);
    EXPECT_TRUE(dm->main);
    const PrefixRecord* abuAil = seedFind(records, "*2", 2);
    ASSERT_NE(abuAil, nullptr);
    EXPECT_TRUE(abuAil->main);
    EXPECT_EQ(abuAil->entityKey, QStringLiteral("*2"));

    // A failed insert means a second main record for the same entity. The final count of three
    // also proves that no entity went without one.
    std::set<int> mains;
    for (const PrefixRecord& r : records) {
        if (r.main) {
            EXPECT_TRUE(mains.insert(r.adif).second) << "one main record per entity: " << r.adif;
        }
    }
    EXPECT_EQ(mains.size(), 3u);
}

// The history table: a prefix that has a record remembers the row's entity up to the row's last
// day, two at most, the later as DXCC2; a prefix without one gets a record of its own valid over
// its row's time; the longer live records under a row's prefix remember it too.
TEST(SeedBuilder, HistoryRowsBecomeEarlierAssignmentsOrRecordsOfTheirOwn)
{
    const int32_t newfoundland = ToDates.DMYtoDate(31, 3, 1949);
    const int32_t westGermany = ToDates.DMYtoDate(16, 9, 1973);
    const int32_t reunification = ToDates.DMYtoDate(2, 10, 1990);
    const int32_t soviet = ToDates.DMYtoDate(31, 12, 1992);
    const int32_t karelia = ToDates.DMYtoDate(30, 6, 1960);
    std::vector<DxccEntity> entities { seedEntity(186, "VO", true, newfoundland),
        seedEntity(1, "VE", false, 0), seedEntity(81, "DA", true, westGermany),
        seedEntity(229, "DM", true, reunification), seedEntity(230, "DL", false, 0),
        seedEntity(85, "*85", true, 5000), seedEntity(288, "UR", false, 0), seedEntity(54, "UA", false, 0),
        seedEntity(130, "UN", false, 0), seedEntity(128, "UN1", true, karelia),
        seedEntity(283, "ZC4", false, 0), seedEntity(215, "5B", false, 0) };
    // Index 10 is ZC4. Its time starts on 16 August 1960, so the row for 5B that ends on the 15th
    // just fits before it, while the faulty row further down that ends on the 20th overlaps it.
    // Inserting an entity ahead of it in the list would shift this index.
    entities[10].validFrom = ToDates.DMYtoDate(16, 8, 1960);
    std::vector<PrefixEntry> live;
    for (const auto& [p, adif] : std::initializer_list<std::pair<const char*, int>> { { "VE", 1 },
             { "VO1", 1 }, { "DL", 230 }, { "DM", 230 }, { "UR", 288 }, { "UA", 54 }, { "UN", 130 },
             { "UN1F", 130 }, { "ZC4", 283 }, { "5B", 215 } }) {
        PrefixEntry e;
        e.prefix = QLatin1String(p);
        e.adif = adif;
        live.push_back(e);
    }
    // These lists act together with the history rows: DL gets its earlier entity 81 from here
    // alone, whereas DM gets 229 from here and 81 from a row.
    const std::vector<std::pair<int, QString>> entityPrefixes { { 186, QStringLiteral("VO") },
        { 81, QStringLiteral("DL") }, { 229, QStringLiteral("DM") }, { 85, QStringLiteral("PJ") },
        { 128, QStringLiteral("UN1") } };
    // The third and fourth fields are the first and last day. An empty first day means from the
    // beginning; an empty last day is allowed only for a deleted entity, whose own end then
    // counts, as for VO1 and UN1F.
    const PrefixHistoryRow rows[] = {
        { "VO1", 186, "", "", "", "" }, // the deleted entity's own end
        { "DM", 81, "", "1973-09-16", "", "" }, // before the same-text East Germany: DXCC3
        { "UB5", 288, "", "1992-12-31", "", "" }, // no record: one of its own
        { "UN", 54, "1960-07-01", "1992-12-31", "", "" }, // reaches UN1F
        { "UN1F", 128, "", "", "", "" },
        { "ZC4", 215, "", "1960-08-15", "", "" }, // before the record's own time
    };
    QStringList notes;
    const std::vector<PrefixRecord> records = seedPlan(entities, live, entityPrefixes, notes, rows);

    struct Case
    {
        const char* prefix;
        int adif;
        const char* earlierKey;
        int32_t earlierUntil;
        const char* olderKey;
        int32_t olderUntil;
    };
    // UN1F shows both paths at once. Its own row gives Karelia until 30 June 1960, and the row of
    // the shorter prefix UN gives entity 54 from the next day until the end of 1992. The one that
    // ends later becomes the earlier entity, the other the older one. UR and VE have no row and
    // must stay untouched.
    const Case cases[] = {
        { "VO1", 1, "VO", newfoundland, "", 0 },
        { "DL", 230, "DA", westGermany, "", 0 },
        { "DM", 230, "*229", reunification, "DA", westGermany }, // "DM" is a live prefix: no key
        { "UN", 130, "UA", soviet, "", 0 },
        { "UN1F", 130, "UA", soviet, "UN1", karelia },
        { "UN1", 128, "", 0, "", 0 }, // a deleted entity's record is not reached
        { "ZC4", 283, "5B", ToDates.DMYtoDate(15, 8, 1960), "", 0 },
        { "UR", 288, "", 0, "", 0 },
        { "VE", 1, "", 0, "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const PrefixRecord* r = seedFind(records, c.prefix, c.adif);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->earlierKey, QLatin1String(c.earlierKey));
        EXPECT_EQ(r->earlierUntil, c.earlierUntil);
        EXPECT_EQ(r->olderKey, QLatin1String(c.olderKey));
        EXPECT_EQ(r->olderUntil, c.olderUntil);
    }
    // No live prefix reads UB5, so the row becomes a record of its own for entity 288. It is not
    // the main record, as UR is that already, and it is not deleted, as the entity still exists;
    // only its time ends. A start of 0 leaves the beginning open.
    const PrefixRecord* ub5 = seedFind(records, "UB5", 288);
    ASSERT_NE(ub5, nullptr);
    EXPECT_FALSE(ub5->main);
    EXPECT_FALSE(ub5->deleted);
    EXPECT_EQ(ub5->entityKey, QStringLiteral("UR"));
    EXPECT_EQ(ub5->validFrom, 0);
    EXPECT_EQ(ub5->validUntil, soviet);
    EXPECT_TRUE(notes.isEmpty()) << notes.join(u'\n').toStdString();

    // A row the records cannot hold stops the plan, named with its dates and why; nothing is
    // planned then.
    struct Fehler
    {
        // The bad row together with the full text the plan must report for it.
        PrefixHistoryRow row;
        const char* error;
    };
    // One row for each rule: the entity must be known, a current entity's row needs a last day,
    // the days must be in order, the row must not reach into the record's own time, two earlier
    // entities must not end on the same day, and a record holds two earlier entities at most. Two
    // entities ending on one day would leave open which of them came later.
    const Fehler fehler[] = {
        { { "VO9", 999, "", "1950-01-01", "", "" },
            "prefix history row VO9 (ADIF 999, the beginning to 1950-01-01): the entity is not in the entity "
            "list" },
        { { "UV3", 54, "", "", "", "" },
            "prefix history row UV3 (ADIF 54, the beginning to the entity's end): it has no last day" },
        { { "UV3", 54, "1993-01-01", "1992-12-31", "", "" },
            "prefix history row UV3 (ADIF 54, 1993-01-01 to 1992-12-31): its first day comes after its "
            "last" },
        { { "ZC4", 1, "", "1960-08-20", "", "" },
            "prefix history row ZC4 (ADIF 1, the beginning to 1960-08-20): it overlaps the time of the "
            "record "
            "ZC4 itself" },
        { { "UN", 1, "", "1992-12-31", "", "" },
            "prefix history row UN (ADIF 1, the beginning to 1992-12-31): on the record UN it ends on the "
            "same "
            "day as ADIF 54" },
        { { "UR", 186, "", "1949-03-31", "", "" },
            "prefix history row UR (ADIF 186, the beginning to 1949-03-31): the record UR holds two earlier "
            "entities and has 3" },
    };
    for (const Fehler& f : fehler) {
        SCOPED_TRACE(f.row.prefix);
        // The valid rows come along each time, so the one row added at the end is what makes the
        // plan fail.
        std::vector<PrefixHistoryRow> mit(std::begin(rows), std::end(rows));
        // Two earlier entities the record can hold, before the third.
        if (QLatin1String(f.row.prefix) == QLatin1String("UR")) {
            // UR has no row in the valid table, so the faulty one would fit by itself. With
            // entities 54 and 1 in place first, entity 186 is the third, and the message must say
            // "has 3".
            mit.push_back({ "UR", 54, "", "1970-01-01", "", "" });
            mit.push_back({ "UR", 1, "", "1960-01-01", "", "" });
        }
        mit.push_back(f.row);
        std::vector<PrefixRecord> geplant;
        QStringList n;
        QString error;
        EXPECT_FALSE(SeedBuilder::planPrefixes(entities, live, entityPrefixes, geplant, n, &error, mit));
        EXPECT_EQ(error.toStdString(), f.error);
        // A failed plan hands back no partial records, not even those of the valid rows.
        EXPECT_TRUE(geplant.empty());
    }
}

// Every row of the shipped table names its source and says why, one row per prefix and entity,
// its dates readable and in order.
TEST(PrefixHistory, EveryRowHasASourceAReasonAndReadableDates)
{
    std::set<std::pair<std::string, int>> seen;
    for (const PrefixHistoryRow& r : PrefixHistory::table()) {
        SCOPED_TRACE(r.prefix);
        // The same prefix may occur again for another entity, but not twice for the same one.
        EXPECT_TRUE(seen.insert({ r.prefix, r.adif }).second);
        // Only the length is checked, enough to catch an empty or token text.
        EXPECT_GT(std::strlen(r.why), 10u);
        EXPECT_GT(std::strlen(r.source), 10u);
        EXPECT_GT(r.adif, 0);
        const int32_t from = DxccSource::dayNumber(QString::fromLatin1(r.from));
        const int32_t until = DxccSource::dayNumber(QString::fromLatin1(r.until));
        // An empty date gives day 0. Comparing both sides also catches a date that is written but
        // cannot be read, which would otherwise pass as an open beginning or end.
        EXPECT_EQ(from == 0, *r.from == 0);
        EXPECT_EQ(until == 0, *r.until == 0);
        if (from > 0 && until > 0) {
            // The first day must lie before the last, so a row for a single day fails here too.
            // Rows with an open side are left out of the comparison.
            EXPECT_LT(from, until);
        }
    }
    EXPECT_GE(seen.size(), 100u);
}

// The country file's exact calls become whole-call records behind the prefix records, with their
// own entity and zones; what does not fit or clashes is left out and counted.
TEST(SeedBuilder, ExactCallsBecomeWholeCallRecordsWhereTheyFit)
{
    const std::vector<DxccEntity> entities { seedEntity(291, "K", false, 0, "US", -91.67, 37.53),
        seedEntity(105, "KG4", false, 0, "GU", -75.2, 19.9), seedEntity(2, "*2", true, 5000) };
    std::vector<PrefixEntry> live(2);
    live[0].prefix = QStringLiteral("K");
    live[0].adif = 291;
    live[1].prefix = QStringLiteral("KG4");
    live[1].adif = 105;
    QStringList notes;
    std::vector<PrefixRecord> records = seedPlan(entities, live, {}, notes);
    // Exact calls are appended, so this size is also the index of the first whole-call record.
    const size_t prefixRecords = records.size();
    // Two calls fit. The other three each break one rule, and each must show up in a note with a
    // count of 1. The fields are call, ADIF number, CQ zone, ITU zone and continent.
    std::vector<ExactCall> calls(5);
    calls[0] = { QStringLiteral("KG4DFX"), 291, 5, 8, QString() };
    calls[1] = { QStringLiteral("KG4AB"), 291, 4, 7, QStringLiteral("NA") };
    calls[2] = { QStringLiteral("KG4ABCD/P"), 291, 5, 8, QString() }; // longer than the field
    calls[3] = { QStringLiteral("KG4"), 291, 5, 8, QString() }; // a prefix record's text
    calls[4] = { QStringLiteral("A2B"), 2, 5, 8, QString() }; // a deleted entity
    SeedBuilder::planExactCalls(entities, calls, records, notes);
    ASSERT_EQ(records.size(), prefixRecords + 2);
    for (size_t i = 0; i < prefixRecords; ++i)
        EXPECT_FALSE(records[i].wholeCall) << records[i].prefix.toStdString();
    const PrefixRecord& dfx = records[prefixRecords];
    EXPECT_EQ(dfx.prefix, QStringLiteral("KG4DFX"));
    EXPECT_TRUE(dfx.wholeCall);
    EXPECT_FALSE(dfx.main);
    EXPECT_EQ(dfx.entityKey, QStringLiteral("K"));
    EXPECT_EQ(dfx.adif, 291);
    EXPECT_EQ(dfx.cqZone, 5);
    EXPECT_EQ(dfx.ituZone, 8);
    EXPECT_EQ(dfx.continent, QStringLiteral("EU")); // the entity's, as the call gives none
    // The position is the entity's too. For longitude -91.67, add 180 to get 88.33: four fields of
    // 20° give E, the remaining 8.33 holds four squares of 2°, and the last 0.33 gives D. Latitude
    // 37.53 gives M, 7 and M in the same way.
    EXPECT_EQ(dfx.locator, QStringLiteral("EM47DM"));
    const PrefixRecord& ab = records[prefixRecords + 1];
    EXPECT_EQ(ab.prefix, QStringLiteral("KG4AB"));
    EXPECT_EQ(ab.cqZone, 4);
    EXPECT_EQ(ab.continent, QStringLiteral("NA"));
    EXPECT_TRUE(notes.contains(QStringLiteral("1 exact calls longer than 6 characters left out")))
        << notes.join(u'\n').toStdString();
    EXPECT_TRUE(
        notes.contains(QStringLiteral("1 exact calls left out: a prefix record holds the same text")));
    EXPECT_TRUE(notes.contains(QStringLiteral("1 exact calls left out: unknown or deleted entity")));
}

// Every record carries the six-character locator of its position: the entity's, or the
// prefix's own where the country file gives one; an entity without position gives none.
TEST(SeedBuilder, PrefixRecordsCarryTheLocatorOfTheirPosition)
{
    const std::vector<DxccEntity> entities { seedEntity(291, "K", false, 0, "US", -91.67, 37.53),
        seedEntity(230, "DL", false, 0, "DE", 10.0, 51.0), seedEntity(2, "*2", true, 5000) };
    std::vector<PrefixEntry> live(3);
    live[0].prefix = QStringLiteral("K");
    live[0].adif = 291;
    live[1].prefix = QStringLiteral("W6");
    live[1].adif = 291;
    // Without this flag the coordinates would not count, and W6 would get the locator of its
    // entity, as K does.
    live[1].hasPosition = true;
    live[1].lon = -119.5;
    live[1].lat = 36.5;
    live[2].prefix = QStringLiteral("DL");
    live[2].adif = 230;
    QStringList notes;
    const std::vector<PrefixRecord> records = seedPlan(entities, live, {}, notes);
    struct Case
    {
        const char* prefix;
        int adif;
        const char* locator;
        float lon, lat;
    };
    // K and W6 belong to the same entity and differ only by the position of the prefix. Entity 2
    // has no position, so its locator is empty and its coordinates stay 0.
    const Case cases[] = { { "K", 291, "EM47DM", -91.67f, 37.53f }, { "W6", 291, "DM06GM", -119.5f, 36.5f },
        { "DL", 230, "JO51AA", 10.0f, 51.0f }, { "*2", 2, "", 0.0f, 0.0f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        const PrefixRecord* r = seedFind(records, c.prefix, c.adif);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->locator, QLatin1String(c.locator));
        // Records hold the coordinates as float, so they are compared with float values and not
        // with the entity's doubles.
        EXPECT_FLOAT_EQ(r->lon, c.lon);
        EXPECT_FLOAT_EQ(r->lat, c.lat);
    }
}

// A deleted entity stands at the place of its row: a place of the places file by its number, or
// the row's own coordinates; its records then carry the locator of that place.
TEST(DeletedEntityPlaces, EachDeletedEntityStandsAtThePlaceOfItsRow)
{
    std::vector<DxccEntity> entities { seedEntity(229, "*229", true, 5000), seedEntity(2, "*2", true, 5000),
        seedEntity(230, "DL", false, 0, "DE", 10.0, 51.0) };
    Place berlin;
    berlin.geonameId = 2950159;
    berlin.lon = 13.41053;
    berlin.lat = 52.52437;
    const std::vector<Place> places { berlin };
    // The fields are ADIF number, place number, longitude, latitude and reason. A place number of
    // 0 makes the row's own coordinates count; otherwise they are ignored and the position comes
    // from the places list.
    const DeletedEntityPlace rows[]
        = { { 229, 2950159, 0, 0, "Berlin" }, { 2, 0, 42.82, 14.08, "the islands" } };
    QString error;
    ASSERT_TRUE(DeletedEntityPlaces::apply(rows, entities, places, &error)) << error.toStdString();
    EXPECT_TRUE(entities[0].hasPosition);
    EXPECT_DOUBLE_EQ(entities[0].lon, 13.41053);
    EXPECT_DOUBLE_EQ(entities[0].lat, 52.52437);
    EXPECT_DOUBLE_EQ(entities[1].lon, 42.82);
    EXPECT_DOUBLE_EQ(entities[1].lat, 14.08);
    EXPECT_DOUBLE_EQ(entities[2].lon, 10.0) << "a current entity keeps its own";

    QStringList notes;
    const std::vector<std::pair<int, QString>> entityPrefixes { { 229, QStringLiteral("Y9") } };
    // The places must be applied before this plan, since it reads the position from the entities.
    const std::vector<PrefixRecord> records = seedPlan(entities, {}, entityPrefixes, notes);
    // Y9 and the main record *229 belong to the same entity and must share its locator. For
    // Berlin, 13.41053 + 180 gives J, 6 and Q, and 52.52437 + 90 gives O, 2 and M.
    for (const auto& [prefix, adif, locator] : { std::tuple { "Y9", 229, "JO62QM" },
             std::tuple { "*229", 229, "JO62QM" }, std::tuple { "*2", 2, "LK14JB" } }) {
        SCOPED_TRACE(prefix);
        const PrefixRecord* r = seedFind(records, prefix, adif);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->deleted);
        EXPECT_EQ(r->locator, QLatin1String(locator));
    }
}

// The table follows the entity list: every gap or stray row stops the run with its reason.
TEST(DeletedEntityPlaces, GapsAndStrayRowsStopTheRun)
{
    Place berlin;
    berlin.geonameId = 2950159;
    const std::vector<Place> places { berlin };
    struct Case
    {
        const char* name;
        std::vector<DxccEntity> entities;
        std::vector<DeletedEntityPlace> rows;
        const char* error;
    };
    // Each case changes one thing against a table that would pass: a row too few, an unknown place
    // number, a row for an entity that still exists, and a number used twice.
    const Case cases[] = {
        { "a deleted entity without a row",
            { seedEntity(229, "*229", true, 5000), seedEntity(2, "*2", true, 5000) },
            { { 229, 2950159, 0, 0, "" } }, "deleted entity 2 (Entity 2) has no place" },
        { "a place the places file lacks", { seedEntity(229, "*229", true, 5000) }, { { 229, 1, 0, 0, "" } },
            "deleted entity 229 (Entity 229): place 1 is not in the places file" },
        { "a row of a current entity",
            { seedEntity(229, "*229", true, 5000), seedEntity(230, "DL", false, 0) },
            { { 229, 2950159, 0, 0, "" }, { 230, 0, 10, 51, "" } }, "ADIF 230 is no deleted entity" },
        { "a row twice", { seedEntity(229, "*229", true, 5000) },
            { { 229, 2950159, 0, 0, "" }, { 229, 0, 13, 52, "" } }, "ADIF 229 twice" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because apply writes positions into the list it is given and the cases are
        // const.
        std::vector<DxccEntity> entities = c.entities;
        QString error;
        EXPECT_FALSE(DeletedEntityPlaces::apply(c.rows, entities, places, &error));
        // Only part of the message is compared, so text around it may change.
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
    }
    // A position the entity list gives is kept.
    std::vector<DxccEntity> entities { seedEntity(229, "*229", true, 5000, "", 12.0, 51.5) };
    QString error;
    // The table is empty here, yet this is no gap: an entity that already has a position needs no
    // row.
    ASSERT_TRUE(DeletedEntityPlaces::apply(std::span<const DeletedEntityPlace>(), entities, places, &error))
        << error.toStdString();
    EXPECT_DOUBLE_EQ(entities[0].lon, 12.0);
}

// Every row says why, and stands on the globe.
TEST(DeletedEntityPlaces, EveryRowHasAReasonAndAPlace)
{
    std::set<int> seen;
    for (const DeletedEntityPlace& r : DeletedEntityPlaces::table()) {
        SCOPED_TRACE(r.adif);
        EXPECT_TRUE(seen.insert(r.adif).second);
        EXPECT_GT(std::strlen(r.why), 10u);
        // Rows with a place number take their coordinates from the places file, so only the others
        // can be checked here.
        if (r.geonameId == 0) {
            EXPECT_TRUE(r.lon >= -180 && r.lon <= 180 && r.lat >= -90 && r.lat <= 90);
            // 0/0 would be within range but stands for coordinates nobody filled in.
            EXPECT_FALSE(r.lon == 0 && r.lat == 0);
        }
    }
    // An exact count, so a row added to or removed from the table needs this number changed with
    // it.
    EXPECT_EQ(seen.size(), 62u);
}

TEST(SeedBuilder, OutlinePartsGoToTheEntityInsideOrNearest)
{
    const std::vector<DxccEntity> entities { seedEntity(291, "K", false, 0, "US", -97, 38),
        seedEntity(110, "KH6", false, 0, "US", -157, 21), seedEntity(6, "KL", false, 0, "US", -150, 64),
        seedEntity(1, "VE", false, 0, "CA", -100, 55) };
    const GeoRing mainland { { -125, 25 }, { -67, 25 }, { -67, 49 }, { -125, 49 }, { -125, 25 } };
    const GeoRing island { { -156.1, 19 }, { -155, 19 }, { -155, 20 },
        { -156.1, 19 } }; // position lies beside it
    // Three entities share the code US. The mainland contains the position of K. The small island
    // contains none of the three, so the nearest one counts: KH6 lies one or two degrees away, KL
    // more than forty.
    EXPECT_EQ(SeedBuilder::entityOfPolygon(mainland, QStringLiteral("US"), entities), 291);
    EXPECT_EQ(SeedBuilder::entityOfPolygon(island, QStringLiteral("US"), entities), 110);
    // The ring decides only among entities with the code asked for. VE lies outside this ring but
    // is the only one for CA; for FR there is none, and the answer is 0.
    EXPECT_EQ(SeedBuilder::entityOfPolygon(mainland, QStringLiteral("CA"), entities), 1);
    EXPECT_EQ(SeedBuilder::entityOfPolygon(mainland, QStringLiteral("FR"), entities), 0);
}

TEST(SeedBuilder, OutlinesWithoutAnEntityCodeFindOneThroughTheAliasTable)
{
    const std::vector<DxccEntity> entities { seedEntity(35, "VK9X", false, 0, "CX", 105.6, -10.5),
        seedEntity(38, "VK9C", false, 0, "CC", 96.8, -12.2), seedEntity(215, "5B", false, 0, "CY", 33, 35),
        seedEntity(5, "OH0", false, 0, "AX", 20.4, 60.1) };
    const GeoRing christmas { { 105.5, -10.6 }, { 105.8, -10.6 }, { 105.8, -10.4 }, { 105.5, -10.6 } };
    const GeoRing cocos { { 96.8, -12.3 }, { 96.95, -12.3 }, { 96.95, -12.1 }, { 96.8, -12.3 } };
    const GeoRing cyprusNorth { { 32.5, 35 }, { 34.5, 35 }, { 34.5, 35.7 }, { 32.5, 35 } };
    // Both island groups carry the same name, so the ring has to decide between 35 and 38 by their
    // positions. The Åland row uses the ring of Cyprus on purpose: an id settles the entity
    // without regard to place or name. An unknown id gives 0 even when the name is in the table.
    struct Case
    {
        const GeoRing* ring;
        const char* id;
        const char* name;
        int adif;
    } const cases[] = {
        { &christmas, "", "Indian Ocean Ter.", 35 }, { &cocos, "", "Indian Ocean Ter.", 38 },
        { &cyprusNorth, "", "N. Cyprus", 215 },
        { &cyprusNorth, "248", "Åland", 5 }, // by id, whatever the name
        { &cyprusNorth, "", "Nowhere", 0 },
        { &cyprusNorth, "999", "N. Cyprus", 0 }, // a name counts only for outlines without an id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The texts are read as UTF-8 because of the first letter of Åland.
        EXPECT_EQ(
            SeedBuilder::aliasEntity(*c.ring, QString::fromUtf8(c.id), QString::fromUtf8(c.name), entities),
            c.adif);
    }
}

TEST(SeedBuilder, PhysicalMapHasLandThenWaterAndIceInTheSouth)
{
    TopoFeature land;
    GeoPolygon continent;
    // The first ring is the outer border, the second a hole, which must come out as a lake.
    continent.rings = { { { 0, 0 }, { 40, 0 }, { 40, 40 }, { 0, 40 }, { 0, 0 } },
        { { 10, 10 }, { 20, 10 }, { 20, 20 }, { 10, 20 }, { 10, 10 } } };
    GeoPolygon island;
    island.rings = { { { 50, 5 }, { 52, 5 }, { 52, 7 }, { 50, 7 }, { 50, 5 } } };
    GeoPolygon antarctic;
    antarctic.rings
        = { { { -90, -65 }, { 0, -65 }, { 90, -65 }, { 90, -85 }, { 0, -85 }, { -90, -85 }, { -90, -65 } } };
    // The smallest polygon comes first and the largest last, so the expected order can only come
    // from sorting by size.
    land.polygons = { island, continent, antarctic };
    const std::vector<OutlineList> lists = SeedBuilder::physicalLists({ land });
    // Three outer rings and one hole make four lists, numbered from 1 without gaps.
    ASSERT_EQ(lists.size(), 4u);
    for (size_t i = 0; i < lists.size(); ++i)
        EXPECT_EQ(lists[i].number, int(i + 1));
    EXPECT_EQ(lists[0].colour, SeedBuilder::PhysicalIceColour) << "largest first";
    EXPECT_EQ(lists[1].colour, SeedBuilder::PhysicalLandColour);
    EXPECT_EQ(lists[2].colour, SeedBuilder::PhysicalLandColour);
    // The continent is 40 degrees wide and the island 2, so this shows which of the two land lists
    // comes first.
    EXPECT_GT((lists[1].maxX - lists[1].minX), (lists[2].maxX - lists[2].minX));
    EXPECT_EQ(lists[3].colour, SeedBuilder::PhysicalWaterColour) << "the lake comes after all land";
}

TEST(SeedBuilder, NeighboursGetDifferentColours)
{
    // All boxes have the same height range, so only the x range decides whether two of them touch.
    auto list = [](int adif, float minX, float maxX) {
        OutlineList l;
        l.adif = adif;
        l.minX = minX;
        l.maxX = maxX;
        l.minY = 0.2f;
        l.maxY = 0.3f;
        return l;
    };
    // 1 overlaps 2 and 2 overlaps 3, each by 0.01, while 4 stands apart. Entity 1 appears twice,
    // with a second box far away, but gets a single colour: five lists give four entries.
    const auto colours = SeedBuilder::adifColours({ list(1, 0.1f, 0.2f), list(2, 0.19f, 0.3f),
        list(3, 0.29f, 0.4f), list(4, 0.6f, 0.7f), list(1, 0.8f, 0.9f) });
    ASSERT_EQ(colours.size(), 4u);
    for (const auto& [adif, colour] : colours) {
        EXPECT_GE(colour, 201);
        EXPECT_LE(colour, 208);
    }
    // Only overlapping pairs are compared; 1 and 3 do not touch and may share a colour.
    EXPECT_NE(colours[0].second, colours[1].second);
    EXPECT_NE(colours[1].second, colours[2].second);
}

TEST(SeedBuilder, LargerPlacesShowEarlier)
{
    for (bool german : { false, true }) {
        // The populations fall from step to step, so the zoom may stay the same or rise but never
        // drop. Starting from 0 also rules out a negative zoom.
        int previous = 0;
        for (int64_t population : { 10000000LL, 2000000LL, 400000LL, 150000LL, 50000LL, 0LL }) {
            const int zoom = SeedBuilder::placeZoom(population, german);
            EXPECT_GE(zoom, previous);
            previous = zoom;
        }
    }
}

TEST(SeedBuilder, PrefixLabelsForLiveEntitiesAtTheirPosition)
{
    const std::vector<DxccEntity> entities { seedEntity(230, "DL", false, 0, "DE", 10.5, 51.2),
        seedEntity(229, "DM", true, 5000, "", 12, 52), seedEntity(7, "*7", false, 0, "", 20, 40),
        seedEntity(8, "ZZ", false, 0) };
    std::vector<PrefixRecord> records(5);
    // Each record except DL fails exactly one condition. DA, for example, has a live entity with a
    // position and lacks only the main flag, so dropping any one check would let another label
    // through.
    const struct
    {
        const char* prefix;
        int adif;
        bool main, deleted;
    } rows[] = { { "DL", 230, true, false }, { "DA", 230, false, false }, { "DM", 229, true, true },
        { "*7", 7, true, false }, { "ZZ", 8, true, false } };
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].prefix = QLatin1String(rows[i].prefix);
        records[i].entityKey = records[i].prefix;
        records[i].adif = rows[i].adif;
        records[i].main = rows[i].main;
        records[i].deleted = rows[i].deleted;
    }
    const std::vector<PrefixLabel> labels = SeedBuilder::prefixLabels(entities, records);
    // Only DL: DA is no main prefix, DM is deleted, "*7" no call can have, ZZ has no position.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].prefix, QStringLiteral("DL"));
    EXPECT_EQ(labels[0].entityKey, QStringLiteral("DL"));
    EXPECT_EQ(labels[0].adif, 230);
    EXPECT_FLOAT_EQ(labels[0].lon, 10.5f);
    EXPECT_FLOAT_EQ(labels[0].lat, 51.2f);
}

TEST(DxccSource, TimeZonesBecomeMinutesEastOfUtc)
{
    // The sign is the reverse of the usual one: "GMT-1" lies east of Greenwich and gives +60.
    // Fractions are parts of an hour, so 5.75 gives 345 minutes. 14 hours are accepted and 15 are
    // not, and trailing characters make the whole text unreadable.
    struct Case
    {
        const char* tz;
        bool ok;
        int minutes;
    } const cases[] = {
        { "GMT-1", true, 60 },
        { "GMT+5", true, -300 },
        { "GMT0", true, 0 },
        { "GMT-5.5", true, 330 },
        { "GMT-5.75", true, 345 },
        { "GMT+9.5", true, -570 },
        { "GMT-14", true, 840 },
        { "", false, 0 },
        { "UTC+1", false, 0 },
        { "GMT-15", false, 0 },
        { "GMT-1x", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        int minutes = 0;
        EXPECT_EQ(DxccSource::utcMinutes(QLatin1String(c.tz), minutes), c.ok);
        // The minutes count only when the text could be read.
        if (c.ok) {
            EXPECT_EQ(minutes, c.minutes);
        }
    }
}

// Every current entity gets a record with its offset; the country lists' facts go only to the
// entity that stands for its code, and a deleted entity without them gets none.
TEST(SeedBuilder, EveryCurrentEntityHasCountryInformationWithItsOffset)
{
    const QByteArray abbreviations = R"([{"country":"Monaco","abbreviation":"MC"}])";
    const QByteArray capitals = R"([{"country":"Monaco","city":"Monaco"}])";
    CountryFacts facts;
    QString error;
    // The lists not needed here are passed as empty JSON arrays, so Monaco is the only country
    // with facts.
    ASSERT_TRUE(facts.read(abbreviations, "[]", capitals, "[]", "[]", &error)) << error.toStdString();
    std::vector<DxccEntity> entities { seedEntity(165, "3B8", false, 0, "MU"),
        seedEntity(260, "3A", false, 0, "MC"), seedEntity(324, "VU", false, 0, "IN"),
        seedEntity(134, "KH5K", true, 5000, ""), seedEntity(999, "*999", false, 0, "") };
    entities[0].utcMinutes = 240;
    entities[1].utcMinutes = 60;
    entities[2].utcMinutes = 330;
    entities[3].utcMinutes = -600;
    // Stops before the last entity, which is thereby the one without an offset. The deleted entity
    // does have one, so its absence from the result comes from the deletion and the lack of facts.
    for (size_t i = 0; i < 4; ++i)
        entities[i].hasUtc = true;
    const std::vector<CountryInfo> infos = SeedBuilder::countryInfos(entities, {}, facts);
    ASSERT_EQ(infos.size(), 3u) << "the deleted entity and the one without an offset get none";
    EXPECT_EQ(infos[0].adif, 165);
    EXPECT_EQ(infos[0].utcHours, 4);
    // Mauritius is in none of the lists but still gets its record, with the offset and an empty
    // capital.
    EXPECT_TRUE(infos[0].capital.isEmpty());
    EXPECT_EQ(infos[0].prefix, QStringLiteral("3B8"));
    EXPECT_EQ(infos[1].adif, 260);
    EXPECT_EQ(infos[1].utcHours, 1);
    EXPECT_TRUE(infos[1].utcText.isEmpty());
    EXPECT_EQ(infos[1].capital, QStringLiteral("Monaco"));
    EXPECT_EQ(infos[2].adif, 324);
    // 330 minutes are 5 full hours and 30 minutes. The hour field can hold only the 5, so the text
    // carries the exact offset; for Monaco's 60 minutes it stays empty.
    EXPECT_EQ(infos[2].utcHours, 5);
    EXPECT_EQ(infos[2].utcText, QStringLiteral("+5:30"));
}

TEST(FlagSource, RendersTheFlagAtTheListsSizeAndNamesTheUkParts)
{
    const QByteArray svg
        = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 640 480">)"
          R"(<rect width="640" height="240" fill="#f00"/><rect y="240" width="640" height="240" fill="#00f"/></svg>)";
    const QByteArray png = FlagSource::renderSvg(svg);
    ASSERT_FALSE(png.isEmpty());
    QImage image;
    ASSERT_TRUE(image.loadFromData(png, "PNG"));
    EXPECT_EQ(image.size(), QSize(FlagSource::Width, FlagSource::Height));
    // One sample from the upper half and one from the lower. The drawing is 640 by 480, so both
    // colours in place show that it was scaled to the small picture and not cut off.
    EXPECT_EQ(QColor(image.pixel(13, 3)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(13, 14)), QColor(Qt::blue));
    // Input that is no SVG gives an empty result instead of a blank picture.
    EXPECT_TRUE(FlagSource::renderSvg("no svg").isEmpty());

    EXPECT_EQ(FlagSource::fileOf(seedEntity(230, "DL", false, 0, "DE")), QStringLiteral("de.svg"));
    // The parts of the United Kingdom do not follow the plain rule of the code in lower case: XI
    // leads to gb-nir, and entity 279 gets gb-sct although its code is GB.
    EXPECT_EQ(FlagSource::fileOf(seedEntity(265, "GI", false, 0, "XI")), QStringLiteral("gb-nir.svg"));
    EXPECT_EQ(FlagSource::fileOf(seedEntity(279, "GM", false, 0, "GB")), QStringLiteral("gb-sct.svg"));
    EXPECT_TRUE(FlagSource::fileOf(seedEntity(246, "1A", false, 0, "")).isEmpty());
    // A deleted entity has a flag only where the source holds the flag it flew.
    EXPECT_EQ(FlagSource::fileOf(seedEntity(218, "*218", true, 5000)), QStringLiteral("cz.svg"));
    // Neither this entity nor 218 has a country code here, so the file is found by the entity
    // itself.
    EXPECT_EQ(FlagSource::fileOf(seedEntity(81, "*81", true, 5000)), QStringLiteral("de.svg"));
    EXPECT_TRUE(FlagSource::fileOf(seedEntity(229, "*229", true, 5000)).isEmpty());
    // The code YE must not help a deleted entity: it would give the flag of today's country, not
    // the one flown then.
    EXPECT_TRUE(FlagSource::fileOf(seedEntity(243, "VS9A", true, 5000, "YE")).isEmpty());
}

// The current entities' flags come first, so a flag added for a deleted entity leaves their rows
// as they were.
TEST(FlagSource, DeletedEntitiesFlagsFollowTheCurrentOnes)
{
    QTemporaryDir folder;
    const QByteArray svg
        = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 3"><rect width="4" height="3" fill="#0a0"/></svg>)";
    for (const char* name : { "cz.svg", "de.svg", "at.svg" }) {
        // The file object ends with each pass of the loop, which closes the file and writes its
        // content out before the flags are rendered.
        QFile f(folder.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(svg);
    }
    // The deleted entity 218 stands between two current ones, so the order of the result cannot
    // simply be that of the list.
    const std::vector<DxccEntity> entities { seedEntity(206, "OE", false, 0, "AT"),
        seedEntity(218, "*218", true, 5000), seedEntity(229, "*229", true, 5000),
        seedEntity(230, "DL", false, 0, "DE") };
    std::vector<FlagPicture> flags;
    QStringList notes;
    QString error;
    ASSERT_TRUE(FlagSource::render(folder.path(), entities, flags, notes, &error)) << error.toStdString();
    std::vector<int> adifs;
    for (const FlagPicture& f : flags)
        adifs.push_back(f.adif);
    // 229 is left out because no flag file belongs to it, and that is no reason for a note.
    EXPECT_EQ(adifs, (std::vector<int> { 206, 230, 218 }));
    EXPECT_TRUE(notes.isEmpty()) << notes.join(u'|').toStdString();
}

// Runs on the fetched sources when they are present (tools/refdata/fetch-sources.sh).
TEST(SeedBuilder, FetchedSourcesGiveARealWorld)
{
    const QString root = QStringLiteral(MORVATH_SOURCE_DIR "/build/refdata-sources/node_modules");
    // Skipping ends the test here without a failure, so a machine without the sources still
    // passes.
    if (!QDir(root + QStringLiteral("/world-atlas")).exists())
        GTEST_SKIP() << "sources not fetched";
    SeedData seed;
    QString error;
    ASSERT_TRUE(
        SeedBuilder().build(root, QStringLiteral(MORVATH_SOURCE_DIR "/tools/refdata/zones"), seed, &error))
        << error.toStdString();

    const PrefixRecord* dl = seedFind(seed.prefixes, "DL", 230);
    ASSERT_NE(dl, nullptr);
    EXPECT_EQ(dl->validUntil, 0);
    EXPECT_EQ(dl->locator.size(), 6);
    // Every record places its calls, a deleted entity's too.
    for (const PrefixRecord& r : seed.prefixes)
        EXPECT_EQ(r.locator.size(), 6) << r.prefix.toStdString();
    // East Germany in the east of Germany, Czechoslovakia between Prague and Bratislava.
    const PrefixRecord* ddr = seedFind(seed.prefixes, "*229", 229);
    ASSERT_NE(ddr, nullptr);
    // Whole Germany's own position would not do here; the bounds ask for a point clearly in the
    // east.
    EXPECT_GT(ddr->lon, 11.5f);
    EXPECT_GT(ddr->lat, 50.5f);
    const PrefixRecord* ok = seedFind(seed.prefixes, "*218", 218);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->lon > 14.42f && ok->lon < 17.11f) << ok->lon;
    EXPECT_TRUE(ok->lat > 48.14f && ok->lat < 50.09f) << ok->lat;
    std::set<int> withFlag;
    for (const FlagPicture& f : seed.flags)
        withFlag.insert(f.adif);
    for (const DxccEntity& e : seed.entities)
        if (e.deleted) {
            EXPECT_TRUE(e.hasPosition) << e.name.toStdString();
            // Ties the flags to the file rule in both directions: a deleted entity has a picture
            // exactly when a file is named for it.
            EXPECT_EQ(withFlag.contains(e.adif), !FlagSource::fileOf(e).isEmpty()) << e.name.toStdString();
        }
    EXPECT_TRUE(withFlag.contains(218));
    EXPECT_FALSE(withFlag.contains(229)) << "the source holds no flag of East Germany";
    std::set<int> outlined;
    for (const OutlineList& l : seed.worldOutlines) {
        // Holds for each list, and the box below must stay within the map, where fractions run
        // from 0 to 1.
        EXPECT_LE(l.points.size(), SeedBuilder::MaxListPoints);
        EXPECT_GE(l.minX, 0.0f);
        EXPECT_LE(l.maxX, 1.0f);
        // Lists with number 0 belong to no entity and are not counted.
        if (l.adif > 0)
            outlined.insert(l.adif);
    }
    EXPECT_GE(outlined.size(), 200u);
    // A state can have several lists. Dividing the list number by the base gives the same value
    // for all of them, so the set counts the state once. Filler lists have higher numbers and are
    // kept out by the upper bound.
    std::set<int> states;
    for (const OutlineList& l : seed.germanyLists)
        if (l.number >= SeedBuilder::GermanyStateNumberBase
            && l.number < SeedBuilder::GermanyFillerNumberBase)
            states.insert(l.number / SeedBuilder::GermanyStateNumberBase);
    EXPECT_EQ(states.size(), 16u);
    EXPECT_EQ(seed.germanyStateNames.size(), 16u);
    EXPECT_GE(seed.flags.size(), 330u);
    // Must be fatal: with fewer than five lists the unsigned subtraction below would wrap round to
    // a huge index.
    ASSERT_GT(seed.germanyLists.size(), 5u);
    for (size_t i = seed.germanyLists.size() - 5; i < seed.germanyLists.size(); ++i)
        EXPECT_TRUE(seed.germanyLists[i].points.empty()) << "the map never draws the last five lists";
    bool berlin = false;
    // Name and entity are checked together, as a place called Berlin in another country would not
    // do.
    for (const Place& p : seed.worldPlaces)
        berlin = berlin || (p.name == QStringLiteral("Berlin") && p.adif == 230);
    EXPECT_TRUE(berlin);
    EXPECT_LE(seed.worldPlaces.size(), SeedBuilder::MaxWorldPlaces);
    // Letters the code page lacks are folded, never stored as "?"; a place with a German name of
    // its own keeps the source's name as its remark.
    std::map<QString, QString> remarks;
    // Places of the same name share one entry, and the last one's remark wins. The check for "?"
    // still runs for each place.
    for (const Place& p : seed.worldPlaces) {
        remarks[p.name] = p.remark;
        EXPECT_FALSE(p.name.contains(QStringLiteral("?"))) << p.name.toStdString();
        EXPECT_FALSE(p.remark.contains(QStringLiteral("?"))) << p.remark.toStdString();
    }
    EXPECT_EQ(remarks[QStringLiteral("Posen")], QStringLiteral("Poznan"));
    EXPECT_EQ(remarks[QString::fromUtf8("München")], QStringLiteral("Munich"));
    EXPECT_EQ(remarks[QStringLiteral("Mailand")], QStringLiteral("Milan"));
    EXPECT_EQ(remarks[QStringLiteral("Moskau")], QStringLiteral("Moscow"));
    // Asked with count, because reading through the brackets would itself create the entry.
    EXPECT_EQ(remarks.count(QStringLiteral("Munich")), 0u);
    bool muenchen = false;
    for (const Place& p : seed.germanPlaces)
        muenchen = muenchen || p.name == QString::fromUtf8("München");
    EXPECT_TRUE(muenchen) << "the Germany map names it in German too";
    EXPECT_GE(seed.prefixLabels.size(), 300u);
    EXPECT_EQ(seed.zoneLabels.size(), 130u);
}

} // namespace
