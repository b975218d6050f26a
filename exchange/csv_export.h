#pragma once

// The map as tables a spreadsheet opens as they are: one row per system, one row per body.
// Texts are UTF-8, decoded as the information panel decodes them.

#include <string>
#include <vector>

#include "model/records.h"

namespace orvane {

// Header and one row per system, in map order.
std::string SystemsCsv(const std::vector<CStarSystem>& systems);
// Header and one row per body (a construct slot only when its star has a construct), system by
// system in map order, each system's bodies in list order.
std::string BodiesCsv(const std::vector<CStarSystem>& systems);

// The word a body's kind is named by in the bodies table.
const char* BodyKindText(ObjectKind kind);

}  // namespace orvane
