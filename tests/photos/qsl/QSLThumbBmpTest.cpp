// The direct reader of stored thumbnails gives the general image reader's picture, pixel for
// pixel, or declines; damaged and truncated bytes never get past it half read.
#include "photos/qsl/TQSLThumbBmp.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// A thumbnail as the program stores one: 24-bit colour written by the general writer.
QByteArray thumbnail(int w, int h, quint32 seed)
{
    QImage b(w, h, QImage::Format_RGB888);
    QRandomGenerator zufall(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.setPixel(x, y, zufall.generate() | 0xFF000000u);
    QByteArray bytes;
    QBuffer p(&bytes);
    p.open(QIODevice::WriteOnly);
    EXPECT_TRUE(b.save(&p, "BMP"));
    return bytes;
}

// What the general reader makes of the bytes, in the form the loader uses.
QImage allgemein(const QByteArray& bytes)
{
    QImage b;
    if (!b.loadFromData(bytes, "BMP"))
        return {};
    return b.convertToFormat(QImage::Format_RGB32);
}

void setze32(QByteArray& b, int offset, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char(v >> (8 * i));
}

TEST(QSLThumbBmp, StoredThumbnailsReadAsTheGeneralReaderReadsThem)
{
    struct Fall
    {
        int w, h;
    };
    // Widths with each row padding (0 to 3 bytes) and the stored size.
    for (const Fall& f : { Fall { 1, 1 }, Fall { 2, 3 }, Fall { 3, 2 }, Fall { 4, 4 }, Fall { 5, 7 },
             Fall { 137, 89 }, Fall { 89, 137 } }) {
        SCOPED_TRACE(testing::Message() << f.w << "x" << f.h);
        const QByteArray bytes = thumbnail(f.w, f.h, quint32(f.w * 1000 + f.h));
        QImage direkt;
        ASSERT_TRUE(TQSLThumbBmp::lies(bytes, direkt));
        EXPECT_EQ(direkt.format(), QImage::Format_RGB32);
        EXPECT_EQ(direkt, allgemein(bytes));
    }
}

TEST(QSLThumbBmp, OtherLayoutsAreLeftToTheGeneralReader)
{
    const QByteArray gut = thumbnail(6, 5, 7);
    struct Fall
    {
        const char* name;
        int offset; // -1: the bytes are cut to `wert`
        quint32 wert;
    };
    const Fall faelle[] = {
        { "top-down rows", 22, quint32(-5) },
        { "run-length compressed", 30, 1 },
        { "bit fields", 30, 3 },
        { "32 bits per pixel", 28, 32 },
        { "larger info header", 14, 108 },
        { "pixels elsewhere", 10, 58 },
        { "no width", 18, 0 },
        { "too wide", 18, TQSLThumbBmp::MaxKante + 1 },
        { "too high", 22, TQSLThumbBmp::MaxKante + 1 },
        { "not a bitmap", 0, 0x4E50 },
        { "headers only", -1, 54 },
        { "last row's padding missing", -1, quint32(gut.size() - 2) },
        { "nothing", -1, 0 },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QByteArray b = gut;
        if (f.offset < 0)
            b.truncate(f.wert);
        else
            setze32(b, f.offset, f.wert);
        QImage bild(3, 3, QImage::Format_RGB32);
        bild.fill(Qt::green);
        const QImage vorher = bild;
        EXPECT_FALSE(TQSLThumbBmp::lies(b, bild));
        EXPECT_EQ(bild, vorher);
    }
}

// Damaged copies: whatever the direct reader accepts, the general reader reads the same.
TEST(QSLThumbBmp, DamagedThumbnailsAreReadWholeOrNotAtAll)
{
    const QByteArray gut = thumbnail(13, 9, 11);
    QRandomGenerator zufall(4711);
    int angenommen = 0;
    for (int i = 0; i < 400; ++i) {
        QByteArray b = gut;
        const int aenderungen = 1 + int(zufall.bounded(4));
        for (int k = 0; k < aenderungen; ++k) {
            // Mostly the headers, where a wrong value could misplace a read.
            const int stelle
                = zufall.bounded(4) == 0 ? int(zufall.bounded(int(b.size()))) : int(zufall.bounded(54));
            b[stelle] = char(zufall.bounded(256));
        }
        if (zufall.bounded(3) == 0)
            b.truncate(zufall.bounded(int(b.size())));
        SCOPED_TRACE(i);
        QImage direkt;
        if (!TQSLThumbBmp::lies(b, direkt))
            continue;
        ++angenommen;
        EXPECT_EQ(direkt, allgemein(b));
    }
    // The fields not relied on change often enough that some copies still pass.
    EXPECT_GT(angenommen, 0);
}

} // namespace
