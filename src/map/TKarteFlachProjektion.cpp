#include "map/TKarteFlachProjektion.h"

#include "map/KartePixel.h"

#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#define KARTE_FLACH_SSE2 1
#endif

namespace {

// Point i of a list held as map points.
struct Feld
{
    const TSPunkt* q;
    TSPunkt operator[](int i) const { return q[i]; }
    const void* bytes(int i) const { return q + i; }
};

// Point i of a list as stored: the host's singles, as the map iterators copy them.
struct Gespeichert
{
    const uint8_t* b;
    TSPunkt operator[](int i) const
    {
        TSPunkt p;
        std::memcpy(&p, b + size_t(i) * sizeof(TSPunkt), sizeof(TSPunkt));
        return p;
    }
    const void* bytes(int i) const { return b + size_t(i) * sizeof(TSPunkt); }
};

#ifdef KARTE_FLACH_SSE2
// x and y of a point side by side in one register: the same operations in the same order as
// point by point, two at a time, so every pixel comes out exactly as KartePixel::runde gives it.
struct Vektor
{
    __m128d masz, versatz;
    __m128d verschiebung = _mm_set1_pd(6755399441055744.0);
    __m128d unten = _mm_set1_pd(-1.0e9), oben = _mm_set1_pd(1.0e9);

    Vektor(double aw, double ah, double ox, double oy)
        : masz(_mm_set_pd(ah, aw))
        , versatz(_mm_set_pd(oy, ox))
    { }

    static __m128d lade(const void* p)
    {
        return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(static_cast<const __m128i*>(p))));
    }

    // The pixel of a map point (x, y as doubles), x in the low half, y in the high.
    int64_t pixel(__m128d punkt) const
    {
        const __m128d v = _mm_sub_pd(_mm_mul_pd(punkt, masz), versatz);
        const __m128d drin = _mm_and_pd(_mm_cmpgt_pd(v, unten), _mm_cmplt_pd(v, oben));
        if (_mm_movemask_pd(drin) != 3) [[unlikely]] {
            double d[2];
            _mm_storeu_pd(d, v);
            return packe(KartePixel::runde(d[0]), KartePixel::runde(d[1]));
        }
        const __m128d r = _mm_sub_pd(_mm_add_pd(v, verschiebung), verschiebung);
        return _mm_cvtsi128_si64(_mm_cvttpd_epi32(r));
    }

    static int64_t packe(int x, int y) { return int64_t(uint32_t(x)) | int64_t(uint64_t(uint32_t(y)) << 32); }
};

// Writes every pixel and moves the end on only past a new one, as the point-by-point loops do.
inline void setze(QPoint* ziel, int& m, int64_t& letztes, int64_t xy)
{
    static_assert(sizeof(QPoint) == 8);
    std::memcpy(static_cast<void*>(ziel + m), &xy, sizeof xy);
    m += int(m == 0 || xy != letztes);
    letztes = xy;
}
#endif

} // namespace

bool TKarteFlachProjektion::moeglich()
{
    return KartePixel::schnellGenau();
}

template <class Punkte> int TKarteFlachProjektion::umrissAus(const Punkte& q, int n, QPoint* ziel) const
{
#ifdef KARTE_FLACH_SSE2
    const Vektor v(aw, ah, ox, oy);
    int m = 0;
    int64_t letztes = 0;
    for (int i = 0; i < n; ++i)
        setze(ziel, m, letztes, v.pixel(Vektor::lade(q.bytes(i))));
    return m;
#else
    // Every pixel is written and the end moves on only past a new one: no branch per point.
    int m = 0, lx = 0, ly = 0;
    for (int i = 0; i < n; ++i) {
        const TSPunkt p = q[i];
        const int x = KartePixel::runde(double(p.sg_x) * aw - ox),
                  y = KartePixel::runde(double(p.sg_y) * ah - oy);
        ziel[m] = QPoint(x, y);
        m += int(m == 0 || x != lx || y != ly);
        lx = x;
        ly = y;
    }
    return m;
#endif
}

template <class Punkte> int TKarteFlachProjektion::schattenAus(const Punkte& q, int n, QPoint* ziel) const
{
#ifdef KARTE_FLACH_SSE2
    const Vektor v(aw, ah, ox, oy);
    int m = 0;
    int64_t letztes = 0;
    if (saum && n > 0) {
        setze(ziel, m, letztes, v.pixel(Vektor::lade(q.bytes(0))));
        setze(ziel, m, letztes, v.pixel(Vektor::lade(q.bytes(n - 1))));
    } else {
        m = umrissAus(q, n, ziel);
        if (m > 0)
            std::memcpy(&letztes, static_cast<const void*>(ziel + m - 1), sizeof letztes);
    }
    const __m128d z = _mm_set1_pd(zoom), halb = _mm_set1_pd(0.0005), teil = _mm_set1_pd(0.0001);
    for (int i = n - 1; i >= 0; --i) {
        const __m128d p = Vektor::lade(q.bytes(i));
        // Shifted as a single-precision map point like the stored ones, then widened again.
        const __m128d s = _mm_add_pd(_mm_add_pd(p, halb), _mm_div_pd(_mm_mul_pd(p, teil), z));
        setze(ziel, m, letztes, v.pixel(_mm_cvtps_pd(_mm_cvtpd_ps(s))));
    }
    return m;
#else
    int m = 0;
    if (saum && n > 0) {
        for (const int i : { 0, n - 1 }) {
            const TSPunkt p = q[i];
            const QPoint e(
                KartePixel::runde(double(p.sg_x) * aw - ox), KartePixel::runde(double(p.sg_y) * ah - oy));
            ziel[m] = e;
            m += int(m == 0 || e != ziel[0]);
        }
    } else {
        m = umrissAus(q, n, ziel);
    }
    int lx = m > 0 ? ziel[m - 1].x() : 0, ly = m > 0 ? ziel[m - 1].y() : 0;
    const double z = zoom;
    for (int i = n - 1; i >= 0; --i) {
        const TSPunkt p = q[i];
        // The shifted point is a single-precision map point like the stored ones.
        const float xd = float(p.sg_x + 0.0005 + p.sg_x * 0.0001 / z),
                    yd = float(p.sg_y + 0.0005 + p.sg_y * 0.0001 / z);
        const int x = KartePixel::runde(double(xd) * aw - ox), y = KartePixel::runde(double(yd) * ah - oy);
        ziel[m] = QPoint(x, y);
        m += int(m == 0 || x != lx || y != ly);
        lx = x;
        ly = y;
    }
    return m;
#endif
}

int TKarteFlachProjektion::umriss(const TSPunkt* q, int n, QPoint* ziel) const
{
    return umrissAus(Feld { q }, n, ziel);
}

int TKarteFlachProjektion::schatten(const TSPunkt* q, int n, QPoint* ziel) const
{
    return schattenAus(Feld { q }, n, ziel);
}

int TKarteFlachProjektion::umriss(const uint8_t* gespeichert, int n, QPoint* ziel) const
{
    return umrissAus(Gespeichert { gespeichert }, n, ziel);
}

int TKarteFlachProjektion::schatten(const uint8_t* gespeichert, int n, QPoint* ziel) const
{
    return schattenAus(Gespeichert { gespeichert }, n, ziel);
}
