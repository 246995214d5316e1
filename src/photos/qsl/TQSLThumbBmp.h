// Reads the stored card thumbnails straight from their bytes. The thumbnails are uncompressed
// 24-bit bitmaps of a hundred-odd pixels a side; the general image reader spends more on its
// device, plugin and per-line machinery than on their pixels, and a screen of cards decodes a
// score of them at once. Anything but the plain layout below is left to the general reader.
//
// Accepted layout (all numbers little-endian):
//   offset size  meaning
//        0    2  "BM"
//        2    4  file size (not relied on)
//        6    4  reserved (not relied on)
//       10    4  offset of the pixels: 54 (the two headers and no colour table)
//       14    4  info header size: 40
//       18    4  width in pixels, 1 .. MaxKante
//       22    4  height in pixels, 1 .. MaxKante (positive: bottom row first)
//       26    2  planes: 1
//       28    2  bits per pixel: 24
//       30    4  compression: 0 (none)
//       34   20  image size, resolution, colours used and important (not relied on)
//       54    …  rows bottom up, each width*3 bytes blue, green, red, padded to 4 bytes
#pragma once

#include <QByteArray>
#include <QImage>

class TQSLThumbBmp
{
public:
    // Largest side read here; larger pictures are no thumbnails.
    static constexpr int MaxKante = 4096;

    // The picture as Format_RGB32 when the bytes have the layout above and hold every row;
    // false (and bild untouched) for anything else, which the general reader then tries.
    static bool lies(const QByteArray& bytes, QImage& bild);
};
