// The mark circles of the map: single ellipses and large batches of same-sized ones, drawn
// row by row from a shape kept per size and split over the map's threads in strips.
#include "map/TKartePinsel.h"

#include "map/KartePixel.h"
#include "map/TKarteArbeiter.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace {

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

// The pixels of the last two colours asked for: the marks of a batch come in few colours,
// mostly two taking turns.
struct ZweiFarben
{
    TColor farbe[2];
    uint32_t pixel[2];
    int ersetze = 0;
    explicit ZweiFarben(TColor c)
        : farbe { c, c }
        , pixel { KartePixel::deckend(c), KartePixel::deckend(c) }
    { }
    uint32_t von(TColor c)
    {
        if (c == farbe[0])
            return pixel[0];
        if (c == farbe[1])
            return pixel[1];
        farbe[ersetze] = c;
        pixel[ersetze] = KartePixel::deckend(c);
        const uint32_t p = pixel[ersetze];
        ersetze ^= 1;
        return p;
    }
};

} // namespace

void TKartePinsel::ellipsenVorratFreigeben()
{
    streifenVorrat() = StreifenVorrat();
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
        [&](int y) { return reinterpret_cast<uint32_t*>(basis + y * zeilenLaenge); },
        KartePixel::deckend(pen), KartePixel::deckend(brush), !brushLeer);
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
