/*
 * Keeps a map's bodies and systems in name order and gives every document state its own revision
 * number. SortBodies and SortMoons order one system's bodies, and PlacementTarget picks where a
 * system belongs. CTeskDoc moves a system there by rotating the system list. SystemPlacer places a
 * whole batch the same way, but over a list of four-byte indexes into a pool, and reorders the
 * records only once, in Take.
 */
#include "model/document.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <utility>

namespace orvane {

// Counts m, the run of moons right after top-level body p; a run of zero or one moon is already in
// order.
void SortMoons(CStarSystem& system, int p) {
    auto& bodies = system.bodies;
    const int size = static_cast<int>(bodies.size());
    int m = 0;
    while (p + 1 + m < size && bodies[p + 1 + m].IsMoon()) ++m;
    if (m < 2) return;
    // Stable, as the insertion sort users know: equal names keep their order. A file can hold
    // thousands of moons behind one planet, so not quadratic.
    std::stable_sort(bodies.begin() + p + 1, bodies.begin() + p + 1 + m,
                     [](const CPlanet& a, const CPlanet& b) { return a.name < b.name; });
}

// Regroups only when the top-level bodies are out of order; the moons of each top-level body are
// sorted either way. A run of moons before the first top-level body is carried along but never
// sorted.
void SortBodies(CStarSystem& system) {
    auto& bodies = system.bodies;
    const int size = static_cast<int>(bodies.size());
    // Indexes below kConstructSlots are the construct slots; with no body past them there is
    // nothing to sort.
    if (size < kConstructSlots + 1) return;

    std::vector<int> tops;
    for (int k = kConstructSlots; k < size; ++k)
        if (!bodies[k].IsMoon()) tops.push_back(k);

    const auto byName = [&](int a, int b) { return bodies[a].name < bodies[b].name; };
    // Already in order: regrouping would give the same list back.
    if (!std::is_sorted(tops.begin(), tops.end(), byName)) {
        // Equal names keep their order, as users expect of a re-sort.
        std::stable_sort(tops.begin(), tops.end(), byName);
        // Leading moons with no planet before them are lost by the regrouping; keep them first.
        std::vector<CPlanet> regrouped;
        regrouped.reserve(size - kConstructSlots);
        for (int k = kConstructSlots; k < size && bodies[k].IsMoon(); ++k)
            regrouped.push_back(std::move(bodies[k]));
        for (int top : tops) {
            regrouped.push_back(std::move(bodies[top]));
            for (int k = top + 1; k < size && bodies[k].IsMoon(); ++k)
                regrouped.push_back(std::move(bodies[k]));
        }
        // Every body past the construct slots went into regrouped exactly once, so it refills that
        // same range with no gap.
        std::move(regrouped.begin(), regrouped.end(), bodies.begin() + kConstructSlots);
        // The regrouping changed the top-level bodies' indexes, so they are found again for
        // SortMoons.
        tops.clear();
        for (int k = kConstructSlots; k < size; ++k)
            if (!bodies[k].IsMoon()) tops.push_back(k);
    }
    for (int top : tops) SortMoons(system, top);
}

void CTeskDoc::Clear() {
    systems.clear();
    // shrink_to_fit releases the memory too, not only the elements.
    systems.shrink_to_fit();
    routes.clear();
    routes.shrink_to_fit();
    territories = {};
    Changed();
}

std::uint64_t CTeskDoc::NewRevision() {
    // One atomic counter shared by every document, so no two states get the same revision across
    // documents or threads; the first one handed out is 1.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void CTeskDoc::Changed() { m_revision = NewRevision(); }

int CTeskDoc::PlaceSystem(int i) {
    SortBodies(i);
    const int target =
        PlacementTarget(i, static_cast<int>(systems.size()),
                        [this](int k) -> const std::string& { return systems[k].DisplayName(); });
    // MoveSystem leaves the system where it is when the target is not below i.
    return MoveSystem(target, i);
}

int CTeskDoc::RepositionSystem(int i) {
    SortBodies(i);
    const int n = static_cast<int>(systems.size());
    // The list as it would be with system i taken out and appended at the end.
    const auto nameAt = [this, i, n](int k) -> const std::string& {
        // Index i is read at the last position, and the systems after it shift down by one.
        // Example: with names A, B, C and system 0 renamed Bz, the view reads B, C, Bz; the search
        // returns 1, and MoveSystemTo(0, 1) gives B, Bz, C.
        const int source = k < i ? k : (k < n - 1 ? k + 1 : i);
        return systems[source].DisplayName();
    };
    // A system that sorts after the last of the others gets n - 1 and goes to the end, as an
    // appended system would.
    const int t = PlacementTarget(n - 1, n, nameAt);
    MoveSystemTo(i, t);
    return t;
}

void CTeskDoc::MoveSystemTo(int from, int to) {
    const auto at = [this](int k) { return systems.begin() + k; };
    // Rotating the span between the two indexes shifts the systems in between by one and puts
    // `from` at `to`; equal indexes change nothing.
    if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
    else if (to > from)
        std::rotate(at(from), at(from + 1), at(to + 1));
}

int CTeskDoc::MoveSystem(int t, int i) {
    if (i <= t) return i;
    MoveSystemTo(i, t);
    return t;
}

void CTeskDoc::SwapSystems(int a, int b) { std::swap(systems[a], systems[b]); }

void CTeskDoc::SwapBodies(int s, int a, int b) {
    std::swap(systems[s].bodies[a], systems[s].bodies[b]);
}

SystemPlacer::SystemPlacer(std::vector<CStarSystem> existing) : m_pool(std::move(existing)) {
    m_order.resize(m_pool.size());
    // The existing systems keep their positions as given and are not placed again.
    std::iota(m_order.begin(), m_order.end(), 0u);
}

int SystemPlacer::Append(CStarSystem&& system) {
    SortBodies(system);
    return AppendSorted(std::move(system));
}

int SystemPlacer::AppendSorted(CStarSystem&& system) {
    m_pool.push_back(std::move(system));
    return PlaceLast();
}

void SystemPlacer::AppendAll(std::vector<CStarSystem>&& systems) {
    if (!m_pool.empty()) {
        Reserve(systems.size());
        for (CStarSystem& system : systems) Append(std::move(system));
        return;
    }
    // An empty placer takes the list whole as its pool. PlaceLast grows m_order one entry at a
    // time, so each system is placed only among those before it, as appending them one by one
    // would place it.
    m_pool = std::move(systems);
    m_order.clear();
    m_order.reserve(m_pool.size());
    for (CStarSystem& system : m_pool) {
        SortBodies(system);
        PlaceLast();
    }
}

int SystemPlacer::PlaceLast() {
    // The new entry is the system's arrival number, which equals m_order's size before the push in
    // both ways of appending.
    m_order.push_back(static_cast<std::uint32_t>(m_order.size()));
    const int i = static_cast<int>(m_order.size()) - 1;
    const int target = PlacementTarget(
        i, i + 1, [this](int k) -> const std::string& { return m_pool[m_order[k]].DisplayName(); });
    if (target >= i) return i;
    std::rotate(m_order.begin() + target, m_order.begin() + i, m_order.end());
    return target;
}

std::vector<CStarSystem> SystemPlacer::Take() {
    // Maps this program saved arrive in order: they need no second list.
    const bool arrivalOrder =
        std::adjacent_find(m_order.begin(), m_order.end(), [](std::uint32_t a, std::uint32_t b) {
            // m_order is a permutation of 0..n-1, so finding no break in steps of one means it is
            // the identity.
            return b != a + 1;
        }) == m_order.end();
    if (arrivalOrder) {
        // Clearing both lists after the move leaves the placer empty and usable again.
        std::vector<CStarSystem> ordered = std::move(m_pool);
        m_pool.clear();
        m_order.clear();
        return ordered;
    }
    std::vector<CStarSystem> ordered;
    ordered.reserve(m_order.size());
    for (std::uint32_t k : m_order) ordered.push_back(std::move(m_pool[k]));
    m_pool.clear();
    m_order.clear();
    return ordered;
}

}  // namespace orvane
