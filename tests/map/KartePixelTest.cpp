// The fast pixel rounding of the world maps must round every position exactly as the program's
// Round does: halves to the even neighbour, on both sides of zero, and beyond its range. The run
// fill sets exactly its pixels, whatever the length and where the run starts.
#include "map/KartePixel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

TEST(KartePixel, RundetWieRound)
{
    ASSERT_TRUE(KartePixel::schnellGenau());
    struct Case
    {
        double v;
        int erwartet;
    };
    const Case faelle[] = {
        { 0.5, 0 },
        { 1.5, 2 },
        { 2.5, 2 },
        { -0.5, 0 },
        { -1.5, -2 },
        { -2.5, -2 },
        { 0.49999999999999994, 0 },
        { 1919.5, 1920 },
        { 1920.5, 1920 },
        { -0.25, 0 },
        { -0.75, -1 },
        { 999999999.5, 1000000000 },
        { -999999998.5, -999999998 },
        { 2.0000000000000004, 2 },
    };
    for (const Case& c : faelle) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(KartePixel::runde(c.v), c.erwartet);
        EXPECT_EQ(KartePixel::runde(c.v), int(DelphiMath::Round(c.v)));
    }
    // Beyond the fast range the slow rule answers.
    for (double v : { 1.0e9, -1.0e9, 3.0e9, std::numeric_limits<double>::quiet_NaN(),
             std::numeric_limits<double>::infinity() })
        EXPECT_EQ(KartePixel::runde(v), int(DelphiMath::Round(v))) << v;

    // Positions as the projection makes them: map fractions in single precision times a zoomed
    // width, less an offset, many of them exact quarters and halves.
    std::mt19937 rnd(7);
    std::uniform_real_distribution<float> bruch(-0.1f, 1.1f);
    std::uniform_real_distribution<double> breite(100.0, 200000.0);
    for (int i = 0; i < 200000; ++i) {
        const double v = i % 3 == 0 ? double(int(rnd() % 200001) - 100000) / 4.0
                                    : double(bruch(rnd)) * breite(rnd) - double(rnd() % 5000);
        ASSERT_EQ(KartePixel::runde(v), int(DelphiMath::Round(v))) << v;
    }
}

TEST(KartePixel, FuelltGenauDenLauf)
{
    constexpr uint32_t Grund = 0x11223344u, Farbe = 0xFF00A0B0u;
    for (int start : { 0, 1, 2, 3 })
        for (int n = 0; n <= 37; ++n) {
            SCOPED_TRACE(testing::Message() << "start " << start << ", " << n << " pixels");
            std::vector<uint32_t> zeile(48, Grund);
            KartePixel::fuelle(zeile.data() + start, n, Farbe);
            for (int i = 0; i < int(zeile.size()); ++i)
                ASSERT_EQ(zeile[size_t(i)], i >= start && i < start + n ? Farbe : Grund) << "pixel " << i;
        }
}
