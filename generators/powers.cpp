#include "generators/powers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <tuple>

#include "model/entities.h"

namespace orvane {

namespace {

// The reach is measured on about this many systems.
constexpr int kReachSample = 256;
constexpr double kReachPerNeighbourDistance = 2;
// The powers stop growing once this share of the systems belongs to one.
constexpr std::int64_t kHeldNumerator = 3, kHeldDenominator = 5;
// A name already taken is drawn again this many times before it is numbered.
constexpr int kNameDraws = 20;
constexpr std::string_view kForms[] = {
    "Empire",  "Republic", "League",     "Dominion",   "Union",       "Hegemony",
    "Compact", "Concord",  "Federation", "Collective", "Directorate", "Commonwealth",
};

using Point = std::array<double, 3>;

Point PositionOf(const CStarSystem& system) {
    const CStar& star = system.stars[0];
    return {star.x, star.y, star.z};
}

// In doubles, the square of the farthest float coordinates' distance is far from overflowing.
double SquaredDistance(const Point& a, const Point& b) {
    const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

double Distance(const Point& a, const Point& b) { return std::sqrt(SquaredDistance(a, b)); }

// A whole number from 0 to `count` - 1, for counts beyond one draw's 32768 values.
int DrawBelow(RandomSource& random, int count) {
    const std::int64_t wide = std::int64_t{random.Full()} * 32768 + random.Full();
    return static_cast<int>(wide % count);
}

bool TakesPart(const CStarSystem& system) { return !system.IsOutstation(); }

// The systems that take part, in cells as wide as the reach: whatever lies within the reach
// of a system lies in its cell or in one of the 26 around it.
class ReachGrid {
public:
    ReachGrid(const std::vector<CStarSystem>& systems, const std::vector<Point>& points,
              double reach)
        : m_points(points), m_reach(reach), m_squaredReach(reach * reach) {
        for (const Point& p : points)
            for (int axis = 0; axis < 3; ++axis) m_min[axis] = std::min(m_min[axis], p[axis]);
        for (int i = 0; i < static_cast<int>(points.size()); ++i)
            if (TakesPart(systems[i])) m_cells.push_back({CellOf(points[i]), i});
        std::sort(m_cells.begin(), m_cells.end());
    }

    template <class Visit>
    void ForEachWithin(int from, Visit&& visit) const {
        const Cell centre = CellOf(m_points[from]);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    const Cell cell{centre[0] + dx, centre[1] + dy, centre[2] + dz};
                    auto it = std::lower_bound(m_cells.begin(), m_cells.end(),
                                               std::pair<Cell, int>{cell, -1});
                    for (; it != m_cells.end() && it->first == cell; ++it)
                        if (it->second != from &&
                            SquaredDistance(m_points[from], m_points[it->second]) <= m_squaredReach)
                            visit(it->second);
                }
    }

private:
    using Cell = std::array<std::int64_t, 3>;
    // Far-flung systems share the outermost cells rather than overflow the cell numbers.
    static constexpr double kLastCell = 1e15;

    Cell CellOf(const Point& p) const {
        Cell cell{};
        for (int axis = 0; axis < 3; ++axis)
            cell[axis] = static_cast<std::int64_t>(
                std::min(std::floor((p[axis] - m_min[axis]) / m_reach), kLastCell));
        return cell;
    }

    const std::vector<Point>& m_points;
    double m_reach;
    double m_squaredReach;
    Point m_min{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                std::numeric_limits<double>::infinity()};
    std::vector<std::pair<Cell, int>> m_cells;
};

// A name no power has yet: a made-up word and a form of rule, "Qarven Hegemony".
std::string InventName(const std::vector<std::string>& taken, RandomSource& random) {
    const auto free = [&](const std::string& name) {
        return std::none_of(taken.begin(), taken.end(),
                            [&](const std::string& t) { return SameEntity(t, name); });
    };
    std::string name;
    for (int draw = 0; draw < kNameDraws; ++draw) {
        name = RandomName(random) + " " +
               std::string(kForms[DrawBelow(random, static_cast<int>(std::size(kForms)))]);
        if (free(name)) return name;
    }
    for (int number = 2;; ++number)
        if (free(name + " " + std::to_string(number))) return name + " " + std::to_string(number);
}

// The new capitals: the first anywhere (or far from the entities already there), each next one
// drawn among the free systems at least half as far from every capital as the farthest is.
std::vector<int> FoundCapitals(const std::vector<CStarSystem>& systems,
                               const std::vector<Point>& points,
                               const std::vector<std::vector<int>>& powers, int count,
                               RandomSource& random) {
    const int n = static_cast<int>(systems.size());
    std::vector<char> free(n);
    for (int i = 0; i < n; ++i) free[i] = TakesPart(systems[i]) && EntityOf(systems[i]).empty();
    // Each system's squared distance to the nearest capital, old or new.
    std::vector<double> apart(n, std::numeric_limits<double>::infinity());
    const auto found = [&](int capital) {
        for (int i = 0; i < n; ++i)
            apart[i] = std::min(apart[i], SquaredDistance(points[i], points[capital]));
    };
    for (const std::vector<int>& power : powers) found(power.front());
    std::vector<int> capitals;
    for (int k = 0; k < std::min(count, kMaxPowers); ++k) {
        double farthest = -1;
        for (int i = 0; i < n; ++i)
            if (free[i]) farthest = std::max(farthest, apart[i]);
        if (farthest < 0) break;  // no free system left
        const double enough = farthest / 4;  // half the distance
        int candidates = 0;
        for (int i = 0; i < n; ++i) candidates += free[i] && apart[i] >= enough;
        int pick = DrawBelow(random, candidates);
        int capital = 0;
        while (!(free[capital] && apart[capital] >= enough && pick-- == 0)) ++capital;
        free[capital] = 0;
        found(capital);
        capitals.push_back(capital);
    }
    return capitals;
}

// Every power grows from all of its systems at once, nearest first along chains of jumps
// within the reach, so that each system it takes is joined to it by such a jump.
void Grow(std::vector<CStarSystem>& systems, const std::vector<Point>& points,
          const std::vector<std::string>& names, const std::vector<std::vector<int>>& powers) {
    const int n = static_cast<int>(systems.size());
    const double reach = PowerReach(systems);
    std::optional<ReachGrid> grid;
    if (reach > 0 && std::isfinite(reach)) grid.emplace(systems, points, reach);
    using Step = std::tuple<double, int, int>;  // distance along the chain, system, power
    std::priority_queue<Step, std::vector<Step>, std::greater<>> queue;
    std::int64_t seeds = 0;
    for (int p = 0; p < static_cast<int>(powers.size()); ++p)
        for (int system : powers[p]) queue.push({0.0, system, p}), ++seeds;
    const std::int64_t enough = std::max(seeds, n * kHeldNumerator / kHeldDenominator);
    std::vector<int> owner(n, -1);
    std::int64_t held = 0;
    while (!queue.empty() && held < enough) {
        const auto [distance, system, power] = queue.top();
        queue.pop();
        if (owner[system] >= 0) continue;
        owner[system] = power;
        ++held;
        if (EntityOf(systems[system]).empty())
            systems[system].stars[0].controllingEntity = names[power];
        if (!grid) continue;
        grid->ForEachWithin(system, [&](int next) {
            if (owner[next] < 0)
                queue.push({distance + Distance(points[system], points[next]), next, power});
        });
    }
}

}  // namespace

double PowerReach(const std::vector<CStarSystem>& systems) {
    const int n = static_cast<int>(systems.size());
    if (n < 2) return 0;
    std::vector<Point> points(n);
    for (int i = 0; i < n; ++i) points[i] = PositionOf(systems[i]);
    const int step = std::max(1, n / kReachSample);
    std::vector<double> nearest;
    for (int i = 0; i < n; i += step) {
        double best = std::numeric_limits<double>::infinity();
        for (int j = 0; j < n; ++j)
            if (j != i) best = std::min(best, SquaredDistance(points[i], points[j]));
        nearest.push_back(best);
    }
    const auto middle = nearest.begin() + static_cast<std::ptrdiff_t>(nearest.size() / 2);
    std::nth_element(nearest.begin(), middle, nearest.end());
    return kReachPerNeighbourDistance * std::sqrt(*middle);
}

std::vector<int> SeedPowers(std::vector<CStarSystem>& systems, int count, RandomSource& random) {
    std::vector<Point> points(systems.size());
    for (std::size_t i = 0; i < systems.size(); ++i) points[i] = PositionOf(systems[i]);
    // The entities already there grow too, from all of their systems.
    std::vector<std::string> names;
    std::vector<std::vector<int>> powers;
    for (MapEntity& entity : MapEntities(systems)) {
        names.push_back(std::move(entity.name));
        powers.push_back(std::move(entity.systems));
    }
    const std::vector<int> capitals = FoundCapitals(systems, points, powers, count, random);
    for (int capital : capitals) {
        names.push_back(InventName(names, random));
        powers.push_back({capital});
        systems[capital].stars[0].controllingEntity = names.back();
    }
    Grow(systems, points, names, powers);
    return capitals;
}

}  // namespace orvane
