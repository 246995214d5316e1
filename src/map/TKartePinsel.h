// The one painter through which the map layers draw on a frame picture. It keeps pen and
// brush like the classic canvas and reproduces its pixel rules where pixels carry meaning:
// rectangles and ellipses leave out their right and bottom edge, a line leaves out its end
// point, and an ellipse covers exactly the same pixels on the picture and on the hit-test
// picture, without anti-aliasing.
#pragma once

#include "map/TEllipsenMarke.h"
#include "map/TKarteArbeiter.h"
#include "map/TKarteFlachProjektion.h"
#include "map/TKarteRaster.h"
#include "map/TTrefferBild.h"
#include "platform/TColor.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <vector>

class TKartePinsel
{
public:
    // The picture must be Format_ARGB32_Premultiplied or Format_RGB32.
    explicit TKartePinsel(QImage& bild);
    ~TKartePinsel();
    TKartePinsel(const TKartePinsel&) = delete;
    TKartePinsel& operator=(const TKartePinsel&) = delete;

    // Set only when it changes, so layers may call them per feature.
    void PenColor(TColor c);
    void PenWidth(int w);
    void PenStyle(Qt::PenStyle s);
    void BrushColor(TColor c);
    void BrushClear(bool clear);
    // Open lines drawn anti-aliased (the 32-bit surface of the world maps).
    void Antialias(bool an);

    TColor penColor() const { return pen; }
    int penWidth() const { return penBreite; }
    TColor brushColor() const { return brush; }

    // Brush colour over (l, t) .. (r - 1, b - 1).
    void FillRect(int l, int t, int r, int b);
    // Pen colour from (x1, y1) towards (x2, y2), the end point left out.
    void Linie(int x1, int y1, int x2, int y2);
    // Ellipse in the box (x1, y1) .. (x2 - 1, y2 - 1): a pen ring of the pen width inside the
    // box, the rest in the brush colour unless the brush is clear.
    void Ellipse(int x1, int y1, int x2, int y2);
    // The same ellipse, every pixel of it set to v in the hit-test picture.
    static void Ellipse(TTrefferBild& ziel, int x1, int y1, int x2, int y2, int32_t v);
    // Ellipses of one box size w x h with the pen's style and width and the brush set or clear
    // as they are now, each in its own colours, exactly as one Ellipse() after the other (and
    // the ring-less shape into the hit-test picture, if given): where they overlap the later
    // one wins. A large batch is drawn in bands of rows side by side. With trefferLeeren the
    // hit-test picture is emptied first, each band of it just before its marks are drawn there.
    void Ellipsen(const std::vector<TEllipsenMarke>& marken, int w, int h, TTrefferBild* treffer,
        bool trefferLeeren = false);
    // Lays a layer of the picture's size and format ARGB32_Premultiplied over rows von .. bis - 1
    // of the picture: its opaque pixels (as this painter's shapes leave them) replace the
    // picture's, its clear ones leave them. A layer of opaque shapes drawn on a clear picture so
    // leaves exactly what drawing the shapes on the picture would.
    void Ueberlege(const QImage& ebene, int von, int bis);
    // Closed polygon (alternate fill) and open line through the first n points.
    void Polygon(const QPoint* p, int n);
    void Polyline(const QPoint* p, int n);
    // A closed polygon (alternate fill) from n map points of the flat world map, or their drop
    // shadow: projected as TKarteFlachProjektion does, and drawn like Polygon() only when more
    // than two pixels remain. While recording, the points are kept and projected where the
    // shape is painted.
    void PolygonFlach(const TSPunkt* q, int n, const TKarteFlachProjektion& f, bool schatten);
    // The same from points as the map caches store them (see TKarteFlachProjektion). While
    // recording only where they lie is kept: they must stay there until the recording is drawn.
    void PolygonFlach(const uint8_t* gespeichert, int n, const TKarteFlachProjektion& f, bool schatten);

    // Whoever paints through the painter itself gets the recorded areas drawn first, and the
    // recording ends.
    QPainter& painter()
    {
        aufnahmeZeichnen();
        return maler;
    }

    // Recording: from here on polygons and open lines are kept instead of drawn, until
    // aufnahmeZeichnen() draws them and ends the recording (any other drawing draws them first
    // and goes on recording). Long runs are then split into
    // consecutive blocks painted on worker threads into picture-sized layers, which are laid
    // over the picture in order. Every such shape is opaque and aliased, so a layer's pixel is
    // either untouched or exactly what painting in order would leave there; anti-aliased lines
    // are drawn in order between the blocks.
    void aufnahmeStarten();
    void aufnahmeZeichnen();
    bool nimmtAuf() const { return aufnahme; }
    // Worker threads (1: no recording, all in order as drawn) and the least number of points a
    // run needs before it is split; 0 threads means as many as the processor has, up to 8.
    static void setzeParallel(int faeden, int mindestPunkte);
    // The worker threads in use as set there; other whole-picture work splits the same way.
    static int faeden();
    // Calls f(von, bis) for consecutive bands of 0 .. anzahl - 1, side by side on the map's
    // threads, each band at least mindestens long; the caller's thread takes the first band.
    template <class F> static void inBaendern(int anzahl, int mindestens, F&& f)
    {
        // Up to four bands a thread, taken by whichever thread is free: bands of the same size
        // seldom take the same time, and one thread would wait for the other.
        const int n = faeden(), jeFaden = n > 1 && anzahl >= 4 * n ? 4 : 1;
        const int baender = std::max(1, std::min(n * jeFaden, anzahl / std::max(mindestens, 1)));
        if (baender == 1) {
            f(0, anzahl);
            return;
        }
        auto band = [&f, baender, anzahl](int b) {
            f(int(int64_t(anzahl) * b / baender), int(int64_t(anzahl) * (b + 1) / baender));
        };
        TKarteArbeiter::fuerAlle(baender, band);
    }
    // Consecutive blocks of about equal weight, at most bloecke and each of at least one
    // element: where each block ends.
    static std::vector<size_t> teileGleich(const std::vector<int64_t>& gewichte, int bloecke);
    // Lets go of the memory the painters of this thread keep for the next one, as a new
    // process starts without it (for measuring a map's very first frame).
    static void vorratFreigeben();
    // How many runs were split into blocks so far (for the tests that compare both ways).
    static uint64_t geteilteLaeufe();

    // Pen, brush and anti-aliasing as the last drawing left them, to be set again when a kept
    // picture takes the place of that drawing.
    struct Zustand
    {
        TColor pen = 0, brush = 0xFFFFFF;
        int penBreite = 1;
        Qt::PenStyle penStil = Qt::SolidLine;
        bool brushLeer = false, antialias = false, malerAntialias = false;
    };
    Zustand zustand() const;
    void setzeZustand(const Zustand& z);

private:
    // One row of an ellipse, relative to the corner of its box: the shape spans xa .. xb (none
    // when xa > xb), its inside ia .. ib (none when ia > ib), the rest of the span is ring.
    struct EllipsenZeile
    {
        int xa, xb, ia, ib;
    };
    template <class F> static void ellipsenZeilen(int x1, int y1, int x2, int y2, int rand, F&& f);
    // The rows of an ellipse of the given box size and ring width, one per row of the box. An
    // ellipse's pixels do not depend on where its box lies, so marks of one size share one shape.
    static const std::vector<EllipsenZeile>& ellipsenForm(int w, int h, int rand);
    // Writes the shape whose box corner is (x1, y1) into rows y0 .. yEnde - 1 (inside the
    // picture) of a picture breite pixels wide (zeile(y) gives a row): the ring in rand, the
    // inside in innen unless mitInnen is false.
    template <class T, class Zeile>
    static void stempel(const std::vector<EllipsenZeile>& form, int x1, int y1, int y0, int yEnde, int breite,
        Zeile&& zeile, T rand, T innen, bool mitInnen);
    // The strips the batches of this thread keep for the next one.
    static void ellipsenVorratFreigeben();
    void spanne(int y, int xa, int xb, uint32_t farbe);
    void stiftSetzen();

    struct Befehl
    {
        QPen stift;
        QBrush pinsel;
        int von = 0, anzahl = 0;
        bool polygon = true;
        bool inReihe = false; // anti-aliased: drawn in order on the picture itself
        QRect box; // the pixels it can touch, before clipping to the picture
        // Map points (von, anzahl index aufnahmeKarte) projected where painted; box is then
        // known only after projecting, and leer tells that too few pixels remained.
        bool karte = false, schatten = false, leer = false;
        // The map points where the caller keeps them, in place of a copy in aufnahmeKarte.
        const uint8_t* gespeichert = nullptr;
        TKarteFlachProjektion projektion;
        uint64_t stiftStand = 0; // the pen settings it was recorded with
    };
    // The pixels of a recorded shape: its recorded pixels, or its map points projected into
    // puffer. Sets b.leer and, for map points, b.box.
    const QPoint* befehlPunkte(Befehl& b, std::vector<QPoint>& puffer, int& n) const;
    // Through the painter m, or, where the shape is a plain one, straight into the picture
    // behind it (ziel, when given).
    void zeichneBefehl(QPainter& m, Befehl& b, std::vector<QPoint>& puffer, TKarteRaster* raster = nullptr,
        const TKarteRaster::Ziel* ziel = nullptr) const;
    // The pen stiftSetzen() would set, without setting it.
    const QPen& aktuellerStift();
    void zeichneBloecke(size_t von, size_t bis);
    // The tiles a layer is laid over by: a row of them spans a few cache lines.
    static constexpr int KachelBreite = 64, KachelHoehe = 8;
    void zeichneAufgenommenes();
    void nimmAuf(const QPoint* p, int n, bool polygon);
    // No clip, transform, opacity, blending mode or pixel ratio on the painter, and a picture whose
    // pixels the raster writes: then plain shapes may go straight into it.
    bool malerSchlicht() const;
    void nimmKarteAuf(
        const TSPunkt* q, const uint8_t* gespeichert, int n, const TKarteFlachProjektion& f, bool schatten);
    template <class Punkte>
    void polygonFlachJetzt(const Punkte* q, int n, const TKarteFlachProjektion& f, bool schatten);

    QImage& bild;
    QPainter maler;
    TColor pen = 0, brush = 0xFFFFFF;
    int penBreite = 1;
    Qt::PenStyle penStil = Qt::SolidLine;
    bool brushLeer = false;
    bool stiftGeaendert = true;
    uint64_t stiftStand = 0; // counts changes of pen colour, width and style
    QPen gemerkterStift;
    uint64_t gemerkterStiftStand = ~uint64_t(0);
    bool antialias = false;
    bool aufnahme = false;
    // The recording's memory: tens of megabytes for a world map, so it passes from one
    // painter to the next on the same thread instead of being freed and touched afresh.
    struct Speicher
    {
        std::vector<Befehl> befehle;
        std::vector<QPoint> punkte;
        std::vector<TSPunkt> karte;
        std::vector<QImage> ebenen;
        // Per layer: the scan converter's rows and the projected pixels of its worker. Freed
        // and taken afresh every frame they cost page faults on every thread. Each on its own
        // cache lines: the workers write their state per shape.
        struct alignas(64) Werkzeug
        {
            TKarteRaster raster;
            std::vector<QPoint> puffer;
            // Which tiles of the layer its shapes can have touched (see Kachel*): only those
            // are laid over and cleared.
            std::vector<uint8_t> kacheln;
        };
        std::vector<Werkzeug> werkzeuge;
        // All it holds, layers and tools too: a world map records its areas where the map
        // caches keep them, so its points may be nothing beside tens of megabytes of layers.
        size_t groesse() const
        {
            size_t n = punkte.capacity() * sizeof(QPoint) + karte.capacity() * sizeof(TSPunkt)
                + befehle.capacity() * sizeof(Befehl);
            for (const QImage& e : ebenen)
                n += size_t(e.sizeInBytes());
            for (const Werkzeug& w : werkzeuge)
                n += w.puffer.capacity() * sizeof(QPoint) + w.kacheln.capacity() + 1;
            return n;
        }
    };
    static Speicher& vorrat();
    Speicher sp;
    std::vector<Befehl>& befehle = sp.befehle;
    std::vector<QPoint>& aufnahmePunkte = sp.punkte;
    std::vector<TSPunkt>& aufnahmeKarte = sp.karte;
    std::vector<QImage>& ebenen = sp.ebenen;
    // Pixels of one shape projected on the calling thread.
    std::vector<QPoint> puffer;
    TKarteRaster raster;
};
