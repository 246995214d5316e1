#pragma once
// Decodes a TopoJSON topology: shared arcs (quantized and delta-encoded when the topology has a
// transform) joined into the polygons of each geometry of a named object.

#include "SeedModel.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <vector>

// One geometry of a TopoJSON object with its polygons in degrees.
struct TopoFeature
{
    QString id; // the geometry's "id" (world-atlas: ISO 3166 numeric as text)
    QString name; // properties.name
    std::vector<GeoPolygon> polygons;
};

class TopoJsonReader
{
public:
    // Parses the topology and decodes every arc. False with a message on any malformed part.
    bool read(const QByteArray& json, QString* error);
    // The Polygon and MultiPolygon geometries of the object; other geometry types are skipped.
    bool features(const QString& objectName, std::vector<TopoFeature>& out, QString* error) const;

    const std::vector<GeoRing>& arcs() const { return m_arcs; }

private:
    bool ring(const QJsonValue& arcList, GeoRing& out, QString* error) const;
    bool polygon(const QJsonValue& ringList, GeoPolygon& out, QString* error) const;

    QJsonObject m_objects;
    std::vector<GeoRing> m_arcs;
};
