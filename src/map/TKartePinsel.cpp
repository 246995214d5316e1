#include "map/TKartePinsel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

std::atomic<int> parallelFaeden { 0 };
std::atomic<int> parallelMindestPunkte { 20000 };
std::atomic<uint64_t> geteilt { 0 };

int faedenZahl()
{
    const int f = parallelFaeden.load();
    if (f > 0)
        return f;
    return std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
}

uint32_t deckend(TColor c)
{
    return 0xFF000000u | TColors::toQColor(c).rgb();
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
    Speicher& v = vorrat();
    if (v.punkte.capacity() < aufnahmePunkte.capacity())
        std::swap(v, sp);
}

TKartePinsel::Speicher& TKartePinsel::vorrat()
{
    thread_local Speicher v;
    return v;
}

void TKartePinsel::PenColor(TColor c)
{
    if (c != pen) {
        pen = c;
        stiftGeaendert = true;
    }
}

void TKartePinsel::PenWidth(int w)
{
    if (w != penBreite) {
        penBreite = w;
        stiftGeaendert = true;
    }
}

void TKartePinsel::PenStyle(Qt::PenStyle s)
{
    if (s != penStil) {
        penStil = s;
        stiftGeaendert = true;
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
    if (penStil == Qt::NoPen) {
        maler.setPen(Qt::NoPen);
        return;
    }
    // A width of 0 or 1 is the one-pixel cosmetic pen of the classic canvas.
    QPen p(TColors::toQColor(pen), penBreite <= 1 ? 0 : penBreite, penStil);
    p.setCosmetic(penBreite <= 1);
    maler.setPen(p);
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
    std::fill(zeile + xa, zeile + xb + 1, farbe);
}

void TKartePinsel::FillRect(int l, int t, int r, int b)
{
    zeichneAufgenommenes();
    if (brushLeer)
        return;
    const uint32_t f = deckend(brush);
    for (int y = t; y < b; ++y)
        spanne(y, l, r - 1, f);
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

const std::vector<TKartePinsel::EllipsenStueck>& TKartePinsel::ellipsenForm(int w, int h, int rand)
{
    struct Form
    {
        int w, h, rand;
        std::vector<EllipsenStueck> stuecke;
    };
    // A mark is drawn with its ring and again, ring-less, into the hit-test picture: a few
    // shapes are kept, the oldest goes first.
    thread_local std::vector<Form> formen;
    for (const Form& f : formen)
        if (f.w == w && f.h == h && f.rand == rand)
            return f.stuecke;
    if (formen.size() >= 4)
        formen.erase(formen.begin());
    Form& f = formen.emplace_back(Form { w, h, rand, {} });
    ellipsenZeilen(0, 0, w, h, rand, [&](int y, int xa, int xb, bool istRand) {
        f.stuecke.push_back({ y, xa, xb, istRand });
    });
    return f.stuecke;
}

void TKartePinsel::Ellipse(int x1, int y1, int x2, int y2)
{
    zeichneAufgenommenes();
    const bool mitStift = penStil != Qt::NoPen && penBreite > 0;
    const uint32_t fs = deckend(pen), fb = deckend(brush);
    for (const EllipsenStueck& s : ellipsenForm(x2 - x1, y2 - y1, mitStift ? std::max(penBreite, 1) : 0)) {
        if (s.rand)
            spanne(y1 + s.dy, x1 + s.xa, x1 + s.xb, fs);
        else if (!brushLeer)
            spanne(y1 + s.dy, x1 + s.xa, x1 + s.xb, fb);
    }
}

void TKartePinsel::Ellipse(TTrefferBild& ziel, int x1, int y1, int x2, int y2, int32_t v)
{
    for (const EllipsenStueck& s : ellipsenForm(x2 - x1, y2 - y1, 0))
        ziel.setzeSpanne(y1 + s.dy, x1 + s.xa, x1 + s.xb, v);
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

void TKartePinsel::setzeParallel(int faeden, int mindestPunkte)
{
    parallelFaeden = std::max(faeden, 0);
    parallelMindestPunkte = std::max(mindestPunkte, 0);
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
    if (aufnahmePunkte.capacity() == 0)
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
    int x0 = p[0].x(), x1 = x0, y0 = p[0].y(), y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x());
        x1 = std::max(x1, p[i].x());
        y0 = std::min(y0, p[i].y());
        y1 = std::max(y1, p[i].y());
    }
    // Wide pens reach past the points by at most their width (square caps, bevel and limited
    // miter joins); a margin on top costs nothing.
    const int rand = 2 * int(std::ceil(b.stift.widthF())) + 2;
    b.box = QRect(QPoint(x0 - rand, y0 - rand), QPoint(x1 + rand, y1 + rand));
    aufnahmePunkte.insert(aufnahmePunkte.end(), p, p + n);
    befehle.push_back(std::move(b));
}

void TKartePinsel::zeichneBefehl(QPainter& m, const Befehl& b) const
{
    m.setPen(b.stift);
    m.setBrush(b.pinsel);
    m.setRenderHint(QPainter::Antialiasing, b.inReihe);
    const QPoint* p = aufnahmePunkte.data() + b.von;
    if (b.polygon)
        m.drawPolygon(p, b.anzahl, Qt::OddEvenFill);
    else
        m.drawPolyline(p, b.anzahl);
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
            zeichneBefehl(maler, befehle[i]);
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
    befehle.clear();
    aufnahmePunkte.clear();
}

void TKartePinsel::zeichneBloecke(size_t von, size_t bis)
{
    // The work of a shape grows with its points; a fixed share stands for its fill.
    auto gewicht = [&](size_t k) { return int64_t(befehle[k].anzahl) + 16; };
    int64_t summe = 0;
    for (size_t k = von; k < bis; ++k)
        summe += gewicht(k);
    const QRect bildRect = bild.rect();
    const int faeden = std::min<int64_t>(faedenZahl(), int64_t(bis - von));
    // Layers repeat only the plain painter: no clip, transform, blending mode or pixel ratio.
    const bool schlicht = !maler.hasClipping() && maler.transform().isIdentity()
        && maler.compositionMode() == QPainter::CompositionMode_SourceOver && bild.devicePixelRatio() == 1.0
        && (bild.format() == QImage::Format_ARGB32_Premultiplied || bild.format() == QImage::Format_RGB32);
    if (faeden <= 1 || !schlicht || summe < parallelMindestPunkte.load() || bildRect.isEmpty()) {
        for (size_t k = von; k < bis; ++k)
            zeichneBefehl(maler, befehle[k]);
        return;
    }
    // Consecutive blocks of about equal work; the first is painted on the picture itself.
    struct Block
    {
        size_t von, bis;
        QRect box;
    };
    std::vector<Block> bloecke;
    {
        size_t k = von;
        int64_t bisher = 0;
        for (int b = 0; b < faeden && k < bis; ++b) {
            const int64_t ziel = summe * (b + 1) / faeden;
            Block blk { k, k, QRect() };
            while (k < bis && (bisher < ziel || k == blk.von)) {
                bisher += gewicht(k);
                blk.box |= befehle[k].box;
                ++k;
            }
            blk.bis = k;
            blk.box &= bildRect;
            bloecke.push_back(blk);
        }
        bloecke.back().bis = bis;
        for (size_t r = bloecke.back().von; r < bis; ++r)
            bloecke.back().box |= befehle[r].box & bildRect;
    }
    const size_t schichten = bloecke.size() - 1;
    ++geteilt;
    if (ebenen.size() < schichten)
        ebenen.resize(schichten);
    for (size_t e = 0; e < schichten; ++e)
        if (ebenen[e].size() != bild.size())
            ebenen[e] = QImage(bild.size(), QImage::Format_ARGB32_Premultiplied);
    auto maleEbene = [&](size_t e) {
        const Block& blk = bloecke[e + 1];
        QImage& ebene = ebenen[e];
        if (blk.box.isEmpty())
            return;
        for (int y = blk.box.top(); y <= blk.box.bottom(); ++y) {
            auto* z = reinterpret_cast<uint32_t*>(ebene.scanLine(y));
            std::fill(z + blk.box.left(), z + blk.box.right() + 1, 0u);
        }
        QPainter m(&ebene);
        for (size_t k = blk.von; k < blk.bis; ++k)
            zeichneBefehl(m, befehle[k]);
    };
    {
        std::vector<std::thread> arbeiter;
        arbeiter.reserve(schichten);
        for (size_t e = 0; e < schichten; ++e)
            arbeiter.emplace_back(maleEbene, e);
        for (size_t k = bloecke[0].von; k < bloecke[0].bis; ++k)
            zeichneBefehl(maler, befehle[k]);
        for (std::thread& t : arbeiter)
            t.join();
    }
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
    auto lege = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            auto* d = reinterpret_cast<uint32_t*>(basis + zeilenLaenge * y);
            for (size_t e = 0; e < schichten; ++e) {
                const QRect& b = bloecke[e + 1].box;
                if (y < b.top() || y > b.bottom())
                    continue;
                const auto* s = reinterpret_cast<const uint32_t*>(ebenen[e].constScanLine(y));
                for (int x = b.left(); x <= b.right(); ++x)
                    d[x] = (s[x] >> 24) != 0 ? s[x] : d[x];
            }
        }
    };
    const int baender = std::min(faeden, alle.height());
    std::vector<std::thread> arbeiter;
    for (int b = 1; b < baender; ++b)
        arbeiter.emplace_back(lege, alle.top() + alle.height() * b / baender,
            alle.top() + alle.height() * (b + 1) / baender);
    lege(alle.top(), alle.top() + alle.height() / baender);
    for (std::thread& t : arbeiter)
        t.join();
}
