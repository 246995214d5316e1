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
    ellipsenVorratFreigeben();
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
    const uint32_t f = KartePixel::deckend(brush);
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

bool TKartePinsel::malerSchlicht() const
{
    return !maler.hasClipping() && maler.transform().isIdentity() && maler.opacity() == 1.0
        && maler.compositionMode() == QPainter::CompositionMode_SourceOver && bild.devicePixelRatio() == 1.0
        && (bild.format() == QImage::Format_ARGB32_Premultiplied || bild.format() == QImage::Format_RGB32);
}

void TKartePinsel::Polygon(const QPoint* p, int n)
{
    if (n <= 0)
        return;
    stiftSetzen();
    maler.setRenderHint(QPainter::Antialiasing, false);
    if (aufnahme) {
        nimmAuf(p, n, true);
        return;
    }
    // Without recording (one processor) a plain shape goes straight into the picture as the
    // recorded ones do: through the painter it takes several times as long.
    const QPen& stift = maler.pen();
    const QBrush& fuellung = maler.brush();
    if (TKarteRaster::aktiv() && !bild.isNull() && malerSchlicht()
        && TKarteRaster::passt(stift, fuellung, p, n)) {
        const bool fuellen = fuellung.style() != Qt::NoBrush, umranden = stift.style() != Qt::NoPen;
        raster.polygon(TKarteRaster::zielVon(bild), p, n, fuellen, fuellen ? fuellung.color().rgba() : 0u,
            umranden, umranden ? stift.color().rgba() : 0u);
        return;
    }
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
    const size_t platz = schatten ? 2 * size_t(n) + 2 : size_t(n);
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
    const size_t platz = b.schatten ? 2 * size_t(b.anzahl) + 2 : size_t(b.anzahl);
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
        int64_t n = int64_t(b.anzahl) * (b.karte && b.schatten && !b.projektion.saum ? 2 : 1);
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
    const bool schlicht = malerSchlicht();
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
            | uint32_t(b.projektion.saum) << 10 | uint32_t(b.stift.style() != Qt::NoPen) << 3
            | uint32_t(b.pinsel.style() != Qt::NoBrush) << 4;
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
