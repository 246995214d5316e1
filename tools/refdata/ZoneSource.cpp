#include "ZoneSource.h"

#include "DouglasPeucker.h"
#include "MapScalar.h"
#include "SourceError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <utility>

const ZoneSource::Kind ZoneSource::CQ { u'c', "cq_zone_number", "cq_zone_name_loc", 40 };
const ZoneSource::Kind ZoneSource::ITU { u'i', "itu_zone_number", "itu_zone_name_loc", 90 };

namespace {

// Ends of a ring this far apart (degrees) are rounding in the source: the ring is closed.
constexpr double ClosingSlack = 0.02;
// Edges longer than this (degrees of longitude) are cut into pieces, so that an edge along a
// whole parallel keeps its way round the earth once its ends are taken modulo 360°.
constexpr double MaxEdgeSpan = 10;
constexpr double PoleLatitude = 89.9999;

// Rings the source leaves open although they are meant closed by their last edge.
struct OpenRingSlip
{
    char16_t kind;
    int number;
};
constexpr OpenRingSlip openRingSlips[] = { { u'c', 39 }, { u'i', 74 }, { u'i', 75 } };

double normalLongitude(double lon)
{
    double l = std::fmod(lon, 360.0);
    if (l <= -180)
        l += 360;
    else if (l > 180)
        l -= 360;
    return l;
}

// The step from one longitude to the next the short way round.
double lonStep(double from, double to)
{
    double d = std::fmod(to - from, 360.0);
    if (d > 180)
        d -= 360;
    else if (d <= -180)
        d += 360;
    return d;
}

bool position(const QJsonValue& v, GeoPoint& out)
{
    const QJsonArray a = v.toArray();
    if (a.size() < 2 || !a[0].isDouble() || !a[1].isDouble())
        return false;
    out = { a[0].toDouble(), a[1].toDouble() };
    return true;
}

bool inRange(const GeoPoint& p)
{
    return std::isfinite(p.lon) && std::isfinite(p.lat) && std::abs(p.lat) <= 90 && std::abs(p.lon) <= 360;
}

using VertexKey = std::pair<long long, long long>;

VertexKey vertexKey(const GeoPoint& p)
{
    long long lon = std::llround(normalLongitude(p.lon) * 1e7);
    if (lon == -1800000000LL)
        lon = 1800000000LL;
    return { lon, std::llround(p.lat * 1e7) };
}

} // namespace

bool ZoneSource::read(const QByteArray& json, const Kind& kind, std::vector<Zone>& out, QString* error)
{
    out.clear();
    const QString what = kind.code == u'c' ? QStringLiteral("CQ zones") : QStringLiteral("ITU zones");
    auto fail = [&](const QString& text) {
        out.clear();
        return sourceFail(error, what + QStringLiteral(": ") + text);
    };
    QJsonParseError parseError {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("%1 at byte %2").arg(parseError.errorString()).arg(parseError.offset));
    const QJsonArray features = doc.object().value(QStringLiteral("features")).toArray();
    if (features.isEmpty())
        return fail(QStringLiteral("no features"));
    const QString numberProperty = QLatin1String(kind.numberProperty);
    const QString labelProperty = QLatin1String(kind.labelProperty);
    std::map<int, Zone> zones;
    for (qsizetype i = 0; i < features.size(); ++i) {
        const QJsonObject feature = features[i].toObject();
        const QJsonObject properties = feature.value(QStringLiteral("properties")).toObject();
        const QJsonValue numberValue = properties.value(numberProperty);
        const double number = numberValue.toDouble(-1);
        if (!numberValue.isDouble() || number != std::floor(number) || number < 1 || number > kind.count)
            return fail(QStringLiteral("feature %1 has no zone number \"%2\" from 1 to %3")
                            .arg(i)
                            .arg(numberProperty)
                            .arg(kind.count));
        Zone zone;
        zone.number = int(number);
        if (zones.contains(zone.number))
            return fail(QStringLiteral("zone %1 appears twice").arg(zone.number));
        GeoPoint latLon;
        if (!position(properties.value(labelProperty), latLon) || !inRange({ latLon.lat, latLon.lon }))
            return fail(QStringLiteral("zone %1 has no label position \"%2\" [latitude, longitude]")
                            .arg(zone.number)
                            .arg(labelProperty));
        zone.label = { latLon.lat, latLon.lon };

        const QJsonObject geometry = feature.value(QStringLiteral("geometry")).toObject();
        const QString type = geometry.value(QStringLiteral("type")).toString();
        const QJsonArray coordinates = geometry.value(QStringLiteral("coordinates")).toArray();
        QJsonArray polygons;
        if (type == QStringLiteral("Polygon"))
            polygons.append(coordinates);
        else if (type == QStringLiteral("MultiPolygon"))
            polygons = coordinates;
        else
            return fail(QStringLiteral("zone %1 is not a polygon").arg(zone.number));
        for (const QJsonValue& polygon : polygons) {
            for (const QJsonValue& ringValue : polygon.toArray()) {
                GeoRing ring;
                for (const QJsonValue& v : ringValue.toArray()) {
                    GeoPoint p;
                    if (!position(v, p))
                        return fail(QStringLiteral("zone %1 has a malformed position").arg(zone.number));
                    if (!inRange(p))
                        return fail(QStringLiteral("zone %1: position %2, %3 is out of range")
                                        .arg(zone.number)
                                        .arg(p.lon)
                                        .arg(p.lat));
                    ring.push_back(p);
                }
                if (ring.size() < 3)
                    return fail(
                        QStringLiteral("zone %1 has a ring of fewer than 3 positions").arg(zone.number));
                const GeoPoint& first = ring.front();
                const GeoPoint& last = ring.back();
                if (first.lon != last.lon || first.lat != last.lat) {
                    const bool slack = std::abs(first.lon - last.lon) <= ClosingSlack
                        && std::abs(first.lat - last.lat) <= ClosingSlack;
                    const bool knownSlip = std::any_of(
                        std::begin(openRingSlips), std::end(openRingSlips), [&](const OpenRingSlip& s) {
                            return s.kind == kind.code && s.number == zone.number;
                        });
                    if (!slack && !knownSlip)
                        return fail(QStringLiteral("zone %1 has an open ring (from %2, %3 to %4, %5)")
                                        .arg(zone.number)
                                        .arg(first.lon)
                                        .arg(first.lat)
                                        .arg(last.lon)
                                        .arg(last.lat));
                    ring.push_back(first);
                }
                zone.rings.push_back(std::move(ring));
            }
        }
        if (zone.rings.empty())
            return fail(QStringLiteral("zone %1 has no outline").arg(zone.number));
        zones.emplace(zone.number, std::move(zone));
    }
    for (int n = 1; n <= kind.count; ++n)
        if (!zones.contains(n))
            return fail(QStringLiteral("zone %1 is missing").arg(n));
    for (auto& [number, zone] : zones)
        out.push_back(std::move(zone));
    return true;
}

std::vector<GeoRing> ZoneSource::borders(const std::vector<Zone>& zones)
{
    std::map<VertexKey, int> ids;
    std::vector<GeoPoint> points; // longitudes normalised
    auto vertex = [&](const GeoPoint& p) {
        const auto [it, inserted] = ids.emplace(vertexKey(p), int(points.size()));
        if (inserted)
            points.push_back({ normalLongitude(p.lon), p.lat });
        return it->second;
    };
    struct EdgeUse
    {
        int zone = 0;
        bool otherZone = false;
    };
    std::map<std::pair<int, int>, EdgeUse> edges;
    for (const Zone& zone : zones)
        for (const GeoRing& ring : zone.rings)
            for (size_t i = 0; i + 1 < ring.size(); ++i) {
                const GeoPoint a = ring[i], b = ring[i + 1];
                const int steps = std::max(1, int(std::ceil(std::abs(b.lon - a.lon) / MaxEdgeSpan)));
                int from = vertex(a);
                for (int s = 1; s <= steps; ++s) {
                    const double t = double(s) / steps;
                    const int to = s == steps
                        ? vertex(b)
                        : vertex({ a.lon + t * (b.lon - a.lon), a.lat + t * (b.lat - a.lat) });
                    if (to != from) {
                        auto [it, inserted]
                            = edges.try_emplace(std::minmax(from, to), EdgeUse { zone.number });
                        if (!inserted && it->second.zone != zone.number)
                            it->second.otherZone = true;
                    }
                    from = to;
                }
            }

    // The polygons close along the poles and cut bands round the earth at the date line; those
    // edges border nothing.
    std::vector<std::pair<int, int>> kept;
    for (const auto& [edge, use] : edges) {
        const GeoPoint& a = points[size_t(edge.first)];
        const GeoPoint& b = points[size_t(edge.second)];
        if (std::abs(a.lat) >= PoleLatitude && std::abs(b.lat) >= PoleLatitude)
            continue;
        if (!use.otherZone && a.lon == 180 && b.lon == 180)
            continue;
        kept.push_back(edge);
    }
    std::vector<std::vector<size_t>> incident(points.size());
    for (size_t e = 0; e < kept.size(); ++e) {
        incident[size_t(kept[e].first)].push_back(e);
        incident[size_t(kept[e].second)].push_back(e);
    }
    std::vector<bool> used(kept.size(), false);
    std::vector<GeoRing> out;
    auto walk = [&](int start, size_t edge) {
        GeoRing line { points[size_t(start)] };
        int at = start;
        while (true) {
            used[edge] = true;
            at = kept[edge].first == at ? kept[edge].second : kept[edge].first;
            line.push_back(points[size_t(at)]);
            if (at == start || incident[size_t(at)].size() != 2)
                break;
            const size_t next
                = incident[size_t(at)][0] == edge ? incident[size_t(at)][1] : incident[size_t(at)][0];
            if (used[next])
                break;
            edge = next;
        }
        out.push_back(std::move(line));
    };
    // Lines between junctions first, then the closed borders that meet no other.
    for (size_t v = 0; v < points.size(); ++v)
        if (incident[v].size() != 2)
            for (size_t e : incident[v])
                if (!used[e])
                    walk(int(v), e);
    for (size_t e = 0; e < kept.size(); ++e)
        if (!used[e])
            walk(kept[e].first, e);
    return out;
}

namespace {

// A line with longitudes running on continuously from its first point.
GeoRing unwrapped(const GeoRing& line)
{
    GeoRing out;
    out.reserve(line.size());
    for (const GeoPoint& p : line)
        out.push_back(out.empty() ? p : GeoPoint { out.back().lon + lonStep(out.back().lon, p.lon), p.lat });
    return out;
}

// Cuts a walk where it crosses the map's seam and puts each piece into 0..1.
std::vector<ScalarRing> seamPieces(const GeoRing& walk)
{
    std::vector<ScalarRing> pieces;
    if (walk.size() < 2)
        return pieces;
    const GeoRing line = unwrapped(walk);
    auto x = [](const GeoPoint& p) { return (p.lon - MapScalar::SeamLongitude) / 360.0; };
    auto y = [](const GeoPoint& p) { return (90.0 - p.lat) / 180.0; };
    double cell = std::numeric_limits<double>::quiet_NaN();
    auto add = [&](double px, double py, double c) {
        if (c != cell) {
            pieces.emplace_back();
            cell = c;
        }
        pieces.back().push_back({ static_cast<float>(std::clamp(px - c, 0.0, 1.0)), static_cast<float>(py) });
    };
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const double ax = x(line[i]), ay = y(line[i]), bx = x(line[i + 1]), by = y(line[i + 1]);
        // The seams this segment crosses, in its own direction.
        std::vector<double> cuts { 0 };
        for (double k = std::ceil(std::min(ax, bx)); k < std::max(ax, bx); ++k)
            if (k > std::min(ax, bx))
                cuts.push_back((k - ax) / (bx - ax));
        std::sort(cuts.begin(), cuts.end());
        cuts.push_back(1);
        for (size_t c = 0; c + 1 < cuts.size(); ++c) {
            const double t0 = cuts[c], t1 = cuts[c + 1];
            const double mid = std::floor(ax + (t0 + t1) / 2 * (bx - ax));
            add(ax + t0 * (bx - ax), ay + t0 * (by - ay), mid);
            if (c + 2 == cuts.size())
                add(bx, by, mid);
            else
                add(ax + t1 * (bx - ax), ay + t1 * (by - ay), mid);
        }
    }
    // Consecutive segments of one piece repeat their shared point.
    for (ScalarRing& piece : pieces)
        piece.erase(std::unique(piece.begin(), piece.end(),
                        [](const ScalarPoint& a, const ScalarPoint& b) { return a.x == b.x && a.y == b.y; }),
            piece.end());
    std::erase_if(pieces, [](const ScalarRing& p) { return p.size() < 2; });
    return pieces;
}

// Walks every line once, going on from where the last one ended: through a line not walked
// yet where one starts there, else along the shortest way (in points) over lines already
// walked to the nearest junction where one starts. A walk ends where no such way exists.
std::vector<GeoRing> walks(const std::vector<GeoRing>& lines)
{
    std::map<VertexKey, int> nodeIds;
    auto node
        = [&](const GeoPoint& p) { return nodeIds.emplace(vertexKey(p), int(nodeIds.size())).first->second; };
    struct End
    {
        int from, to;
    };
    std::vector<End> ends;
    for (const GeoRing& l : lines)
        ends.push_back({ node(l.front()), node(l.back()) });
    std::vector<std::vector<size_t>> at(nodeIds.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        at[size_t(ends[i].from)].push_back(i);
        if (ends[i].to != ends[i].from)
            at[size_t(ends[i].to)].push_back(i);
    }
    std::vector<bool> used(lines.size(), false);
    size_t left = lines.size();
    auto append = [&](GeoRing& walk, size_t line, int from) {
        const GeoRing& l = lines[line];
        if (ends[line].from == from)
            walk.insert(walk.end(), l.begin() + 1, l.end());
        else
            walk.insert(walk.end(), l.rbegin() + 1, l.rend());
        return ends[line].from == from ? ends[line].to : ends[line].from;
    };
    auto unusedAt = [&](int n) {
        for (size_t l : at[size_t(n)])
            if (!used[l])
                return std::optional<size_t>(l);
        return std::optional<size_t>();
    };
    std::vector<GeoRing> out;
    while (left > 0) {
        // Start where an odd number of unwalked lines meets, so fewer walks are needed.
        int start = -1;
        for (size_t n = 0; n < at.size() && start < 0; ++n) {
            int unwalked = 0;
            for (size_t l : at[n])
                unwalked += used[l] ? 0 : (ends[l].from == ends[l].to ? 2 : 1);
            if (unwalked % 2 == 1)
                start = int(n);
        }
        if (start < 0)
            for (size_t l = 0; l < lines.size() && start < 0; ++l)
                if (!used[l])
                    start = ends[l].from;
        GeoRing walk;
        for (size_t l : at[size_t(start)])
            if (ends[l].from == start) {
                walk.push_back(lines[l].front());
                break;
            } else if (ends[l].to == start) {
                walk.push_back(lines[l].back());
                break;
            }
        int here = start;
        while (true) {
            if (const auto l = unusedAt(here)) {
                used[*l] = true;
                --left;
                here = append(walk, *l, here);
                continue;
            }
            // Shortest way to a junction with an unwalked line.
            std::vector<size_t> cost(at.size(), std::numeric_limits<size_t>::max());
            std::vector<std::pair<int, size_t>> via(at.size(), { -1, 0 });
            std::priority_queue<std::pair<size_t, int>, std::vector<std::pair<size_t, int>>, std::greater<>>
                queue;
            cost[size_t(here)] = 0;
            queue.push({ 0, here });
            int target = -1;
            while (!queue.empty()) {
                const auto [c, n] = queue.top();
                queue.pop();
                if (c != cost[size_t(n)])
                    continue;
                if (unusedAt(n)) {
                    target = n;
                    break;
                }
                for (size_t l : at[size_t(n)]) {
                    const int other = ends[l].from == n ? ends[l].to : ends[l].from;
                    const size_t next = c + lines[l].size();
                    if (next < cost[size_t(other)]) {
                        cost[size_t(other)] = next;
                        via[size_t(other)] = { n, l };
                        queue.push({ next, other });
                    }
                }
            }
            if (target < 0)
                break;
            std::vector<std::pair<int, size_t>> route;
            for (int n = target; n != here; n = via[size_t(n)].first)
                route.push_back(via[size_t(n)]);
            for (auto it = route.rbegin(); it != route.rend(); ++it)
                here = append(walk, it->second, it->first);
        }
        out.push_back(std::move(walk));
    }
    return out;
}

} // namespace

bool ZoneSource::lists(const std::vector<GeoRing>& borders, size_t maxLists, size_t maxPoints,
    double minTolerance, std::vector<OutlineList>& out, double* usedTolerance, QString* error)
{
    out.clear();
    if (maxPoints < 2)
        return sourceFail(error, QStringLiteral("zone lists: room for fewer than two points"));
    for (double tolerance = minTolerance; tolerance < 5; tolerance *= 1.4) {
        std::vector<GeoRing> thin;
        thin.reserve(borders.size());
        for (const GeoRing& line : borders)
            thin.push_back(DouglasPeucker::simplify(unwrapped(line), tolerance));
        std::vector<ScalarRing> chunks;
        for (const GeoRing& walk : walks(thin))
            for (const ScalarRing& piece : seamPieces(walk))
                for (size_t first = 0; first + 1 < piece.size(); first += maxPoints - 1)
                    chunks.emplace_back(piece.begin() + std::ptrdiff_t(first),
                        piece.begin() + std::ptrdiff_t(std::min(piece.size(), first + maxPoints)));
        if (chunks.size() > maxLists)
            continue;
        for (ScalarRing& c : chunks) {
            OutlineList l;
            l.number = int(out.size() + 1);
            l.points = std::move(c);
            MapScalar::bounds(l.points, l.minX, l.maxX, l.minY, l.maxY);
            out.push_back(std::move(l));
        }
        if (usedTolerance)
            *usedTolerance = tolerance;
        return true;
    }
    return sourceFail(error,
        QStringLiteral("zone lists: the borders do not fit %1 lists of %2 points")
            .arg(maxLists)
            .arg(maxPoints));
}

std::vector<ZoneLabel> ZoneSource::labels(const std::vector<Zone>& zones, QChar kind)
{
    std::vector<ZoneLabel> out;
    for (const Zone& z : zones)
        out.push_back({ kind, z.number, normalLongitude(z.label.lon), z.label.lat });
    return out;
}
