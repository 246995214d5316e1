/*
 * Reads GeoJSON features into areas, one per key, gathering the polygons of features that share a
 * key. The top level is first flattened into one list of features, and each is then filtered,
 * keyed and converted. Malformed rings and missing keys fail the whole read, while other geometry
 * types are passed over.
 */
#include "GeoJsonAreas.h"

#include "SourceError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Takes the first two numbers of each position as longitude and latitude and ignores further ones,
// such as a height. Fewer than three positions make the ring invalid; whether it is closed is not
// checked.
bool geoRing(const QJsonArray& positions, GeoRing& out)
{
    out.clear();
    for (const QJsonValue& v : positions) {
        const QJsonArray p = v.toArray();
        if (p.size() < 2 || !p[0].isDouble() || !p[1].isDouble())
            return false;
        out.push_back({ p[0].toDouble(), p[1].toDouble() });
    }
    return out.size() >= 3;
}

// One bad ring rejects the whole polygon, and so does an empty ring list.
bool geoPolygon(const QJsonArray& rings, GeoPolygon& out)
{
    out.rings.clear();
    for (const QJsonValue& r : rings) {
        GeoRing ring;
        if (!geoRing(r.toArray(), ring))
            return false;
        out.rings.push_back(std::move(ring));
    }
    return !out.rings.empty();
}

} // namespace

bool GeoJsonAreas::read(
    const QByteArray& json, const QString& keyProperty, int landKind, std::vector<Area>& out, QString* error)
{
    // Areas are added as they are read, so after a failure the list may hold those from earlier
    // features.
    out.clear();
    QJsonParseError parseError {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return sourceFail(error,
            QStringLiteral("GeoJSON: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset));
    // The top level is a feature, a collection, or an array mixing both.
    QJsonArray features;
    const QJsonArray top = doc.isArray() ? doc.array() : QJsonArray { doc.object() };
    for (const QJsonValue& item : top) {
        const QJsonObject o = item.toObject();
        if (o.value(QStringLiteral("type")).toString() == QStringLiteral("FeatureCollection")) {
            for (const QJsonValue& f : o.value(QStringLiteral("features")).toArray())
                features.append(f);
        } else {
            features.append(o);
        }
    }
    // Holds positions in the output and not pointers, because the vector may move its elements as
    // it grows.
    std::map<QString, size_t> index;
    for (qsizetype i = 0; i < features.size(); ++i) {
        const QJsonObject feature = features[i].toObject();
        const QJsonObject properties = feature.value(QStringLiteral("properties")).toObject();
        const QJsonObject geometry = feature.value(QStringLiteral("geometry")).toObject();
        // Features without this property are kept. The test comes before the key check, so a
        // feature filtered out here needs no key.
        if (properties.contains(QStringLiteral("GF"))
            && properties.value(QStringLiteral("GF")).toInt() != landKind)
            continue;
        const QJsonValue keyValue = properties.value(keyProperty);
        // Numeric and text keys end up in the same form: 5 and "5" name the same area.
        const QString key = keyValue.isDouble() ? QString::number(keyValue.toInteger()) : keyValue.toString();
        if (key.isEmpty())
            return sourceFail(
                error, QStringLiteral("GeoJSON: feature %1 has no \"%2\"").arg(i).arg(keyProperty));
        std::vector<GeoPolygon> polygons;
        const QString type = geometry.value(QStringLiteral("type")).toString();
        const QJsonArray coordinates = geometry.value(QStringLiteral("coordinates")).toArray();
        if (type == QStringLiteral("Polygon")) {
            GeoPolygon p;
            if (!geoPolygon(coordinates, p))
                return sourceFail(
                    error, QStringLiteral("GeoJSON: feature %1 has a malformed polygon").arg(i));
            polygons.push_back(std::move(p));
        } else if (type == QStringLiteral("MultiPolygon")) {
            for (const QJsonValue& part : coordinates) {
                GeoPolygon p;
                if (!geoPolygon(part.toArray(), p))
                    return sourceFail(
                        error, QStringLiteral("GeoJSON: feature %1 has a malformed polygon").arg(i));
                polygons.push_back(std::move(p));
            }
        } else {
            // Points, lines and empty geometries add nothing, not even an area without polygons,
            // but they have already had to pass the key check.
            continue;
        }
        // The size before the push is the index the new area will get. For a known key emplace
        // changes nothing and returns the earlier entry, so the name comes from the first feature
        // with that key.
        auto [it, inserted] = index.emplace(key, out.size());
        if (inserted)
            out.push_back({ key, properties.value(QStringLiteral("GEN")).toString(), {} });
        // Taken only after the possible push, which could otherwise leave the reference dangling.
        // Polygons are appended as they are; shared borders between them remain.
        Area& area = out[it->second];
        for (GeoPolygon& p : polygons)
            area.polygons.push_back(std::move(p));
    }
    return true;
}
