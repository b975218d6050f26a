#include "model/territories.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <queue>

#include "model/entities.h"

namespace orvane {

namespace {

// How many of the nearest systems are asked about each system's borders: far more than the
// systems that can share a border with it, however they stand.
constexpr std::size_t kBorderCandidates = 32;

struct TreePoint {
    std::array<double, 3> p;
    int system;
};

// A k-d tree over points, split at the median of its widest side, kept in one array: the
// point at the middle of a range splits it, its axis stored beside it.
class PointTree {
public:
    explicit PointTree(std::vector<TreePoint> points)
        : m_points(std::move(points)), m_axis(m_points.size(), 0) {
        Build(0, m_points.size());
    }

    const std::vector<TreePoint>& Points() const { return m_points; }

    // The up to `k` points nearest to `q` within `radius`, nearest first, as (squared distance,
    // index into Points()).
    void Nearest(const std::array<double, 3>& q, std::size_t k, double radius,
                 std::vector<std::pair<double, std::size_t>>& out) const {
        out.clear();
        if (k == 0) return;
        double bound = radius * radius;
        std::priority_queue<std::pair<double, std::size_t>> best;  // farthest on top
        Search(0, m_points.size(), q, k, bound, best);
        out.resize(best.size());
        for (std::size_t i = best.size(); i-- > 0; best.pop()) out[i] = best.top();
    }

    // Every point within `radius` of `q`, as indexes into Points(), in no order.
    void Within(const std::array<double, 3>& q, double radius,
                std::vector<std::size_t>& out) const {
        WithinRange(0, m_points.size(), q, radius * radius, out);
    }

private:
    void WithinRange(std::size_t lo, std::size_t hi, const std::array<double, 3>& q, double r2,
                     std::vector<std::size_t>& out) const {
        if (lo >= hi) return;
        const std::size_t mid = lo + (hi - lo) / 2;
        const TreePoint& point = m_points[mid];
        double d2 = 0;
        for (int a = 0; a < 3; ++a) d2 += (q[a] - point.p[a]) * (q[a] - point.p[a]);
        if (d2 <= r2) out.push_back(mid);
        const int axis = m_axis[mid];
        const double diff = q[axis] - point.p[axis];
        if (diff <= 0 || diff * diff <= r2) WithinRange(lo, mid, q, r2, out);
        if (diff >= 0 || diff * diff <= r2) WithinRange(mid + 1, hi, q, r2, out);
    }

    void Build(std::size_t lo, std::size_t hi) {
        // Ranges are halved, so the depth is that of a balanced tree.
        if (hi - lo < 2) return;
        std::array<double, 3> min = m_points[lo].p, max = min;
        for (std::size_t i = lo + 1; i < hi; ++i)
            for (int a = 0; a < 3; ++a) {
                min[a] = std::min(min[a], m_points[i].p[a]);
                max[a] = std::max(max[a], m_points[i].p[a]);
            }
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (max[a] - min[a] > max[axis] - min[axis]) axis = a;
        const std::size_t mid = lo + (hi - lo) / 2;
        std::nth_element(m_points.begin() + static_cast<std::ptrdiff_t>(lo),
                         m_points.begin() + static_cast<std::ptrdiff_t>(mid),
                         m_points.begin() + static_cast<std::ptrdiff_t>(hi),
                         [axis](const TreePoint& a, const TreePoint& b) {
                             return a.p[axis] < b.p[axis];
                         });
        m_axis[mid] = static_cast<std::uint8_t>(axis);
        Build(lo, mid);
        Build(mid + 1, hi);
    }

    void Search(std::size_t lo, std::size_t hi, const std::array<double, 3>& q, std::size_t k,
                double& bound, std::priority_queue<std::pair<double, std::size_t>>& best) const {
        if (lo >= hi) return;
        const std::size_t mid = lo + (hi - lo) / 2;
        const TreePoint& point = m_points[mid];
        double d2 = 0;
        for (int a = 0; a < 3; ++a) d2 += (q[a] - point.p[a]) * (q[a] - point.p[a]);
        if (d2 <= bound) {
            best.emplace(d2, mid);
            if (best.size() > k) best.pop();
            if (best.size() == k) bound = std::min(bound, best.top().first);
        }
        const int axis = m_axis[mid];
        const double diff = q[axis] - point.p[axis];
        if (diff < 0) {
            Search(lo, mid, q, k, bound, best);
            if (diff * diff <= bound) Search(mid + 1, hi, q, k, bound, best);
        } else {
            Search(mid + 1, hi, q, k, bound, best);
            if (diff * diff <= bound) Search(lo, mid, q, k, bound, best);
        }
    }

    std::vector<TreePoint> m_points;
    std::vector<std::uint8_t> m_axis;
};

std::array<double, 3> PositionOf(const CStarSystem& system, bool flat) {
    const CStar& main = system.stars[0];
    return {main.x, main.y, flat ? 0.0 : static_cast<double>(main.z)};
}

bool Finite(const std::array<double, 3>& p) {
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

double Distance2(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    double d2 = 0;
    for (int k = 0; k < 3; ++k) d2 += (a[k] - b[k]) * (a[k] - b[k]);
    return d2;
}

// The systems with an entity and a finite position, in the map's order.
std::vector<TreePoint> EntityPoints(const std::vector<CStarSystem>& systems,
                                    const TerritoryMap& map, bool flat) {
    std::vector<TreePoint> points;
    for (int i = 0; i < static_cast<int>(systems.size()); ++i) {
        if (map.territoryOf[i] < 0) continue;
        const auto p = PositionOf(systems[i], flat);
        if (Finite(p)) points.push_back({p, i});
    }
    return points;
}

// An entity's name as one number, as written (a territory is named as its first system writes
// it); 0 for none.
std::uint64_t EntityKey(std::string_view entity) {
    const std::string_view name = TrimmedEntityName(entity);
    if (name.empty()) return 0;
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return h | 1;
}

std::uint32_t NameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : TrimmedEntityName(name)) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // FNV leaves the low bits, which pick the colour, poorly mixed: stir them.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

void AssignColours(TerritoryMap& map, const TerritorySettings& settings) {
    const std::size_t n = kTerritoryPalette.size();
    std::array<bool, kTerritoryPalette.size()> used{};
    for (std::size_t t = 0; t < map.territories.size(); ++t) {
        Territory& territory = map.territories[t];
        if (const Rgb* chosen = settings.ColourOf(territory.name)) {
            territory.colour = *chosen;
            continue;
        }
        // From the colour the name picks on: the first no territory before holds while the
        // palette lasts, else the first no neighbour before holds.
        const std::size_t preferred = NameHash(territory.name) % n;
        const auto neighbourHolds = [&](Rgb colour) {
            return std::any_of(territory.neighbours.begin(), territory.neighbours.end(),
                               [&](int other) {
                                   return static_cast<std::size_t>(other) < t &&
                                          map.territories[other].colour == colour;
                               });
        };
        std::size_t pick = preferred;
        bool found = false;
        for (std::size_t step = 0; step < n && !found; ++step)
            if (!used[(preferred + step) % n]) {
                pick = (preferred + step) % n;
                found = true;
            }
        for (std::size_t step = 0; step < n && !found; ++step)
            if (!neighbourHolds(kTerritoryPalette[(preferred + step) % n])) {
                pick = (preferred + step) % n;
                found = true;
            }
        territory.colour = kTerritoryPalette[pick];
        used[pick] = true;
    }
}

}  // namespace

const Rgb* TerritorySettings::ColourOf(std::string_view entity) const {
    for (const Colour& c : colours)
        if (SameEntity(c.entity, entity)) return &c.rgb;
    return nullptr;
}

void TerritorySettings::SetColour(std::string_view entity, Rgb rgb) {
    for (Colour& c : colours)
        if (SameEntity(c.entity, entity)) {
            c.rgb = rgb;
            return;
        }
    colours.push_back({std::string(TrimmedEntityName(entity)), rgb});
}

double TypicalNeighbourDistance(const std::vector<CStarSystem>& systems) {
    std::vector<TreePoint> points;
    for (int i = 0; i < static_cast<int>(systems.size()); ++i) {
        const auto p = PositionOf(systems[i], false);
        if (Finite(p)) points.push_back({p, i});
    }
    if (points.size() < 2) return 1;
    const PointTree tree(points);
    // A sample of the systems tells the median as well as all of them would.
    constexpr std::size_t kSample = 20000;
    const std::size_t step = std::max<std::size_t>(1, points.size() / kSample);
    std::vector<double> nearest;
    std::vector<std::pair<double, std::size_t>> found;
    for (std::size_t i = 0; i < points.size(); i += step) {
        tree.Nearest(points[i].p, 2, std::numeric_limits<double>::infinity(), found);
        // The first found is the system itself, or another at the very same place.
        if (found.size() == 2 && found[1].first > 0) nearest.push_back(std::sqrt(found[1].first));
    }
    if (nearest.empty()) return 1;
    auto middle = nearest.begin() + static_cast<std::ptrdiff_t>(nearest.size() / 2);
    std::nth_element(nearest.begin(), middle, nearest.end());
    if (!std::isfinite(*middle)) return 1;
    const double unit = std::pow(10.0, std::floor(std::log10(*middle)) - 1);
    return std::round(*middle / unit) * unit;
}

double TerritoryReach(const std::vector<CStarSystem>& systems, const TerritorySettings& settings) {
    const double reach = settings.reach > 0 && std::isfinite(settings.reach)
                             ? settings.reach
                             : TypicalNeighbourDistance(systems);
    return std::clamp(reach, kMinTerritoryReach, kMaxTerritoryReach);
}

namespace {

// The territories of the map but for their neighbours and colours: who holds which systems, the
// reach, each territory's room and centre.
TerritoryMap HeldTerritories(const std::vector<CStarSystem>& systems,
                             const TerritorySettings& settings) {
    TerritoryMap map;
    map.territoryOf.assign(systems.size(), -1);
    for (MapEntity& entity : MapEntities(systems)) {
        for (int s : entity.systems) map.territoryOf[s] = static_cast<int>(map.territories.size());
        Territory territory;
        territory.name = std::move(entity.name);
        territory.systems = std::move(entity.systems);
        map.territories.push_back(std::move(territory));
    }
    if (map.territories.empty()) return map;
    map.reach = TerritoryReach(systems, settings);
    const double reach = map.reach;
    for (Territory& territory : map.territories) {
        std::size_t placed = 0;
        for (int s : territory.systems) {
            const auto p = PositionOf(systems[s], false);
            if (!Finite(p)) continue;
            for (int a = 0; a < 3; ++a) {
                const double lo = p[a] - reach, hi = p[a] + reach;
                territory.min[a] = placed ? std::min(territory.min[a], lo) : lo;
                territory.max[a] = placed ? std::max(territory.max[a], hi) : hi;
                territory.centre[a] += p[a];
            }
            ++placed;
        }
        territory.placed = placed > 0;
        if (placed)
            for (double& c : territory.centre) c /= static_cast<double>(placed);
    }
    return map;
}

// The systems of other territories that the system at `a` of the tree shares a border with,
// ascending. Two territories touch where a system of each lies within twice the reach of the
// other and the sphere on the two as its diameter holds no third system: the point midway is
// then nearest to both, within reach of both. A system nearer to that point than the two are
// is nearer to the first than the second is, so it is among the ones found before it.
void BorderPartners(const PointTree& tree, const TerritoryMap& map, std::size_t a,
                    std::vector<std::pair<double, std::size_t>>& near, std::vector<int>& out) {
    out.clear();
    const auto& points = tree.Points();
    const TreePoint& pa = points[a];
    tree.Nearest(pa.p, kBorderCandidates, 2 * map.reach, near);
    const int ta = map.territoryOf[pa.system];
    for (std::size_t j = 0; j < near.size(); ++j) {
        const TreePoint& b = points[near[j].second];
        if (map.territoryOf[b.system] == ta) continue;
        const std::array<double, 3> mid = {(pa.p[0] + b.p[0]) / 2, (pa.p[1] + b.p[1]) / 2,
                                           (pa.p[2] + b.p[2]) / 2};
        const double half2 = Distance2(pa.p, mid);
        bool blocked = false;
        for (std::size_t c = 0; c < j && !blocked; ++c) {
            const TreePoint& other = points[near[c].second];
            blocked = other.system != pa.system && Distance2(other.p, mid) < half2;
        }
        if (!blocked) out.push_back(b.system);
    }
    std::sort(out.begin(), out.end());
}

// Each territory's neighbours from every system's border partners, then the colours.
void JoinNeighbours(TerritoryMap& map, const std::vector<std::vector<int>>& partners,
                    const TerritorySettings& settings) {
    std::vector<std::pair<int, int>> touching;
    for (std::size_t s = 0; s < partners.size(); ++s) {
        const int ta = map.territoryOf[s];
        for (int b : partners[s]) {
            const int tb = map.territoryOf[b];
            touching.emplace_back(std::min(ta, tb), std::max(ta, tb));
        }
    }
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    for (const auto& [a, b] : touching) {
        map.territories[a].neighbours.push_back(b);
        map.territories[b].neighbours.push_back(a);
    }
    for (Territory& territory : map.territories)
        std::sort(territory.neighbours.begin(), territory.neighbours.end());
    AssignColours(map, settings);
}

// What cutting pieces needs besides the map: the plane, the circles' sides and room to work in.
struct Cutter {
    Cutter(double planeZ, int segments) : planeZ(planeZ), segments(segments) {}

    double planeZ;
    int segments;
    std::vector<std::pair<double, std::size_t>> near;
    // The polygon in coordinates about its system, as points and the system across each edge.
    std::vector<std::array<double, 2>> poly, clipped;
    std::vector<int> across, clippedAcross;

    // The piece of the system at `a` of the tree; false when it has none in the plane.
    bool Cut(const PointTree& tree, const TerritoryMap& map, std::size_t a, TerritoryPiece& piece);
};

bool Cutter::Cut(const PointTree& tree, const TerritoryMap& map, std::size_t ia,
                 TerritoryPiece& piece) {
    const auto& points = tree.Points();
    const TreePoint& a = points[ia];
    const double reach = map.reach;
    const double dz = planeZ - a.p[2];
    if (!(std::abs(dz) < reach)) return false;
    const double radius = std::sqrt(reach * reach - dz * dz);
    poly.clear();
    across.assign(static_cast<std::size_t>(segments), -1);
    for (int k = 0; k < segments; ++k) {
        const double angle = 2 * std::numbers::pi * k / segments;
        poly.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    tree.Nearest(a.p, kBorderCandidates, 2 * reach, near);
    for (const auto& [d2, index] : near) {
        const TreePoint& b = points[index];
        if (b.system == a.system) continue;
        // Points p of the plane nearer to a than to b: 2 (p - a).(b - a) <= |b - a|^2, which
        // in the plane's coordinates about a reads n.(u, v) <= c.
        const double nx = b.p[0] - a.p[0], ny = b.p[1] - a.p[1];
        const double c = (d2 - 2 * dz * (b.p[2] - a.p[2])) / 2;
        const double n = std::hypot(nx, ny);
        if (n == 0) {
            // b straight above or below a (or at its place): the plane is wholly the one's
            // or the other's; on a tie the first system by index keeps it.
            if (c < 0 || (c == 0 && b.system < a.system)) return false;
            continue;
        }
        if (radius * n <= c) continue;  // the line passes outside the circle
        clipped.clear();
        clippedAcross.clear();
        const std::size_t count = poly.size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto& p = poly[i];
            const auto& q = poly[(i + 1) % count];
            const double sp = nx * p[0] + ny * p[1] - c, sq = nx * q[0] + ny * q[1] - c;
            const bool inP = sp <= 0, inQ = sq <= 0;
            if (inP) {
                clipped.push_back(p);
                clippedAcross.push_back(across[i]);
            }
            if (inP != inQ) {
                const double t = sp / (sp - sq);
                clipped.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1])});
                clippedAcross.push_back(inP ? b.system : across[i]);
            }
        }
        poly.swap(clipped);
        across.swap(clippedAcross);
        if (poly.size() < 3) return false;
    }
    piece.territory = map.territoryOf[a.system];
    piece.system = a.system;
    piece.points.clear();
    for (const auto& [u, v] : poly)
        piece.points.push_back({static_cast<float>(a.p[0] + u), static_cast<float>(a.p[1] + v)});
    piece.across = across;
    return true;
}

// Where each system stands among the tree's points, or -1.
std::vector<int> PointOfSystem(const PointTree& tree, std::size_t systems) {
    std::vector<int> at(systems, -1);
    const auto& points = tree.Points();
    for (std::size_t k = 0; k < points.size(); ++k) at[points[k].system] = static_cast<int>(k);
    return at;
}

// Every system's border partners.
std::vector<std::vector<int>> AllBorderPartners(const std::vector<CStarSystem>& systems,
                                                const TerritoryMap& map) {
    std::vector<std::vector<int>> partners(systems.size());
    const PointTree tree(EntityPoints(systems, map, false));
    std::vector<std::pair<double, std::size_t>> near;
    for (std::size_t k = 0; k < tree.Points().size(); ++k)
        BorderPartners(tree, map, k, near, partners[tree.Points()[k].system]);
    return partners;
}

}  // namespace

TerritoryMap BuildTerritories(const std::vector<CStarSystem>& systems,
                              const TerritorySettings& settings) {
    TerritoryMap map = HeldTerritories(systems, settings);
    if (!map.territories.empty()) JoinNeighbours(map, AllBorderPartners(systems, map), settings);
    return map;
}

bool IsBorderEdge(const TerritoryMap& map, const TerritoryPiece& piece, std::size_t k) {
    const int other = piece.across[k];
    return other < 0 || map.territoryOf[other] != piece.territory;
}

std::vector<TerritoryPiece> TerritorySlice(const std::vector<CStarSystem>& systems,
                                           const TerritoryMap& map, bool flat, double planeZ,
                                           int segments) {
    std::vector<TerritoryPiece> pieces;
    if (map.territories.empty()) return pieces;
    Cutter cutter(flat ? 0 : planeZ, std::clamp(segments, 3, 1024));
    const PointTree tree(EntityPoints(systems, map, flat));
    TerritoryPiece piece;
    for (const int k : PointOfSystem(tree, systems.size()))
        if (k >= 0 && cutter.Cut(tree, map, static_cast<std::size_t>(k), piece))
            pieces.push_back(piece);
    return pieces;
}

TerritoryLayout::TerritoryLayout(double planeZ, int segments)
    : m_planeZ(planeZ), m_segments(std::clamp(segments, 3, 1024)) {}

TerritoryLayout::Input TerritoryLayout::InputOf(const CStarSystem& system) {
    const CStar& main = system.stars[0];
    return {{std::bit_cast<std::uint32_t>(main.x), std::bit_cast<std::uint32_t>(main.y),
             std::bit_cast<std::uint32_t>(main.z)},
            EntityKey(EntityOf(system))};
}

bool TerritoryLayout::Update(const std::vector<CStarSystem>& systems,
                             const TerritorySettings& settings, bool flat) {
    const bool alike = m_built && flat == m_flat && settings == m_settings &&
                       systems.size() == m_map.territoryOf.size();
    // Past a sixteenth of the map, working out the neighbourhoods of the changed systems costs
    // about what starting afresh does.
    const std::size_t mostChanged = systems.size() / 16;
    std::vector<int> changed;
    std::vector<Input> before;  // of the changed systems, as they were
    std::size_t changes = 0;
    bool held = false;  // whether any system has an entity
    if (alike && !m_inputs.empty()) {
        for (std::size_t i = 0; i < systems.size(); ++i) {
            const Input now = InputOf(systems[i]);
            held = held || now.entity != 0;
            if (now == m_inputs[i]) continue;
            if (++changes <= mostChanged) {
                changed.push_back(static_cast<int>(i));
                before.push_back(m_inputs[i]);
            }
            m_inputs[i] = now;
        }
        if (changes == 0) return false;
    } else {
        held = std::any_of(systems.begin(), systems.end(),
                           [](const CStarSystem& s) { return !EntityOf(s).empty(); });
        // Without an entity there are no territories, wherever the systems stand.
        if (alike && !held) return false;
        if (held) {
            m_inputs.resize(systems.size());
            for (std::size_t i = 0; i < systems.size(); ++i) m_inputs[i] = InputOf(systems[i]);
        }
    }
    // What a map without an entity is made of need not be kept: only an entity's coming
    // changes its territories.
    if (!held) {
        m_inputs.clear();
        m_inputs.shrink_to_fit();
    }
    TerritoryMap map = HeldTerritories(systems, settings);
    if (changes > 0 && changes <= mostChanged && map.reach == m_map.reach &&
        !map.territories.empty() && !m_map.territories.empty())
        Rework(systems, settings, flat, std::move(map), changed, before);
    else
        Rebuild(systems, settings, flat, std::move(map));
    m_settings = settings;
    m_flat = flat;
    m_built = true;
    return true;
}

void TerritoryLayout::Rebuild(const std::vector<CStarSystem>& systems,
                              const TerritorySettings& settings, bool flat, TerritoryMap map) {
    m_map = std::move(map);
    m_reworked = systems.size();
    m_pieces.clear();
    if (m_map.territories.empty()) {
        m_partners.clear();
        m_partners.shrink_to_fit();
        return;
    }
    m_partners = AllBorderPartners(systems, m_map);
    JoinNeighbours(m_map, m_partners, settings);
    m_pieces = TerritorySlice(systems, m_map, flat, m_planeZ, m_segments);
}

void TerritoryLayout::Rework(const std::vector<CStarSystem>& systems,
                             const TerritorySettings& settings, bool flat, TerritoryMap map,
                             const std::vector<int>& changed, const std::vector<Input>& before) {
    m_map = std::move(map);
    const double within = 2 * m_map.reach;
    // The systems near where each changed system stood and stands: a border or piece of theirs
    // can change only with a system within twice the reach.
    const auto nearChanged = [&](const PointTree& tree, bool flatPlaces) {
        std::vector<char> marked(systems.size(), 0);
        std::vector<std::size_t> found;
        for (std::size_t k = 0; k < changed.size(); ++k) {
            const int c = changed[k];
            marked[c] = 1;
            const std::array<double, 3> was = {
                std::bit_cast<float>(before[k].at[0]), std::bit_cast<float>(before[k].at[1]),
                flatPlaces ? 0.0f : std::bit_cast<float>(before[k].at[2])};
            for (const auto& at : {was, PositionOf(systems[c], flatPlaces)}) {
                if (!Finite(at)) continue;
                found.clear();
                tree.Within(at, within, found);
                for (const std::size_t k : found) marked[tree.Points()[k].system] = 1;
            }
        }
        return marked;
    };

    const PointTree tree(EntityPoints(systems, m_map, false));
    const std::vector<char> borders = nearChanged(tree, false);
    const std::vector<int> pointOf = PointOfSystem(tree, systems.size());
    std::vector<std::pair<double, std::size_t>> near;
    m_reworked = 0;
    for (std::size_t s = 0; s < systems.size(); ++s) {
        if (!borders[s]) continue;
        ++m_reworked;
        if (pointOf[s] >= 0)
            BorderPartners(tree, m_map, static_cast<std::size_t>(pointOf[s]), near, m_partners[s]);
        else
            m_partners[s].clear();
    }
    JoinNeighbours(m_map, m_partners, settings);

    // The pieces: those near a change cut again, the rest kept with their territory's index
    // as it now is.
    // On the 2D map they are cut from the flattened places; in 3D, from those above.
    const PointTree flatTree(flat ? EntityPoints(systems, m_map, true) : std::vector<TreePoint>{});
    const std::vector<char> flatRecut = flat ? nearChanged(flatTree, true) : std::vector<char>{};
    const std::vector<int> flatPointOf =
        flat ? PointOfSystem(flatTree, systems.size()) : std::vector<int>{};
    const PointTree& cutTree = flat ? flatTree : tree;
    const std::vector<char>& recut = flat ? flatRecut : borders;
    const std::vector<int>& cutPointOf = flat ? flatPointOf : pointOf;
    Cutter cutter(flat ? 0 : m_planeZ, m_segments);
    std::vector<TerritoryPiece> pieces;
    pieces.reserve(m_pieces.size());
    auto old = m_pieces.begin();
    TerritoryPiece piece;
    for (std::size_t s = 0; s < systems.size(); ++s) {
        while (old != m_pieces.end() && static_cast<std::size_t>(old->system) < s) ++old;
        const bool hadPiece = old != m_pieces.end() && static_cast<std::size_t>(old->system) == s;
        if (!recut[s]) {
            if (hadPiece) {
                old->territory = m_map.territoryOf[s];
                pieces.push_back(std::move(*old));
            }
            continue;
        }
        if (cutPointOf[s] >= 0 &&
            cutter.Cut(cutTree, m_map, static_cast<std::size_t>(cutPointOf[s]), piece))
            pieces.push_back(piece);
    }
    m_pieces = std::move(pieces);
}

std::filesystem::path TerritoriesPathFor(const std::filesystem::path& mapPath) {
    return BesideMap(mapPath, "ter");
}

std::string FormatTerritorySettings(const TerritorySettings& settings) {
    std::string text;
    if (settings.reach > 0 && std::isfinite(settings.reach)) {
        char number[32];
        const auto end = std::to_chars(number, number + sizeof number, settings.reach).ptr;
        text += "reach\t" + std::string(number, end) + "\n";
    }
    for (const auto& [entity, rgb] : settings.colours) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
        text += "colour\t" + std::string(hex) + "\t" + entity + "\n";
    }
    return text;
}

TerritorySettings ParseTerritorySettings(std::string_view text,
                                         std::vector<FileProblem>& problems) {
    TerritorySettings settings;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.empty()) continue;
        const std::size_t tab = row.find('\t');
        const std::string_view key = row.substr(0, tab);
        const std::string_view rest =
            tab == std::string_view::npos ? std::string_view() : row.substr(tab + 1);
        if (key == "reach") {
            double reach = 0;
            const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), reach);
            if (ec != std::errc() || ptr != rest.data() + rest.size() || !(reach > 0) ||
                !std::isfinite(reach))
                problems.push_back({line, "the reach is not a number above 0"});
            else
                settings.reach = reach;
        } else if (key == "colour") {
            const std::size_t split = rest.find('\t');
            const std::string_view hex = rest.substr(0, split);
            const std::string_view entity =
                split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
            Rgb rgb = 0;
            const bool isHex =
                hex.size() == 7 && hex[0] == '#' &&
                std::from_chars(hex.data() + 1, hex.data() + 7, rgb, 16).ptr == hex.data() + 7;
            if (!isHex)
                problems.push_back({line, "the colour is not written #RRGGBB"});
            else if (TrimmedEntityName(entity).empty())
                problems.push_back({line, "the colour names no entity"});
            else
                settings.SetColour(entity, rgb);
        } else {
            problems.push_back({line, "unknown line"});
        }
    }
    return settings;
}

FileResult ReadTerritorySettings(const std::filesystem::path& mapPath,
                                 TerritorySettings& settings) {
    const std::filesystem::path path = TerritoriesPathFor(mapPath);
    std::error_code ec;
    settings = {};
    if (!std::filesystem::exists(path, ec)) return {};
    std::string text;
    FileResult result = ReadWholeFile(path, text);
    if (!result.ok) return result;
    settings = ParseTerritorySettings(text, result.problems);
    const std::string name = path.filename().string();
    for (FileProblem& p : result.problems) p.reason = name + ": " + p.reason;
    return result;
}

FileResult WriteTerritorySettings(const std::filesystem::path& mapPath,
                                  const TerritorySettings& settings) {
    const std::filesystem::path path = TerritoriesPathFor(mapPath);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // A file that cannot be read, or holds what this program does not know, was never
        // understood: it is the user's to mend, so it is neither replaced nor removed.
        std::string text;
        std::vector<FileProblem> problems;
        if (ReadWholeFile(path, text).ok) ParseTerritorySettings(text, problems);
        else problems.push_back({0, "cannot be read"});
        // Nothing the user set is lost by leaving it: the defaults need no file.
        if (!problems.empty() && settings.IsDefault()) return {};
        if (!problems.empty())
            return FileResult::Failure(path, "replace the territories file",
                                       "it holds what this program cannot read; it is kept as it is");
    }
    if (settings.IsDefault()) {
        std::filesystem::remove(path, ec);
        if (ec) return FileResult::Failure(path, "remove the old territories file", ec.message());
        return {};
    }
    return WriteFileAtomically(path, FormatTerritorySettings(settings));
}

}  // namespace orvane
