// The bubble of the worked tests: its text lines, how they break, the size that holds them, its
// picture and the steps it grows in.
#include "app/container/TTestBlase.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(TestBlase, BubbleOutlineKeepsItsColour)
{
    // Pure blue (TColor 0x00FF0000) was the see-through key of the old bubble.
    const QImage b = TTestBlase::Bild(
        150, 100, TTestBlase::Text(QStringLiteral("DL1AAA"), { "20m" }, { "CW" }), TColor(0x00FF0000), true);
    EXPECT_EQ(qAlpha(b.pixel(0, 0)), 0);
    const QColor rand = b.pixelColor(75, 0);
    EXPECT_EQ(rand.alpha(), 255);
    EXPECT_EQ(rand.blue(), 255);
    EXPECT_EQ(rand.red(), 0);
    EXPECT_EQ(b.pixelColor(75, 50).alpha(), 255);
    EXPECT_EQ(TTestBlase::Text(QStringLiteral("X"), { "20m", "40m" }, {}),
        (QStringList { "X", "Bänder:", "20m  40m", "Modi:", "" }));
}

// The bubble holds what it names: a size from its lines, never below the fixed 150 x 100, as wide
// as the map allows and in more lines beyond that, every band and mode whole on one line.
TEST(TestBlase, BubbleGrowsToHoldItsLines)
{
    const QStringList sechs { "17m", "20m", "30m", "40m", "60m", "80m" };
    const QStringList zwoelf { "2m", "6m", "10m", "12m", "15m", "17m", "20m", "30m", "40m", "60m", "80m",
        "160m" };
    const QSize mindest(150, 100);
    const auto breiteVon = [](const QString& s, bool fett) {
        return QFontMetrics(TTestBlase::Schrift(fett)).horizontalAdvance(s);
    };
    struct Fall
    {
        const char* name;
        QStringList baender, modi;
        int textBreite; // the room the map leaves for a line
        int bandZeilen; // lines the bands take
    };
    const Fall faelle[] = {
        { "two bands", { "20m", "40m" }, { "CW" }, 600, 1 },
        { "six bands, wide map", sechs, { "CW", "FT8", "SSB" }, 600, 1 },
        { "twelve bands, wide map", zwoelf, { "CW", "FT4", "FT8", "RTTY", "SSB" }, 600, 1 },
        { "twelve bands, narrow map", zwoelf, { "CW", "FT4", "FT8", "RTTY", "SSB" }, 130, 0 },
        { "no room limit", zwoelf, {}, 0, 1 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QStringList logisch = TTestBlase::Text(QStringLiteral("JA Japan"), f.baender, f.modi);
        const QStringList gezeichnet = TTestBlase::Umbruch(logisch, f.textBreite);
        const QSize g = TTestBlase::Groesse(gezeichnet, mindest);
        EXPECT_GE(g.width(), mindest.width());
        EXPECT_GE(g.height(), mindest.height());
        // Every band and mode stands whole on exactly one drawn line, in its order.
        const int modiAb = int(gezeichnet.indexOf(QStringLiteral("Modi:")));
        ASSERT_GT(modiAb, 2);
        EXPECT_EQ(gezeichnet.mid(2, modiAb - 2).join(QStringLiteral("  ")), logisch[2]);
        EXPECT_EQ(gezeichnet.mid(modiAb + 1).join(QStringLiteral("  ")), logisch[4]);
        if (f.bandZeilen > 0) {
            EXPECT_EQ(modiAb - 2, f.bandZeilen);
        } else {
            EXPECT_GE(modiAb - 2, 2) << gezeichnet.join(u'|').toStdString();
        }
        for (int i = 0; i < gezeichnet.size(); ++i) {
            SCOPED_TRACE(gezeichnet[i].toStdString());
            const int b = breiteVon(gezeichnet[i], i == 0);
            // The bubble holds each line with room at both sides ...
            EXPECT_LE(b + 20, g.width());
            // ... and a line is wider than the room only when it is one item.
            if (f.textBreite > 0 && b > f.textBreite) {
                EXPECT_FALSE(gezeichnet[i].contains(QStringLiteral("  ")));
            }
        }
        // The picture of that size (a white outline, so only text is dark) shows ink down to its
        // last line, inside the box.
        if (gezeichnet.last().isEmpty())
            continue;
        const QImage bild = TTestBlase::Bild(g.width(), g.height(), gezeichnet, TColor(0x00FFFFFF), true);
        int untersteTinte = 0;
        for (int y = 1; y < bild.height() - 1; ++y)
            for (int x = 2; x < bild.width() - 2; ++x)
                if (qGray(bild.pixel(x, y)) < 100 && qAlpha(bild.pixel(x, y)) == 255)
                    untersteTinte = y;
        EXPECT_GT(untersteTinte, g.height() - 25);
        EXPECT_LT(untersteTinte, g.height() - 2);
    }
    // Two bands fit the fixed size: it stays.
    EXPECT_EQ(
        TTestBlase::Groesse(
            TTestBlase::Umbruch(TTestBlase::Text(QStringLiteral("DL1AAA"), { "20m", "40m" }, { "CW" }), 600),
            mindest),
        mindest);
    // Twelve bands in one line are wider than the fixed size: the bubble grows instead of cutting.
    const QStringList zwoelfZeilen
        = TTestBlase::Umbruch(TTestBlase::Text(QStringLiteral("JA"), zwoelf, {}), 600);
    EXPECT_GT(TTestBlase::Groesse(zwoelfZeilen, mindest).width(), 150);
}

// The room a line has on the map, and the size at each step of the growth.
TEST(TestBlase, RoomForALineAndTheSizeOfEachStep)
{
    struct Breite
    {
        const char* name;
        int kartenBreite, mindestBreite, soll;
    };
    const Breite breiten[] = {
        { "wide map: the map less both margins, twice", 800, 150, 760 },
        { "map just wider than the least bubble", 190, 150, 150 },
        { "map as wide as the least bubble", 170, 150, 130 },
        { "narrower map: what the least bubble holds", 100, 150, 130 },
        { "no map width", 0, 150, 130 },
    };
    for (const Breite& b : breiten) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(TTestBlase::TextBreite(b.kartenBreite, b.mindestBreite), b.soll);
    }
    struct Schritt
    {
        const char* name;
        QSize voll;
        int i, n;
        QSize soll;
    };
    const Schritt schritte[] = {
        { "at once", { 230, 117 }, 1, 1, { 230, 117 } },
        { "first of ten, rounded", { 230, 117 }, 1, 10, { 23, 12 } },
        { "half way, half rounded up", { 230, 117 }, 5, 10, { 115, 59 } },
        { "last of ten", { 230, 117 }, 10, 10, { 230, 117 } },
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(TTestBlase::SchrittGroesse(s.voll, s.i, s.n), s.soll);
    }
    // The growth never shrinks on its way.
    for (int i = 2; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const QSize vorher = TTestBlase::SchrittGroesse({ 150, 100 }, i - 1, 10);
        const QSize jetzt = TTestBlase::SchrittGroesse({ 150, 100 }, i, 10);
        EXPECT_GT(jetzt.width(), vorher.width());
        EXPECT_GT(jetzt.height(), vorher.height());
    }
}

} // namespace
