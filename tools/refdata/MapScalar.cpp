#include "MapScalar.h"

#include <algorithm>
#include <cmath>

namespace {

struct UnwrappedPoint
{
    double x;
    double y;
};
using UnwrappedRing = std::vector<UnwrappedPoint>;

// Keeps the part of a closed ring with lo <= x <= hi (one side after the other).
UnwrappedRing clipBelow(const UnwrappedRing& in, double limit, bool keepBelow)
{
    UnwrappedRing out;
    if (in.empty())
        return out;
    auto inside = [&](const UnwrappedPoint& p) { return keepBelow ? p.x <= limit : p.x >= limit; };
    for (size_t i = 0; i < in.size(); ++i) {
        const UnwrappedPoint& a = in[i];
        const UnwrappedPoint& b = in[(i + 1) % in.size()];
        if (inside(a))
            out.push_back(a);
        if (inside(a) != inside(b)) {
            const double t = (limit - a.x) / (b.x - a.x);
            out.push_back({ limit, a.y + t * (b.y - a.y) });
        }
    }
    return out;
}

ScalarRing closedScalar(const UnwrappedRing& in, double shift)
{
    ScalarRing out;
    out.reserve(in.size() + 1);
    for (const UnwrappedPoint& p : in)
        out.push_back({ static_cast<float>(std::clamp(p.x + shift, 0.0, 1.0)), static_cast<float>(p.y) });
    if (!out.empty() && (out.front().x != out.back().x || out.front().y != out.back().y))
        out.push_back(out.front());
    return out;
}

} // namespace

ScalarPoint MapScalar::world(double lon, double lat)
{
    double x = (lon - SeamLongitude) / 360.0;
    x -= std::floor(x);
    return { static_cast<float>(x), static_cast<float>((90.0 - lat) / 180.0) };
}

ScalarPoint MapScalar::germany(double lon, double lat)
{
    return { static_cast<float>(((lon - 6.0) * 783.0 + 300.0) / 7447.0),
        static_cast<float>(((55.0 - lat) * 1306.0 - 10.0) / 10200.0) };
}

std::vector<ScalarRing> MapScalar::worldRing(const GeoRing& ring)
{
    std::vector<ScalarRing> pieces;
    if (ring.size() < 3)
        return pieces;
    UnwrappedRing unwrapped;
    unwrapped.reserve(ring.size());
    double previous = ring.front().lon;
    double offset = 0;
    for (const GeoPoint& p : ring) {
        const double step = p.lon - previous;
        // A jump of more than half the earth is a crossing of the date line, except along the
        // edge of a polar ring that runs from +180 to -180 on the map's border.
        const bool borderEdge
            = std::abs(std::abs(previous) - 180.0) < 1e-9 && std::abs(std::abs(p.lon) - 180.0) < 1e-9;
        if (!borderEdge && step > 180.0)
            offset -= 360.0;
        else if (!borderEdge && step < -180.0)
            offset += 360.0;
        previous = p.lon;
        unwrapped.push_back({ (p.lon + offset - SeamLongitude) / 360.0, (90.0 - p.lat) / 180.0 });
    }
    double minX = unwrapped.front().x, maxX = minX;
    for (const UnwrappedPoint& p : unwrapped) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    const double shift = -std::floor(minX);
    for (UnwrappedPoint& p : unwrapped)
        p.x += shift;
    maxX += shift;
    // Open the ring for clipping; the pieces are closed again.
    if (unwrapped.size() > 1 && unwrapped.front().x == unwrapped.back().x
        && unwrapped.front().y == unwrapped.back().y)
        unwrapped.pop_back();
    if (maxX <= 1.0) {
        pieces.push_back(closedScalar(unwrapped, 0));
        return pieces;
    }
    const UnwrappedRing left = clipBelow(unwrapped, 1.0, true);
    const UnwrappedRing right = clipBelow(clipBelow(unwrapped, 1.0, false), 2.0, true);
    if (left.size() >= 3)
        pieces.push_back(closedScalar(left, 0));
    if (right.size() >= 3)
        pieces.push_back(closedScalar(right, -1.0));
    return pieces;
}

ScalarRing MapScalar::germanyRing(const GeoRing& ring)
{
    ScalarRing out;
    out.reserve(ring.size());
    for (const GeoPoint& p : ring)
        out.push_back(germany(p.lon, p.lat));
    return out;
}

void MapScalar::bounds(const ScalarRing& ring, float& minX, float& maxX, float& minY, float& maxY)
{
    minX = minY = 0;
    maxX = maxY = 0;
    if (ring.empty())
        return;
    minX = maxX = ring.front().x;
    minY = maxY = ring.front().y;
    for (const ScalarPoint& p : ring) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
}
