// Photo thumbnails on the map: pictures on one spot merge into one thumbnail with its list,
// the occupancy rectangle stays inside the picture, failed thumbnails are taken back, and tag
// look-ups outside the list are empty.
#include "map/TKarteFotoBelegung.h"

#include <gtest/gtest.h>

TEST(KarteFotoBelegung, BilderAufEinerStelleTeilenSichEinVorschaubild)
{
    TKarteFotoBelegung b;
    b.Neu(800, 400);
    auto p = b.Platziere(100, 100, QStringLiteral("A:1234"));
    EXPECT_TRUE(p.neu);
    EXPECT_EQ(p.zeile, 1);
    p = b.Platziere(100, 100, QStringLiteral("A:1235"));
    EXPECT_FALSE(p.neu);
    EXPECT_TRUE(p.markieren) << "second picture: the yellow corner";
    EXPECT_EQ(p.zeile, 1);
    p = b.Platziere(130, 120, QStringLiteral("Q:77"));
    EXPECT_FALSE(p.neu);
    EXPECT_FALSE(p.markieren) << "only one square";
    EXPECT_EQ(b.GetFotoListe(300001), QStringLiteral("O;A:1234;A:1235;Q:77"));
    // Elsewhere a thumbnail of its own.
    p = b.Platziere(400, 200, QStringLiteral("V:Urlaub"));
    EXPECT_TRUE(p.neu);
    EXPECT_EQ(b.GetFotoListe(300002), QStringLiteral("B;V:Urlaub"));
    EXPECT_EQ(b.GetFotoListe(300000), QString());
    EXPECT_EQ(b.GetFotoListe(300001 + b.anzahl()), QString());
}

TEST(KarteFotoBelegung, RechteckAmRandUndVerworfen)
{
    TKarteFotoBelegung b;
    b.Neu(800, 400);
    EXPECT_EQ(b.Rechteck(10, 10), QRect(QPoint(10, 10), QPoint(70, 50)));
    // Near the right edge: ends at the last column, starts 30 to its left.
    EXPECT_EQ(b.Rechteck(780, 10), QRect(QPoint(769, 10), QPoint(799, 50)));
    // Near the bottom: ends at the last row, starts 20 above it.
    EXPECT_EQ(b.Rechteck(10, 390), QRect(QPoint(10, 379), QPoint(70, 399)));

    const auto p = b.Platziere(780, 390, QStringLiteral("O:5"));
    ASSERT_TRUE(p.neu);
    EXPECT_EQ(b.wert(799, 399), 1);
    b.Verwerfe(p.zeile);
    EXPECT_EQ(b.anzahl(), 0);
    EXPECT_EQ(b.wert(799, 399), 0);
    EXPECT_TRUE(b.Platziere(780, 390, QStringLiteral("O:6")).neu) << "the spot is free again";
}
