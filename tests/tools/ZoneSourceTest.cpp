// The zone outlines of the converter: read and refused, shared borders stored once, the date line
// and the map's seam, and the room of the zone layer's lists.
#include "ZoneSource.h"
#include "MapScalar.h"
#include "SeedBuilder.h"
#include "SeedConverter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

const ZoneSource::Kind threeZones { u'c', "cq_zone_number", "cq_zone_name_loc", 3 };

QByteArray feature(int number, const char* label, const char* ring)
{
    return QStringLiteral(R"({"type":"Feature","properties":{"cq_zone_number":%1,"cq_zone_name_loc":%2},
        "geometry":{"type":"Polygon","coordinates":[%3]}})")
        .arg(number)
        .arg(QLatin1String(label), QLatin1String(ring))
        .toUtf8();
}

QByteArray collection(const QList<QByteArray>& features)
{
    return "{\"type\":\"FeatureCollection\",\"features\":[" + features.join(',') + "]}";
}

// Two squares sharing the edge at 10° E, and a zone that crosses the date line and the map's
// seam at 168.75° W, written with longitudes running on past -180.
QByteArray fixture()
{
    return collection({ feature(1, "[5,5]", "[[0,0],[10,0],[10,10],[0,10],[0,0]]"),
        feature(2, "[5,15]", "[[10,0],[20,0],[20,10],[10,10],[10,0]]"),
        feature(3, "[-5,190]", "[[-185,-10],[-160,-10],[-160,0],[-185,0],[-185,-10]]") });
}

TEST(ZoneSource, SharedEdgesOnceAndTheDateLineSplit)
{
    std::vector<Zone> zones;
    QString error;
    ASSERT_TRUE(ZoneSource::read(fixture(), threeZones, zones, &error)) << error.toStdString();
    ASSERT_EQ(zones.size(), 3u);

    const std::vector<ZoneLabel> labels = ZoneSource::labels(zones, u'c');
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].number, 1);
    EXPECT_DOUBLE_EQ(labels[0].lon, 5);
    EXPECT_DOUBLE_EQ(labels[0].lat, 5);
    EXPECT_DOUBLE_EQ(labels[2].lon, -170) << "label longitudes are put into -180..180";
    EXPECT_DOUBLE_EQ(labels[2].lat, -5);

    std::vector<OutlineList> lists;
    double tolerance = 0;
    ASSERT_TRUE(ZoneSource::lists(ZoneSource::borders(zones), 10, 100, 1e-6, lists, &tolerance, &error))
        << error.toStdString();
    EXPECT_DOUBLE_EQ(tolerance, 1e-6);

    const float shared = MapScalar::world(10, 0).x;
    const float seamY0 = MapScalar::world(0, 0).y, seamY10 = MapScalar::world(0, -10).y;
    int sharedSegments = 0, seamEnds = 0;
    size_t points = 0;
    for (const OutlineList& l : lists) {
        SCOPED_TRACE(l.number);
        ASSERT_GE(l.points.size(), 2u);
        points += l.points.size();
        for (size_t i = 0; i < l.points.size(); ++i) {
            const ScalarPoint& p = l.points[i];
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, 1.0f);
            EXPECT_GE(p.x, l.minX);
            EXPECT_LE(p.x, l.maxX);
            if ((p.x == 0.0f || p.x == 1.0f) && (p.y == seamY0 || p.y == seamY10))
                ++seamEnds;
            if (i == 0)
                continue;
            const ScalarPoint& q = l.points[i - 1];
            EXPECT_LT(std::abs(p.x - q.x), 0.1f) << "no line runs across the map";
            if (p.x == shared && q.x == shared)
                ++sharedSegments;
        }
    }
    EXPECT_EQ(sharedSegments, 1) << "the border of zones 1 and 2 is drawn once";
    // The third zone is cut at the seam: both its long edges end at the right edge and go on
    // from the left one.
    EXPECT_EQ(seamEnds, 4);
    // 7 edges of the squares in one walk (8 points), the third zone's ring in 3 pieces: its long
    // edges are cut into 10° steps, which the thinning takes out again.
    EXPECT_EQ(points, 8u + 4u + 3u + 2u);
    EXPECT_EQ(lists.size(), 4u);
}

TEST(ZoneSource, BrokenFilesAreRefusedWithAMessage)
{
    const QByteArray square = "[[0,0],[10,0],[10,10],[0,10],[0,0]]";
    struct Case
    {
        const char* what;
        QByteArray json;
        const char* message;
    } const cases[] = {
        { "not JSON", "{\"features\":[", "CQ zones: " },
        { "no number",
            collection({ R"({"type":"Feature","properties":{"cq_zone_name_loc":[5,5]},
                "geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]}})",
                feature(2, "[5,5]", square), feature(3, "[5,5]", square) }),
            "CQ zones: feature 0 has no zone number \"cq_zone_number\" from 1 to 3" },
        { "number out of range", collection({ feature(4, "[5,5]", square) }),
            "CQ zones: feature 0 has no zone number" },
        { "twice",
            collection(
                { feature(1, "[5,5]", square), feature(1, "[5,5]", square), feature(3, "[5,5]", square) }),
            "CQ zones: zone 1 appears twice" },
        { "missing", collection({ feature(1, "[5,5]", square), feature(3, "[5,5]", square) }),
            "CQ zones: zone 2 is missing" },
        { "open ring",
            collection({ feature(1, "[5,5]", "[[0,0],[10,0],[10,10],[0,10]]"), feature(2, "[5,5]", square),
                feature(3, "[5,5]", square) }),
            "CQ zones: zone 1 has an open ring (from 0, 0 to 0, 10)" },
        { "latitude out of range",
            collection({ feature(1, "[5,5]", "[[0,0],[10,0],[10,95],[0,0]]"), feature(2, "[5,5]", square),
                feature(3, "[5,5]", square) }),
            "CQ zones: zone 1: position 10, 95 is out of range" },
        { "longitude out of range",
            collection({ feature(1, "[5,5]", square), feature(2, "[5,5]", "[[0,0],[400,0],[0,10],[0,0]]"),
                feature(3, "[5,5]", square) }),
            "CQ zones: zone 2: position 400, 0 is out of range" },
        { "label out of range",
            collection(
                { feature(1, "[5,5]", square), feature(2, "[91,5]", square), feature(3, "[5,5]", square) }),
            "CQ zones: zone 2 has no label position" },
        { "no label",
            collection(
                { feature(1, "[5,5]", square), feature(2, "null", square), feature(3, "[5,5]", square) }),
            "CQ zones: zone 2 has no label position" },
        { "a point, not a polygon",
            collection({ feature(1, "[5,5]", square), feature(2, "[5,5]", square),
                R"({"type":"Feature","properties":{"cq_zone_number":3,"cq_zone_name_loc":[5,5]},
                    "geometry":{"type":"Point","coordinates":[1,1]}})" }),
            "CQ zones: zone 3 is not a polygon" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Zone> zones;
        QString error;
        EXPECT_FALSE(ZoneSource::read(c.json, threeZones, zones, &error));
        EXPECT_TRUE(error.startsWith(QLatin1String(c.message))) << error.toStdString();
        EXPECT_TRUE(zones.empty());
    }
}

// A damaged zone file stops the converter before it reads anything else, and no seed is written.
TEST(ZoneSource, TheConverterWritesNoSeedFromABrokenZoneFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString zones = dir.filePath(QStringLiteral("zones"));
    ASSERT_TRUE(QDir().mkpath(zones));
    for (const char* name : { "cqzones.geojson", "ituzones.geojson" }) {
        QFile f(zones + u'/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(collection({ feature(1, "[5,5]", "[[0,0],[10,0],[10,95],[0,0]]") }));
    }
    const QString seed = dir.filePath(QStringLiteral("daten.db.gz"));
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    EXPECT_EQ(SeedConverter::run(
                  { QStringLiteral("morvath-refdata"), dir.filePath(QStringLiteral("none")), seed, zones },
                  out, err),
        1);
    EXPECT_EQ(errText.trimmed(),
        QStringLiteral("morvath-refdata: CQ zones: zone 1: position 10, 95 is out of range"));
    EXPECT_FALSE(QFile::exists(seed));
}

TEST(ZoneSource, ListsKeepToTheRoomOfTheZoneLayer)
{
    // A wavy line of 2001 points does not fit 3 lists of 100 points until it is thinned.
    GeoRing wave;
    for (int i = 0; i <= 2000; ++i)
        wave.push_back({ i * 0.01, 0.05 * std::sin(i * 0.3) + (i % 2 ? 0.001 : 0) });
    std::vector<OutlineList> lists;
    double tolerance = 0;
    QString error;
    ASSERT_TRUE(ZoneSource::lists({ wave }, 3, 100, 1e-4, lists, &tolerance, &error)) << error.toStdString();
    EXPECT_LE(lists.size(), 3u);
    EXPECT_GT(tolerance, 1e-4);
    for (const OutlineList& l : lists)
        EXPECT_LE(l.points.size(), 100u);
    // A closed ring of one list cannot be cut into nothing.
    EXPECT_FALSE(ZoneSource::lists({ wave }, 0, 100, 1e-4, lists, &tolerance, &error));
    EXPECT_EQ(error, QStringLiteral("zone lists: the borders do not fit 0 lists of 100 points"));
}

// The zone outlines kept with the converter fit the zone layer, with one label per zone.
TEST(ZoneSource, TheKeptOutlinesFitTheZoneLayer)
{
    SeedData seed;
    QString error;
    ASSERT_TRUE(
        SeedBuilder::buildZones(QStringLiteral(MORVATH_SOURCE_DIR "/tools/refdata/zones"), seed, &error))
        << error.toStdString();
    EXPECT_LE(seed.cqLists.size(), SeedBuilder::CQLists);
    EXPECT_LE(seed.ituLists.size(), SeedBuilder::ITULists);
    for (const OutlineList& l : seed.cqLists)
        EXPECT_LE(l.points.size(), SeedBuilder::CQListPoints);
    for (const OutlineList& l : seed.ituLists)
        EXPECT_LE(l.points.size(), SeedBuilder::ITUListPoints);
    std::set<int> cq, itu;
    for (const ZoneLabel& l : seed.zoneLabels)
        (l.kind == u'c' ? cq : itu).insert(l.number);
    EXPECT_EQ(cq.size(), 40u);
    EXPECT_EQ(itu.size(), 90u);
    EXPECT_LT(seed.cqTolerance, 0.2);
    EXPECT_LT(seed.ituTolerance, 0.2);
}

} // namespace
