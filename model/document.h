#pragma once

#include <cstdint>
#include <vector>

#include "model/records.h"
#include "model/territory_settings.h"

namespace orvane {

// Where the placement search puts the system at index i among n systems, given N(k) = nameAt(k).
// Only a system that sorts before its left neighbour moves, and only towards index 0; a probe
// that meets an equal name puts the system in front of that one. Kept exactly so, because the
// order of systems with equal names is visible in every saved file.
template <class NameAt>
int PlacementTarget(int i, int n, NameAt&& nameAt) {
    if (i < 1) return i;
    const auto& name = nameAt(i);
    if (!(name < nameAt(i - 1))) return i;
    int hi = n - 1, lo = 0, mid = (n - 1) / 2;
    for (;;) {
        const int c = nameAt(mid).compare(name);
        if (c == 0) return mid;
        if (c < 0) {
            lo = mid;
            if (hi - mid < 2) return nameAt(lo) < name ? hi : lo;
            mid = mid + (hi - mid) / 2;
        } else {
            hi = mid;
            if (mid - lo < 2) return nameAt(lo) < name ? hi : lo;
            mid = mid - (mid - lo) / 2;
        }
    }
}

// Sorts the top-level bodies (index 3 on) by name, each followed by its own moons, then each run
// of moons by name. Equal names keep their order. The construct slots never move.
void SortBodies(CStarSystem& system);
// Sorts the run of moons that follows the top-level body at index p.
void SortMoons(CStarSystem& system, int p);

// The document: every system and route of the map, owned by value.
class CTeskDoc {
public:
    std::vector<CStarSystem> systems;  // in display-name order, as PlaceSystem keeps it
    std::vector<CRoute> routes;        // in creation order
    TerritorySettings territories;     // kept in a file of its own beside the map

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // A number that changes whenever the map changes: every edit, undo and redo through
    // EditHistory, Clear, and reading a map file into the document. No two states of any
    // documents of the program share one, though a copy shares its original's. What is drawn
    // from the map is rebuilt when it changes, instead of comparing the whole map every frame.
    std::uint64_t Revision() const { return m_revision; }
    // Says that the map changed. Whoever writes the members above other than through an edit
    // command calls it before the map is drawn again.
    void Changed();

    // Empties the map (the New command).
    void Clear();

    // Sorts the bodies of system i, then moves it to its place; returns its final index.
    int PlaceSystem(int i);
    // Places system i again after an edit, as if it were taken out and appended: sorts its
    // bodies and moves it to where PlaceSystem puts an appended system; returns its index. Only
    // the systems between its old and new index move.
    int RepositionSystem(int i);
    void SortBodies(int s) { orvane::SortBodies(systems[s]); }
    void SortMoons(int s, int p) { orvane::SortMoons(systems[s], p); }
    // Moves system i to index t < i, systems t..i-1 moving up by one; returns where system i is.
    int MoveSystem(int t, int i);
    // Moves system `from` to index `to` in either direction, the systems between closing up.
    void MoveSystemTo(int from, int to);
    void SwapSystems(int a, int b);
    void SwapBodies(int s, int a, int b);

private:
    bool m_bModified = false;
    std::uint64_t m_revision = NewRevision();

    static std::uint64_t NewRevision();
};

// Appends many systems and places each one as PlaceSystem would, but keeps the order as a list
// of indexes, so that placing a system shifts four bytes per position instead of whole records.
// Take() hands over the systems in their final order.
class SystemPlacer {
public:
    explicit SystemPlacer(std::vector<CStarSystem> existing = {});
    // Sorts the system's bodies, appends it and places it; returns its index in the order.
    int Append(CStarSystem&& system);
    // Appends and places a system whose bodies are sorted already.
    int AppendSorted(CStarSystem&& system);
    // Appends and places each of `systems`, as Append does; into an empty placer the list
    // itself is kept, so that a large import is not copied into a second one.
    void AppendAll(std::vector<CStarSystem>&& systems);
    std::size_t Size() const { return m_order.size(); }
    void Reserve(std::size_t more) { m_pool.reserve(m_pool.size() + more); }
    // m_order[k]: the arrival number of the system at position k.
    const std::vector<std::uint32_t>& Order() const { return m_order; }
    std::vector<CStarSystem> Take();

private:
    // Places the pool's last system, which has no position yet; returns its position.
    int PlaceLast();

    std::vector<CStarSystem> m_pool;   // in order of arrival
    std::vector<std::uint32_t> m_order;  // m_order[k] = pool index of the system at position k
};

}  // namespace orvane
