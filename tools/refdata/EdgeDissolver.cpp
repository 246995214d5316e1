/*
 * Builds outlines by counting how often each edge occurs regardless of direction, dropping those
 * that occur more than once, and walking the rest from end to start. Two squares sharing a side
 * have 8 edges; the shared one goes twice, and the 6 left form one closed ring of 7 points.
 */
#include "EdgeDissolver.h"

#include <cmath>
#include <map>
#include <utility>

namespace {

// Vertices are compared on a grid of 1e-9 degrees so a shared border matches bit for bit.
using VertexKey = std::pair<long long, long long>;

// Rounding to whole grid steps makes the key exact to compare and order, which raw doubles with
// tiny differences would not be.
VertexKey vertexKey(const GeoPoint& p)
{
    return { std::llround(p.lon * 1e9), std::llround(p.lat * 1e9) };
}

} // namespace

std::vector<GeoRing> EdgeDissolver::dissolve(const std::vector<GeoRing>& rings)
{
    struct Edge
    {
        GeoPoint from, to;
        VertexKey fromKey, toKey;
        bool used = false;
    };
    std::vector<Edge> edges;
    std::map<std::pair<VertexKey, VertexKey>, int> undirected;
    for (const GeoRing& ring : rings) {
        size_t n = ring.size();
        // Drops the repeated closing point, as the modulo below already links the last point to
        // the first.
        if (n > 1 && vertexKey(ring.front()) == vertexKey(ring.back()))
            --n;
        if (n < 3)
            continue;
        for (size_t i = 0; i < n; ++i) {
            const GeoPoint& a = ring[i];
            const GeoPoint& b = ring[(i + 1) % n];
            const VertexKey ka = vertexKey(a), kb = vertexKey(b);
            // An edge without length would lead back to its own start and end a walk too early.
            if (ka == kb)
                continue;
            edges.push_back({ a, b, ka, kb });
            // The smaller key goes first, so neighbours running along a border in opposite
            // directions count the same edge.
            ++undirected[ka < kb ? std::make_pair(ka, kb) : std::make_pair(kb, ka)];
        }
    }
    // Walks follow edges only from their start to their end, so neighbouring rings need the same
    // winding for the remaining edges to chain. Several edges may leave one vertex, hence the
    // multimap.
    std::multimap<VertexKey, size_t> outgoing;
    for (size_t i = 0; i < edges.size(); ++i) {
        const Edge& e = edges[i];
        const auto key
            = e.fromKey < e.toKey ? std::make_pair(e.fromKey, e.toKey) : std::make_pair(e.toKey, e.fromKey);
        if (undirected[key] == 1)
            outgoing.emplace(e.fromKey, i);
        else
            edges[i].used = true;
    }
    std::vector<GeoRing> out;
    for (size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used)
            continue;
        GeoRing ring { edges[start].from };
        size_t current = start;
        while (true) {
            Edge& e = edges[current];
            e.used = true;
            ring.push_back(e.to);
            if (e.toKey == edges[start].fromKey)
                break;
            size_t next = edges.size();
            const auto range = outgoing.equal_range(e.toKey);
            for (auto it = range.first; it != range.second; ++it)
                if (!edges[it->second].used) {
                    next = it->second;
                    break;
                }
            if (next == edges.size())
                break; // an open chain: dirty input, the ring is closed where it stopped
            current = next;
        }
        // A closed triangle has four points; anything shorter encloses no area and is dropped.
        if (ring.size() >= 4) {
            if (vertexKey(ring.front()) != vertexKey(ring.back()))
                ring.push_back(ring.front());
            out.push_back(std::move(ring));
        }
    }
    return out;
}
