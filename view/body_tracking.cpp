#include "view/body_tracking.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "view/system_layout.h"

namespace orvane {

std::vector<BodyTracking::Key> BodyTracking::KeysOf(const CStarSystem& system) {
    std::vector<Key> keys;
    keys.reserve(system.bodies.size());
    for (const CPlanet& body : system.bodies) keys.push_back({body.name, body.type, body.IsMoon()});
    return keys;
}

void BodyTracking::Reset(const CStarSystem& system) {
    m_keys = KeysOf(system);
    m_angles.assign(system.bodies.size(), 0.0f);
}

std::vector<int> BodyTracking::Follow(const CStarSystem& system,
                                      std::optional<std::pair<int, int>> known) {
    std::vector<Key> keys = KeysOf(system);
    const int oldCount = static_cast<int>(m_keys.size());
    const int newCount = static_cast<int>(keys.size());
    std::vector<int> to(oldCount, -1);
    std::vector<bool> taken(newCount, false);
    const auto match = [&](int from, int at) {
        to[from] = at;
        taken[at] = true;
    };
    if (known && known->first >= 0 && known->first < oldCount && known->second >= 0 &&
        known->second < newCount)
        match(known->first, known->second);
    // The construct slots never move; a body still named as it was where it was is itself,
    // even beside a namesake.
    for (int i = 0; i < std::min(oldCount, newCount); ++i)
        if (to[i] < 0 && !taken[i] && (i < kConstructSlots || m_keys[i] == keys[i])) match(i, i);
    // Moved by a re-sort: the first namesake not taken, so that equal names keep their order.
    // Looked up by name, as a system may hold thousands of bodies.
    std::unordered_map<std::string_view, std::vector<int>> byName;
    for (int k = kConstructSlots; k < newCount; ++k)
        if (!taken[k]) byName[keys[k].name].push_back(k);
    for (int i = kConstructSlots; i < oldCount; ++i) {
        if (to[i] >= 0) continue;
        const auto found = byName.find(m_keys[i].name);
        if (found == byName.end()) continue;
        for (int k : found->second) {
            if (!taken[k] && m_keys[i] == keys[k]) {
                match(i, k);
                break;
            }
        }
    }
    // One body without a namesake on each side: the same body renamed (or its type or moon
    // flag changed). Two or more cannot be told apart and are taken as gone and new.
    const auto single = [](const auto& list, auto unmatched) {
        int found = -1;
        for (int i = kConstructSlots; i < static_cast<int>(list.size()); ++i) {
            if (!unmatched(i)) continue;
            if (found >= 0) return -1;
            found = i;
        }
        return found;
    };
    const int gone = single(to, [&](int i) { return to[i] < 0; });
    const int added = single(taken, [&](int k) { return !taken[k]; });
    if (gone >= 0 && added >= 0) match(gone, added);

    std::vector<float> angles(newCount, 0.0f);
    for (int i = 0; i < oldCount; ++i)
        if (to[i] >= 0 && i < static_cast<int>(m_angles.size())) angles[to[i]] = m_angles[i];
    m_keys = std::move(keys);
    m_angles = std::move(angles);
    return to;
}

void BodyTracking::Advance(const CStarSystem& system) { AdvanceOrbits(system.bodies, m_angles); }

}  // namespace orvane
