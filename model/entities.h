#pragma once

// The powers of a map: the distinct controlling entities named by its systems' main stars.
// Names are compared without surrounding blanks and without regard to ASCII case, and shown as
// first written (in the map's order).

#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace orvane {

// The name without blanks (spaces, tabs, line ends) at either end.
std::string_view TrimmedEntityName(std::string_view name);
// Whether two names name the same entity: equal once trimmed, ASCII letters of either case
// alike. Other bytes (letters beyond ASCII) must match exactly.
bool SameEntity(std::string_view a, std::string_view b);
// Orders names as SameEntity groups them: trimmed, ASCII case folded, then byte order.
bool EntityNameLess(std::string_view a, std::string_view b);

// The entity a system belongs to: its main star's controlling entity, trimmed; empty for none.
std::string_view EntityOf(const CStarSystem& system);

struct MapEntity {
    std::string name;          // as first written, trimmed
    std::vector<int> systems;  // indexes into the map's systems, ascending
};

// Every entity of the map, sorted by EntityNameLess.
std::vector<MapEntity> MapEntities(const std::vector<CStarSystem>& systems);

}  // namespace orvane
