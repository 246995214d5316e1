#include "map/TKartePinsel.h"

#include <algorithm>
#include <cmath>

namespace {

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

TKartePinsel::~TKartePinsel() = default;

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
    maler.drawPolygon(p, n, Qt::OddEvenFill);
}

void TKartePinsel::Polyline(const QPoint* p, int n)
{
    if (n <= 0)
        return;
    stiftSetzen();
    maler.setRenderHint(QPainter::Antialiasing, antialias);
    maler.drawPolyline(p, n);
}
