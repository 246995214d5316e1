#pragma once
// The CQ and ITU zones: reads their outlines and label positions from GeoJSON, turns the
// outlines into border lines that draw each shared border once, and packs those lines into the
// few short lists the zone layer of the map holds.

#include "SeedModel.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <vector>

struct Zone
{
    int number = 0;
    GeoPoint label; // where the number is written
    std::vector<GeoRing> rings; // outer rings of its polygons, closed, longitudes as in the source
};

// One zone label record ("c" CQ, "i" ITU); becomes a TZoneITUCQ of the zone-label table.
struct ZoneLabel
{
    QChar kind;
    int number = 0;
    double lon = 0;
    double lat = 0;
};

class ZoneSource
{
public:
    struct Kind
    {
        QChar code; // 'c' or 'i'
        const char* numberProperty;
        const char* labelProperty; // [latitude, longitude]
        int count; // zones numbered 1..count, each exactly once
    };
    static const Kind CQ;
    static const Kind ITU;

    // Refuses the whole file with a message on a missing or repeated number, a missing label,
    // an open ring (one whose ends lie apart, except the known slips of the source), a position
    // out of range or a geometry that is not a polygon.
    static bool read(const QByteArray& json, const Kind& kind, std::vector<Zone>& out, QString* error);

    // The borders between the zones and around them, each shared border once, as lines whose
    // longitudes run on continuously across the date line. Lines meet at the junctions with
    // bit-equal points. Edges that only close a polygon at the map's edge (the poles, a zone
    // cut at the date line) are left out.
    static std::vector<GeoRing> borders(const std::vector<Zone>& zones);

    // Walks the border lines into at most maxLists open lists of at most maxPoints points in map
    // fractions, thinning them with the smallest tolerance (from minTolerance on, in degrees)
    // that fits. A walk goes on through borders it has drawn already rather than start a new
    // list; it is cut where it crosses the map's seam so that no line runs across the map.
    // Lists are numbered from 1; usedTolerance tells what thinning was needed.
    static bool lists(const std::vector<GeoRing>& borders, size_t maxLists, size_t maxPoints,
        double minTolerance, std::vector<OutlineList>& out, double* usedTolerance, QString* error);

    static std::vector<ZoneLabel> labels(const std::vector<Zone>& zones, QChar kind);
};
