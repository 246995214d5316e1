// Locator maths: locator <-> position in both latitude conventions, short locators, distance and
// heading, the own-position store and degree/minute splitting.
#include "RadioTestSupport.h"
#include "base/ToSetups.h"
#include "radio/ToLocator.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <random>
#include <vector>

namespace {

constexpr double kGrad = 1e-9;
constexpr double kKmProGrad = 20001.6 / 180.0; // 111.12 km per degree of a great circle

TToLocator& loc()
{
    return ToLocator;
}

// Signed difference a - b of two longitudes, folded into -180..180.
double lonDiff(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d <= -180.0)
        d += 360.0;
    return d;
}

} // namespace

TEST(LocatorCheck, Syntax)
{
    struct Case
    {
        const char* loc;
        bool ok;
    } cases[] = {
        { "", true },
        { "J", true },
        { "JO", true },
        { "JO6", true },
        { "JO62", true },
        { "JO62M", true },
        { "JO62MM", true },
        { "AA00AA", true },
        { "RR99XX", true },
        { "JO62MMZZ", true },
        { "jo62mm", false },
        { "S", false },
        { "JS", false },
        { "JO6A", false },
        { "JOA2", false },
        { "JO62Y", false },
        { "JO62MY", false },
        { "@A", false },
        { "JO62M ", false },
        { "J062MM", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loc);
        EXPECT_EQ(loc().CheckLocPrim(QString::fromUtf8(c.loc)), c.ok);
    }
}

// An own locator must name a field, square or sub-square: what the position functions read, in
// the pairs a locator is made of.
TEST(LocatorCheck, AWholeLocator)
{
    struct Case
    {
        const char* loc;
        bool ok;
    } const cases[] = {
        { "JO62MM", true },
        { "jo62mm", true },
        { "Jo62mM", true },
        { "JO62", true },
        { "JO", true },
        { "AA00AA", true },
        { "RR99XX", true },
        { "JO\xC3\x98\x32MM", true }, // a slashed zero
        { "", false },
        { "J", false },
        { "JO6", false },
        { "JO62M", false },
        { "J062MM", false },
        { "ZZ99ZZ", false },
        { "JO62MY", false },
        { "SA00AA", false },
        { "JO62MM12", false },
        { "JO62MM12AB", false },
        { " JO62MM", false },
        { "JO62MM ", false },
        { "JO-62MM", false },
    };
    for (const Case& c : cases) {
        const QString l = QString::fromUtf8(c.loc);
        SCOPED_TRACE(l.toStdString());
        EXPECT_EQ(loc().IstLocator(l), c.ok);
        // What it accepts, the position functions read.
        if (c.ok) {
            double lon = 0, lat = 0;
            EXPECT_TRUE(loc().Loc2Grad(l, lon, lat));
        }
    }
}

TEST(LocatorToPosition, CentreOfTheArea)
{
    // Longitude degrees east 0..360, latitude north positive.
    struct Case
    {
        const char* loc;
        bool ok;
        double lon, lat;
    } cases[] = {
        { "JO62MM", true, 13.0 + 2.5 / 60, 52.0 + 31.25 / 60 },
        { "jo62mm", true, 13.0 + 2.5 / 60, 52.0 + 31.25 / 60 },
        { "Jo62mM", true, 13.0 + 2.5 / 60, 52.0 + 31.25 / 60 },
        { "JO62", true, 13.0 + 2.5 / 60, 52.0 + 31.25 / 60 },
        { "JO62M", true, 13.0 + 2.5 / 60, 52.0 + 31.25 / 60 },
        { "JO", true, 9.0 + 57.5 / 60, 54.0 + 58.75 / 60 }, // JO44XX
        { "JO6", true, 13.0 + 2.5 / 60, 54.0 + 58.75 / 60 }, // JO64MX
        { "JO6\xC3\x98", true, 13.0 + 2.5 / 60, 50.0 + 31.25 / 60 }, // slashed zero: JO60
        { "GF05TJ", true, 301.625, -(34.0 + 36.25 / 60) },
        { "AA00AA", true, 180.0 + 2.5 / 60, -90.0 + 1.25 / 60 },
        { "RR99XX", true, 179.0 + 57.5 / 60, 89.0 + 58.75 / 60 },
        { "JJ00AA", true, 2.5 / 60, 1.25 / 60 },
        { "II99XX", true, 359.0 + 57.5 / 60, -1.25 / 60 },
        { "IJ90XA", true, 359.0 + 57.5 / 60, 1.25 / 60 },
        { "", false, 0, 0 },
        { "J", false, 0, 0 },
        { "JO62MMA", false, 0, 0 },
        { "SO62MM", false, 0, 0 },
        { "JS62MM", false, 0, 0 },
        { "JO62MY", false, 0, 0 },
        { "JO62YM", false, 0, 0 },
        { "JOA2MM", false, 0, 0 },
        { "JO 62", false, 0, 0 },
        { " JO62", false, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loc);
        double lon = 99, lat = 99;
        EXPECT_EQ(loc().Loc2Grad(QString::fromUtf8(c.loc), lon, lat), c.ok);
        EXPECT_NEAR(lon, c.lon, kGrad);
        EXPECT_NEAR(lat, c.lat, kGrad);
    }
}

TEST(LocatorToPosition, DegreesMinutesSecondsAndHemispheres)
{
    struct Case
    {
        const char* loc;
        bool entf;
        int lg, lm, ls, bg, bm, bs;
        double gl, gb, lmd, bmd;
        char lr, br;
    } cases[] = {
        { "JO62MM", true, 13, 2, 30, 52, 31, 15, 13.0 + 2.5 / 60, 52.0 + 31.25 / 60, 2.5, 31.25, 'E', 'N' },
        { "JO62MM", false, 13, 2, 30, 52, 31, 15, 13.0 + 2.5 / 60, 52.0 + 31.25 / 60, 2.5, 31.25, 'E', 'N' },
        // West: Entf false gives the western longitude as a positive number.
        { "GF05TJ", false, 58, 22, 30, -34, 36, 15, 58.375, -(34.0 + 36.25 / 60), 22.5, 36.25, 'W', 'S' },
        { "GF05TJ", true, 58, 22, 30, -34, 36, 15, 301.625, -(34.0 + 36.25 / 60), 22.5, 36.25, 'W', 'S' },
        // Just south of the equator the whole latitude is in the minutes.
        { "II99XX", true, 0, 2, 30, 0, 1, 15, 359.0 + 57.5 / 60, -1.25 / 60, 2.5, 1.25, 'W', 'S' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loc) + (c.entf ? " Entf" : ""));
        int lg, lm, ls, bg, bm, bs;
        double gl, gb, lmd, bmd;
        QChar lr, br;
        ASSERT_TRUE(loc().Loc2GradEx(
            QString::fromLatin1(c.loc), lg, lm, ls, bg, bm, bs, gl, gb, lmd, bmd, lr, br, c.entf));
        EXPECT_EQ(lg, c.lg);
        EXPECT_EQ(lm, c.lm);
        EXPECT_EQ(ls, c.ls);
        EXPECT_EQ(bg, c.bg);
        EXPECT_EQ(bm, c.bm);
        EXPECT_EQ(bs, c.bs);
        EXPECT_NEAR(gl, c.gl, kGrad);
        EXPECT_NEAR(gb, c.gb, kGrad);
        EXPECT_NEAR(lmd, c.lmd, kGrad);
        EXPECT_NEAR(bmd, c.bmd, kGrad);
        EXPECT_EQ(lr, QLatin1Char(c.lr));
        EXPECT_EQ(br, QLatin1Char(c.br));
    }
}

TEST(LocatorToPosition, FailureClearsEveryOutput)
{
    int lg = 7, lm = 7, ls = 7, bg = 7, bm = 7, bs = 7;
    double gl = 7, gb = 7, lmd = 7, bmd = 7;
    QChar lr = QLatin1Char('X'), br = QLatin1Char('X');
    EXPECT_FALSE(loc().Loc2GradEx("JO62MX7", lg, lm, ls, bg, bm, bs, gl, gb, lmd, bmd, lr, br, true));
    EXPECT_EQ(lg + lm + ls + bg + bm + bs, 0);
    EXPECT_EQ(gl + gb + lmd + bmd, 0.0);
    EXPECT_EQ(lr, QLatin1Char(' '));
    EXPECT_EQ(br, QLatin1Char(' '));
}

TEST(PositionToLocator, KnownPositions)
{
    // Longitude east positive, latitude SOUTH positive.
    struct Case
    {
        double lon, lat;
        const char* loc;
    } cases[] = {
        { 13.0417, -52.5208, "JO62MM" }, { -58.3816, 34.6037, "GF05TJ" }, { 0.0, 0.0, "JJ00AA" },
        { -0.001, -0.001, "IJ90XA" }, { 0.001, 0.001, "JI09AX" }, { -0.001, 0.001, "II99XX" },
        // Date line from both sides; 180 east and 180 west are the same meridian.
        { 179.99, -0.5, "RJ90XM" }, { -179.99, -0.5, "AJ00AM" }, { 180.0, 0.0, "AJ00AA" },
        { -180.0, 0.0, "AJ00AA" },
        // Poles fall into the last row of fields.
        { 0.0, -90.0, "JR09AX" }, { 0.0, 90.0, "JA00AA" }, { 13.0417, -89.9999, "JR69MX" },
        // Degrees east 0..360 as Loc2Grad gives them.
        { 301.625, 34.6041667, "GF05TJ" }, { 359.99, 0.5, "II99XM" },
        // Out of range: wrapped and clamped instead of letters beyond "R".
        { 370.0, -52.5208, "JO52AM" }, { -190.0, -52.5208, "RO52AM" }, { 13.0417, -95.0, "JR69MX" },
        { 13.0417, 95.0, "JA60MA" },
        // West of a sub-square edge: seconds must borrow from the minutes (10°0'30" W lies in
        // the sub-square 10°05' to 10°00' W, not in the one east of 10° W).
        { -10.0083333, 0.0, "IJ40XA" }, { -10.0, 0.0, "IJ50AA" },
        { -58.3416667, 34.6037, "GF05TJ" }, // 58°20'30" W
        { -58.3333333, 34.6037, "GF05UJ" }, // 58°20' W is the edge, which belongs to the east
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loc);
        EXPECT_EQ(loc().Grad2Loc(c.lon, c.lat), QLatin1String(c.loc));
    }
    EXPECT_EQ(loc().Grad2Loc(std::nan(""), 0.0), QString());
    EXPECT_EQ(loc().Grad2Loc(0.0, INFINITY), QString());
}

TEST(PositionToLocator, NormalisesHemispheres)
{
    struct Case
    {
        int lg, lm, ls, bg, bm, bs;
        char lr, br;
        const char* loc;
        char lrOut, brOut;
    } cases[] = {
        { 13, 2, 30, 52, 31, 15, 'E', 'N', "JO62MM", 'O', 'N' },
        { 13, 2, 30, 52, 31, 15, 'O', 'N', "JO62MM", 'O', 'N' },
        { 13, 2, 30, 52, 31, 15, '?', '?', "JO62MM", 'O', 'N' },
        { 58, 22, 30, 34, 36, 15, 'W', 'S', "GF05TJ", 'W', 'S' },
        { 58, 22, 30, -34, 36, 15, 'W', 'S', "GF05TJ", 'W', 'S' },
        { 190, 0, 0, 0, 0, 0, 'W', 'N', "AJ50AA", 'O', 'N' }, // 190 counts as degrees east
        { 0, 0, 0, 90, 0, 0, 'E', 'N', "JR09AX", 'O', 'N' },
        { 0, 0, 0, 90, 0, 0, 'E', 'S', "JA00AA", 'O', 'S' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loc);
        QChar lr = QLatin1Char(c.lr), br = QLatin1Char(c.br);
        QString out;
        loc().GradEx2Loc(c.lg, c.lm, c.ls, c.bg, c.bm, c.bs, lr, br, out);
        EXPECT_EQ(out, QLatin1String(c.loc));
        EXPECT_EQ(lr, QLatin1Char(c.lrOut));
        EXPECT_EQ(br, QLatin1Char(c.brOut));
    }
}

// Every sub-square of a set of squares spread over all four hemispheres and both sides of the
// date line comes back unchanged through its centre.
TEST(PositionToLocator, RoundTripThroughTheCentre)
{
    const char* squares[]
        = { "JO62", "GF05", "AA00", "RR99", "JJ00", "II99", "IJ99", "JI09", "AR09", "RA90", "FN31", "QF56" };
    for (const char* sq : squares) {
        for (char a = 'A'; a <= 'X'; ++a) {
            for (char b = 'A'; b <= 'X'; ++b) {
                const QString l = QLatin1String(sq) + QLatin1Char(a) + QLatin1Char(b);
                double lon, lat;
                ASSERT_TRUE(loc().Loc2Grad(l, lon, lat));
                ASSERT_EQ(loc().Grad2Loc(lon, -lat), l);
                // The same through the -180..180 form of the longitude.
                ASSERT_EQ(loc().Grad2Loc(lon > 180.0 ? lon - 360.0 : lon, -lat), l) << qPrintable(l);
            }
        }
    }
}

TEST(PositionToLocator, RandomLocatorsRoundTrip)
{
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> field(0, 17), digit(0, 9), sub(0, 23);
    for (int i = 0; i < 20000; ++i) {
        QString l;
        l += QChar(u'A' + field(rng));
        l += QChar(u'A' + field(rng));
        l += QChar(u'0' + digit(rng));
        l += QChar(u'0' + digit(rng));
        l += QChar(u'A' + sub(rng));
        l += QChar(u'A' + sub(rng));
        double lon, lat;
        ASSERT_TRUE(loc().Loc2Grad(l, lon, lat));
        ASSERT_EQ(loc().Grad2Loc(lon, -lat), l);
    }
}

// Any position lies in the sub-square of its locator: no farther from its centre than half a
// sub-square. Catches a shift by a sub-square on one side of the zero meridian or the equator.
TEST(PositionToLocator, RandomPositionsLieInTheirSubSquare)
{
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> lonDist(-180.0, 180.0), latDist(-89.9, 89.9);
    const double tolLon = 2.5 / 60 + 1e-9; // a sub-square is 5' wide and 2.5' high
    const double tolLat = 1.25 / 60 + 1e-9;
    for (int i = 0; i < 20000; ++i) {
        const double lon = lonDist(rng);
        const double latNord = latDist(rng);
        const QString l = loc().Grad2Loc(lon, -latNord);
        double cLon, cLat;
        ASSERT_TRUE(loc().Loc2Grad(l, cLon, cLat)) << qPrintable(l);
        ASSERT_LE(std::abs(lonDiff(lon, cLon)), tolLon) << qPrintable(l) << " " << lon << " " << latNord;
        ASSERT_LE(std::abs(latNord - cLat), tolLat) << qPrintable(l) << " " << lon << " " << latNord;
    }
}

namespace {

// Sub-square column (0 at 180 W, 12 per degree) and row (0 at the south pole, 24 per degree).
struct Teilfeld
{
    int spalte, zeile;
};

Teilfeld teilfeldVon(const char* l)
{
    return { (l[0] - 'A') * 240 + (l[2] - '0') * 24 + (l[4] - 'A'),
        (l[1] - 'A') * 240 + (l[3] - '0') * 24 + (l[5] - 'A') };
}

QString locatorVon(Teilfeld t)
{
    const char z[6]
        = { char('A' + t.spalte / 240), char('A' + t.zeile / 240), char('0' + t.spalte % 240 / 24),
              char('0' + t.zeile % 240 / 24), char('A' + t.spalte % 24), char('A' + t.zeile % 24) };
    return QString::fromLatin1(z, 6);
}

// The locator by its definition, in exact arithmetic: each character is the floor of the scaled
// position; 180 E is 180 W, the north pole lies in the last row. Longitude east, latitude NORTH.
QString exakterLocator(long double lon, long double lat)
{
    long double ost = std::fmod(lon + 180.0L, 360.0L);
    if (ost < 0)
        ost += 360.0L;
    const long double nord = std::clamp(lat + 90.0L, 0.0L, 180.0L);
    const int spalte = int(std::floor(ost * 12.0L)) % 4320;
    const int zeile = std::min(int(std::floor(nord * 24.0L)), 4319);
    return locatorVon({ spalte, zeile });
}

// South-west corner of a sub-square as the nearest double (longitude east, latitude north).
double eckeLaenge(int spalte)
{
    return spalte / 12.0 - 180.0;
}
double eckeBreite(int zeile)
{
    return zeile / 24.0 - 90.0;
}

constexpr double kMillimeterGrad = 180.0 / 20001.6e6; // 1 mm of a great circle in degrees

} // namespace

// Every sub-square's south-west corner, given in decimal degrees, lies in that sub-square (the
// edge belongs to the square east and north of it). Single precision and cut seconds used to give
// the square west or south of it for about a third of them.
TEST(PositionToLocator, EverySouthWestCornerLiesInItsSubSquare)
{
    for (int spalte = 0; spalte < 4320; ++spalte) {
        const double lon = eckeLaenge(spalte);
        const char16_t c1 = u'A' + spalte / 240, c3 = u'0' + spalte % 240 / 24, c5 = u'A' + spalte % 24;
        for (int zeile = 0; zeile < 4320; ++zeile) {
            const QString l = loc().Grad2Loc(lon, -eckeBreite(zeile));
            const char16_t c2 = u'A' + zeile / 240, c4 = u'0' + zeile % 240 / 24, c6 = u'A' + zeile % 24;
            if (l.size() != 6 || l[0] != c1 || l[1] != c2 || l[2] != c3 || l[3] != c4 || l[4] != c5
                || l[5] != c6)
                FAIL() << "corner " << lon << "/" << eckeBreite(zeile) << " gave " << qPrintable(l)
                       << ", expected " << qPrintable(locatorVon({ spalte, zeile }));
        }
    }
}

// Corners written with ten decimals (as typed or read from a file) and the 0..360 form of the
// longitude that Loc2Grad gives.
TEST(PositionToLocator, CornersAsDecimalTextAndEastForm)
{
    for (int spalte = 0; spalte < 4320; spalte += 7) {
        for (int zeile = 0; zeile < 4320; zeile += 11) {
            const QString erwartet = locatorVon({ spalte, zeile });
            const double lon = QString::number(eckeLaenge(spalte), 'f', 10).toDouble();
            const double lat = QString::number(eckeBreite(zeile), 'f', 10).toDouble();
            ASSERT_EQ(loc().Grad2Loc(lon, -lat), erwartet) << lon << "/" << lat;
            const double ost = spalte < 2160 ? eckeLaenge(spalte) + 360.0 : eckeLaenge(spalte);
            ASSERT_EQ(loc().Grad2Loc(ost, -eckeBreite(zeile)), erwartet) << ost;
        }
    }
}

// Corners and edges in all four hemispheres, on the date line and at the poles, and a millimetre
// either side of them, against the exact reference.
TEST(PositionToLocator, EdgesToTheMillimetre)
{
    const char* ecken[] = { "AJ00AF", "JJ00AA", "IJ90XA", "JI09AX", "II99XX", "JO62MM", "GF05TJ", "GF05UJ",
        "QF56LQ", "FN31PR", "RE78WD", "BP12CV", "AA00AA", "RA90XA", "AR09AX", "RR99XX", "JA00AA", "JR09AX",
        "IR99XX", "AJ00AA", "RJ90XA", "RI99XX", "AI09AX" };
    std::vector<Teilfeld> teilfelder;
    for (const char* e : ecken)
        teilfelder.push_back(teilfeldVon(e));
    std::mt19937 rng(55);
    std::uniform_int_distribution<int> index(0, 4319);
    for (int i = 0; i < 3000; ++i)
        teilfelder.push_back({ index(rng), index(rng) });

    for (const Teilfeld& t : teilfelder) {
        const QString selbst = locatorVon(t);
        SCOPED_TRACE(qPrintable(selbst));
        const double lon = eckeLaenge(t.spalte), lat = eckeBreite(t.zeile);
        EXPECT_EQ(loc().Grad2Loc(lon, -lat), selbst);
        // Middle of the western and of the southern edge.
        const double mitteLon = lon + 2.5 / 60, mitteLat = lat + 1.25 / 60;
        EXPECT_EQ(loc().Grad2Loc(lon, -mitteLat), selbst);
        EXPECT_EQ(loc().Grad2Loc(mitteLon, -lat), selbst);

        // A millimetre either side; the reference must see different squares across the edge.
        const double mmLat = kMillimeterGrad;
        const double mmLon = kMillimeterGrad / std::cos(mitteLat * M_PI / 180.0);
        struct Versatz
        {
            double lon, lat;
        } versaetze[] = { { -mmLon, 0 }, { mmLon, 0 }, { 0, -mmLat }, { 0, mmLat } };
        for (const Versatz& v : versaetze) {
            for (const Versatz& p : { Versatz { lon, mitteLat }, Versatz { mitteLon, lat } }) {
                if ((v.lon != 0.0) != (p.lon == lon))
                    continue; // only across the edge the point lies on
                const double pl = p.lon + v.lon, pb = p.lat + v.lat;
                SCOPED_TRACE(testing::Message() << std::setprecision(17) << pl << "/" << pb);
                const QString ref = exakterLocator(pl, pb);
                EXPECT_EQ(loc().Grad2Loc(pl, -pb), ref);
                if (v.lon > 0.0 || v.lat > 0.0) {
                    EXPECT_EQ(ref, selbst);
                } else if (v.lon < 0.0 || t.zeile > 0) { // south of the south pole is still the pole
                    EXPECT_NE(ref, selbst);
                }
            }
        }
    }

    // Exactly on the date line and the poles (longitude east, latitude north).
    struct Case
    {
        double lon, lat;
        const char* loc;
    } cases[] = {
        { 180.0, 0.0, "AJ00AA" },
        { -180.0, 0.0, "AJ00AA" },
        { 540.0, 0.0, "AJ00AA" },
        { 0.0, 90.0, "JR09AX" },
        { 0.0, -90.0, "JA00AA" },
        { 180.0, 90.0, "AR09AX" },
        { -180.0, -90.0, "AA00AA" },
        { 179.0 + 57.5 / 60, 90.0, "RR99XX" },
        { -0.001, 90.0, "IR99XX" },
        { -0.001, -90.0, "IA90XA" },
        { 13.0 + 1.0 / 12, 52.0 + 1.0 / 24, "JO62NB" },
        { -(13.0 + 1.0 / 12), -(52.0 + 1.0 / 24), "ID37LX" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lon << "/" << c.lat);
        EXPECT_EQ(loc().Grad2Loc(c.lon, -c.lat), QLatin1String(c.loc));
    }
}

// Every sub-square's centre comes back through Loc2Grad and Grad2Loc, in both longitude forms.
TEST(PositionToLocator, EveryCentreRoundTrips)
{
    for (int spalte = 0; spalte < 4320; ++spalte) {
        for (int zeile = 0; zeile < 4320; zeile += 29) {
            const QString l = locatorVon({ spalte, zeile });
            double lon, lat;
            ASSERT_TRUE(loc().Loc2Grad(l, lon, lat));
            ASSERT_EQ(loc().Grad2Loc(lon, -lat), l);
            ASSERT_EQ(loc().Grad2Loc(lon > 180.0 ? lon - 360.0 : lon, -lat), l);
        }
    }
}

TEST(Distance, GreatCirclesOnTheSphere)
{
    // Own position, partner (degrees, north positive) -> km, heading.
    struct Case
    {
        double eigL, eigB, lon, lat, entf, beam;
    } cases[] = {
        { 0, 0, 90, 0, 10000.8, 90 },
        { 0, 0, -90, 0, 10000.8, 270 },
        { 0, 0, 270, 0, 10000.8, 270 }, // degrees east 0..360 work the same
        { 0, 0, 10, 0, 10 * kKmProGrad, 90 },
        { 0, 0, -10, 0, 10 * kKmProGrad, 270 },
        { 0, 0, 0, 10, 10 * kKmProGrad, 0 },
        { 0, 0, 0, -10, 10 * kKmProGrad, 180 },
        { 13, 52, 13, 90, 38 * kKmProGrad, 0 },
        { 13, 52, 0, 90, 38 * kKmProGrad, 360 }, // the pole seen from the east of its meridian: 360, not 0
        { 13, 52, 13, -90, 142 * kKmProGrad, 180 },
        { 13, 52, 193, 52, 76 * kKmProGrad, 0 }, // over the pole
        { 170, 10, -170, 10, 0, 0 }, // across the date line; distance checked below
        { 13, 52, 13, 52, 0, 0 }, // to itself
        { 0, 0, 180, 0, 20001.6, 0 }, // antipode: no heading
        { 10, 20, -170, -20, 20001.6, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eigL << "/" << c.eigB << " -> " << c.lon << "/" << c.lat);
        double entf = -1, beam = -1;
        loc().GradGrad2Entf(c.eigL, c.eigB, c.lon, c.lat, entf, beam);
        if (c.eigL == 170 && c.lon == -170) {
            EXPECT_NEAR(entf, 20 * kKmProGrad * std::cos(10 * M_PI / 180), 5.0);
            EXPECT_GT(beam, 80.0); // east over the date line, not west round the world
            EXPECT_LT(beam, 90.0);
            continue;
        }
        EXPECT_NEAR(entf, c.entf, 1e-3);
        EXPECT_NEAR(beam, c.beam, 1e-4);
        if (c.entf == 0.0) {
            EXPECT_EQ(entf, 0.0); // exactly: "0 km" must not show a stray heading
            EXPECT_EQ(beam, 0.0);
        }
    }
}

// From a pole every partner lies due south or due north: no heading. cos 90 deg is not 0 in
// double, which used to give rounding noise as the heading. A metre off the pole the heading is
// the real one again.
TEST(Distance, NoHeadingFromAPole)
{
    struct Case
    {
        double eigL, eigB, lon, lat, entf, beam;
    } cases[] = {
        { 13, 90, 13, 52, 38 * kKmProGrad, 0 },
        { 13, 90, 193, 52, 38 * kKmProGrad, 0 },
        { 0, 90, -100, -30, 120 * kKmProGrad, 0 },
        { 13, -90, 13, 52, 142 * kKmProGrad, 0 },
        { -58, -90, 100, -34, 56 * kKmProGrad, 0 },
        { 0, 90 - 1e-5, 0, 52, 38 * kKmProGrad, 180 },
        { 0, 90 - 1e-5, 90, 52, 38 * kKmProGrad, 90 },
        { 0, -90 + 1e-5, 0, 52, 142 * kKmProGrad, 0 },
        { 0, -90 + 1e-5, 270, 52, 142 * kKmProGrad, 270 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eigL << "/" << c.eigB << " -> " << c.lon << "/" << c.lat);
        double entf = -1, beam = -1;
        loc().GradGrad2Entf(c.eigL, c.eigB, c.lon, c.lat, entf, beam);
        EXPECT_NEAR(entf, c.entf, 2e-3);
        EXPECT_NEAR(beam, c.beam, 0.01);
    }
}

TEST(Distance, SymmetryAndMirroredHeadings)
{
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> lonDist(-180.0, 180.0), latDist(-85.0, 85.0), dDist(0.1, 170.0);
    for (int i = 0; i < 2000; ++i) {
        const double l1 = lonDist(rng), b1 = latDist(rng), l2 = lonDist(rng), b2 = latDist(rng);
        double e12, h12, e21, h21;
        loc().GradGrad2Entf(l1, b1, l2, b2, e12, h12);
        loc().GradGrad2Entf(l2, b2, l1, b1, e21, h21);
        ASSERT_NEAR(e12, e21, 1e-6 * (1 + e12));
        ASSERT_GE(h12, 0.0);
        ASSERT_LE(h12, 360.0);

        // A partner the same distance east and west: headings mirror about the meridian.
        const double d = dDist(rng);
        double eo, ho, ew, hw;
        loc().GradGrad2Entf(l1, b1, l1 + d, b2, eo, ho);
        loc().GradGrad2Entf(l1, b1, l1 - d, b2, ew, hw);
        ASSERT_NEAR(eo, ew, 1e-6 * (1 + eo));
        ASSERT_NEAR(ho + hw, 360.0, 1e-6);
        ASSERT_LT(ho, 180.0);
    }
}

TEST(Distance, OwnLatitudeCacheFollowsTheOwnPosition)
{
    double e1, h1, e2, h2, e3, h3;
    loc().GradGrad2Entf(13, 52, -58, -34, e1, h1);
    loc().GradGrad2Entf(13, -30, -58, -34, e2, h2); // another own latitude refills the cache
    loc().GradGrad2Entf(13, 52, -58, -34, e3, h3);
    EXPECT_NE(e1, e2);
    EXPECT_EQ(e1, e3);
    EXPECT_EQ(h1, h3);

    // The locator variants compute the same figures without the cache.
    double lon, lat, e4, h4;
    ASSERT_TRUE(loc().Loc2Grad("JO62MM", lon, lat));
    loc().GradGrad2Entf(lon, lat, -58.375, -34.6, e1, h1);
    ASSERT_TRUE(loc().LocGrad2Entf("JO62MM", -58.375, -34.6, e4, h4));
    EXPECT_NEAR(e1, e4, 1e-9);
    EXPECT_NEAR(h1, h4, 1e-9);
}

TEST(Distance, BetweenLocators)
{
    struct Case
    {
        const char* eig;
        const char* geg;
        bool ok;
        double entf, beam;
    } cases[] = {
        { "JO62MM", "JO62MM", true, 0, 0 },
        { "JO62", "jo62mm", true, 0, 0 },
        { "GF05TJ", "GF05TJ", true, 0, 0 },
        { "JJ00AA", "JJ09AA", true, 9 * kKmProGrad, 0 },
        { "JJ09AA", "JJ00AA", true, 9 * kKmProGrad, 180 },
        { "JJ00AA", "AI09AX", true, 20001.6, 0 }, // antipode of the own sub-square centre
        { "JO62MM", "XX00", false, 0, 0 },
        { "", "JO62MM", false, 0, 0 },
        { "JO62MM", "JO62MMM", false, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.eig) + " -> " + c.geg);
        double entf = 123, beam = 123;
        EXPECT_EQ(loc().LocLoc2Entf(QLatin1String(c.eig), QLatin1String(c.geg), entf, beam, "test"), c.ok);
        EXPECT_NEAR(entf, c.entf, 1e-3);
        EXPECT_NEAR(beam, c.beam, 1e-4);
        if (c.entf == 0.0) {
            EXPECT_EQ(entf, 0.0);
            EXPECT_EQ(beam, 0.0);
        }
    }

    // Due east and west along the same latitude start north of east and west.
    double entf, beam;
    ASSERT_TRUE(loc().LocLoc2Entf("JO62MM", "PO62MM", entf, beam));
    EXPECT_GT(beam, 0.0);
    EXPECT_LT(beam, 90.0);
    ASSERT_TRUE(loc().LocLoc2Entf("JO62MM", "CO62MM", entf, beam));
    EXPECT_GT(beam, 270.0);
    EXPECT_LT(beam, 360.0);
}

TEST(Distance, PartnerLongitudeInRadians)
{
    double entf, beam, laenge = 9;
    ASSERT_TRUE(loc().LocLoc2EntfEx("JO62MM", "GF05TJ", entf, beam, laenge));
    EXPECT_NEAR(laenge, 301.625 * M_PI / 180, 1e-12);
    EXPECT_GT(entf, 11000.0);
    EXPECT_LT(entf, 12500.0);
    EXPECT_GT(beam, 200.0); // south-west
    EXPECT_LT(beam, 270.0);

    laenge = 9;
    EXPECT_FALSE(loc().LocLoc2EntfEx("JO62MM", "Z", entf, beam, laenge));
    EXPECT_EQ(laenge, 0.0);

    ASSERT_TRUE(loc().LocGrad2EntfEx("JO62MM", -58.375, -34.6, entf, beam, laenge));
    EXPECT_NEAR(laenge, -58.375 * M_PI / 180, 1e-12);
    EXPECT_FALSE(loc().LocGrad2EntfEx("JO62M!", -58.375, -34.6, entf, beam, laenge));
    EXPECT_EQ(entf, 0.0);
}

TEST(OwnPosition, StoredFromTheOwnLocator)
{
    const ToSetupEigDaten vorher = *ToSetups.getEigDaten();
    struct Case
    {
        const char* loc;
        double laenge, breite;
    } cases[] = {
        { "JO62MM", 13.0 + 2.5 / 60, 52.0 + 31.25 / 60 }, { "gf05tj", 301.625, -(34.0 + 36.25 / 60) },
        { "JO62MMX", 0, 0 }, // invalid: 0/0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loc);
        ToSetupEigDaten eig = vorher;
        eig.setEigLoc("DL0XYZ");
        eig.seteigLaenge(99);
        eig.seteigBreite(99);
        ToSetups.setEigDaten(eig);
        loc().SetLaengeBreiteSetup(QString::fromLatin1(c.loc));
        EXPECT_NEAR(ToSetups.getEigDaten()->eigLaenge(), c.laenge, kGrad);
        EXPECT_NEAR(ToSetups.getEigDaten()->eigBreite(), c.breite, kGrad);
        EXPECT_EQ(ToSetups.getEigDaten()->EigLoc(), QLatin1String("DL0XYZ"));
    }
    ToSetups.setEigDaten(vorher);
}

TEST(DegreesAndMinutes, SplitWithHemispheres)
{
    // Longitude east positive, latitude SOUTH positive.
    struct Case
    {
        double lon, lat;
        int lg, lm, bg, bm;
        char lr, br;
    } cases[] = {
        { -190, 0, 170, 0, 0, 0, 'O', 'S' },
        { 200, 0, 160, 0, 0, 0, 'W', 'S' },
        { 13.5, -52.25, 13, 30, 52, 15, 'O', 'N' },
        { -58.375, 34.6, 58, 22, 34, 36, 'W', 'S' },
        { 0, 0, 0, 0, 0, 0, 'O', 'S' },
        { -0.5, 0.75, 0, 30, 0, 45, 'W', 'S' },
        { 180, -90, 180, 0, 90, 0, 'O', 'N' },
        { -180, 90, 180, 0, 90, 0, 'W', 'S' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lon << "/" << c.lat);
        int lg = 9, lm = 9, bg = 9, bm = 9;
        QChar lr, br;
        loc().Grad2GradMin(c.lon, c.lat, lg, lm, bg, bm, lr, br);
        EXPECT_EQ(lg, c.lg);
        EXPECT_EQ(lm, c.lm);
        EXPECT_EQ(bg, c.bg);
        EXPECT_EQ(bm, c.bm);
        EXPECT_EQ(lr, QLatin1Char(c.lr));
        EXPECT_EQ(br, QLatin1Char(c.br));
    }
}
