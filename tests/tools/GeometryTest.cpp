/*
 * Checks three geometry steps on small hand-made shapes: thinning a line within a tolerance,
 * turning longitude and latitude into fractions of the world or Germany map, and merging rings
 * along shared edges. A ring is closed by repeating its first point, and the tests rely on that
 * when they count points. Areas and bounding boxes stand in for comparing whole point lists, so a
 * different starting point or direction does not matter there.
 */
#include "DouglasPeucker.h"
#include "EdgeDissolver.h"
#include "MapScalar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double ringArea(const GeoRing& ring)
{
    // Shoelace sum over neighbouring pairs: it never wraps round, so the ring must end on its
    // first point. An empty ring gives 0.
    double twice = 0;
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        twice += ring[i].lon * ring[i + 1].lat - ring[i + 1].lon * ring[i].lat;
    // The sign of the sum only tells the direction of travel.
    return std::abs(twice) / 2;
}

TEST(DouglasPeucker, DropsPointsWithinToleranceAndKeepsCorners)
{
    // A square with near-collinear points on its edges; closed.
    const GeoRing ring { { 0, 0 }, { 1, 0.001 }, { 2, 0 }, { 2, 1 }, { 2.001, 2 }, { 0, 2 }, { 0, 0 } };
    // (1, 0.001) and (2, 1) go; the latter lies about 0.0005 off its side. Four corners and the
    // closing point remain.
    const GeoRing thin = DouglasPeucker::simplify(ring, 0.01);
    ASSERT_EQ(thin.size(), 5u);
    EXPECT_EQ(thin.front().lon, thin.back().lon);
    EXPECT_EQ(thin.front().lat, thin.back().lat);
    // The corner at 2.001 stays, so the area is 4.001, not 4.
    EXPECT_NEAR(ringArea(thin), 4.0, 0.002);
    // A tolerance below the bumps keeps every point.
    EXPECT_EQ(DouglasPeucker::simplify(ring, 0.0001).size(), ring.size());
}

TEST(DouglasPeucker, SimplifyToMeetsThePointLimit)
{
    GeoRing circle;
    for (int i = 0; i <= 20000; ++i) {
        const double a = 2 * M_PI * i / 20000;
        circle.push_back({ std::cos(a), std::sin(a) });
    }
    // Each point lies about 5e-8 off the chord between its neighbours, so a tolerance of 1e-9
    // alone would keep far more than 8000.
    const GeoRing thin = DouglasPeucker::simplifyTo(circle, 1e-9, 8000);
    EXPECT_LE(thin.size(), 8000u);
    // Guards against thinning too much: even a regular polygon of 100 corners has an area within
    // 0.01 of pi.
    EXPECT_GE(thin.size(), 100u);
    EXPECT_NEAR(ringArea(thin), M_PI, 0.01);
}

TEST(MapScalar, WorldAndGermanyPositions)
{
    struct Case
    {
        bool germany;
        double lon, lat;
        double x, y;
    };
    // World x counts from 168.75° W and wraps: -180 gives -11.25, hence 348.75 of 360. On the
    // Germany map 55° N lies slightly above the top edge, so y is negative.
    const Case cases[] = {
        { false, -168.75, 90, 0.0, 0.0 },
        { false, 0, 0, 168.75 / 360, 0.5 },
        { false, 180, -90, 348.75 / 360, 1.0 },
        { false, -180, 45, 348.75 / 360, 0.25 }, // the date line is no seam
        { false, -169, 10, 359.75 / 360, 80.0 / 180 },
        { true, 6, 55, 300.0 / 7447, -10.0 / 10200 },
        { true, 10, 50, (4 * 783 + 300.0) / 7447, (5 * 1306 - 10.0) / 10200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lon << "/" << c.lat);
        const ScalarPoint p = c.germany ? MapScalar::germany(c.lon, c.lat) : MapScalar::world(c.lon, c.lat);
        EXPECT_NEAR(p.x, c.x, 1e-6);
        EXPECT_NEAR(p.y, c.y, 1e-6);
    }
}

TEST(MapScalar, RingAcrossTheDateLineStaysOnePiece)
{
    // An island from 179° E to 179° W: the longitudes jump, the map fractions must not.
    const GeoRing ring { { 179, -16 }, { -179, -16 }, { -179, -17 }, { 179, -17 }, { 179, -16 } };
    const std::vector<ScalarRing> pieces = MapScalar::worldRing(ring);
    ASSERT_EQ(pieces.size(), 1u);
    float minX, maxX, minY, maxY;
    MapScalar::bounds(pieces[0], minX, maxX, minY, maxY);
    // -179 continues as 181, which makes the island 2/360 wide, about 0.0056.
    EXPECT_NEAR(minX, (179 + 168.75) / 360, 1e-6);
    EXPECT_NEAR(maxX, (181 + 168.75) / 360, 1e-6);
    EXPECT_LT(maxX - minX, 0.01);
}

TEST(MapScalar, RingAcrossTheSeamIsCutIntoTwoClosedPieces)
{
    const GeoRing ring { { -170, 60 }, { -167, 60 }, { -167, 62 }, { -170, 62 }, { -170, 60 } };
    const std::vector<ScalarRing> pieces = MapScalar::worldRing(ring);
    ASSERT_EQ(pieces.size(), 2u);
    for (const ScalarRing& piece : pieces) {
        EXPECT_EQ(piece.front().x, piece.back().x);
        EXPECT_EQ(piece.front().y, piece.back().y);
        float minX, maxX, minY, maxY;
        MapScalar::bounds(piece, minX, maxX, minY, maxY);
        EXPECT_LT(maxX - minX, 0.01) << "a piece never spans the whole map";
        EXPECT_NEAR(minY, 28.0 / 180, 1e-6);
        EXPECT_NEAR(maxY, 30.0 / 180, 1e-6);
    }
    float minX0, maxX0, minY0, maxY0, minX1, maxX1, minY1, maxY1;
    MapScalar::bounds(pieces[0], minX0, maxX0, minY0, maxY0);
    MapScalar::bounds(pieces[1], minX1, maxX1, minY1, maxY1);
    // Which piece comes first is left open; together they must touch both map edges.
    EXPECT_NEAR(std::max(maxX0, maxX1), 1.0, 1e-6);
    EXPECT_NEAR(std::min(minX0, minX1), 0.0, 1e-6);
}

TEST(MapScalar, PolarRingAlongTheMapBorderCoversTheWidth)
{
    // The southern cap as the world data stores it: along 60° S, then the border at ±180.
    const GeoRing ring { { -180, -60 }, { 0, -60 }, { 180, -60 }, { 180, -90 }, { -180, -90 },
        { -180, -60 } };
    const std::vector<ScalarRing> pieces = MapScalar::worldRing(ring);
    ASSERT_EQ(pieces.size(), 2u);
    double width = 0;
    for (const ScalarRing& piece : pieces) {
        float minX, maxX, minY, maxY;
        MapScalar::bounds(piece, minX, maxX, minY, maxY);
        width += maxX - minX;
        EXPECT_NEAR(maxY, 1.0, 1e-6);
    }
    // The seam cuts 11.25° off the western end, and the two widths must add up to the whole map.
    EXPECT_NEAR(width, 1.0, 1e-5);
}

TEST(EdgeDissolver, NeighboursMergeAlongTheirSharedBorder)
{
    const GeoRing west { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 }, { 0, 0 } };
    const GeoRing east { { 1, 0 }, { 2, 0 }, { 2, 1 }, { 1, 1 }, { 1, 0 } };
    const GeoRing island { { 5, 5 }, { 6, 5 }, { 6, 6 }, { 5, 5 } };
    const std::vector<GeoRing> merged = EdgeDissolver::dissolve({ west, east, island });
    ASSERT_EQ(merged.size(), 2u);
    double total = 0;
    size_t points = 0;
    for (const GeoRing& r : merged) {
        EXPECT_EQ(r.front().lon, r.back().lon);
        EXPECT_EQ(r.front().lat, r.back().lat);
        total += ringArea(r);
        points += r.size();
    }
    EXPECT_DOUBLE_EQ(total, 2.5);
    EXPECT_EQ(points, 7u + 4u) << "6 border corners closed, plus the island";
    // The shared edge is gone: no point of the merged outline lies inside (1, 0.5).
    const GeoRing simple = DouglasPeucker::simplify(merged[0].size() == 7 ? merged[0] : merged[1], 1e-9);
    // The ends of the shared edge now lie on straight sides, so thinning leaves four corners and
    // the closing point.
    EXPECT_EQ(simple.size(), 5u);
}

TEST(EdgeDissolver, DegenerateRingsAreIgnored)
{
    // Two points or none enclose no area.
    EXPECT_TRUE(EdgeDissolver::dissolve({ { { 0, 0 }, { 1, 1 } }, {} }).empty());
}

} // namespace
