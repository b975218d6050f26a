#pragma once

// The systems by where their main stars are, in a k-d tree: the systems within a distance of a
// point are found by looking only into the branches that reach that far, so a query's work
// follows what lies near the point rather than the map's size. Built in O(n log n) from one
// state of a document; Revision() names that state, so a holder builds it again when the map
// has changed.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/document.h"

namespace orvane {

class SpatialIndex {
public:
    explicit SpatialIndex(const CTeskDoc& doc);

    std::uint64_t Revision() const { return m_revision; }

    // Calls `visit(system, distance)` for every system whose main star lies within `radius` of
    // `centre`, the distance measured as SystemDistance measures it. Systems whose position is
    // not a finite number are never visited; nor is anything from a centre that is not.
    template <class Visit>
    void ForWithin(const std::array<double, 3>& centre, double radius, Visit&& visit) const;
    // The same around a system's main star.
    template <class Visit>
    void ForWithin(const CStarSystem& system, double radius, Visit&& visit) const {
        const CStar& s = system.stars[0];
        ForWithin({s.x, s.y, s.z}, radius, visit);
    }

private:
    struct Node {
        std::array<float, 3> position;
        std::int32_t system;
    };
    // Makes the tree of the nodes from `first` to `last`, which lie in the box low..high.
    void Split(int first, int last, const std::array<float, 3>& low,
               const std::array<float, 3>& high);
    template <class Visit>
    static void TryNode(const Node& node, const std::array<double, 3>& centre, double radius,
                        Visit& visit) {
        const double dx = double(node.position[0]) - centre[0],
                     dy = double(node.position[1]) - centre[1],
                     dz = double(node.position[2]) - centre[2];
        const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (distance <= radius) visit(static_cast<int>(node.system), distance);
    }

    // Ranges this short are not split: their nodes are tried one by one.
    static constexpr int kLeafSize = 8;

    // The tree without pointers: the node at the middle of a range longer than kLeafSize splits
    // it along its axis, those before it lying at or below it, those after at or above.
    std::vector<Node> m_nodes;
    std::vector<std::uint8_t> m_axis;  // by node
    std::uint64_t m_revision;
};

// The index of a document's present state, built when a query first needs it and again once the
// map has changed: a guide that lists without a distance limit never builds one.
class DocumentSpatialIndex {
public:
    explicit DocumentSpatialIndex(const CTeskDoc& doc) : m_doc(doc) {}

    const SpatialIndex& Get() const {
        if (!m_index || m_index->Revision() != m_doc.Revision()) m_index.emplace(m_doc);
        return *m_index;
    }

private:
    const CTeskDoc& m_doc;
    mutable std::optional<SpatialIndex> m_index;  // a cache: asking for it changes nothing seen
};

template <class Visit>
void SpatialIndex::ForWithin(const std::array<double, 3>& centre, double radius,
                             Visit&& visit) const {
    if (!(radius >= 0) || !std::isfinite(centre[0]) || !std::isfinite(centre[1]) ||
        !std::isfinite(centre[2]))
        return;
    // Depth first, so at most one pending range per level: 64 levels hold any vector's size.
    std::array<std::array<int, 2>, 64> pending;
    int count = 0;
    pending[count++] = {0, static_cast<int>(m_nodes.size())};
    while (count > 0) {
        const auto [first, last] = pending[--count];
        if (last - first <= kLeafSize) {
            for (int k = first; k < last; ++k) TryNode(m_nodes[k], centre, radius, visit);
            continue;
        }
        const int middle = first + (last - first) / 2;
        const Node& node = m_nodes[middle];
        TryNode(node, centre, radius, visit);
        const int axis = m_axis[middle];
        const double offset = centre[axis] - node.position[axis];
        if (offset <= radius) pending[count++] = {first, middle};
        if (offset >= -radius) pending[count++] = {middle + 1, last};
    }
}

}  // namespace orvane
