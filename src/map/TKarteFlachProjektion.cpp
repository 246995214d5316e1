#include "map/TKarteFlachProjektion.h"

#include "map/KartePixel.h"

#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#define KARTE_FLACH_SSE2 1
#if defined(__GNUC__)
#include <immintrin.h>
#define KARTE_FLACH_AVX2 1
#endif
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

#ifdef KARTE_FLACH_AVX2
// Two points at a time in the four lanes of the wider registers, on processors that have them:
// the same operations in the same order as Vektor (multiplying and subtracting apart, no fused
// step), so every pixel is the same.
struct Vektor2
{
    __m256d masz, versatz;
    __m256d verschiebung = _mm256_set1_pd(6755399441055744.0);
    __m256d unten = _mm256_set1_pd(-1.0e9), oben = _mm256_set1_pd(1.0e9);

    __attribute__((target("avx2"))) Vektor2(double aw, double ah, double ox, double oy)
        : masz(_mm256_set_pd(ah, aw, ah, aw))
        , versatz(_mm256_set_pd(oy, ox, oy, ox))
    { }

    // Points i and i + 1 as x, y, x, y.
    __attribute__((target("avx2"))) static __m256d lade(const void* p)
    {
        return _mm256_cvtps_pd(_mm_loadu_ps(static_cast<const float*>(p)));
    }

    // The pixels of both points: the first in a, the second in b; false when a point lies
    // outside the range rounded this way (then the caller takes them one by one).
    __attribute__((target("avx2"))) bool pixel(__m256d punkte, int64_t& a, int64_t& b) const
    {
        const __m256d v = _mm256_sub_pd(_mm256_mul_pd(punkte, masz), versatz);
        const __m256d drin
            = _mm256_and_pd(_mm256_cmp_pd(v, unten, _CMP_GT_OQ), _mm256_cmp_pd(v, oben, _CMP_LT_OQ));
        if (_mm256_movemask_pd(drin) != 15) [[unlikely]]
            return false;
        const __m256d r = _mm256_sub_pd(_mm256_add_pd(v, verschiebung), verschiebung);
        const __m128i ganz = _mm256_cvttpd_epi32(r);
        a = _mm_cvtsi128_si64(ganz);
        b = _mm_extract_epi64(ganz, 1);
        return true;
    }
};

bool mitAvx2()
{
    static const bool da = __builtin_cpu_supports("avx2");
    return da;
}

// The outline's pixels from point von on, two at a time while two remain; returns where it
// stopped (the caller goes on one by one from there).
template <class Punkte>
__attribute__((target("avx2"))) int umrissAvx2(
    const Punkte& q, int von, int n, const Vektor2& v, QPoint* ziel, int& m, int64_t& letztes)
{
    int i = von;
    for (; i + 1 < n; i += 2) {
        int64_t a, b;
        if (!v.pixel(Vektor2::lade(q.bytes(i)), a, b))
            break;
        setze(ziel, m, letztes, a);
        setze(ziel, m, letztes, b);
    }
    return i;
}

// The shifted copy going back from point bis - 1, two at a time while two remain; returns the
// number of points left at the start (the caller shifts those one by one).
template <class Punkte>
__attribute__((target("avx2"))) int schattenAvx2(
    const Punkte& q, int bis, double zoom, const Vektor2& v, QPoint* ziel, int& m, int64_t& letztes)
{
    const __m256d z = _mm256_set1_pd(zoom), halb = _mm256_set1_pd(0.0005), teil = _mm256_set1_pd(0.0001);
    int i = bis;
    for (; i >= 2; i -= 2) {
        const __m256d p = Vektor2::lade(q.bytes(i - 2));
        const __m256d s = _mm256_add_pd(_mm256_add_pd(p, halb), _mm256_div_pd(_mm256_mul_pd(p, teil), z));
        int64_t a, b;
        if (!v.pixel(_mm256_cvtps_pd(_mm256_cvtpd_ps(s)), a, b))
            break;
        // Going back: the later point first.
        setze(ziel, m, letztes, b);
        setze(ziel, m, letztes, a);
    }
    return i;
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
    int i = 0;
#ifdef KARTE_FLACH_AVX2
    if (mitAvx2())
        i = umrissAvx2(q, 0, n, Vektor2(aw, ah, ox, oy), ziel, m, letztes);
#endif
    for (; i < n; ++i)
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
    int rest = n;
#ifdef KARTE_FLACH_AVX2
    if (mitAvx2())
        rest = schattenAvx2(q, n, zoom, Vektor2(aw, ah, ox, oy), ziel, m, letztes);
#endif
    for (int i = rest - 1; i >= 0; --i) {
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
