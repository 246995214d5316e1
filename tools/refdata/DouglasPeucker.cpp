/*
 * Thins a line by repeatedly splitting it at the point furthest from the chord between two kept
 * points, until no point of a span lies beyond the tolerance. A second entry point repeats this
 * with growing tolerances to meet a point limit.
 */
#include "DouglasPeucker.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Distance of p from the segment a-b; from a itself when the segment has no length (closed ring).
double segmentDistance(const GeoPoint& p, const GeoPoint& a, const GeoPoint& b)
{
    // Projects p onto the segment and clamps the foot to its ends. For a (0,0), b (10,0) and p
    // (12,0), t is 1.2, clamped to 1, and the distance is 2.
    const double dx = b.lon - a.lon, dy = b.lat - a.lat;
    const double length2 = dx * dx + dy * dy;
    double t = 0;
    if (length2 > 0)
        t = std::clamp(((p.lon - a.lon) * dx + (p.lat - a.lat) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.lon - (a.lon + t * dx), p.lat - (a.lat + t * dy));
}

} // namespace

GeoRing DouglasPeucker::simplify(const GeoRing& line, double tolerance)
{
    if (line.size() < 3)
        return line;
    std::vector<bool> keep(line.size(), false);
    keep.front() = keep.back() = true;
    // An explicit stack: outlines of tens of thousands of points would overflow recursion.
    std::vector<std::pair<size_t, size_t>> stack { { 0, line.size() - 1 } };
    while (!stack.empty()) {
        const auto [first, last] = stack.back();
        stack.pop_back();
        // Starting below zero lets even a point lying on the chord be picked; worstIndex stays at
        // first only when the span has no inner points.
        double worst = -1;
        size_t worstIndex = first;
        for (size_t i = first + 1; i < last; ++i) {
            const double d = segmentDistance(line[i], line[first], line[last]);
            if (d > worst) {
                worst = d;
                worstIndex = i;
            }
        }
        if (worstIndex != first && worst > tolerance) {
            keep[worstIndex] = true;
            // Both halves share the point just kept, so each span on the stack runs between two
            // kept points.
            stack.emplace_back(first, worstIndex);
            stack.emplace_back(worstIndex, last);
        }
    }
    GeoRing out;
    for (size_t i = 0; i < line.size(); ++i)
        if (keep[i])
            out.push_back(line[i]);
    return out;
}

GeoRing DouglasPeucker::simplifyTo(const GeoRing& line, double tolerance, size_t maxPoints)
{
    GeoRing out = simplify(line, tolerance);
    // A tolerance of 0 would stay 0 when multiplied and loop forever, hence the second condition.
    while (out.size() > maxPoints && tolerance > 0) {
        tolerance *= 1.5;
        // Starts again from the full line, so deviations do not add up over the rounds: 0.01, then
        // 0.015, then 0.0225.
        out = simplify(line, tolerance);
    }
    return out;
}
