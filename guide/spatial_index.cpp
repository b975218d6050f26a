/*
 * Builds the k-d tree in place: the constructor keeps the main stars with finite positions, finds
 * their bounding box and hands the whole range to Split. Split recursively orders each range
 * around its middle along the box's widest side and records that side in m_axis; ForWithin later
 * walks the same ranges and reads the axis at the same middles.
 */
#include "guide/spatial_index.h"

#include <algorithm>

namespace orvane {

SpatialIndex::SpatialIndex(const CTeskDoc& doc) : m_revision(doc.Revision()) {
    m_nodes.reserve(doc.systems.size());
    for (std::size_t i = 0; i < doc.systems.size(); ++i) {
        const CStar& s = doc.systems[i].stars[0];
        if (std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z))
            m_nodes.push_back({{s.x, s.y, s.z}, static_cast<std::int32_t>(i)});
    }
    // Only the middles of split ranges get an axis written; the rest stay unused.
    m_axis.resize(m_nodes.size());
    if (m_nodes.empty()) return;
    std::array<float, 3> low = m_nodes.front().position, high = low;
    for (const Node& node : m_nodes)
        for (int a = 0; a < 3; ++a) {
            low[a] = std::min(low[a], node.position[a]);
            high[a] = std::max(high[a], node.position[a]);
        }
    Split(0, static_cast<int>(m_nodes.size()), low, high);
}

void SpatialIndex::Split(int first, int last, const std::array<float, 3>& low,
                         const std::array<float, 3>& high) {
    if (last - first <= kLeafSize) return;
    // Along the widest side of the box the range lies in, so that a flat map (every z the
    // same) is never split along z.
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (double(high[a]) - low[a] > double(high[axis]) - low[axis]) axis = a;
    // ForWithin computes the middle with this same formula, so both agree on which slot holds the
    // axis; for 0..20 it is 10.
    const int middle = first + (last - first) / 2;
    std::nth_element(
        m_nodes.begin() + first, m_nodes.begin() + middle, m_nodes.begin() + last,
        [axis](const Node& a, const Node& b) { return a.position[axis] < b.position[axis]; });
    m_axis[middle] = static_cast<std::uint8_t>(axis);
    std::array<float, 3> below = high, above = low;
    // Both child boxes share the median's plane, since nodes equal to it may fall on either side.
    below[axis] = above[axis] = m_nodes[middle].position[axis];
    Split(first, middle, low, below);
    Split(middle + 1, last, above, high);
}

}  // namespace orvane
