#include "map/TKartePinsel.h"

#include "map/KartePixel.h"
#include "map/TKarteArbeiter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace {

std::atomic<int> parallelFaeden { 0 };
std::atomic<int> parallelMindestPunkte { 20000 };
std::atomic<uint64_t> geteilt { 0 };

// A clock for comparing what the shapes of one run take: the processor's time stamp where there
// is one (a few cycles, the same on every core of the machines this runs on), else the steady
// clock.
inline uint64_t uhr()
{
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

// What each shape of a split run took, kept for splitting the next run of about the same
// shapes: the same map at another view or in other colours, frame after frame.
struct LaufKosten
{
    uint32_t art = 0; // the kinds of its first and last shape
    uint64_t genutzt = 0;
    std::vector<float> zeit;

    // The weight of shape k of a run of n: the time of the shape at the same place then.
    int64_t gewicht(size_t k, size_t n) const
    {
        const size_t j = zeit.size() == n
            ? k
            : std::min(zeit.size() - 1, size_t(double(k) * double(zeit.size()) / double(n)));
        return int64_t(zeit[j]) + 1;
    }
};

struct LaufKostenVorrat
{
    // A frame splits a few runs (shadows and areas, physical map, borders).
    std::array<LaufKosten, 4> laeufe;
    uint64_t uhr = 0;
};

LaufKostenVorrat& laufKostenVorrat()
{
    thread_local LaufKostenVorrat v;
    return v;
}

// The kept run of this kind with no more than an eighth more or fewer shapes.
LaufKosten* laufKostenFuer(uint32_t art, size_t anzahl)
{
    for (LaufKosten& l : laufKostenVorrat().laeufe)
        if (l.art == art && !l.zeit.empty() && l.zeit.size() * 8 >= anzahl * 7
            && l.zeit.size() * 7 <= anzahl * 8)
            return &l;
    return nullptr;
}

void merkeLaufKosten(uint32_t art, LaufKosten* frueher, std::vector<float> gemessen)
{
    LaufKostenVorrat& v = laufKostenVorrat();
    LaufKosten* ziel = frueher;
    if (ziel && ziel->zeit.size() == gemessen.size()) {
        // Half the last time and half this one: a shape that was slow once (a page touched for
        // the first time, the thread paused) does not move the split for long.
        for (size_t k = 0; k < gemessen.size(); ++k)
            ziel->zeit[k] = 0.5f * (ziel->zeit[k] + gemessen[k]);
    } else {
        if (!ziel)
            ziel = &*std::min_element(v.laeufe.begin(), v.laeufe.end(),
                [](const LaufKosten& a, const LaufKosten& b) { return a.genutzt < b.genutzt; });
        ziel->art = art;
        ziel->zeit = std::move(gemessen);
    }
    ziel->genutzt = ++v.uhr;
}

int faedenZahl()
{
    const int f = parallelFaeden.load();
    if (f > 0)
        return f;
    static const int erlaubt = TKarteArbeiter::faeden() + 1;
    return erlaubt;
}

// The marks of a batch sorted by strips of rows (see Ellipsen): kept for the next batch on the
// thread, a hundred thousand marks' worth of indexes would be fresh pages every frame.
// A mark as a strip draws it: its box corner, its pixels and its hit-test value.
struct StreifenMarke
{
    int x1, y1;
    uint32_t rand, innen;
    int32_t wert;
};

struct StreifenVorrat
{
    std::vector<uint32_t> beginn; // per strip its first place in folge, and the end
    std::vector<uint32_t> zaehler; // per part of the batch and strip: its marks, then its next place
    // Copies of the marks, strip after strip, in their order: a strip reads its marks one
    // after the other, where reading them in the batch would be a cache miss a mark.
    std::vector<StreifenMarke> folge;
    // One bit per pixel of the picture: a later mark's box corner lies there.
    std::vector<uint64_t> belegt;
    // Per mark of the batch: covered by a later one.
    std::vector<uint8_t> verdeckt;
};

StreifenVorrat& streifenVorrat()
{
    thread_local StreifenVorrat v;
    return v;
}

// Built from the colour's bytes: marks ask for it by the hundred thousand per frame.
uint32_t deckend(TColor c)
{
    const TColor rgb = TColors::ColorToRGB(c);
    return 0xFF000000u | uint32_t(TColors::GetRValue(rgb)) << 16 | uint32_t(TColors::GetGValue(rgb)) << 8
        | uint32_t(TColors::GetBValue(rgb));
}

// The pixels of the last two colours asked for: the marks of a batch come in few colours,
// mostly two taking turns.
struct ZweiFarben
{
    TColor farbe[2];
    uint32_t pixel[2];
    int ersetze = 0;
    explicit ZweiFarben(TColor c)
        : farbe { c, c }
        , pixel { deckend(c), deckend(c) }
    { }
    uint32_t von(TColor c)
    {
        if (c == farbe[0])
            return pixel[0];
        if (c == farbe[1])
            return pixel[1];
        farbe[ersetze] = c;
        pixel[ersetze] = deckend(c);
        const uint32_t p = pixel[ersetze];
        ersetze ^= 1;
        return p;
    }
};

// The pixels a shape drawn with this pen can touch. Wide pens reach past the points by at most
// their width (square caps, bevel and limited miter joins); a margin on top costs nothing.
QRect Reichweite(const QPoint* p, int n, const QPen& stift)
{
    int x0, y0, x1, y1;
    TKarteRaster::umfangVon(p, n, x0, y0, x1, y1);
    const int rand = 2 * int(std::ceil(stift.widthF())) + 2;
    return QRect(QPoint(x0 - rand, y0 - rand), QPoint(x1 + rand, y1 + rand));
}

} // namespace

TKartePinsel::TKartePinsel(QImage& b)
    : bild(b)
    , maler(&b)
{
    maler.setRenderHint(QPainter::Antialiasing, false);
    maler.setBrush(TColors::toQColor(brush));
}

TKartePinsel::~TKartePinsel()
{
    // What was recorded and never drawn is dropped; the memory goes back for the next painter.
    befehle.clear();
    aufnahmePunkte.clear();
    aufnahmeKarte.clear();
    Speicher& v = vorrat();
    if (v.groesse() < sp.groesse())
        std::swap(v, sp);
}

TKartePinsel::Speicher& TKartePinsel::vorrat()
{
    thread_local Speicher v;
    return v;
}

void TKartePinsel::vorratFreigeben()
{
    vorrat() = Speicher();
    streifenVorrat() = StreifenVorrat();
    laufKostenVorrat() = LaufKostenVorrat();
}

void TKartePinsel::PenColor(TColor c)
{
    if (c != pen) {
        pen = c;
        stiftGeaendert = true;
        ++stiftStand;
    }
}

void TKartePinsel::PenWidth(int w)
{
    if (w != penBreite) {
        penBreite = w;
        stiftGeaendert = true;
        ++stiftStand;
    }
}

void TKartePinsel::PenStyle(Qt::PenStyle s)
{
    if (s != penStil) {
        penStil = s;
        stiftGeaendert = true;
        ++stiftStand;
    }
}

void TKartePinsel::BrushColor(TColor c)
{
    if (c != brush || brushLeer) {
        brush = c;
        brushLeer = false;
        maler.setBrush(TColors::toQColor(c));
    }
}

void TKartePinsel::BrushClear(bool clear)
{
    if (clear != brushLeer) {
        brushLeer = clear;
        maler.setBrush(clear ? QBrush(Qt::NoBrush) : QBrush(TColors::toQColor(brush)));
    }
}

void TKartePinsel::Antialias(bool an)
{
    antialias = an;
}

TKartePinsel::Zustand TKartePinsel::zustand() const
{
    return { pen, brush, penBreite, penStil, brushLeer, antialias,
        maler.testRenderHint(QPainter::Antialiasing) };
}

void TKartePinsel::setzeZustand(const Zustand& z)
{
    PenColor(z.pen);
    PenWidth(z.penBreite);
    PenStyle(z.penStil);
    BrushColor(z.brush);
    BrushClear(z.brushLeer);
    antialias = z.antialias;
    stiftSetzen();
    maler.setRenderHint(QPainter::Antialiasing, z.malerAntialias);
}

void TKartePinsel::stiftSetzen()
{
    if (!stiftGeaendert)
        return;
    stiftGeaendert = false;
    maler.setPen(aktuellerStift());
}

const QPen& TKartePinsel::aktuellerStift()
{
    if (gemerkterStiftStand == stiftStand)
        return gemerkterStift;
    gemerkterStiftStand = stiftStand;
    if (penStil == Qt::NoPen) {
        gemerkterStift = QPen(Qt::NoPen);
        return gemerkterStift;
    }
    // A width of 0 or 1 is the one-pixel cosmetic pen of the classic canvas.
    QPen p(TColors::toQColor(pen), penBreite <= 1 ? 0 : penBreite, penStil);
    p.setCosmetic(penBreite <= 1);
    gemerkterStift = p;
    return gemerkterStift;
}

void TKartePinsel::spanne(int y, int xa, int xb, uint32_t farbe)
{
    if (y < 0 || y >= bild.height())
        return;
    xa = std::max(xa, 0);
    xb = std::min(xb, bild.width() - 1);
    if (xa > xb)
        return;
    auto* zeile = reinterpret_cast<uint32_t*>(bild.scanLine(y));
    KartePixel::fuelle(zeile + xa, xb - xa + 1, farbe);
}

void TKartePinsel::FillRect(int l, int t, int r, int b)
{
    zeichneAufgenommenes();
    if (brushLeer)
        return;
    const uint32_t f = deckend(brush);
    const QRect flaeche = QRect(QPoint(l, t), QPoint(r - 1, b - 1)) & bild.rect();
    if (flaeche.isEmpty())
        return;
    // The rows are taken once here: bits() may detach, which is no work for several threads.
    uchar* const basis = bild.bits();
    const qsizetype zeilenLaenge = bild.bytesPerLine();
    const int x0 = flaeche.left(), breite = flaeche.width();
    auto zeilen = [&](int von, int bis) {
        for (int y = flaeche.top() + von; y < flaeche.top() + bis; ++y) {
            auto* zeile = reinterpret_cast<uint32_t*>(basis + zeilenLaenge * y) + x0;
            KartePixel::fuelle(zeile, breite, f);
        }
    };
    // A whole frame's background is megabytes: split into bands of rows on the map's threads.
    if (qint64(breite) * flaeche.height() >= (qint64(1) << 18))
        inBaendern(flaeche.height(), 64, zeilen);
    else
        zeilen(0, flaeche.height());
}

void TKartePinsel::Linie(int x1, int y1, int x2, int y2)
{
    if (penStil == Qt::NoPen || (x1 == x2 && y1 == y2))
        return;
    zeichneAufgenommenes();
    stiftSetzen();
    const int dx = x2 - x1, dy = y2 - y1;
    const int n = std::max(std::abs(dx), std::abs(dy));
    // Stops one pixel short along the longer axis, as the classic LineTo does.
    const QPointF ende(x1 + dx * double(n - 1) / n, y1 + dy * double(n - 1) / n);
    maler.setRenderHint(QPainter::Antialiasing, false);
    maler.drawLine(QPointF(x1, y1), ende);
}

// Calls f(y, xa, xb, istRand) for each row of the ellipse in the box (x1, y1) .. (x2 - 1,
// y2 - 1): first the pixels of the ring of width rand, then (istRand false) the inside.
template <class F> void TKartePinsel::ellipsenZeilen(int x1, int y1, int x2, int y2, int rand, F&& f)
{
    const int w = x2 - x1, h = y2 - y1;
    if (w <= 0 || h <= 0)
        return;
    const double cx = x1 + w / 2.0, cy = y1 + h / 2.0;
    const double rx = w / 2.0, ry = h / 2.0;
    const double irx = rx - rand, iry = ry - rand;
    // Half-width of an ellipse at a row, through the pixel centres; -1 when the row misses it.
    auto halb = [](double r, double s, double d) {
        if (r <= 0 || s <= 0)
            return -1.0;
        const double t = d / s;
        return t * t > 1.0 ? -1.0 : r * std::sqrt(1.0 - t * t);
    };
    for (int y = y1; y < y2; ++y) {
        const double d = y + 0.5 - cy;
        const double ha = halb(rx, ry, d);
        if (ha < 0)
            continue;
        const int xa = int(std::ceil(cx - ha - 0.5)), xb = int(std::floor(cx + ha - 0.5));
        if (xa > xb)
            continue;
        const double hi = rand > 0 ? halb(irx, iry, d) : ha;
        int ia = xb + 1, ib = xb;
        if (hi >= 0) {
            ia = std::max(int(std::ceil(cx - hi - 0.5)), xa);
            ib = std::min(int(std::floor(cx + hi - 0.5)), xb);
        }
        if (ia > ib) {
            f(y, xa, xb, true);
            continue;
        }
        if (ia > xa)
            f(y, xa, ia - 1, true);
        if (ib < xb)
            f(y, ib + 1, xb, true);
        f(y, ia, ib, false);
    }
}

const std::vector<TKartePinsel::EllipsenZeile>& TKartePinsel::ellipsenForm(int w, int h, int rand)
{
    struct Form
    {
        int w, h, rand;
        std::vector<EllipsenZeile> zeilen;
    };
    // A mark is drawn with its ring and again, ring-less, into the hit-test picture: a few
    // shapes are kept, the oldest goes first.
    thread_local std::vector<Form> formen;
    for (const Form& f : formen)
        if (f.w == w && f.h == h && f.rand == rand)
            return f.zeilen;
    if (formen.size() >= 4)
        formen.erase(formen.begin());
    Form& f = formen.emplace_back(Form { w, h, rand, {} });
    f.zeilen.assign(size_t(std::max(h, 0)), EllipsenZeile { 0, -1, 0, -1 });
    ellipsenZeilen(0, 0, w, h, rand, [&](int y, int xa, int xb, bool istRand) {
        EllipsenZeile& z = f.zeilen[size_t(y)];
        // The pieces of a row come as the ring's, left and right, then the inside.
        if (z.xa > z.xb) {
            z.xa = xa;
            z.xb = xb;
        } else {
            z.xa = std::min(z.xa, xa);
            z.xb = std::max(z.xb, xb);
        }
        if (!istRand) {
            z.ia = xa;
            z.ib = xb;
        }
    });
    return f.zeilen;
}

namespace {

// A short run of 32-bit values set with a few wide stores: a mark's rows are a handful of
// pixels, where a loop per pixel costs more than the writes. The stores may overlap; they
// stay within z[0 .. n - 1].
template <class T> inline void fuelleKurz(T* z, int n, T v)
{
    static_assert(sizeof(T) == 4);
    if (n >= 4) {
        const T vier[4] = { v, v, v, v };
        for (int i = 0; i + 4 < n; i += 4)
            std::memcpy(z + i, vier, sizeof vier);
        std::memcpy(z + n - 4, vier, sizeof vier);
    } else if (n >= 2) {
        const T zwei[2] = { v, v };
        std::memcpy(z, zwei, sizeof zwei);
        std::memcpy(z + n - 2, zwei, sizeof zwei);
    } else if (n == 1) {
        z[0] = v;
    }
}

} // namespace

template <class T, class Zeile>
void TKartePinsel::stempel(const std::vector<EllipsenZeile>& form, int x1, int y1, int y0, int yEnde,
    int breite, Zeile&& zeile, T rand, T innen, bool mitInnen)
{
    const int ya = std::max(y0, y1);
    const int yb = int(std::min<int64_t>(yEnde, int64_t(y1) + int64_t(form.size())));
    for (int y = ya; y < yb; ++y) {
        const EllipsenZeile& s = form[size_t(y - y1)];
        if (s.xa > s.xb)
            continue;
        T* const z = zeile(y);
        // Pieces of the row cut to the picture, each written once.
        const auto stueck = [&](int a, int b, T v) {
            a = std::max(x1 + a, 0);
            b = std::min(x1 + b, breite - 1);
            if (a <= b)
                fuelleKurz(z + a, b - a + 1, v);
        };
        if (s.ia > s.ib) {
            stueck(s.xa, s.xb, rand);
            continue;
        }
        if (s.ia > s.xa)
            stueck(s.xa, s.ia - 1, rand);
        if (s.ib < s.xb)
            stueck(s.ib + 1, s.xb, rand);
        if (mitInnen)
            stueck(s.ia, s.ib, innen);
    }
}

void TKartePinsel::Ellipse(int x1, int y1, int x2, int y2)
{
    zeichneAufgenommenes();
    const bool mitStift = penStil != Qt::NoPen && penBreite > 0;
    const int bw = bild.width(), bh = bild.height();
    if (bw <= 0 || bh <= 0)
        return;
    uchar* const basis = bild.bits();
    const qsizetype zeilenLaenge = bild.bytesPerLine();
    stempel(
        ellipsenForm(x2 - x1, y2 - y1, mitStift ? std::max(penBreite, 1) : 0), x1, y1, 0, bh, bw,
        [&](int y) { return reinterpret_cast<uint32_t*>(basis + y * zeilenLaenge); }, deckend(pen),
        deckend(brush), !brushLeer);
}

void TKartePinsel::Ellipse(TTrefferBild& ziel, int x1, int y1, int x2, int y2, int32_t v)
{
    stempel(
        ellipsenForm(x2 - x1, y2 - y1, 0), x1, y1, 0, ziel.hoehe(), ziel.breite(),
        [&](int y) { return ziel.zeile(y); }, v, v, true);
}

void TKartePinsel::Ellipsen(
    const std::vector<TEllipsenMarke>& marken, int w, int h, TTrefferBild* treffer, bool trefferLeeren)
{
    zeichneAufgenommenes();
    const int bw = bild.width(), bh = bild.height();
    if (marken.empty() || w <= 0 || h <= 0 || bw <= 0 || bh <= 0) {
        if (treffer && trefferLeeren)
            treffer->leere();
        return;
    }
    const bool mitStift = penStil != Qt::NoPen && penBreite > 0;
    // The shapes are copied: the kept ones belong to this thread.
    const std::vector<EllipsenZeile> form = ellipsenForm(w, h, mitStift ? std::max(penBreite, 1) : 0);
    const std::vector<EllipsenZeile> trefferForm = ellipsenForm(w, h, 0);
    uchar* const basis = bild.bits();
    const qsizetype zeilenLaenge = bild.bytesPerLine();
    const auto bildZeile = [&](int y) { return reinterpret_cast<uint32_t*>(basis + y * zeilenLaenge); };
    const auto trefferZeile = [&](int y) { return treffer->zeile(y); };
    const int th = treffer ? treffer->hoehe() : 0, tb = treffer ? treffer->breite() : 0;
    trefferLeeren = trefferLeeren && treffer && tb > 0;

    // Rows below the picture exist only in a larger hit-test picture.
    const int hoehe = std::max(bh, th);
    // A mark drawn into the rows y0 .. y1 - 1 only. Most boxes lie wholly within the width of
    // both pictures: their rows are written uncut, the picture's and the hit test's in one go
    // (the ring-less shape spans the same pixels of a row as the ringed one).
    const bool mitInnen = !brushLeer;
    const int breiteBeide = treffer ? std::min(bw, tb) : bw;
    const auto zeichneImStreifen = [&](const StreifenMarke& m, int y0, int y1) {
        if (m.x1 < 0 || int64_t(m.x1) + w > breiteBeide) {
            stempel(form, m.x1, m.y1, y0, std::min(y1, bh), bw, bildZeile, m.rand, m.innen, mitInnen);
            if (treffer && m.wert != 0)
                stempel(
                    trefferForm, m.x1, m.y1, y0, std::min(y1, th), tb, trefferZeile, m.wert, m.wert, true);
            return;
        }
        const int ya = std::max(y0, m.y1);
        const int bisBild = int(std::min<int64_t>(std::min(y1, bh), int64_t(m.y1) + h));
        const int bisTreffer
            = treffer && m.wert != 0 ? int(std::min<int64_t>(std::min(y1, th), int64_t(m.y1) + h)) : ya;
        const int yb = std::max(bisBild, bisTreffer);
        for (int y = ya; y < yb; ++y) {
            const EllipsenZeile& z = form[size_t(y - m.y1)];
            if (z.xa > z.xb)
                continue;
            if (y < bisBild) {
                uint32_t* const p = bildZeile(y) + m.x1;
                if (z.ia > z.ib) {
                    fuelleKurz(p + z.xa, z.xb - z.xa + 1, m.rand);
                } else {
                    if (z.ia > z.xa)
                        fuelleKurz(p + z.xa, z.ia - z.xa, m.rand);
                    if (z.ib < z.xb)
                        fuelleKurz(p + z.ib + 1, z.xb - z.ib, m.rand);
                    if (mitInnen)
                        fuelleKurz(p + z.ia, z.ib - z.ia + 1, m.innen);
                }
            }
            if (y < bisTreffer)
                fuelleKurz(trefferZeile(y) + m.x1 + z.xa, z.xb - z.xa + 1, m.wert);
        }
    };
    if (marken.size() < 2000) {
        if (treffer && trefferLeeren)
            treffer->leere();
        ZweiFarben randPixel(marken.front().rand), innenPixel(marken.front().rand);
        for (const TEllipsenMarke& m : marken)
            if (m.y1 < hoehe && m.y1 + h > 0)
                zeichneImStreifen(
                    StreifenMarke { m.x1, m.y1, randPixel.von(m.rand), innenPixel.von(m.innen), m.wert }, 0,
                    hoehe);
        return;
    }
    // Marks lie all over the picture in no order of place: drawn in turn, each writes a few
    // pixels into a dozen rows of two pictures of megabytes, a cache miss a row. Sorted into
    // strips of rows, keeping their order within a strip, a strip's rows stay in the cache
    // while its marks are drawn. A mark reaching over a strip's edge is drawn in each strip it
    // reaches, its rows there only: every pixel is written in one strip, in the marks' order.
    constexpr int streifenHoehe = 16;
    const int streifen = (hoehe + streifenHoehe - 1) / streifenHoehe;
    const auto streifenVon = [&](const TEllipsenMarke& m, int& a, int& b) {
        const int von = std::max(m.y1, 0), bis = std::min(int64_t(m.y1) + h, int64_t(hoehe));
        a = von / streifenHoehe;
        b = (bis - 1) / streifenHoehe;
        return von < bis;
    };
    // Sorted side by side: each part of the batch counts its marks per strip, then copies them
    // to its own places, after the earlier parts' marks of the same strip.
    StreifenVorrat& v = streifenVorrat();
    // A mark whose box corner is a later mark's is covered by it pixel for pixel: all have one
    // shape, written opaque, and the later one's hit-test value replaces the earlier's where it
    // has one. Such marks are left out. At the whole-world view a logbook's QSOs in one locator
    // square mostly land on one pixel.
    v.belegt.assign((size_t(bw) * size_t(hoehe) + 63) / 64, 0);
    v.verdeckt.assign(marken.size(), 0);
    for (size_t i = marken.size(); i-- > 0;) {
        const TEllipsenMarke& m = marken[i];
        if (unsigned(m.x1) >= unsigned(bw) || unsigned(m.y1) >= unsigned(hoehe))
            continue;
        const size_t stelle = size_t(m.y1) * size_t(bw) + size_t(m.x1);
        uint64_t& wort = v.belegt[stelle >> 6];
        const uint64_t bit = uint64_t(1) << (stelle & 63);
        if (wort & bit)
            v.verdeckt[i] = 1;
        else if (!treffer || m.wert != 0)
            wort |= bit;
    }
    const uint8_t* const verdeckt = v.verdeckt.data();
    const int teile = std::max(1, std::min(faeden(), int(marken.size() / 8192)));
    const auto teilVon = [&](int t) { return marken.size() * size_t(t) / size_t(teile); };
    v.zaehler.assign(size_t(teile) * size_t(streifen), 0);
    const auto jeTeil = [&](auto&& f) { TKarteArbeiter::fuerAlle(teile, f); };
    jeTeil([&](int t) {
        uint32_t* const zaehler = v.zaehler.data() + size_t(t) * size_t(streifen);
        int a, b;
        for (size_t i = teilVon(t); i < teilVon(t + 1); ++i)
            if (!verdeckt[i] && streifenVon(marken[i], a, b))
                for (int s = a; s <= b; ++s)
                    ++zaehler[s];
    });
    // From here the counts are the parts' first places in each strip.
    v.beginn.assign(size_t(streifen) + 1, 0);
    uint32_t stelle = 0;
    for (int s = 0; s < streifen; ++s) {
        v.beginn[size_t(s)] = stelle;
        for (int t = 0; t < teile; ++t) {
            uint32_t& z = v.zaehler[size_t(t) * size_t(streifen) + size_t(s)];
            const uint32_t anzahl = z;
            z = stelle;
            stelle += anzahl;
        }
    }
    v.beginn[size_t(streifen)] = stelle;
    v.folge.resize(stelle);
    jeTeil([&](int t) {
        uint32_t* const stellen = v.zaehler.data() + size_t(t) * size_t(streifen);
        ZweiFarben randPixel(marken.front().rand), innenPixel(marken.front().rand);
        int a, b;
        for (size_t i = teilVon(t); i < teilVon(t + 1); ++i) {
            const TEllipsenMarke& m = marken[i];
            if (!verdeckt[i] && streifenVon(m, a, b)) {
                const StreifenMarke kopie { m.x1, m.y1, randPixel.von(m.rand), innenPixel.von(m.innen),
                    m.wert };
                for (int s = a; s <= b; ++s)
                    v.folge[stellen[s]++] = kopie;
            }
        }
    });
    // Each thread takes the next strip not yet taken: marks crowd in some rows, and a thread
    // whose processor is busy with something else leaves more strips to the others.
    std::atomic<int> naechster { 0 };
    inBaendern(faeden(), 1, [&](int, int) {
        for (int s = naechster++; s < streifen; s = naechster++) {
            const int y0 = s * streifenHoehe, y1 = std::min(y0 + streifenHoehe, hoehe);
            if (trefferLeeren && y0 < th)
                std::fill(treffer->zeile(y0), treffer->zeile(y0) + size_t(std::min(y1, th) - y0) * size_t(tb),
                    int32_t(0));
            const StreifenMarke* const ende = v.folge.data() + v.beginn[size_t(s) + 1];
            for (const StreifenMarke* m = v.folge.data() + v.beginn[size_t(s)]; m < ende; ++m)
                zeichneImStreifen(*m, y0, y1);
        }
    });
}

void TKartePinsel::Ueberlege(const QImage& ebene, int von, int bis)
{
    zeichneAufgenommenes();
    if (ebene.size() != bild.size() || ebene.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    von = std::max(von, 0);
    bis = std::min(bis, bild.height());
    if (von >= bis)
        return;
    const int breite = bild.width();
    uchar* const basis = bild.bits();
    const qsizetype zeilenLaenge = bild.bytesPerLine();
    const uchar* const quelle = ebene.constBits();
    const qsizetype quellLaenge = ebene.bytesPerLine();
    inBaendern(bis - von, 64, [&](int a, int b) {
        for (int y = von + a; y < von + b; ++y) {
            auto* d = reinterpret_cast<uint32_t*>(basis + zeilenLaenge * y);
            const auto* s = reinterpret_cast<const uint32_t*>(quelle + quellLaenge * y);
            for (int x = 0; x < breite; ++x)
                d[x] = (s[x] >> 24) != 0 ? s[x] : d[x];
        }
    });
}

void TKartePinsel::Polygon(const QPoint* p, int n)
{
    if (n <= 0)
        return;
    stiftSetzen();
    maler.setRenderHint(QPainter::Antialiasing, false);
    if (aufnahme)
        nimmAuf(p, n, true);
    else
        maler.drawPolygon(p, n, Qt::OddEvenFill);
}

void TKartePinsel::Polyline(const QPoint* p, int n)
{
    if (n <= 0)
        return;
    stiftSetzen();
    maler.setRenderHint(QPainter::Antialiasing, antialias);
    if (aufnahme)
        nimmAuf(p, n, false);
    else
        maler.drawPolyline(p, n);
}

template <class Punkte>
void TKartePinsel::polygonFlachJetzt(const Punkte* q, int n, const TKarteFlachProjektion& f, bool schatten)
{
    const size_t platz = size_t(n) * (schatten ? 2 : 1);
    if (puffer.size() < platz)
        puffer.resize(platz);
    const int m = schatten ? f.schatten(q, n, puffer.data()) : f.umriss(q, n, puffer.data());
    if (m > 2)
        Polygon(puffer.data(), m);
}

void TKartePinsel::PolygonFlach(const TSPunkt* q, int n, const TKarteFlachProjektion& f, bool schatten)
{
    if (n <= 0)
        return;
    if (!aufnahme)
        polygonFlachJetzt(q, n, f, schatten);
    else
        nimmKarteAuf(q, nullptr, n, f, schatten);
}

void TKartePinsel::PolygonFlach(
    const uint8_t* gespeichert, int n, const TKarteFlachProjektion& f, bool schatten)
{
    if (n <= 0)
        return;
    if (!aufnahme)
        polygonFlachJetzt(gespeichert, n, f, schatten);
    else
        nimmKarteAuf(nullptr, gespeichert, n, f, schatten);
}

void TKartePinsel::nimmKarteAuf(
    const TSPunkt* q, const uint8_t* gespeichert, int n, const TKarteFlachProjektion& f, bool schatten)
{
    const int von = int(aufnahmeKarte.size());
    if (!gespeichert)
        aufnahmeKarte.insert(aufnahmeKarte.end(), q, q + n);
    // The pen is not set on the painter here: whether the shape is drawn at all is known only
    // after projecting, and the painter is left as the drawn shapes leave it.
    Befehl& b = befehle.emplace_back();
    b.von = von;
    b.stift = aktuellerStift();
    b.pinsel = maler.brush();
    b.anzahl = n;
    b.karte = true;
    b.schatten = schatten;
    b.projektion = f;
    b.stiftStand = stiftStand;
    b.gespeichert = gespeichert;
}

void TKartePinsel::setzeParallel(int faeden, int mindestPunkte)
{
    parallelFaeden = std::max(faeden, 0);
    parallelMindestPunkte = std::max(mindestPunkte, 0);
}

int TKartePinsel::faeden()
{
    return faedenZahl();
}

uint64_t TKartePinsel::geteilteLaeufe()
{
    return geteilt.load();
}

void TKartePinsel::aufnahmeStarten()
{
    aufnahmeZeichnen();
    if (faedenZahl() <= 1)
        return;
    if (sp.groesse() == 0)
        std::swap(sp, vorrat());
    aufnahme = true;
}

void TKartePinsel::nimmAuf(const QPoint* p, int n, bool polygon)
{
    Befehl b;
    b.stift = maler.pen();
    b.pinsel = maler.brush();
    b.von = int(aufnahmePunkte.size());
    b.anzahl = n;
    b.polygon = polygon;
    b.inReihe = maler.testRenderHint(QPainter::Antialiasing);
    b.box = Reichweite(p, n, b.stift);
    aufnahmePunkte.insert(aufnahmePunkte.end(), p, p + n);
    befehle.push_back(std::move(b));
}

const QPoint* TKartePinsel::befehlPunkte(Befehl& b, std::vector<QPoint>& puffer, int& n) const
{
    if (!b.karte) {
        n = b.anzahl;
        return aufnahmePunkte.data() + b.von;
    }
    const size_t platz = size_t(b.anzahl) * (b.schatten ? 2 : 1);
    if (puffer.size() < platz)
        puffer.resize(platz);
    QPoint* p = puffer.data();
    if (b.gespeichert) {
        n = b.schatten ? b.projektion.schatten(b.gespeichert, b.anzahl, p)
                       : b.projektion.umriss(b.gespeichert, b.anzahl, p);
    } else {
        const TSPunkt* q = aufnahmeKarte.data() + b.von;
        n = b.schatten ? b.projektion.schatten(q, b.anzahl, p) : b.projektion.umriss(q, b.anzahl, p);
    }
    b.leer = n <= 2;
    b.box = QRect();
    if (b.leer)
        return p;
    b.box = Reichweite(p, n, b.stift);
    return p;
}

void TKartePinsel::zeichneBefehl(QPainter& m, Befehl& b, std::vector<QPoint>& puffer, TKarteRaster* raster,
    const TKarteRaster::Ziel* ziel) const
{
    int n = 0;
    const QPoint* p = befehlPunkte(b, puffer, n);
    if (b.karte && b.leer)
        return;
    if (raster && ziel && b.polygon && !b.inReihe && TKarteRaster::passt(b.stift, b.pinsel, p, n)) {
        const bool fuellen = b.pinsel.style() != Qt::NoBrush, umranden = b.stift.style() != Qt::NoPen;
        raster->polygon(*ziel, p, n, fuellen, fuellen ? b.pinsel.color().rgba() : 0u, umranden,
            umranden ? b.stift.color().rgba() : 0u);
        return;
    }
    m.setPen(b.stift);
    m.setBrush(b.pinsel);
    m.setRenderHint(QPainter::Antialiasing, b.inReihe);
    if (b.polygon)
        m.drawPolygon(p, n, Qt::OddEvenFill);
    else
        m.drawPolyline(p, n);
}

void TKartePinsel::aufnahmeZeichnen()
{
    zeichneAufgenommenes();
    aufnahme = false;
}

void TKartePinsel::zeichneAufgenommenes()
{
    if (befehle.empty())
        return;
    // The painter's own pen, brush and hint stay as the recorded calls left them.
    const QPen stift = maler.pen();
    const QBrush pinselAlt = maler.brush();
    const bool aa = maler.testRenderHint(QPainter::Antialiasing);
    size_t i = 0;
    while (i < befehle.size()) {
        if (befehle[i].inReihe) {
            zeichneBefehl(maler, befehle[i], puffer);
            ++i;
            continue;
        }
        size_t j = i;
        while (j < befehle.size() && !befehle[j].inReihe)
            ++j;
        zeichneBloecke(i, j);
        i = j;
    }
    maler.setPen(stift);
    maler.setBrush(pinselAlt);
    maler.setRenderHint(QPainter::Antialiasing, aa);
    // A shape from map points set nothing on the painter when it was recorded: when it is the
    // last one drawn, the painter takes its pen as drawing it in order would have left it.
    for (size_t k = befehle.size(); k-- > 0;) {
        const Befehl& b = befehle[k];
        if (b.karte && b.leer)
            continue;
        if (b.karte) {
            maler.setPen(b.stift);
            maler.setRenderHint(QPainter::Antialiasing, false);
            stiftGeaendert = b.stiftStand != stiftStand;
        }
        break;
    }
    befehle.clear();
    aufnahmePunkte.clear();
    aufnahmeKarte.clear();
}

std::vector<size_t> TKartePinsel::teileGleich(const std::vector<int64_t>& gewichte, int bloecke)
{
    std::vector<size_t> enden;
    const size_t n = gewichte.size();
    int64_t summe = 0;
    for (const int64_t g : gewichte)
        summe += g;
    size_t k = 0;
    int64_t bisher = 0;
    for (int b = 0; b < bloecke && k < n; ++b) {
        const int64_t ziel = summe * (b + 1) / bloecke;
        const size_t anfang = k;
        // A block ends at the border nearest its share: a heavy element past the middle of
        // its weight goes to the next block.
        while (k < n && (k == anfang || 2 * bisher + gewichte[k] <= 2 * ziel)) {
            bisher += gewichte[k];
            ++k;
        }
        enden.push_back(k);
    }
    if (!enden.empty())
        enden.back() = n;
    return enden;
}

void TKartePinsel::zeichneBloecke(size_t von, size_t bis)
{
    // The work of a shape grows with its points, about three times as fast with an outline; a
    // fixed share stands for its fill.
    auto gewicht = [&](size_t k) {
        const Befehl& b = befehle[k];
        int64_t n = int64_t(b.anzahl) * (b.karte && b.schatten ? 2 : 1);
        if (b.stift.style() != Qt::NoPen)
            n *= 3;
        return n + 16;
    };
    int64_t summe = 0;
    for (size_t k = von; k < bis; ++k)
        summe += gewicht(k);
    const QRect bildRect = bild.rect();
    const int faeden = std::min<int64_t>(faedenZahl(), int64_t(bis - von));
    // Layers repeat only the plain painter: no clip, transform, blending mode or pixel ratio.
    const bool schlicht = !maler.hasClipping() && maler.transform().isIdentity()
        && maler.compositionMode() == QPainter::CompositionMode_SourceOver && bild.devicePixelRatio() == 1.0
        && (bild.format() == QImage::Format_ARGB32_Premultiplied || bild.format() == QImage::Format_RGB32);
    // Plain shapes on the plain painter go straight into the pictures.
    TKarteRaster::Ziel bildZiel;
    if (schlicht && !bildRect.isEmpty())
        bildZiel = TKarteRaster::zielVon(bild);
    TKarteRaster* const eigenes
        = schlicht && !bildRect.isEmpty() && TKarteRaster::aktiv() ? &raster : nullptr;
    if (faeden <= 1 || !schlicht || summe < parallelMindestPunkte.load() || bildRect.isEmpty()) {
        for (size_t k = von; k < bis; ++k)
            zeichneBefehl(maler, befehle[k], puffer, eigenes, &bildZiel);
        return;
    }
    // Consecutive blocks of about equal work; the first is painted on the picture itself. The
    // points say little of what filling a shape costs (a few points may span half the
    // picture): where a run of about the same shapes was split before, what each of them took
    // then counts instead.
    const size_t anzahl = bis - von;
    auto art = [](const Befehl& b) {
        return uint32_t(b.karte) | uint32_t(b.schatten) << 1 | uint32_t(b.polygon) << 2
            | uint32_t(b.stift.style() != Qt::NoPen) << 3 | uint32_t(b.pinsel.style() != Qt::NoBrush) << 4;
    };
    const uint32_t laufArt = art(befehle[von]) | art(befehle[bis - 1]) << 5;
    LaufKosten* const frueher = laufKostenFuer(laufArt, anzahl);
    std::vector<int64_t> gewichte(anzahl);
    for (size_t k = 0; k < anzahl; ++k)
        gewichte[k] = frueher ? frueher->gewicht(k, anzahl) : gewicht(von + k);
    struct Block
    {
        size_t von, bis;
        QRect box;
    };
    std::vector<Block> bloecke;
    {
        size_t anfang = von;
        for (const size_t ende : teileGleich(gewichte, faeden)) {
            bloecke.push_back(Block { anfang, von + ende, QRect() });
            anfang = von + ende;
        }
    }
    // What each shape takes now, for the next run.
    std::vector<float> gemessen(anzahl);
    auto zeichneGemessen
        = [&](QPainter& m, size_t k, std::vector<QPoint>& p, TKarteRaster* r, const TKarteRaster::Ziel* z) {
              const uint64_t t0 = uhr();
              zeichneBefehl(m, befehle[k], p, r, z);
              gemessen[k - von] = float(uhr() - t0);
          };
    const size_t schichten = bloecke.size() - 1;
    ++geteilt;
    if (ebenen.size() < schichten)
        ebenen.resize(schichten);
    if (sp.werkzeuge.size() < schichten)
        sp.werkzeuge.resize(schichten);
    // A layer is clear between runs: laying it over clears what was painted on it.
    for (size_t e = 0; e < schichten; ++e)
        if (ebenen[e].size() != bild.size()) {
            ebenen[e] = QImage(bild.size(), QImage::Format_ARGB32_Premultiplied);
            ebenen[e].fill(0u);
        }
    // Each layer's rows are taken here, once: bits() may detach, no work for several threads.
    std::vector<uchar*> ebenenBasis(schichten);
    for (size_t e = 0; e < schichten; ++e)
        ebenenBasis[e] = ebenen[e].bits();
    const int kachelnX = (bildRect.width() + KachelBreite - 1) / KachelBreite,
              kachelnY = (bildRect.height() + KachelHoehe - 1) / KachelHoehe;
    // The box of a layer is known once its shapes are projected: it grows as they are painted,
    // and so do the tiles they touch.
    auto maleEbene = [&](size_t e) {
        Block& blk = bloecke[e + 1];
        std::vector<QPoint>& eigenerPuffer = sp.werkzeuge[e].puffer;
        std::vector<uint8_t>& kacheln = sp.werkzeuge[e].kacheln;
        kacheln.assign(size_t(kachelnX) * size_t(kachelnY), 0);
        QPainter m(&ebenen[e]);
        TKarteRaster& eigenesRaster = sp.werkzeuge[e].raster;
        TKarteRaster::Ziel ebenenZiel { ebenenBasis[e], ebenen[e].bytesPerLine(), ebenen[e].width(),
            ebenen[e].height() };
        QRect box;
        for (size_t k = blk.von; k < blk.bis; ++k) {
            zeichneGemessen(m, k, eigenerPuffer, eigenes ? &eigenesRaster : nullptr, &ebenenZiel);
            const QRect b = befehle[k].box & bildRect;
            if (b.isEmpty())
                continue;
            box |= b;
            for (int ty = b.top() / KachelHoehe; ty <= b.bottom() / KachelHoehe; ++ty) {
                uint8_t* zeile = kacheln.data() + size_t(ty) * size_t(kachelnX);
                std::fill(zeile + b.left() / KachelBreite, zeile + b.right() / KachelBreite + 1, uint8_t(1));
            }
        }
        blk.box = box;
    };
    {
        // The first block on the calling thread (its painter is this thread's), the layers on
        // the workers.
        auto block = [&](int nr) {
            if (nr > 0) {
                maleEbene(size_t(nr - 1));
                return;
            }
            for (size_t k = bloecke[0].von; k < bloecke[0].bis; ++k)
                zeichneGemessen(maler, k, puffer, eigenes, &bildZiel);
        };
        TKarteArbeiter::fuerAlle(int(schichten) + 1, block);
    }
    merkeLaufKosten(laufArt, frueher, std::move(gemessen));
    // Laid over in order, in bands of rows side by side: a painted pixel is opaque, an
    // untouched one fully clear.
    QRect alle;
    for (size_t e = 0; e < schichten; ++e)
        alle |= bloecke[e + 1].box;
    if (alle.isEmpty())
        return;
    // The picture's rows are taken once here: scanLine() may detach, which is no work for
    // several threads at once.
    uchar* const basis = bild.bits();
    const qsizetype zeilenLaenge = bild.bytesPerLine();
    // Only the tiles a layer's shapes touched: the rest of it is clear.
    auto lege = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            auto* d = reinterpret_cast<uint32_t*>(basis + zeilenLaenge * y);
            const size_t ty = size_t(y / KachelHoehe);
            for (size_t e = 0; e < schichten; ++e) {
                const QRect& b = bloecke[e + 1].box;
                if (y < b.top() || y > b.bottom())
                    continue;
                auto* s = reinterpret_cast<uint32_t*>(ebenenBasis[e] + ebenen[e].bytesPerLine() * y);
                const uint8_t* kacheln = sp.werkzeuge[e].kacheln.data() + ty * size_t(kachelnX);
                for (int tx = b.left() / KachelBreite; tx <= b.right() / KachelBreite; ++tx) {
                    if (!kacheln[tx])
                        continue;
                    const int xa = std::max(tx * KachelBreite, b.left()),
                              xb = std::min(tx * KachelBreite + KachelBreite - 1, b.right());
                    for (int x = xa; x <= xb; ++x)
                        d[x] = (s[x] >> 24) != 0 ? s[x] : d[x];
                    std::fill(s + xa, s + xb + 1, 0u);
                }
            }
        }
    };
    const int baender = std::min(faeden, alle.height());
    auto band = [&](int b) {
        lege(alle.top() + alle.height() * b / baender, alle.top() + alle.height() * (b + 1) / baender);
    };
    TKarteArbeiter::fuerAlle(baender, band);
}
