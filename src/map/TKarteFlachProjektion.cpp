#include "map/TKarteFlachProjektion.h"

#include "map/KartePixel.h"

bool TKarteFlachProjektion::moeglich()
{
    return KartePixel::schnellGenau();
}

int TKarteFlachProjektion::umriss(const TSPunkt* q, int n, QPoint* ziel) const
{
    // Every pixel is written and the end moves on only past a new one: no branch per point.
    int m = 0, lx = 0, ly = 0;
    for (int i = 0; i < n; ++i) {
        const int x = KartePixel::runde(double(q[i].sg_x) * aw - ox),
                  y = KartePixel::runde(double(q[i].sg_y) * ah - oy);
        ziel[m] = QPoint(x, y);
        m += int(m == 0 || x != lx || y != ly);
        lx = x;
        ly = y;
    }
    return m;
}

int TKarteFlachProjektion::schatten(const TSPunkt* q, int n, QPoint* ziel) const
{
    int m = umriss(q, n, ziel);
    int lx = m > 0 ? ziel[m - 1].x() : 0, ly = m > 0 ? ziel[m - 1].y() : 0;
    const double z = zoom;
    for (int i = n - 1; i >= 0; --i) {
        // The shifted point is a single-precision map point like the stored ones.
        const float xd = float(q[i].sg_x + 0.0005 + q[i].sg_x * 0.0001 / z),
                    yd = float(q[i].sg_y + 0.0005 + q[i].sg_y * 0.0001 / z);
        const int x = KartePixel::runde(double(xd) * aw - ox), y = KartePixel::runde(double(yd) * ah - oy);
        ziel[m] = QPoint(x, y);
        m += int(m == 0 || x != lx || y != ly);
        lx = x;
        ly = y;
    }
    return m;
}
