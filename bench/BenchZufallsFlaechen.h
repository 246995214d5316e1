#pragma once

// Random closed shapes written into the world point-list table, so map benchmarks draw a
// repeatable load of areas without shipping map data.

#include "refdata/TdbPunkte.h"

#include <algorithm>
#include <cmath>
#include <random>

struct BenchFlaechenArt
{
    int anzahl; // shapes
    // Each value is its minimum plus a random share of its span (shares of the map's size).
    float xMin, xSpanne, yMin, ySpanne;
    float radMin, radSpanne;
    int punkteMin, punkteSpanne; // points per shape: punkteMin + [0, punkteSpanne)
    float zackenMin, zackenSpanne; // share of the radius each point reaches
};

// Adds the shapes to the open point-list table db (numbers 1 to art.anzahl).
inline void BenchFlaechenFuellen(TdbPunkte& db, std::mt19937& rnd, const BenchFlaechenArt& art)
{
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int i = 1; i <= art.anzahl; ++i) {
        db.Clear();
        TPunkte& r = db.neuRec();
        const float cx = art.xMin + u(rnd) * art.xSpanne, cy = art.yMin + u(rnd) * art.ySpanne,
                    rad = art.radMin + u(rnd) * art.radSpanne;
        const int n = art.punkteMin + int(rnd() % unsigned(art.punkteSpanne));
        r.setLi_Nummer(i);
        r.setLi_ADIF(1 + int32_t(rnd() % 400));
        r.setLi_AnzPunkte(n);
        float minx = 1, maxx = 0, miny = 1, maxy = 0;
        for (int p = 0; p < n; ++p) {
            const double w = 2 * M_PI * p / n;
            const float f = art.zackenMin + art.zackenSpanne * u(rnd);
            const TSPunkt q { cx + rad * f * float(std::cos(w)), cy + 2 * rad * f * float(std::sin(w)) };
            r.setPunkt(p, q);
            minx = std::min(minx, q.sg_x);
            maxx = std::max(maxx, q.sg_x);
            miny = std::min(miny, q.sg_y);
            maxy = std::max(maxy, q.sg_y);
        }
        r.setSg_minx(minx);
        r.setSg_maxx(maxx);
        r.setSg_miny(miny);
        r.setSg_maxy(maxy);
        db.Add();
    }
}
