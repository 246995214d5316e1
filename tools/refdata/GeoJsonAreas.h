#pragma once
// Reads administrative areas from GeoJSON (a feature, a collection, or an array of either)
// and groups their polygons by an area key, keeping only the land parts of the areas.

#include "SeedModel.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

class GeoJsonAreas
{
public:
    struct Area
    {
        QString key; // the value of the key property, e.g. the official area code
        QString name; // property "GEN"
        std::vector<GeoPolygon> polygons;
    };

    // Features whose "GF" property is present and not landKind are skipped (water areas).
    static bool read(const QByteArray& json, const QString& keyProperty, int landKind, std::vector<Area>& out,
        QString* error);
};
