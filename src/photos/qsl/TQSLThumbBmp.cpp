#include "photos/qsl/TQSLThumbBmp.h"

#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

uint32_t u32(const uchar* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t u16(const uchar* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

bool TQSLThumbBmp::lies(const QByteArray& bytes, QImage& bild)
{
    constexpr qsizetype Kopf = 54;
    if (bytes.size() < Kopf)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    if (p[0] != 'B' || p[1] != 'M' || u32(p + 10) != Kopf || u32(p + 14) != 40 || u16(p + 26) != 1
        || u16(p + 28) != 24 || u32(p + 30) != 0)
        return false;
    // Signed fields: a negative height is a top-down bitmap, left to the general reader.
    const auto breite = int32_t(u32(p + 18)), hoehe = int32_t(u32(p + 22));
    if (breite < 1 || hoehe < 1 || breite > MaxKante || hoehe > MaxKante)
        return false;
    const qsizetype zeile = (qsizetype(breite) * 3 + 3) & ~qsizetype(3);
    // Every row must be there with its padding.
    if (bytes.size() - Kopf < zeile * hoehe)
        return false;
    QImage b(breite, hoehe, QImage::Format_RGB32);
    if (b.isNull())
        return false;
    uchar* ziel = b.bits();
    const qsizetype zielZeile = b.bytesPerLine();
    for (int y = 0; y < hoehe; ++y) {
        const uchar* q = p + Kopf + zeile * (hoehe - 1 - y);
        auto* z = reinterpret_cast<QRgb*>(ziel + zielZeile * y);
        // Four bytes read per pixel: blue, green, red and the next pixel's blue, where the opaque
        // alpha goes. The row's last pixel is read by bytes: its fourth byte may lie past the data.
        int x = 0;
        for (; x < breite - 1; ++x, q += 3) {
            uint32_t v;
            std::memcpy(&v, q, 4);
            z[x] = 0xFF000000u | qFromLittleEndian(v);
        }
        z[x] = 0xFF000000u | uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
    }
    bild = std::move(b);
    return true;
}
