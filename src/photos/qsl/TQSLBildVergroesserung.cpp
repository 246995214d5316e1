#include "photos/qsl/TQSLBildVergroesserung.h"

#include <QPainter>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A source column's four channels (blue, green, red, alpha as they lie in memory), 16 bits each.
using Kanaele = uint64_t;

// The weights of one target column: four times 256 - a for its left source column, four times a
// for the one right of it.
struct alignas(16) Spaltengewicht
{
    int16_t g[8];
};

// (links * (256 - a) + rechts * a) >> 8 for each channel: the engine's blend with 8-bit weights.
// No channel overflows its 16 bits: 255 * 256 at most.
uint32_t mische(uint32_t links, uint32_t rechts, uint32_t a)
{
    uint32_t r = 0;
    for (int k = 0; k < 4; ++k) {
        const uint32_t c = (((links >> (8 * k)) & 0xFF) * (256 - a) + ((rechts >> (8 * k)) & 0xFF) * a) >> 8;
        r |= c << (8 * k);
    }
    return r;
}

} // namespace

bool TQSLBildVergroesserung::direkt(const QImage& bild, QSize z, QImage& ziel)
{
    const int w = bild.width(), h = bild.height(), W = z.width(), H = z.height();
    // One-line pictures the engine filters by another path; the same size it copies.
    if (bild.format() != QImage::Format_RGB32 || w < 1 || h < 2 || W < w || H < h || z == bild.size()
        || W > MaxBreite)
        return false;
    // The engine's mapping from target to source: the inverse of the scaling, after a shift of
    // 1/65536 it adds so its fixed-point positions round off correctly. Positions are taken at
    // pixel centres and kept in 16.16 fixed point, weights are their upper 8 fraction bits.
    QTransform schub;
    schub.translate(1.0 / 65536, 1.0 / 65536);
    const QTransform inv = (schub * QTransform::fromScale(double(W) / w, double(H) / h)).inverted();
    const int fdx = int(inv.m11() * 65536);
    int fx = int((inv.m21() * 0.5 + inv.m11() * 0.5 + inv.dx()) * 65536) - 32768;

    // Per target column: its left source column and the weights. Past the edges both neighbours
    // are the edge column; its weight goes whole to the left one, which gives the same value.
    std::vector<Spaltengewicht> gewichte(static_cast<size_t>(W));
    std::vector<int> links(static_cast<size_t>(W));
    for (int i = 0; i < W; ++i, fx += fdx) {
        const int c = fx >> 16;
        int a = (fx & 0xFFFF) >> 8;
        int l = c;
        if (c < 0) {
            l = 0;
            a = 0;
        } else if (c >= w - 1) {
            l = w - 1;
            a = 0;
        }
        links[size_t(i)] = l;
        for (int k = 0; k < 4; ++k) {
            gewichte[size_t(i)].g[k] = int16_t(256 - a);
            gewichte[size_t(i)].g[4 + k] = int16_t(a);
        }
    }

    QImage r(z, QImage::Format_RGB32);
    if (r.isNull())
        return false;
    // One target line's rows blended, per source column; one column more so the right
    // neighbour of the last is read in bounds (its weight is 0).
    std::vector<Kanaele> zeile(static_cast<size_t>(w) + 1);
    for (int y = 0; y < H; ++y) {
        const double cy = y + 0.5;
        const int fy = int((inv.m22() * cy + inv.m12() * 0.5 + inv.dy()) * 65536) - 32768;
        int y1 = fy >> 16, y2 = y1 + 1;
        int b = (fy & 0xFFFF) >> 8;
        if (y1 < 0) {
            y1 = y2 = 0;
            b = 0;
        } else if (y1 >= h - 1) {
            y1 = y2 = h - 1;
            b = 0;
        }
        const auto* oben = reinterpret_cast<const uint32_t*>(bild.constScanLine(y1));
        const auto* unten = reinterpret_cast<const uint32_t*>(bild.constScanLine(y2));
        auto* ziel32 = reinterpret_cast<uint32_t*>(r.scanLine(y));
        Kanaele* v = zeile.data();
        int x = 0;
#if defined(__SSE2__)
        const __m128i null = _mm_setzero_si128();
        const __m128i wo = _mm_set1_epi16(int16_t(256 - b)), wu = _mm_set1_epi16(int16_t(b));
        for (; x + 4 <= w; x += 4) {
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(oben + x));
            const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unten + x));
            const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, null), wo),
                                                  _mm_mullo_epi16(_mm_unpacklo_epi8(u, null), wu)),
                8);
            const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, null), wo),
                                                  _mm_mullo_epi16(_mm_unpackhi_epi8(u, null), wu)),
                8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(v + x), lo);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(v + x + 2), hi);
        }
#endif
        for (; x < w; ++x) {
            const uint32_t m = mische(oben[x], unten[x], uint32_t(b));
            Kanaele k = 0;
            for (int c = 0; c < 4; ++c)
                k |= Kanaele((m >> (8 * c)) & 0xFF) << (16 * c);
            v[x] = k;
        }
        v[w] = v[w - 1];

        int i = 0;
#if defined(__SSE2__)
        // Both neighbours of a target column lie side by side: one load, one multiply, and the
        // halves added.
        const auto* g = reinterpret_cast<const __m128i*>(gewichte.data());
        auto teil = [&](int j) {
            return _mm_mullo_epi16(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + links[size_t(j)])), g[j]);
        };
        for (; i + 4 <= W; i += 4) {
            const __m128i m0 = teil(i), m1 = teil(i + 1), m2 = teil(i + 2), m3 = teil(i + 3);
            const __m128i s01
                = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1)), 8);
            const __m128i s23
                = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(m2, m3), _mm_unpackhi_epi64(m2, m3)), 8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel32 + i), _mm_packus_epi16(s01, s23));
        }
#endif
        for (; i < W; ++i) {
            auto farbe = [](Kanaele k) {
                uint32_t p = 0;
                for (int c = 0; c < 4; ++c)
                    p |= uint32_t((k >> (16 * c)) & 0xFF) << (8 * c);
                return p;
            };
            const int l = links[size_t(i)];
            ziel32[i] = mische(farbe(v[l]), farbe(v[l + 1]), uint32_t(gewichte[size_t(i)].g[4]));
        }
    }
    ziel = std::move(r);
    return true;
}

QImage TQSLBildVergroesserung::mitMaler(const QImage& bild, QSize z)
{
    QImage r(z, bild.format());
    if (r.isNull())
        return {};
    QPainter p(&r);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The engine hands a fill of more than 95 lines to its own thread pool; from a worker that
    // hand-over costs more than the filtering, so the picture is drawn in strips.
    constexpr int Streifen = 64;
    for (int y = 0; y < z.height(); y += Streifen) {
        p.setClipRect(QRect(0, y, z.width(), std::min(Streifen, z.height() - y)));
        p.drawImage(QRect(QPoint(0, 0), z), bild);
    }
    return r;
}

QImage TQSLBildVergroesserung::vergroessere(const QImage& bild, QSize z)
{
    QImage r;
    if (direkt(bild, z, r))
        return r;
    return mitMaler(bild, z);
}
