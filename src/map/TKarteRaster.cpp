#include "map/TKarteRaster.h"

#include "map/KartePixel.h"

#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <mutex>
#include <random>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Coordinates beyond this make the painter clip whole paths first; those go to the painter.
constexpr int Grenze = 16000;

// Rules of the one-pixel outline that differ between Qt releases; the check picks the set this
// Qt uses.
enum : int {
    NegativeLetzte = 1, // a last pixel left of the picture still counts for the joint
    KappeZurueck = 2, // a cap that rounded past the last pixel is taken back
    GleicheRichtung = 4, // a step at a joint in the same direction moves the line by half
    OhneAnfangsrichtung = 8, // an outline starts in no direction (else left to right)
    VorletzterPunkt = 16, // a shape whose last point repeats the first joins from the one before
};
std::atomic<int> strichArt { 0 };
std::atomic<int> modus { int(TKarteRaster::Modus::Pruefen) };
std::atomic<uint64_t> anzahl { 0 };

enum Richtung : int { ObenNachUnten = 1, UntenNachOben = 2, LinksNachRechts = 4, RechtsNachLinks = 8 };
constexpr int Senkrecht = 3, Waagrecht = 12;
enum Kappe : int { KeineKappe = 0, KappeAnfang = 1, KappeEnde = 2 };

// 16.16 quotient, truncated toward zero (in 32 bits where the dividend fits).
int festDiv(int x, int y)
{
    if (x > -32768 && x < 32768)
        return x * 65536 / y;
    return int((int64_t(x) * 65536) / y);
}

int f26(double v)
{
    return int(v * 64.);
}

// The box of the points. Taken in 16 bits, eight numbers at a time: a coordinate beyond
// ±32767 counts as that bound, which is as far beyond any picture and beyond Grenze.
struct Umfang
{
    int x0, y0, x1, y1;
};

Umfang umfang(const QPoint* p, int n)
{
    Umfang u { p[0].x(), p[0].y(), p[0].x(), p[0].y() };
    int i = 1;
#if defined(__SSE2__)
    static_assert(sizeof(QPoint) == 2 * sizeof(int));
    if (n >= 8) {
        __m128i lo = _mm_set1_epi16(32767), hi = _mm_set1_epi16(-32768);
        for (i = 0; i + 4 <= n; i += 4) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 2));
            const __m128i v = _mm_packs_epi32(a, b); // x y x y x y x y
            lo = _mm_min_epi16(lo, v);
            hi = _mm_max_epi16(hi, v);
        }
        alignas(16) int16_t l[8], h[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(l), lo);
        _mm_store_si128(reinterpret_cast<__m128i*>(h), hi);
        for (int k = 0; k < 8; k += 2) {
            u.x0 = std::min<int>(u.x0, l[k]);
            u.y0 = std::min<int>(u.y0, l[k + 1]);
            u.x1 = std::max<int>(u.x1, h[k]);
            u.y1 = std::max<int>(u.y1, h[k + 1]);
        }
    }
#endif
    for (; i < n; ++i) {
        u.x0 = std::min(u.x0, p[i].x());
        u.y0 = std::min(u.y0, p[i].y());
        u.x1 = std::max(u.x1, p[i].x());
        u.y1 = std::max(u.y1, p[i].y());
    }
    return u;
}

} // namespace

void TKarteRaster::umfangVon(const QPoint* p, int n, int& x0, int& y0, int& x1, int& y1)
{
    const Umfang u = umfang(p, n);
    // A bound of the 16-bit range may stand for a point beyond it: then point by point.
    if (u.x0 <= -32768 || u.y0 <= -32768 || u.x1 >= 32767 || u.y1 >= 32767) {
        x0 = x1 = p[0].x();
        y0 = y1 = p[0].y();
        for (int i = 1; i < n; ++i) {
            x0 = std::min(x0, p[i].x());
            x1 = std::max(x1, p[i].x());
            y0 = std::min(y0, p[i].y());
            y1 = std::max(y1, p[i].y());
        }
        return;
    }
    x0 = u.x0;
    y0 = u.y0;
    x1 = u.x1;
    y1 = u.y1;
}

TKarteRaster::Ziel TKarteRaster::zielVon(QImage& bild)
{
    Ziel z;
    z.basis = bild.bits();
    z.zeile = bild.bytesPerLine();
    z.breite = bild.width();
    z.hoehe = bild.height();
    return z;
}

bool TKarteRaster::passt(const QPen& stift, const QBrush& pinsel, const QPoint* p, int n)
{
    if (n < 3)
        return false;
    if (pinsel.style() != Qt::NoBrush
        && (pinsel.style() != Qt::SolidPattern || pinsel.color().alpha() != 255))
        return false;
    if (stift.style() != Qt::NoPen
        && (stift.style() != Qt::SolidLine || stift.brush().style() != Qt::SolidPattern
            || stift.color().alpha() != 255 || stift.capStyle() == Qt::FlatCap || stift.widthF() != 0))
        return false;
    const Umfang u = umfang(p, n);
    if (u.x0 < -Grenze || u.x1 > Grenze || u.y0 < -Grenze || u.y1 > Grenze)
        return false;
    // An axis-parallel rectangle of four or five points is filled and outlined another way.
    if (n > 5)
        return true;
    for (int i = 0; i < n; ++i) {
        const QPoint& a = p[i];
        const QPoint& b = p[i + 1 < n ? i + 1 : 0];
        if (a.x() != b.x() && a.y() != b.y())
            return true;
    }
    return false;
}

void TKarteRaster::polygon(
    const Ziel& z, const QPoint* p, int n, bool fuellen, uint32_t fuellung, bool umranden, uint32_t stift)
{
    if (n < 3 || z.breite <= 0 || z.hoehe <= 0)
        return;
    anzahl.fetch_add(1, std::memory_order_relaxed);
    if (fuellen)
        fuelle(z, p, n, fuellung);
    if (umranden)
        umrande(z, p, n, stift);
}

// ---- Fill -------------------------------------------------------------------------------
//
// Points in 26.6, edges in 16.16 as the raster engine keeps them. A row y is crossed by an
// edge when its pixel centre y + 0.5 lies within the edge's span; at that row the edge's x is
// its start plus a truncated 16.16 slope per row, shifted by half a pixel, and a pixel x is
// filled when an odd number of crossings lie at or left of it (integer part). Edges reaching
// past the left or right border are split into parts on the border, as the engine does, so
// the sums carried from row to row stay the same.
//
// The crossings are not sorted: each flips one bit per row and column of the shape's box, and a
// pixel is inside where the bits at and left of it hold an odd count (a running exclusive or
// along the row). Crossings left of the box count at its first column, those right of it at a
// column past its end that no pixel reads.

namespace {

// The bits at and below each bit flipped an odd number of times.
inline uint64_t laufendesXor(uint64_t v)
{
    v ^= v << 1;
    v ^= v << 2;
    v ^= v << 4;
    v ^= v << 8;
    v ^= v << 16;
    v ^= v << 32;
    return v;
}

} // namespace

inline void TKarteRaster::kippe(int64_t x, int64_t d, int oben, int unten)
{
    uint64_t* w = bits.data() + size_t(oben - m_oben) * size_t(m_worte);
    const int spalte0 = m_spalte0, spalten = m_spalten;
    for (int y = oben; y <= unten; ++y) {
        const int c = std::clamp(int(x >> 16) - spalte0, 0, spalten);
        w[c >> 6] ^= uint64_t(1) << (c & 63);
        w += m_worte;
        x += d;
    }
}

inline void TKarteRaster::kante(QPoint pa, QPoint pb)
{
    int ax = pa.x(), ay = pa.y(), bx = pb.x(), by = pb.y();
    if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    // Whole-pixel points: the edge crosses the rows from its upper point to the one above its
    // lower point.
    int oben = std::max(m_oben, ay);
    int unten = std::min(m_unten, by - 1);
    if (oben > unten)
        return;
    const int64_t aFP = 32768 + int64_t(ax) * 65536;
    if (bx == ax) {
        kippe(std::clamp(aFP, m_links, m_rechts), 0, oben, unten);
        return;
    }
    // The engine takes the slope as a double and truncates it; with coordinates within
    // ±Grenze the exact quotient is never closer than 1/32000 to a whole number unless it is
    // one, far more than the double's error, so the integer quotient is the same.
    const int dy = by - ay, dxFP = (bx - ax) * 65536;
    const int64_t d = dy == 1 ? dxFP : dxFP / dy;
    int64_t x = aFP + ((d * ((int64_t(oben - ay) << 16) + 32768)) >> 16);
    // Crossings lie between the end points' columns: an edge within the picture reaches
    // no border.
    if (std::min(ax, bx) < 0 || std::max(ax, bx) >= m_breite) {
        if (schneide(x, oben, unten, d, m_links))
            return;
        if (schneide(x, oben, unten, d, m_rechts))
            return;
    }
    kippe(x, d, oben, unten);
}

// The part of an edge beyond a border becomes an upright edge on it. True when nothing of
// the edge is left to add. Rare: kept out of the edge loop.
__attribute__((noinline)) bool TKarteRaster::schneide(
    int64_t& x, int& oben, int& unten, int64_t d, int64_t rand)
{
    const bool rechts = rand == m_rechts;
    if (x == rand) {
        if ((d > 0) ^ rechts)
            return false;
        kippe(rand, 0, oben, unten);
        return true;
    }
    const int64_t letztes = x + d * (unten - oben);
    if (letztes == rand) {
        if ((d < 0) ^ rechts)
            return false;
        kippe(rand, 0, oben, unten);
        return true;
    }
    if ((letztes < rand) ^ (x < rand)) {
        const int64_t dy = int64_t(double(rand - x) / (double(d) * (1. / 65536.)));
        if ((x < rand) ^ rechts) {
            // The upper part lies beyond.
            const int hoehe = int((dy + 1) >> 16);
            const int mitte = oben + hoehe;
            kippe(rand, 0, oben, mitte);
            if (mitte == unten)
                return true;
            x += d * (hoehe + 1);
            oben = mitte + 1;
        } else {
            const int hoehe = int(dy >> 16);
            const int mitte = oben + hoehe;
            if (mitte != unten) {
                kippe(rand, 0, mitte + 1, unten);
                unten = mitte;
            }
        }
        return false;
    }
    if ((x < rand) ^ rechts) {
        kippe(rand, 0, oben, unten);
        return true;
    }
    return false;
}

__attribute__((flatten)) void TKarteRaster::fuelle(const Ziel& z, const QPoint* p, int n, uint32_t farbe)
{
    const Umfang u = umfang(p, n);
    const int yMin = u.y0, yMax = u.y1, xMin = u.x0, xMax = u.x1;
    // Rows whose pixel centre lies inside the points' height.
    m_oben = std::max(0, yMin);
    m_unten = std::min(z.hoehe - 1, yMax - 1);
    // Columns a crossing can start: none lies left of the leftmost point or right of the
    // rightmost.
    m_spalte0 = std::max(0, xMin);
    const int spalteEnde = std::min(z.breite, xMax + 1);
    if (m_oben > m_unten || m_spalte0 >= spalteEnde)
        return;
    m_breite = z.breite;
    m_links = 0;
    m_rechts = int64_t(z.breite) << 16;
    m_spalten = spalteEnde - m_spalte0;
    // One more column for the crossings past the end.
    m_worte = (m_spalten >> 6) + 1;
    const int zeilen = m_unten - m_oben + 1;
    // All bits are clear between shapes: each row is cleared as it is read. One row more takes
    // the (empty) flips of level edges on a shape's lowest point.
    if (bits.size() < size_t(zeilen + 1) * size_t(m_worte))
        bits.resize(size_t(zeilen + 1) * size_t(m_worte));
    // Most edges of a map's outline rise by at most one row between whole pixels within the
    // picture: such an edge crosses only its upper row, at its upper x plus half its width
    // (slope × ½, whole in 16.16), rounded down. Those are flipped without branches; the others
    // take the general way after the loop (the flips of a row do not depend on their order),
    // which keeps the loop small enough for the processor's registers.
    {
        uint64_t* const b0 = bits.data();
        const size_t worte = size_t(m_worte);
        const unsigned breite = unsigned(z.breite);
        const int oben = m_oben, unten = m_unten, spalte0 = m_spalte0;
        if (langsam.size() < size_t(n))
            langsam.resize(size_t(n));
        int* const spaeter = langsam.data();
        int anzahlSpaeter = 0;
        QPoint a = p[n - 1];
        // A shape wholly inside the picture, as most are: every such edge's upper row lies
        // within the shape's rows (a level one's may be the row below, which no pixel reads)
        // and its column within its columns. Its upper x plus half its width, rounded down, is
        // half the sum of both x plus one half, whichever end is the upper.
        if (xMin >= 0 && xMax < z.breite && yMin >= 0 && yMax <= z.hoehe) {
            for (int i = 0; i < n; ++i) {
                const QPoint b = p[i];
                const int dy = b.y() - a.y();
                if (unsigned(dy + 1) <= 2u) {
                    const size_t r = size_t(std::min(a.y(), b.y()) - oben);
                    const int spalte = ((a.x() + b.x() + 1) >> 1) - spalte0;
                    b0[r * worte + size_t(spalte >> 6)] ^= uint64_t(dy != 0) << (spalte & 63);
                } else {
                    spaeter[anzahlSpaeter++] = i;
                }
                a = b;
            }
        } else {
            for (int i = 0; i < n; ++i) {
                const QPoint b = p[i];
                const int dy = b.y() - a.y();
                if (unsigned(dy + 1) <= 2u && unsigned(a.x()) < breite && unsigned(b.x()) < breite) {
                    const bool abwaerts = dy > 0;
                    const int ox = abwaerts ? a.x() : b.x(), ux = abwaerts ? b.x() : a.x();
                    const int zeile = abwaerts ? a.y() : b.y();
                    const int spalte = ox + ((1 + ux - ox) >> 1) - spalte0;
                    const bool gilt = (dy != 0) & (unsigned(zeile - oben) <= unsigned(unten - oben));
                    const size_t r = size_t(std::clamp(zeile, oben, unten) - oben);
                    b0[r * worte + size_t(spalte >> 6)] ^= uint64_t(gilt) << (spalte & 63);
                } else {
                    spaeter[anzahlSpaeter++] = i;
                }
                a = b;
            }
        }
        for (int k = 0; k < anzahlSpaeter; ++k) {
            const int i = spaeter[k];
            kante(p[i > 0 ? i - 1 : n - 1], p[i]);
        }
    }
    const uint64_t letzte = (uint64_t(1) << (m_spalten & 63)) - 1;
    for (int r = 0; r < zeilen; ++r) {
        uint64_t* w = bits.data() + size_t(r) * size_t(m_worte);
        auto* zeile = reinterpret_cast<uint32_t*>(z.basis + z.zeile * (m_oben + r)) + m_spalte0;
        uint64_t uebertrag = 0;
        int lauf = -1, laufEnde = 0;
        for (int k = 0; k < m_worte; ++k) {
            uint64_t v = w[k];
            w[k] = 0;
            if (v)
                v = laufendesXor(v);
            v ^= uebertrag;
            uebertrag = uint64_t(int64_t(v) >> 63);
            if (k == m_worte - 1)
                v &= letzte;
            const int basis = k * 64;
            while (v) {
                const int s = __builtin_ctzll(v);
                const uint64_t rest = ~(v >> s);
                const int laenge = rest ? __builtin_ctzll(rest) : 64;
                const int a = basis + s, e = a + laenge;
                if (a != laufEnde || lauf < 0) {
                    if (lauf >= 0)
                        KartePixel::fuelle(zeile + lauf, laufEnde - lauf, farbe);
                    lauf = a;
                }
                laufEnde = e;
                v = s + laenge >= 64 ? 0 : v & (~uint64_t(0) << (s + laenge));
            }
        }
        if (lauf >= 0)
            KartePixel::fuelle(zeile + lauf, laufEnde - lauf, farbe);
    }
}

// ---- Outline ----------------------------------------------------------------------------
//
// Each segment steps along its longer axis one pixel at a time, its position in 16.16 from the
// 26.6 end points; the pixel where two segments meet is set once, and where the direction turns
// a pixel the steps would leave out is put in (the painter's rules for one-pixel pens).

bool TKarteRaster::kappeLinie(Strich& s, double& x1, double& y1, double& x2, double& y2)
{
    const int keine = (strichArt.load(std::memory_order_relaxed) & NegativeLetzte) ? INT_MIN : -1;
    if (x1 < s.xmin) {
        if (x2 <= s.xmin)
            goto weg;
        y1 += (y2 - y1) / (x2 - x1) * (s.xmin - x1);
        x1 = s.xmin;
    } else if (x1 > s.xmax) {
        if (x2 >= s.xmax)
            goto weg;
        y1 += (y2 - y1) / (x2 - x1) * (s.xmax - x1);
        x1 = s.xmax;
    }
    if (x2 < s.xmin) {
        s.letztX = keine;
        y2 += (y2 - y1) / (x2 - x1) * (s.xmin - x2);
        x2 = s.xmin;
    } else if (x2 > s.xmax) {
        s.letztX = keine;
        y2 += (y2 - y1) / (x2 - x1) * (s.xmax - x2);
        x2 = s.xmax;
    }
    if (y1 < s.ymin) {
        if (y2 <= s.ymin)
            goto weg;
        x1 += (x2 - x1) / (y2 - y1) * (s.ymin - y1);
        y1 = s.ymin;
    } else if (y1 > s.ymax) {
        if (y2 >= s.ymax)
            goto weg;
        x1 += (x2 - x1) / (y2 - y1) * (s.ymax - y1);
        y1 = s.ymax;
    }
    if (y2 < s.ymin) {
        s.letztX = keine;
        x2 += (x2 - x1) / (y2 - y1) * (s.ymin - y2);
        y2 = s.ymin;
    } else if (y2 > s.ymax) {
        s.letztX = keine;
        x2 += (x2 - x1) / (y2 - y1) * (s.ymax - y2);
        y2 = s.ymax;
    }
    return false;
weg:
    s.letztX = keine;
    return true;
}

void TKarteRaster::letzterPunkt(Strich& s, double rx1, double ry1, double rx2, double ry2) const
{
    const int keine = (strichArt.load(std::memory_order_relaxed) & NegativeLetzte) ? INT_MIN : -1;
    s.letztX = keine;
    s.letztY = keine;
    if (kappeLinie(s, rx1, ry1, rx2, ry2))
        return;
    int x1 = f26(rx1), y1 = f26(ry1), x2 = f26(rx2), y2 = f26(ry2);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    if (dx < dy) {
        bool getauscht = false;
        if (y1 > y2) {
            getauscht = true;
            std::swap(y1, y2);
            std::swap(x1, x2);
        }
        const int xinc = festDiv(x2 - x1, y2 - y1);
        int x = x1 * 1024;
        const int y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
        const int rund = xinc > 0 ? 32 : 0;
        if (y != ys) {
            x += ((y * 64 + rund - y1) * xinc) >> 6;
            if (getauscht) {
                s.letztX = x >> 16;
                s.letztY = y;
                s.richtung = UntenNachOben;
            } else {
                s.letztX = (x + (ys - y - 1) * xinc) >> 16;
                s.letztY = ys - 1;
                s.richtung = ObenNachUnten;
            }
            s.achsnah = std::abs(xinc) < (1 << 14);
        }
    } else {
        if (!dx)
            return;
        bool getauscht = false;
        if (x1 > x2) {
            getauscht = true;
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int yinc = festDiv(y2 - y1, x2 - x1);
        int y = y1 * 1024;
        const int x = (x1 + 32) >> 6, xs = (x2 + 32) >> 6;
        const int rund = yinc > 0 ? 32 : 0;
        if (x != xs) {
            y += ((x * 64 + rund - x1) * yinc) >> 6;
            if (getauscht) {
                s.letztX = x;
                s.letztY = y >> 16;
                s.richtung = RechtsNachLinks;
            } else {
                s.letztX = xs - 1;
                s.letztY = (y + (xs - x - 1) * yinc) >> 16;
                s.richtung = LinksNachRechts;
            }
            s.achsnah = std::abs(yinc) < (1 << 14);
        }
    }
}

void TKarteRaster::linie(Strich& s, double rx1, double ry1, double rx2, double ry2) const
{
    if (kappeLinie(s, rx1, ry1, rx2, ry2))
        return;
    strecke(s, f26(rx1), f26(ry1), f26(rx2), f26(ry2));
}

inline void TKarteRaster::strecke(Strich& s, int x1, int y1, int x2, int y2) const
{
    int kappen = KeineKappe;
    const int art = s.art;
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    int letztX = s.letztX, letztY = s.letztY;
    const Ziel& z = *s.z;
    auto setze = [&](int px, int py) {
        if (unsigned(px) >= unsigned(z.breite) || unsigned(py) >= unsigned(z.hoehe))
            return;
        reinterpret_cast<uint32_t*>(z.basis + z.zeile * py)[px] = s.farbe;
    };
    // Whether nothing was set before (the outline starts outside the picture).
    auto keineLetzte = [&s](int x) { return (s.art & NegativeLetzte) ? x == INT_MIN : x < 0; };
    if (dx < dy) {
        int richtung = ObenNachUnten;
        bool getauscht = false;
        if (y1 > y2) {
            getauscht = true;
            std::swap(y1, y2);
            std::swap(x1, x2);
            richtung = UntenNachOben;
        }
        const int xinc = festDiv(x2 - x1, y2 - y1);
        int x = x1 * 1024;
        if ((s.richtung ^ Senkrecht) == richtung)
            kappen |= getauscht ? KappeEnde : KappeAnfang;
        if (kappen & KappeAnfang) {
            y1 -= 32;
            x -= xinc >> 1;
        }
        if (kappen & KappeEnde)
            y2 += 32;
        int y = (y1 + 32) >> 6, ys = (y2 + 32) >> 6;
        const int rund = xinc > 0 ? 32 : 0;
        if ((art & KappeZurueck) && (kappen & KappeAnfang) && s.letztY == y + 1)
            ++y;
        if (y != ys) {
            x += ((y * 64 + rund - y1) * xinc) >> 6;
            int ersteX = x >> 16, ersteY = y;
            letztX = (x + (ys - y - 1) * xinc) >> 16;
            letztY = ys - 1;
            if (getauscht) {
                std::swap(ersteX, letztX);
                std::swap(ersteY, letztY);
            }
            const bool achsnah = std::abs(xinc) < (1 << 14);
            if (!keineLetzte(s.letztX)) {
                if (ersteX == s.letztX && ersteY == s.letztY) {
                    // The joint is set already.
                    if (getauscht) {
                        --ys;
                    } else {
                        ++y;
                        x += xinc;
                    }
                } else if (s.richtung != richtung
                    && ((achsnah && s.achsnah && s.letztX != ersteX && s.letztY != ersteY)
                        || std::abs(s.letztX - ersteX) > 1 || std::abs(s.letztY - ersteY) > 1)) {
                    // A gap at the turn: one pixel more.
                    if (getauscht) {
                        ++ys;
                    } else {
                        --y;
                        x -= xinc;
                    }
                } else if ((art & GleicheRichtung) && s.richtung == richtung
                    && std::abs(s.letztX - ersteX) <= 1 && std::abs(s.letztY - ersteY) > 1) {
                    x += xinc >> 1;
                    letztX = getauscht ? (x >> 16) : ((x + (ys - y - 1) * xinc) >> 16);
                }
            }
            s.richtung = richtung;
            s.achsnah = achsnah;
            do {
                setze(x >> 16, y);
                x += xinc;
            } while (++y < ys);
        }
    } else {
        if (!dx)
            return;
        int richtung = LinksNachRechts;
        bool getauscht = false;
        if (x1 > x2) {
            getauscht = true;
            std::swap(x1, x2);
            std::swap(y1, y2);
            richtung = RechtsNachLinks;
        }
        const int yinc = festDiv(y2 - y1, x2 - x1);
        int y = y1 * 1024;
        if ((s.richtung ^ Waagrecht) == richtung)
            kappen |= getauscht ? KappeEnde : KappeAnfang;
        if (kappen & KappeAnfang) {
            x1 -= 32;
            y -= yinc >> 1;
        }
        if (kappen & KappeEnde)
            x2 += 32;
        int x = (x1 + 32) >> 6, xs = (x2 + 32) >> 6;
        const int rund = yinc > 0 ? 32 : 0;
        if ((art & KappeZurueck) && (kappen & KappeAnfang) && s.letztX == x + 1)
            ++x;
        if (x != xs) {
            y += ((x * 64 + rund - x1) * yinc) >> 6;
            int ersteX = x, ersteY = y >> 16;
            letztX = xs - 1;
            letztY = (y + (xs - x - 1) * yinc) >> 16;
            if (getauscht) {
                std::swap(ersteX, letztX);
                std::swap(ersteY, letztY);
            }
            const bool achsnah = std::abs(yinc) < (1 << 14);
            if (!keineLetzte(s.letztX)) {
                if (ersteX == s.letztX && ersteY == s.letztY) {
                    if (getauscht) {
                        --xs;
                    } else {
                        ++x;
                        y += yinc;
                    }
                } else if (s.richtung != richtung
                    && ((achsnah && s.achsnah && s.letztX != ersteX && s.letztY != ersteY)
                        || std::abs(s.letztX - ersteX) > 1 || std::abs(s.letztY - ersteY) > 1)) {
                    if (getauscht) {
                        ++xs;
                    } else {
                        --x;
                        y -= yinc;
                    }
                } else if ((art & GleicheRichtung) && s.richtung == richtung
                    && std::abs(s.letztX - ersteX) <= 1 && std::abs(s.letztY - ersteY) > 1) {
                    y += yinc >> 1;
                    letztY = getauscht ? (y >> 16) : ((y + (xs - x - 1) * yinc) >> 16);
                }
            }
            s.richtung = richtung;
            s.achsnah = achsnah;
            do {
                setze(x, y >> 16);
                y += yinc;
            } while (++x < xs);
        }
    }
    s.letztX = letztX;
    s.letztY = letztY;
}

void TKarteRaster::umrande(const Ziel& z, const QPoint* p, int n, uint32_t farbe) const
{
    Strich s;
    s.z = &z;
    s.farbe = farbe;
    s.xmin = -1;
    s.xmax = z.breite + 1;
    s.ymin = -1;
    s.ymax = z.hoehe + 1;
    s.art = strichArt.load(std::memory_order_relaxed);
    s.richtung = (s.art & OhneAnfangsrichtung) ? 0 : LinksNachRechts;
    s.achsnah = false;
    // A closed shape: the joint of the last segment with the first is known before the first.
    const QPoint& vor = (s.art & VorletzterPunkt) && p[n - 1] == p[0] ? p[n - 2] : p[n - 1];
    letzterPunkt(s, vor.x(), vor.y(), p[0].x(), p[0].y());
    // A segment with both ends within the clip box is not cut: its points in 26.6 are its
    // whole pixels times 64, with no rounding on the way.
    const unsigned breite = unsigned(z.breite) + 2, hoehe = unsigned(z.hoehe) + 2;
    auto drinnen
        = [&](const QPoint& q) { return unsigned(q.x() + 1) <= breite && unsigned(q.y() + 1) <= hoehe; };
    for (int i = 0; i < n; ++i) {
        const QPoint& a = p[i];
        const QPoint& b = p[i + 1 < n ? i + 1 : 0];
        if (drinnen(a) && drinnen(b))
            strecke(s, a.x() * 64, a.y() * 64, b.x() * 64, b.y() * 64);
        else
            linie(s, a.x(), a.y(), b.x(), b.y());
    }
}

// ---- Agreement with the painter -----------------------------------------------------------

uint64_t TKarteRaster::gezeichnete()
{
    return anzahl.load();
}

void TKarteRaster::setzeModus(Modus m)
{
    modus = int(m);
}

bool TKarteRaster::aktiv()
{
    switch (Modus(modus.load())) {
    case Modus::Immer:
        // The check still picks the outline rules.
        gleichWieMaler();
        return true;
    case Modus::Nie:
        return false;
    case Modus::Pruefen:
        break;
    }
    return gleichWieMaler();
}

namespace {

// Shapes that reach every rule: small and large, through all four borders and corners,
// self-crossing, with spikes, repeated points, runs of short steps and a last point repeating
// the first.
std::vector<std::vector<QPoint>> pruefFormen(int w, int h)
{
    std::mt19937 rnd(20261215);
    std::vector<std::vector<QPoint>> formen;
    while (formen.size() < 2500) {
        std::vector<QPoint> f;
        const int art = int(rnd() % 4);
        const int n = 3 + int(rnd() % (art == 3 ? 200 : 30));
        const int cx = int(rnd() % unsigned(w + 40)) - 20, cy = int(rnd() % unsigned(h + 40)) - 20;
        const int r = 1 + int(rnd() % (rnd() % 2 ? 10 : 300));
        for (int k = 0; k < n; ++k) {
            if (art == 0) {
                f.emplace_back(int(rnd() % unsigned(w + 60)) - 30, int(rnd() % unsigned(h + 60)) - 30);
            } else if (art == 2) {
                const QPoint last = f.empty() ? QPoint(cx, cy) : f.back();
                f.emplace_back(last.x() + int(rnd() % 7) - 3, last.y() + int(rnd() % 7) - 3);
            } else {
                const double wnk = 2 * M_PI * k / n, s = 0.2 + (rnd() % 100) / 100.0;
                f.emplace_back(cx + int(std::lround(r * s * std::cos(wnk))),
                    cy + int(std::lround(2 * r * s * std::sin(wnk))));
            }
        }
        if (rnd() % 4 == 0)
            f.push_back(f.front());
        if (TKarteRaster::passt(QPen(Qt::NoPen), QBrush(Qt::NoBrush), f.data(), int(f.size())))
            formen.push_back(std::move(f));
    }
    return formen;
}

// The pixels a shape can reach: its points' box and two pixels around, within the picture.
QRect reichweite(const std::vector<QPoint>& f, int w, int h)
{
    int x0 = f[0].x(), x1 = x0, y0 = f[0].y(), y1 = y0;
    for (const QPoint& q : f) {
        x0 = std::min(x0, q.x());
        x1 = std::max(x1, q.x());
        y0 = std::min(y0, q.y());
        y1 = std::max(y1, q.y());
    }
    return QRect(QPoint(x0 - 2, y0 - 2), QPoint(x1 + 2, y1 + 2)) & QRect(0, 0, w, h);
}

void leere(QImage& b, const QRect& r, uint32_t grund)
{
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* z = reinterpret_cast<uint32_t*>(b.scanLine(y));
        std::fill(z + r.left(), z + r.right() + 1, grund);
    }
}

// Sums of the pixels and of the running sums: any one pixel changed changes them.
uint64_t pruefsumme(const QImage& b, const QRect& r)
{
    uint64_t a = 0, s = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* z = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            a += z[x];
            s += a;
        }
    }
    return a * 0x9E3779B97F4A7C15ull ^ s;
}

} // namespace

void TKarteRaster::pruefeImVoraus()
{
    static std::once_flag gestartet;
    // A drawing that comes first waits in gleichWieMaler() for the same one check.
    std::call_once(gestartet, [] { QThreadPool::globalInstance()->start([] { gleichWieMaler(); }); });
}

bool TKarteRaster::gleichWieMaler()
{
    static std::once_flag einmal;
    static bool gleich = false;
    std::call_once(einmal, [] {
        const int w = 100, h = 80;
        const uint32_t grund = 0xFF000000u, fuellung = 0xFFC86400u, stift = 0xFF0000FFu;
        const std::vector<std::vector<QPoint>> formen = pruefFormen(w, h);
        std::vector<QRect> bereiche;
        for (const std::vector<QPoint>& f : formen)
            bereiche.push_back(reichweite(f, w, h));
        // Each shape alone on a clear picture, with pen and brush, only one, or neither.
        auto mitStift = [](size_t i) { return i % 4 != 3; };
        auto mitPinsel = [](size_t i) { return i % 4 != 2; };
        std::vector<uint64_t> maler;
        maler.reserve(formen.size());
        QImage b(w, h, QImage::Format_ARGB32_Premultiplied);
        b.fill(grund);
        {
            QPainter m(&b);
            m.setRenderHint(QPainter::Antialiasing, false);
            QPen p(QColor::fromRgb(stift), 0);
            p.setCosmetic(true);
            for (size_t i = 0; i < formen.size(); ++i) {
                leere(b, bereiche[i], grund);
                m.setPen(mitStift(i) ? p : QPen(Qt::NoPen));
                m.setBrush(mitPinsel(i) ? QBrush(QColor::fromRgb(fuellung)) : QBrush(Qt::NoBrush));
                m.drawPolygon(formen[i].data(), int(formen[i].size()), Qt::OddEvenFill);
                maler.push_back(pruefsumme(b, bereiche[i]));
            }
        }
        // The set of outline rules that leaves the same pictures, the newest rules first.
        QImage eigen(w, h, QImage::Format_ARGB32_Premultiplied);
        eigen.fill(grund);
        const Ziel z = zielVon(eigen);
        TKarteRaster r;
        for (int art = 31; art >= 0 && !gleich; --art) {
            strichArt = art;
            gleich = true;
            for (size_t i = 0; i < formen.size() && gleich; ++i) {
                leere(eigen, bereiche[i], grund);
                r.polygon(
                    z, formen[i].data(), int(formen[i].size()), mitPinsel(i), fuellung, mitStift(i), stift);
                gleich = pruefsumme(eigen, bereiche[i]) == maler[i];
            }
        }
    });
    return gleich;
}
