#include "TopoJsonReader.h"

#include "SourceError.h"

#include <QJsonArray>
#include <QJsonDocument>

bool TopoJsonReader::read(const QByteArray& json, QString* error)
{
    m_arcs.clear();
    m_objects = {};
    QJsonParseError parseError {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return sourceFail(error,
            QStringLiteral("TopoJSON: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("type")).toString() != QStringLiteral("Topology"))
        return sourceFail(error, QStringLiteral("TopoJSON: not a topology"));
    if (!root.value(QStringLiteral("arcs")).isArray() || !root.value(QStringLiteral("objects")).isObject())
        return sourceFail(error, QStringLiteral("TopoJSON: arcs or objects missing"));

    double scaleX = 1, scaleY = 1, translateX = 0, translateY = 0;
    const bool quantized = root.contains(QStringLiteral("transform"));
    if (quantized) {
        const QJsonObject transform = root.value(QStringLiteral("transform")).toObject();
        const QJsonArray scale = transform.value(QStringLiteral("scale")).toArray();
        const QJsonArray translate = transform.value(QStringLiteral("translate")).toArray();
        if (scale.size() != 2 || translate.size() != 2)
            return sourceFail(error, QStringLiteral("TopoJSON: malformed transform"));
        scaleX = scale[0].toDouble();
        scaleY = scale[1].toDouble();
        translateX = translate[0].toDouble();
        translateY = translate[1].toDouble();
    }

    const QJsonArray arcs = root.value(QStringLiteral("arcs")).toArray();
    m_arcs.reserve(arcs.size());
    for (qsizetype i = 0; i < arcs.size(); ++i) {
        const QJsonArray positions = arcs[i].toArray();
        if (positions.size() < 2)
            return sourceFail(error, QStringLiteral("TopoJSON: arc %1 has fewer than two positions").arg(i));
        GeoRing arc;
        arc.reserve(positions.size());
        double x = 0, y = 0;
        for (const QJsonValue& value : positions) {
            const QJsonArray position = value.toArray();
            if (position.size() < 2 || !position[0].isDouble() || !position[1].isDouble())
                return sourceFail(error, QStringLiteral("TopoJSON: arc %1 has a malformed position").arg(i));
            if (quantized) {
                // Each position after the first is the difference to the one before it.
                x += position[0].toDouble();
                y += position[1].toDouble();
                arc.push_back({ x * scaleX + translateX, y * scaleY + translateY });
            } else {
                arc.push_back({ position[0].toDouble(), position[1].toDouble() });
            }
        }
        m_arcs.push_back(std::move(arc));
    }
    m_objects = root.value(QStringLiteral("objects")).toObject();
    return true;
}

bool TopoJsonReader::ring(const QJsonValue& arcList, GeoRing& out, QString* error) const
{
    out.clear();
    const QJsonArray indexes = arcList.toArray();
    if (indexes.isEmpty())
        return sourceFail(error, QStringLiteral("TopoJSON: empty ring"));
    const auto count = static_cast<qint64>(m_arcs.size());
    for (const QJsonValue& value : indexes) {
        if (!value.isDouble())
            return sourceFail(error, QStringLiteral("TopoJSON: arc index is not a number"));
        const double raw = value.toDouble();
        if (raw < -static_cast<double>(count) || raw >= static_cast<double>(count))
            return sourceFail(error, QStringLiteral("TopoJSON: arc index %1 out of range").arg(raw));
        const auto index = static_cast<qint64>(raw);
        // A negative index ~i stands for arc i walked backwards.
        const bool reversed = index < 0;
        const GeoRing& arc = m_arcs[static_cast<size_t>(reversed ? ~index : index)];
        // Consecutive arcs share their joining position; keep it once.
        const size_t skip = out.empty() ? 0 : 1;
        if (reversed) {
            for (size_t k = arc.size() - skip; k-- > 0;)
                out.push_back(arc[k]);
        } else {
            out.insert(out.end(), arc.begin() + static_cast<std::ptrdiff_t>(skip), arc.end());
        }
    }
    return true;
}

bool TopoJsonReader::polygon(const QJsonValue& ringList, GeoPolygon& out, QString* error) const
{
    out.rings.clear();
    for (const QJsonValue& value : ringList.toArray()) {
        GeoRing r;
        if (!ring(value, r, error))
            return false;
        out.rings.push_back(std::move(r));
    }
    if (out.rings.empty())
        return sourceFail(error, QStringLiteral("TopoJSON: polygon without rings"));
    return true;
}

bool TopoJsonReader::features(const QString& objectName, std::vector<TopoFeature>& out, QString* error) const
{
    out.clear();
    const QJsonObject object = m_objects.value(objectName).toObject();
    if (object.isEmpty())
        return sourceFail(error, QStringLiteral("TopoJSON: object \"%1\" missing").arg(objectName));
    const QJsonArray geometries
        = object.value(QStringLiteral("type")).toString() == QStringLiteral("GeometryCollection")
        ? object.value(QStringLiteral("geometries")).toArray()
        : QJsonArray { object };
    for (const QJsonValue& value : geometries) {
        const QJsonObject geometry = value.toObject();
        const QString type = geometry.value(QStringLiteral("type")).toString();
        TopoFeature feature;
        const QJsonValue id = geometry.value(QStringLiteral("id"));
        feature.id = id.isDouble() ? QString::number(id.toInteger()) : id.toString();
        feature.name = geometry.value(QStringLiteral("properties"))
                           .toObject()
                           .value(QStringLiteral("name"))
                           .toString();
        const QJsonValue arcs = geometry.value(QStringLiteral("arcs"));
        if (type == QStringLiteral("Polygon")) {
            GeoPolygon p;
            if (!polygon(arcs, p, error))
                return false;
            feature.polygons.push_back(std::move(p));
        } else if (type == QStringLiteral("MultiPolygon")) {
            for (const QJsonValue& part : arcs.toArray()) {
                GeoPolygon p;
                if (!polygon(part, p, error))
                    return false;
                feature.polygons.push_back(std::move(p));
            }
        } else {
            continue;
        }
        out.push_back(std::move(feature));
    }
    return true;
}
