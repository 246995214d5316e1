#pragma once
// Positions in map fractions, the coordinates of stored outlines: x and y run 0..1 across the
// whole map from its left and top edge.
//   World maps: x = (longitude + 168.75) / 360, wrapped into 0..1, y = (90 - latitude) / 180;
//     the seam of the map lies at 168.75° W, not on the date line.
//   Germany map: one degree is 783 units east-west and 1306 north-south on a map of 7447 by
//     10200 units, 6° E at x 300 and 55° N at y -10.

#include "SeedModel.h"

#include <vector>

class MapScalar
{
public:
    static constexpr double SeamLongitude = -168.75;

    static ScalarPoint world(double lon, double lat);
    static ScalarPoint germany(double lon, double lat);

    // A closed ring on the world map. Longitudes are first made continuous (a ring that crosses
    // the date line keeps going past ±180); a ring that then crosses the seam is cut into one
    // piece at the right edge and one at the left. Each piece is closed (first == last).
    static std::vector<ScalarRing> worldRing(const GeoRing& ring);
    static ScalarRing germanyRing(const GeoRing& ring);

    static void bounds(const ScalarRing& ring, float& minX, float& maxX, float& minY, float& maxY);
};
