#include "guide/path_finder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <queue>

#include "model/routes.h"

namespace orvane {

namespace {

// Cell coordinates are clamped to this magnitude so that a tiny range over huge coordinates
// cannot overflow; clamping keeps neighbours neighbours.
constexpr double kCellLimit = 1e15;

std::int64_t CellOf(double v, double cell) {
    return static_cast<std::int64_t>(std::clamp(std::floor(v / cell), -kCellLimit, kCellLimit));
}

}  // namespace

SystemGrid::SystemGrid(const CTeskDoc& doc, double cell) {
    const int n = static_cast<int>(doc.systems.size());
    m_points.resize(n);
    std::int64_t low[3] = {INT64_MAX, INT64_MAX, INT64_MAX};
    std::int64_t high[3] = {INT64_MIN, INT64_MIN, INT64_MIN};
    int usable = 0;
    for (int i = 0; i < n; ++i) {
        const CStar& s = doc.systems[i].stars[0];
        Point& p = m_points[i];
        p.x = s.x, p.y = s.y, p.z = s.z;
        p.usable = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        if (!p.usable) continue;
        ++usable;
        p.cx = CellOf(p.x, cell), p.cy = CellOf(p.y, cell), p.cz = CellOf(p.z, cell);
        const std::int64_t c[3] = {p.cx, p.cy, p.cz};
        for (int a = 0; a < 3; ++a)
            low[a] = std::min(low[a], c[a]), high[a] = std::max(high[a], c[a]);
    }
    if (usable == 0) return;
    double cells = 1;
    for (int a = 0; a < 3; ++a) {
        m_min[a] = low[a];
        m_size[a] = high[a] - low[a] + 1;
        cells *= static_cast<double>(m_size[a]);
    }
    m_dense = cells <= 4.0 * usable + 64;
    if (m_dense) {
        // Counting sort by cell.
        auto index = [&](const Point& p) {
            return ((p.cx - m_min[0]) * m_size[1] + (p.cy - m_min[1])) * m_size[2] +
                   (p.cz - m_min[2]);
        };
        m_start.assign(static_cast<std::size_t>(cells) + 1, 0);
        for (const Point& p : m_points)
            if (p.usable) ++m_start[index(p) + 1];
        for (std::size_t c = 1; c < m_start.size(); ++c) m_start[c] += m_start[c - 1];
        m_order.resize(usable);
        std::vector<int> fill(m_start.begin(), m_start.end() - 1);
        for (int i = 0; i < n; ++i)
            if (m_points[i].usable) m_order[fill[index(m_points[i])]++] = i;
        return;
    }
    std::vector<std::pair<std::uint64_t, int>> keyed;
    keyed.reserve(usable);
    for (int i = 0; i < n; ++i)
        if (m_points[i].usable)
            keyed.push_back({Key(m_points[i].cx, m_points[i].cy, m_points[i].cz), i});
    std::sort(keyed.begin(), keyed.end());
    m_order.reserve(keyed.size());
    m_cells.reserve(keyed.size());
    for (std::size_t k = 0; k < keyed.size(); ++k) {
        if (k == 0 || keyed[k].first != keyed[k - 1].first)
            m_cells[keyed[k].first] = {static_cast<int>(k), static_cast<int>(k)};
        m_order.push_back(keyed[k].second);
        ++m_cells[keyed[k].first].second;
    }
}

std::pair<int, int> SystemGrid::Cell(std::int64_t cx, std::int64_t cy, std::int64_t cz) const {
    if (m_dense) {
        const std::int64_t x = cx - m_min[0], y = cy - m_min[1], z = cz - m_min[2];
        if (x < 0 || y < 0 || z < 0 || x >= m_size[0] || y >= m_size[1] || z >= m_size[2])
            return {0, 0};
        const std::int64_t c = (x * m_size[1] + y) * m_size[2] + z;
        return {m_start[c], m_start[c + 1]};
    }
    const auto it = m_cells.find(Key(cx, cy, cz));
    return it == m_cells.end() ? std::pair{0, 0} : it->second;
}

std::uint64_t SystemGrid::Key(std::int64_t cx, std::int64_t cy, std::int64_t cz) {
    // Distinct cells may share a key; the distance check after the lookup sorts them out, and
    // a shared key only adds candidates.
    auto mix = [](std::uint64_t h, std::int64_t v) {
        h ^= static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    };
    return mix(mix(mix(0, cx), cy), cz);
}

double SystemGrid::Distance(int a, int b) const {
    const Point& p = m_points[a];
    const Point& q = m_points[b];
    const double dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

FoundPath FindPath(const CTeskDoc& doc, int start, int destination, double range,
                   const GuideFilters& filters, bool onlyFiltered) {
    FoundPath path;
    const int n = static_cast<int>(doc.systems.size());
    if (ValidSystem(doc, start) < 0 || ValidSystem(doc, destination) < 0) return path;
    if (start == destination) {
        path.stops.push_back({start, 0});
        return path;
    }
    if (!(range > 0) || std::isnan(range)) return path;

    // A range beyond every coordinate still needs a finite cell.
    const double cell = std::min(range, std::numeric_limits<double>::max() / 4);
    const SystemGrid grid(doc, cell);
    auto allowed = [&](int i) {
        return i == start || i == destination || !onlyFiltered ||
               PassesFilters(doc.systems[i], filters);
    };

    // A* over the jumps: the straight line to the destination never overestimates what is left.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    std::vector<double> best(n, kInf);
    std::vector<int> previous(n, -1);
    std::vector<char> done(n, 0);
    using Entry = std::pair<double, int>;  // estimated total, system
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    best[start] = 0;
    open.push({grid.Distance(start, destination), start});
    while (!open.empty()) {
        const int at = open.top().second;
        open.pop();
        if (done[at]) continue;
        done[at] = 1;
        if (at == destination) break;
        grid.ForNeighbours(at, [&](int next) {
            if (done[next] || !allowed(next)) return;
            const double jump = grid.Distance(at, next);
            if (!(jump <= range)) return;
            const double g = best[at] + jump;
            if (g < best[next]) {
                best[next] = g;
                previous[next] = at;
                open.push({g + grid.Distance(next, destination), next});
            }
        });
    }
    if (!done[destination]) return path;
    for (int at = destination; at != -1; at = previous[at]) path.stops.push_back({at, 0});
    std::reverse(path.stops.begin(), path.stops.end());
    for (std::size_t k = 1; k < path.stops.size(); ++k) {
        path.stops[k].jump = grid.Distance(path.stops[k - 1].system, path.stops[k].system);
        path.total += path.stops[k].jump;
    }
    return path;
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
    std::erase_if(routes, [&](const CRoute& r) { return HasRouteBetween(doc.routes, r); });
    return routes;
}

}  // namespace orvane
