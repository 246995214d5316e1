// Closed polygons drawn straight into a 32-bit picture: the aliased alternate fill and the
// one-pixel outline set exactly the pixels the painter's own raster engine sets for them, with
// none of its general machinery (paths, span buffers, blend functions) per shape. The world
// maps paint many thousands of such shapes a frame, where that machinery is most of the cost.
//
// Only the plain case is drawn here (opaque solid brush or none, opaque solid one-pixel
// cosmetic pen or none, no clip, no transform, at least three points within a few thousand
// pixels, not an axis-parallel rectangle); passt() tells whether a shape is one, and whoever
// draws leaves the others to the painter. Whether this library's painter agrees with it is
// checked once per process on a set of awkward shapes (gleichWieMaler()); if not, nothing is
// drawn here.
#pragma once

#include <QBrush>
#include <QPen>
#include <QPoint>
#include <cstdint>
#include <vector>

class QImage;

class TKarteRaster
{
public:
    // The rows of a picture of format ARGB32_Premultiplied or RGB32.
    struct Ziel
    {
        uchar* basis = nullptr;
        qsizetype zeile = 0;
        int breite = 0, hoehe = 0;
    };
    static Ziel zielVon(QImage& bild);

    // The smallest and largest x and y of n > 0 points, eight numbers at a time.
    static void umfangVon(const QPoint* p, int n, int& x0, int& y0, int& x1, int& y1);

    // Whether the painter would draw these points with this pen and brush as polygon() does
    // (given aktiv()).
    static bool passt(const QPen& stift, const QBrush& pinsel, const QPoint* p, int n);
    // The alternate fill in fuellung (when fuellen) and then the outline in stift (when
    // umranden), colours as 0xAARRGGBB with alpha 0xFF.
    void polygon(const Ziel& z, const QPoint* p, int n, bool fuellen, uint32_t fuellung, bool umranden,
        uint32_t stift);

    // Once per process: whether the painter of this Qt sets the same pixels on a set of
    // awkward shapes (edges through the picture's border, self-crossing, spikes, steep and
    // flat edges, short zig-zags).
    static bool gleichWieMaler();
    // Starts that check on a worker thread, so the first picture finds it done.
    static void pruefeImVoraus();
    // For the tests: draw here even when the check above failed, or never.
    enum class Modus { Pruefen, Immer, Nie };
    static void setzeModus(Modus m);
    // Whether shapes are drawn here at all.
    static bool aktiv();
    // How many shapes were drawn here so far (for the tests that compare with the painter).
    static uint64_t gezeichnete();

private:
    void fuelle(const Ziel& z, const QPoint* p, int n, uint32_t farbe);
    void kante(QPoint a, QPoint b);
    bool schneide(int64_t& x, int& oben, int& unten, int64_t d, int64_t rand);
    // Flips the crossings of rows oben..unten, x in 16.16 at row oben, d per row.
    void kippe(int64_t x, int64_t d, int oben, int unten);

    // The outline's state between its segments: the last pixel set and the direction it was
    // set in, so joints are neither doubled nor left open.
    struct Strich
    {
        const Ziel* z = nullptr;
        uint32_t farbe = 0;
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        int letztX = 0, letztY = 0;
        int richtung = 0;
        bool achsnah = false;
        int art = 0; // the outline rules of this Qt
    };
    void linie(Strich& s, double x1, double y1, double x2, double y2) const;
    // A segment within the clip box, end points in 26.6.
    void strecke(Strich& s, int x1, int y1, int x2, int y2) const;
    void letzterPunkt(Strich& s, double x1, double y1, double x2, double y2) const;
    static bool kappeLinie(Strich& s, double& x1, double& y1, double& x2, double& y2);
    void umrande(const Ziel& z, const QPoint* p, int n, uint32_t farbe) const;

    // The fill's rows and columns, and its borders in 16.16.
    int m_oben = 0, m_unten = 0, m_breite = 0;
    int m_spalte0 = 0, m_spalten = 0, m_worte = 0;
    int64_t m_links = 0, m_rechts = 0;
    // One bit per column and row of the shape's box, m_worte words a row: the crossings.
    std::vector<uint64_t> bits;
    // The edges of a shape left for the general way.
    std::vector<int> langsam;
};
