#pragma once

// The shortest chain of jumps between two systems in which no jump is longer than a range.
// The systems within a jump are found through the spatial index, so a search looks only at
// the systems around those it reaches, never at every pair nor at the rest of the map.

#include <vector>

#include "guide/guide_data.h"
#include "guide/spatial_index.h"

namespace orvane {

struct PathStop {
    int system = -1;
    double jump = 0;  // light years from the stop before; 0 for the start
};

struct FoundPath {
    std::vector<PathStop> stops;  // start first, destination last; empty when there is no chain
    double total = 0;

    bool Found() const { return !stops.empty(); }
    int Jumps() const { return stops.empty() ? 0 : static_cast<int>(stops.size()) - 1; }
};

// The shortest chain (by total length) from `start` to `destination` in which every jump is at
// most `range` light years. With `onlyFiltered`, the systems between them must pass `filters`.
// Start and destination the same system: a chain of that one stop. `index` is of the
// document's present state.
FoundPath FindPath(const CTeskDoc& doc, const SpatialIndex& index, int start, int destination,
                   double range, const GuideFilters& filters = {}, bool onlyFiltered = false);
// The same for a single query, with an index built for it.
FoundPath FindPath(const CTeskDoc& doc, int start, int destination, double range,
                   const GuideFilters& filters = {}, bool onlyFiltered = false);

// The chain's jumps as routes named and made as the route editor makes them.
std::vector<CRoute> PathRoutes(const CTeskDoc& doc, const FoundPath& path);
// Whether one of `routes` joins the two ends of `route`, in either direction. A route is
// stored by its ends' coordinates, so that is what two routes share when they join the same
// systems.
bool HasRouteBetween(const std::vector<CRoute>& routes, const CRoute& route);
// The chain's routes that the map does not hold yet.
std::vector<CRoute> NewPathRoutes(const CTeskDoc& doc, const FoundPath& path);

}  // namespace orvane
