#include "TopoJsonReader.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <random>

namespace {

// Two squares sharing the arc 0 (x = 1 from y 0 to y 1), quantized with scale 1 and a shift
// of (10, 20); positions after the first of each arc are differences.
const char* const topoSquares = R"({
  "type": "Topology",
  "transform": {"scale": [1, 1], "translate": [10, 20]},
  "objects": {"countries": {"type": "GeometryCollection", "geometries": [
    {"type": "Polygon", "id": "276", "properties": {"name": "West"}, "arcs": [[0, 1]]},
    {"type": "MultiPolygon", "id": 40, "properties": {"name": "East"}, "arcs": [[[-1, 2]], [[3]]]},
    {"type": "Point", "coordinates": [0, 0]}
  ]}},
  "arcs": [
    [[1, 0], [0, 1]],
    [[1, 1], [-1, 0], [0, -1], [1, 0]],
    [[1, 0], [1, 0], [0, 1], [-1, 0]],
    [[5, 5], [1, 0], [0, 1], [-1, -1]]
  ]
})";

std::vector<std::pair<double, double>> topoPoints(const GeoRing& ring)
{
    std::vector<std::pair<double, double>> out;
    for (const GeoPoint& p : ring)
        out.emplace_back(p.lon, p.lat);
    return out;
}

TEST(TopoJsonReader, DecodesDeltasTransformAndReversedArcs)
{
    TopoJsonReader reader;
    QString error;
    ASSERT_TRUE(reader.read(topoSquares, &error)) << error.toStdString();
    ASSERT_EQ(reader.arcs().size(), 4u);
    // Arc 1: absolute (1,1), then -1,0 / 0,-1 / 1,0 -> (0,1) (0,0) (1,0), shifted by (10, 20).
    EXPECT_EQ(topoPoints(reader.arcs()[1]),
        (std::vector<std::pair<double, double>> { { 11, 21 }, { 10, 21 }, { 10, 20 }, { 11, 20 } }));

    std::vector<TopoFeature> features;
    ASSERT_TRUE(reader.features(QStringLiteral("countries"), features, &error)) << error.toStdString();
    ASSERT_EQ(features.size(), 2u) << "the point geometry is skipped";
    EXPECT_EQ(features[0].id, QStringLiteral("276"));
    EXPECT_EQ(features[0].name, QStringLiteral("West"));
    EXPECT_EQ(features[1].id, QStringLiteral("40")) << "a numeric id reads as text";

    // West: arc 0 then arc 1, the joining position kept once; the ring closes.
    ASSERT_EQ(features[0].polygons.size(), 1u);
    EXPECT_EQ(topoPoints(features[0].polygons[0].rings[0]),
        (std::vector<std::pair<double, double>> {
            { 11, 20 }, { 11, 21 }, { 10, 21 }, { 10, 20 }, { 11, 20 } }));
    // East: arc 0 walked backwards (index -1), then arc 2; a second polygon from arc 3.
    ASSERT_EQ(features[1].polygons.size(), 2u);
    EXPECT_EQ(topoPoints(features[1].polygons[0].rings[0]),
        (std::vector<std::pair<double, double>> {
            { 11, 21 }, { 11, 20 }, { 12, 20 }, { 12, 21 }, { 11, 21 } }));
    EXPECT_EQ(topoPoints(features[1].polygons[1].rings[0]),
        (std::vector<std::pair<double, double>> { { 15, 25 }, { 16, 25 }, { 16, 26 }, { 15, 25 } }));
}

TEST(TopoJsonReader, WithoutTransformPositionsAreAbsolute)
{
    const QByteArray json = R"({"type":"Topology","objects":{"a":{"type":"Polygon","arcs":[[0]]}},
        "arcs":[[[170.5,-10],[179.5,-10],[179.5,-5],[170.5,-10]]]})";
    TopoJsonReader reader;
    QString error;
    ASSERT_TRUE(reader.read(json, &error)) << error.toStdString();
    std::vector<TopoFeature> features;
    ASSERT_TRUE(reader.features(QStringLiteral("a"), features, &error));
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(topoPoints(features[0].polygons[0].rings[0]),
        (std::vector<std::pair<double, double>> {
            { 170.5, -10 }, { 179.5, -10 }, { 179.5, -5 }, { 170.5, -10 } }));
}

TEST(TopoJsonReader, MalformedInputIsAnErrorNamingThePart)
{
    struct Case
    {
        const char* json;
        const char* object;
        const char* message;
    };
    const Case cases[] = {
        { "{", "a", "TopoJSON:" },
        { R"({"type":"FeatureCollection"})", "a", "not a topology" },
        { R"({"type":"Topology","objects":{}})", "a", "arcs or objects missing" },
        { R"({"type":"Topology","objects":{},"arcs":[[[0,0]]]})", "a", "fewer than two" },
        { R"({"type":"Topology","objects":{},"arcs":[[[0,0],[1]]]})", "a", "malformed position" },
        { R"({"type":"Topology","transform":{"scale":[1]},"objects":{},"arcs":[]})", "a",
            "malformed transform" },
        { R"({"type":"Topology","objects":{"a":{"type":"Polygon","arcs":[[1]]}},"arcs":[[[0,0],[1,1]]]})",
            "a", "out of range" },
        { R"({"type":"Topology","objects":{"a":{"type":"Polygon","arcs":[[-2]]}},"arcs":[[[0,0],[1,1]]]})",
            "a", "out of range" },
        { R"({"type":"Topology","objects":{"a":{"type":"Polygon","arcs":[[]]}},"arcs":[[[0,0],[1,1]]]})", "a",
            "empty ring" },
        { R"({"type":"Topology","objects":{"a":{"type":"Polygon","arcs":[]}},"arcs":[[[0,0],[1,1]]]})", "a",
            "without rings" },
        { R"({"type":"Topology","objects":{},"arcs":[[[0,0],[1,1]]]})", "b", "object \"b\" missing" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TopoJsonReader reader;
        QString error;
        std::vector<TopoFeature> features;
        const bool ok
            = reader.read(c.json, &error) && reader.features(QLatin1String(c.object), features, &error);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
    }
}

TEST(TopoJsonReader, MutatedTopologiesFailCleanly)
{
    const QByteArray original(topoSquares);
    std::mt19937 random(21);
    for (int round = 0; round < 400; ++round) {
        QByteArray copy = original;
        if (round % 4 == 0) {
            copy.truncate(static_cast<qsizetype>(random() % static_cast<unsigned>(copy.size())));
        } else {
            for (int k = 0; k < 1 + round % 3; ++k)
                copy[static_cast<qsizetype>(random() % static_cast<unsigned>(copy.size()))]
                    = "0123456789-~[],{}\""[random() % 18];
        }
        TopoJsonReader reader;
        QString error;
        std::vector<TopoFeature> features;
        if (reader.read(copy, &error) && reader.features(QStringLiteral("countries"), features, &error))
            continue; // a mutation that still forms a valid topology
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
