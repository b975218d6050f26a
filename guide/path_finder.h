#pragma once

// The shortest chain of jumps between two systems in which no jump is longer than a range.
// Systems are found through a grid of cells one range wide, so a search looks only at the
// cells around each system it reaches, never at every pair.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "guide/guide_data.h"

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

// The systems' main-star positions in double, bucketed by cell.
class SystemGrid {
public:
    SystemGrid(const CTeskDoc& doc, double cell);

    // Calls `visit(i)` for every system in the cells around `at` (the cell of `at` and its 26
    // neighbours); together they hold every system within one cell width of it.
    template <class Visit>
    void ForNeighbours(int at, Visit&& visit) const;

    double X(int i) const { return m_points[i].x; }
    double Y(int i) const { return m_points[i].y; }
    double Z(int i) const { return m_points[i].z; }
    double Distance(int a, int b) const;

private:
    struct Point {
        double x, y, z;
        std::int64_t cx, cy, cz;
        bool usable;  // finite coordinates
    };
    static std::uint64_t Key(std::int64_t cx, std::int64_t cy, std::int64_t cz);
    // The range in m_order of one cell; empty when no system is in it.
    std::pair<int, int> Cell(std::int64_t cx, std::int64_t cy, std::int64_t cz) const;

    std::vector<Point> m_points;
    std::vector<int> m_order;  // system indexes grouped by cell
    // Systems spread over a box of few cells index a dense array of cells (m_start[c] to
    // m_start[c + 1] in m_order); a box of many empty cells (an outlier far away) a hash map.
    bool m_dense = false;
    std::int64_t m_min[3] = {}, m_size[3] = {};
    std::vector<int> m_start;
    std::unordered_map<std::uint64_t, std::pair<int, int>> m_cells;  // key -> range in m_order
};

// The shortest chain (by total length) from `start` to `destination` in which every jump is at
// most `range` light years. With `onlyFiltered`, the systems between them must pass `filters`.
// Start and destination the same system: a chain of that one stop.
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

template <class Visit>
void SystemGrid::ForNeighbours(int at, Visit&& visit) const {
    const Point& p = m_points[at];
    if (!p.usable) return;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy)
            for (std::int64_t dz = -1; dz <= 1; ++dz) {
                const auto [first, last] = Cell(p.cx + dx, p.cy + dy, p.cz + dz);
                for (int k = first; k < last; ++k) visit(m_order[k]);
            }
}

}  // namespace orvane
