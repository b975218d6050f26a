#include "model/entities.h"

#include <algorithm>
#include <numeric>

namespace orvane {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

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
    return TrimmedEntityName(system.stars[0].controllingEntity);
}

std::vector<MapEntity> MapEntities(const std::vector<CStarSystem>& systems) {
    // Systems with an entity, ordered by entity and then by index: each run is one entity, and
    // its first system is the one that wrote the name first.
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(systems.size()); ++i)
        if (!EntityOf(systems[i]).empty()) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return EntityNameLess(EntityOf(systems[a]), EntityOf(systems[b]));
    });
    std::vector<MapEntity> entities;
    for (std::size_t k = 0; k < order.size();) {
        std::size_t end = k + 1;
        while (end < order.size() &&
               SameEntity(EntityOf(systems[order[k]]), EntityOf(systems[order[end]])))
            ++end;
        MapEntity entity{std::string(EntityOf(systems[order[k]])),
                         std::vector<int>(order.begin() + k, order.begin() + end)};
        entities.push_back(std::move(entity));
        k = end;
    }
    return entities;
}

}  // namespace orvane
