// The cells of the locator grid: where column c and row r of divisor n begin on the world and
// the Germany map, and the locator a cell stands for. Cells are 20/n by 10/n degrees on the
// world map and 2/n by 1/n degrees on the Germany map (which uses odd columns only, each cell
// two column steps wide).
#pragma once

#include "map/TKarteAnsicht.h"

#include <QString>

struct TKarteLocNetz
{
    bool dl = false;
    double n = 1;

    double x0() const { return dl ? 300 : 630; }
    double y0() const { return dl ? -10 : 35; }
    double spaltenSchritt() const { return dl ? 783 / n : 1440 / n; }
    double zeilenSchritt() const { return dl ? 1306 / n : 720 / n; }
    int anzahl() const;
    int spalteX(const TKarteAnsicht& a, int c) const;
    int zeileY(const TKarteAnsicht& a, int r) const;
    // Width and height of one cell in pixels at the view's zoom.
    int zellenBreite(const TKarteAnsicht& a) const;
    int zellenHoehe(const TKarteAnsicht& a) const;
    // The six-character locator of the cell.
    QString loc(int c, int r) const;
};
