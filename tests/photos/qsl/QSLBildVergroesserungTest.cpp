// The direct enlarging of card thumbnails gives the painter's smooth-scaled pixels exactly, or
// declines and leaves the picture to the painter.
#include "photos/qsl/TQSLBildVergroesserung.h"

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Compares three ways of enlarging a picture: direkt, which works only for some pictures,
// mitMaler, which uses the painter, and vergroessere, which must equal the painter either way. The
// sources are noise from a fixed seed, so a wrong weight or a shifted pixel shows up and a failure
// can be repeated. The first test sends sizes that direkt must accept through pruefeGleich; the
// second holds those it must decline, with its target left untouched.
QImage zufallsbild(QSize s, quint32 seed, QImage::Format format = QImage::Format_RGB32)
{
    QImage b(s, QImage::Format_RGB32);
    QRandomGenerator zufall(seed);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            b.setPixel(x, y, zufall.generate() | 0xFF000000u);
    return b.convertToFormat(format);
}

// The first pixel that differs, for the message.
std::string erstesAnders(const QImage& a, const QImage& b)
{
    // Checked first, because pixel() is only valid for coordinates inside both pictures.
    if (a.size() != b.size() || a.format() != b.format())
        return "size or format differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return (testing::Message()
                    << x << "," << y << ": " << std::hex << a.pixel(x, y) << " vs " << b.pixel(x, y))
                    .GetString();
    return {};
}

// A failed ASSERT leaves only this function, so the remaining sizes are still tried; the trace
// names the sizes that failed.
void pruefeGleich(QSize von, QSize nach, quint32 seed)
{
    SCOPED_TRACE(testing::Message() << von.width() << "x" << von.height() << " -> " << nach.width() << "x"
                                    << nach.height());
    const QImage bild = zufallsbild(von, seed);
    QImage direkt;
    ASSERT_TRUE(TQSLBildVergroesserung::direkt(bild, nach, direkt));
    const QImage maler = TQSLBildVergroesserung::mitMaler(bild, nach);
    EXPECT_EQ(direkt.format(), QImage::Format_RGB32);
    // The search for the differing pixel runs only if the comparison fails.
    EXPECT_TRUE(direkt == maler) << erstesAnders(direkt, maler);
    EXPECT_TRUE(TQSLBildVergroesserung::vergroessere(bild, nach) == maler);
}

TEST(QSLBildVergroesserung, DirectPixelsAreThePaintersPixels)
{
    struct Fall
    {
        QSize von, nach;
    };
    // The stored thumbnails in the card box, each side alone enlarged, widths that leave each
    // remainder of four, tiny pictures, large factors and the widest row filtered directly.
    for (const Fall& f : { Fall { { 137, 89 }, { 150, 97 } }, Fall { { 89, 137 }, { 96, 148 } },
             Fall { { 137, 95 }, { 150, 104 } }, Fall { { 120, 120 }, { 120, 121 } },
             Fall { { 120, 80 }, { 150, 80 } }, Fall { { 1, 2 }, { 7, 9 } }, Fall { { 2, 2 }, { 150, 120 } },
             Fall { { 3, 5 }, { 4, 5 } }, Fall { { 5, 3 }, { 149, 90 } }, Fall { { 6, 40 }, { 150, 120 } },
             Fall { { 60, 2 }, { 150, 5 } }, Fall { { 30, 20 }, { 150, 100 } },
             Fall { { 300, 200 }, { 2048, 1400 } } })
        pruefeGleich(f.von, f.nach, quint32(f.von.width() * 7919 + f.nach.height()));

    // And sizes at random (fixed seed), both sides from slight to manifold enlargement.
    QRandomGenerator zufall(20261216);
    for (int i = 0; i < 150; ++i) {
        // bounded() excludes its limit, so widths run from 1 to 160 and heights from 2 to 141.
        // Height 1 is left out because direkt declines a single line.
        const QSize von(1 + zufall.bounded(160), 2 + zufall.bounded(140));
        // Every third round adds at most 3 pixels per side, the others up to 299.
        const int mehr = i % 3 == 0 ? 4 : 300;
        QSize nach(von.width() + zufall.bounded(mehr), von.height() + zufall.bounded(mehr));
        // Both additions can be 0, and direkt declines an unchanged size, so the height then grows
        // by one.
        if (nach == von)
            nach.rheight() += 1;
        pruefeGleich(von, nach, zufall.generate());
    }
}

TEST(QSLBildVergroesserung, OtherPicturesAreLeftToThePainter)
{
    struct Fall
    {
        const char* name;
        QSize von, nach;
        QImage::Format format;
    };
    // Each case misses one condition. "with alpha" has the sizes of the first case accepted above
    // and differs only in format; "one side smaller" grows from 137 to 150 in width but shrinks
    // from 89 to 80 in height.
    for (const Fall& f : { Fall { "one line", { 60, 1 }, { 150, 3 }, QImage::Format_RGB32 },
             Fall { "same size", { 137, 89 }, { 137, 89 }, QImage::Format_RGB32 },
             Fall { "smaller", { 137, 89 }, { 100, 65 }, QImage::Format_RGB32 },
             Fall { "one side smaller", { 137, 89 }, { 150, 80 }, QImage::Format_RGB32 },
             Fall { "with alpha", { 137, 89 }, { 150, 97 }, QImage::Format_ARGB32_Premultiplied },
             Fall { "too wide", { 300, 20 }, { TQSLBildVergroesserung::MaxBreite + 1, 30 },
                 QImage::Format_RGB32 } }) {
        SCOPED_TRACE(f.name);
        const QImage bild = zufallsbild(f.von, 17, f.format);
        // A small picture unlike any result, so that a write to the target before declining would
        // be noticed.
        const QImage vorher = zufallsbild({ 3, 3 }, 18);
        QImage ziel = vorher;
        EXPECT_FALSE(TQSLBildVergroesserung::direkt(bild, f.nach, ziel));
        EXPECT_TRUE(ziel == vorher);
        const QImage maler = TQSLBildVergroesserung::mitMaler(bild, f.nach);
        ASSERT_FALSE(maler.isNull());
        // Where direkt declines, vergroessere must still deliver the painter's picture, so callers
        // need not check the conditions themselves.
        EXPECT_TRUE(TQSLBildVergroesserung::vergroessere(bild, f.nach) == maler);
    }
}

} // namespace
