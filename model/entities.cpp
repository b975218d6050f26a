/*
 * Groups a map's systems by the controlling entity of each system's main star, comparing names
 * with surrounding blanks trimmed and ASCII case folded. CompareEntityNames is the single ordering
 * behind both SameEntity and EntityNameLess. MapEntities folds each name once into a key, sorts
 * the keys with the system index as tiebreak, then cuts runs of equal keys into entities.
 */
#include "model/entities.h"

#include <algorithm>
#include <string>

namespace orvane {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Three-way compare after folding, byte by byte as unsigned, so bytes above 127 sort after ASCII;
// when one name is a prefix of the other the shorter comes first, e.g. "Sol" before "Solar".
int CompareEntityNames(std::string_view a, std::string_view b) {
    a = TrimmedEntityName(a);
    b = TrimmedEntityName(b);
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(FoldAscii(a[i]));
        const auto cb = static_cast<unsigned char>(FoldAscii(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

std::string_view TrimmedEntityName(std::string_view name) {
    while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
    return name;
}

bool SameEntity(std::string_view a, std::string_view b) { return CompareEntityNames(a, b) == 0; }

bool EntityNameLess(std::string_view a, std::string_view b) {
    return CompareEntityNames(a, b) < 0;
}

std::string_view EntityOf(const CStarSystem& system) {
    // Only the main star is read; a name of nothing but blanks trims to empty, as for no entity.
    return TrimmedEntityName(system.stars[0].controllingEntity);
}

std::vector<MapEntity> MapEntities(const std::vector<CStarSystem>& systems) {
    // Each system's name folded once, so that sorting compares plain strings. Sorted by name and
    // then by index, each run is one entity, and its first system wrote the name first.
    struct Held {
        std::string key;
        int system;
    };
    std::vector<Held> held;
    for (int i = 0; i < static_cast<int>(systems.size()); ++i) {
        const std::string_view name = EntityOf(systems[i]);
        // Systems without an entity belong to none and are left out.
        if (name.empty()) continue;
        std::string key(name);
        for (char& c : key) c = FoldAscii(c);
        held.push_back({std::move(key), i});
    }
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) {
        // The index tiebreak keeps each run's systems ascending and puts the first-written system
        // at the run's head.
        return a.key != b.key ? a.key < b.key : a.system < b.system;
    });
    std::vector<MapEntity> entities;
    for (std::size_t k = 0; k < held.size();) {
        // E.g. system 2 " Vel " and system 5 "vel" share key "vel"; the run is [2, 5] and the name
        // is "Vel", from system 2.
        MapEntity entity{std::string(EntityOf(systems[held[k].system])), {}};
        std::size_t end = k;
        for (; end < held.size() && held[end].key == held[k].key; ++end)
            entity.systems.push_back(held[end].system);
        entities.push_back(std::move(entity));
        k = end;
    }
    return entities;
}

}  // namespace orvane
