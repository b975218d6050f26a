/*
 * A* search for the shortest chain of jumps, followed by helpers that turn the chain into routes.
 * FindPath keeps state only for the systems it reaches and asks the spatial index for the
 * neighbours within range of each system it settles. It then walks the previous links back from
 * the destination and recomputes each jump's length. PathRoutes makes one route per pair of
 * consecutive stops, and NewPathRoutes drops those that HasRouteBetween finds already joined in
 * the document, in either direction.
 */
#include "guide/path_finder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <unordered_map>

#include "model/routes.h"

namespace orvane {

FoundPath FindPath(const CTeskDoc& doc, const SpatialIndex& index, int start, int destination,
                   double range, const GuideFilters& filters, bool onlyFiltered) {
    FoundPath path;
    // An invalid end gives an empty path; equal ends give the one-stop chain even when the range
    // is zero or negative.
    if (ValidSystem(doc, start) < 0 || ValidSystem(doc, destination) < 0) return path;
    if (start == destination) {
        path.stops.push_back({start, 0});
        return path;
    }
    // A zero, negative or NaN range gives an empty path, since no jump could be taken.
    if (!(range > 0) || std::isnan(range)) return path;

    const CStarSystem& target = doc.systems[destination];
    // The start and the destination are always allowed; the filters apply only to the systems in
    // between, and only with onlyFiltered.
    auto allowed = [&](int i) {
        return i == start || i == destination || !onlyFiltered ||
               PassesFilters(doc.systems[i], filters);
    };

    // A* over the jumps: the straight line to the destination never overestimates what is left.
    // Only the systems the search reaches have a state, so a query near the start of a large map
    // touches nothing beyond.
    struct Reached {
        double best = std::numeric_limits<double>::infinity();
        int previous = -1;
        bool done = false;
    };
    std::unordered_map<int, Reached> reached;
    using Entry = std::pair<double, int>;  // estimated total, system
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    reached[start].best = 0;
    // The queue is ordered by the length so far plus the straight line to the destination; for the
    // start the length so far is 0.
    open.push({SystemDistance(doc.systems[start], target), start});
    while (!open.empty()) {
        const int at = open.top().second;
        open.pop();
        Reached& here = reached[at];
        // A system can be queued several times as shorter lengths are found; only its first,
        // cheapest pop counts, and later ones are skipped.
        if (here.done) continue;
        here.done = true;
        // Once the destination is popped its length is final, so the search stops without settling
        // the rest of the queue.
        if (at == destination) break;
        const double best = here.best;
        index.ForWithin(doc.systems[at], range, [&](int next, double jump) {
            if (!allowed(next)) return;
            Reached& there = reached[next];
            // Only a strictly shorter length replaces the known one, so on a tie the first
            // previous system found is kept.
            if (there.done || !(best + jump < there.best)) return;
            there.best = best + jump;
            there.previous = at;
            open.push({there.best + SystemDistance(doc.systems[next], target), next});
        });
    }
    const auto end = reached.find(destination);
    // The destination was never popped, so no chain within range reaches it and the path stays
    // empty.
    if (end == reached.end() || !end->second.done) return path;
    // The start's previous stays -1, which ends the walk; the stops come out destination first and
    // are reversed.
    for (int at = destination; at != -1; at = reached[at].previous) path.stops.push_back({at, 0});
    std::reverse(path.stops.begin(), path.stops.end());
    // Stop 0 keeps jump 0, and the total is the sum of the recomputed jumps.
    for (std::size_t k = 1; k < path.stops.size(); ++k) {
        path.stops[k].jump = SystemDistance(doc.systems[path.stops[k - 1].system],
                                            doc.systems[path.stops[k].system]);
        path.total += path.stops[k].jump;
    }
    return path;
}

FoundPath FindPath(const CTeskDoc& doc, int start, int destination, double range,
                   const GuideFilters& filters, bool onlyFiltered) {
    // The index is built anew for each call, so repeated queries are better served by the overload
    // that takes one.
    return FindPath(doc, SpatialIndex(doc), start, destination, range, filters, onlyFiltered);
}

std::vector<CRoute> PathRoutes(const CTeskDoc& doc, const FoundPath& path) {
    std::vector<CRoute> routes;
    for (std::size_t k = 1; k < path.stops.size(); ++k)
        routes.push_back(
            MakeRoute(doc.systems[path.stops[k - 1].system], doc.systems[path.stops[k].system]));
    return routes;
}

bool HasRouteBetween(const std::vector<CRoute>& routes, const CRoute& route) {
    const auto joins = [](const CRoute& r, float ax, float ay, float az, float bx, float by,
                          float bz) {
        // Coordinates are compared with exact float equality, which matches when both routes were
        // made from the same stored star positions.
        return r.fromX == ax && r.fromY == ay && r.fromZ == az && r.toX == bx && r.toY == by &&
               r.toZ == bz;
    };
    return std::any_of(routes.begin(), routes.end(), [&](const CRoute& r) {
        return joins(r, route.fromX, route.fromY, route.fromZ, route.toX, route.toY, route.toZ) ||
               joins(r, route.toX, route.toY, route.toZ, route.fromX, route.fromY, route.fromZ);
    });
}

std::vector<CRoute> NewPathRoutes(const CTeskDoc& doc, const FoundPath& path) {
    std::vector<CRoute> routes = PathRoutes(doc, path);
    // Each of the chain's routes is dropped if the document already holds a route between the same
    // two ends.
    std::erase_if(routes, [&](const CRoute& r) { return HasRouteBetween(doc.routes, r); });
    return routes;
}

}  // namespace orvane
