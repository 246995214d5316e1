#include "map/TKarteFlachProjektion.h"

#include "map/KartePixel.h"

#include <cstring>

namespace {

// Point i of a list held as map points.
struct Feld
{
    const TSPunkt* q;
    TSPunkt operator[](int i) const { return q[i]; }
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
};

} // namespace

bool TKarteFlachProjektion::moeglich()
{
    return KartePixel::schnellGenau();
}

template <class Punkte> int TKarteFlachProjektion::umrissAus(const Punkte& q, int n, QPoint* ziel) const
{
    // Every pixel is written and the end moves on only past a new one: no branch per point.
    int m = 0, lx = 0, ly = 0;
    for (int i = 0; i < n; ++i) {
        const TSPunkt p = q[i];
        const int x = KartePixel::runde(double(p.sg_x) * aw - ox), y = KartePixel::runde(double(p.sg_y) * ah - oy);
        ziel[m] = QPoint(x, y);
        m += int(m == 0 || x != lx || y != ly);
        lx = x;
        ly = y;
    }
    return m;
}

template <class Punkte> int TKarteFlachProjektion::schattenAus(const Punkte& q, int n, QPoint* ziel) const
{
    int m = umrissAus(q, n, ziel);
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
