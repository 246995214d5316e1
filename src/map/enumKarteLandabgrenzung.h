// The fixed display regions a map can be set to, the current region as map fractions, and the
// corners of an IOTA group's rectangle.
#pragma once

#include <QString>
#include <cstdint>

enum enumKarteLandabgrenzung : uint8_t {
    eKarteLandabgrenzungNichtEingestellt,
    eKarteLandabgrenzungAktuell,
    eKarteLandabgrenzung500,
    eKarteLandabgrenzung1000,
    eKarteLandabgrenzung3000,
    eKarteLandabgrenzung3500,
    eKarteLandabgrenzung6000,
    eKarteLandabgrenzung10000,
    eKarteLandabgrenzungwelt,
    eKarteLandabgrenzungEU,
    eKarteLandabgrenzungNA,
    eKarteLandabgrenzungSA,
    eKarteLandabgrenzungAF,
    eKarteLandabgrenzungAS,
    eKarteLandabgrenzungOC,
    eKarteLandabgrenzungAN,
    eKarteLandabgrenzungDLaufWelt,
    ekarteLandabgrenzungDL
};

// A region as map fractions: x from the west edge, y from the north edge.
struct MinMaxRec
{
    double minx = 0;
    double maxx = 0;
    double miny = 0;
    double maxy = 0;
};

// The corner degrees of an IOTA group's rectangle (x longitude, y latitude) and its number.
struct TIOTAEcken
{
    QString gruppe;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
