// Sunrise and sunset against known values, the night rule, the mouse texts at known positions
// and the grayline's day and night sides on the world map and the globe.
#include "KarteMapUmgebung.h"
#include "map/TKarteSonne.h"

#include <cmath>

namespace {

int minute(const QString& hhmm)
{
    return hhmm.left(2).toInt() * 60 + hhmm.mid(3, 2).toInt();
}

int abstand(int m1, int m2)
{
    const int d = std::abs(m1 - m2) % 1440;
    return std::min(d, 1440 - d);
}

} // namespace

TEST(KarteSonne, AufUndUntergangBekannterOrte)
{
    // Reference times (UTC) from published almanac tables; lat north positive.
    struct Case
    {
        const char* name;
        double lon, lat;
        int tag;
        const char *auf, *unter;
        int toleranz;
    };
    const Case faelle[] = {
        { "Berlin Sommeranfang", 13.4, 52.5, 172, "02:43", "19:33", 1 },
        { "Berlin Winteranfang", 13.4, 52.5, 355, "07:15", "14:54", 2 },
        { "Aequator Tagundnachtgleiche", 0, 0, 79, "06:04", "18:11", 2 },
        { "Sydney Sommer (Aufgang am Vortag UTC)", 151.21, -33.87, 355, "18:41", "09:05", 2 },
        { "Quito Juni", -78.47, -0.18, 172, "11:10", "23:17", 2 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.name);
        TKarteSonne::Zeiten z;
        ASSERT_TRUE(TKarteSonne::Berechne(c.lon, c.lat, c.tag, z));
        ASSERT_TRUE(z.ereignis);
        EXPECT_LE(abstand(z.aufgang, minute(QLatin1String(c.auf))), c.toleranz)
            << TKarteSonne::Uhrzeit(z.aufgang).toStdString();
        EXPECT_LE(abstand(z.untergang, minute(QLatin1String(c.unter))), c.toleranz)
            << TKarteSonne::Uhrzeit(z.untergang).toStdString();
    }
}

TEST(KarteSonne, PolartagUndPolarnacht)
{
    struct Case
    {
        double lat;
        int tag;
        const char* text;
    };
    for (const Case& c : { Case { 69.6, 355, "ganztägig dunkel" }, { 69.6, 172, "ganztägig hell" },
             { -69.6, 172, "ganztägig dunkel" }, { -69.6, 355, "ganztägig hell" } }) {
        SCOPED_TRACE(c.lat);
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(TKarteAllBasis::SonnenText(19.0, c.lat, c.tag), QString::fromUtf8(c.text));
    }
    // The standard horizon: at 66 N on 21 June the sun dips but the refracted disc never sets.
    EXPECT_EQ(TKarteAllBasis::SonnenText(0, 66.0, 172), QStringLiteral("ganztägig hell"));
}

TEST(KarteSonne, UhrzeitJederMinute)
{
    // Every minute of the day keeps its own hour and minute.
    for (int m = 0; m < 1440; ++m) {
        const QString t = TKarteSonne::Uhrzeit(m);
        ASSERT_EQ(t.size(), 5) << m;
        ASSERT_EQ(minute(t), m) << t.toStdString();
    }
    EXPECT_EQ(TKarteSonne::Uhrzeit(0), QStringLiteral("00:00"));
    EXPECT_EQ(TKarteSonne::Uhrzeit(1439), QStringLiteral("23:59"));
    EXPECT_EQ(TKarteAllBasis::SonnenText(13.4, 52.5, 172), QStringLiteral("02:43 - 19:33"));
}

TEST(KarteSonne, Nachtregel)
{
    struct Case
    {
        int t, r, s;
        double a;
        bool nacht;
    };
    const int h = 3600;
    for (const Case& c : { Case { 1 * h, 5 * h, 20 * h, 0, true }, // before both, rise before set
             Case { 12 * h, 5 * h, 20 * h, 0, false }, // between rise and set
             Case { 22 * h, 5 * h, 20 * h, 0, true }, // after both
             Case { 10 * h, 18 * h, 9 * h, 0, true }, // set before rise (UTC wrap), between
             Case { 20 * h, 18 * h, 9 * h, 0, false }, Case { 5 * h, 18 * h, 9 * h, 0, false },
             Case { 5 * h, 0, 0, 0.3, true }, Case { 5 * h, 0, 0, -0.3, false } }) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(TKarteSonne::Nacht(c.t, c.r, c.s, c.a), c.nacht);
    }
}

TEST(KarteSonne, GraylineFaktoren)
{
    bool nacht = false;
    const int h = 3600;
    EXPECT_DOUBLE_EQ(TKarteAllBasis::GraylineFaktor(false, 22 * h, 5 * h, 20 * h, 0, nacht), 0.85);
    EXPECT_TRUE(nacht);
    EXPECT_DOUBLE_EQ(TKarteAllBasis::GraylineFaktor(false, 12 * h, 5 * h, 20 * h, 0, nacht), 1.0);
    EXPECT_FALSE(nacht);
    // Globe: just after sunset about 0.7, six hours later 0.35.
    EXPECT_NEAR(TKarteAllBasis::GraylineFaktor(true, 20 * h + 60, 5 * h, 20 * h, 0, nacht), 0.7, 0.01);
    EXPECT_TRUE(nacht);
    EXPECT_NEAR(TKarteAllBasis::GraylineFaktor(true, 23 * h, 5 * h, 17 * h, 0, nacht), 0.35, 0.01);
    // Before sunrise the night lightens towards it.
    EXPECT_NEAR(TKarteAllBasis::GraylineFaktor(true, 5 * h - 60, 5 * h, 17 * h, 0, nacht), 0.7, 0.01);
    // Day on the globe: just after sunrise 0.9, midday 1.1, no sunset 1.1.
    EXPECT_NEAR(TKarteAllBasis::GraylineFaktor(true, 5 * h + 60, 5 * h, 20 * h, 0, nacht), 0.9, 0.01);
    EXPECT_FALSE(nacht);
    EXPECT_DOUBLE_EQ(TKarteAllBasis::GraylineFaktor(true, 12 * h, 5 * h, 20 * h, 0, nacht), 1.1);
    EXPECT_DOUBLE_EQ(TKarteAllBasis::GraylineFaktor(true, 12 * h, 0, 0, -0.2, nacht), 1.1);
}
