#include "model/records.h"

#include <algorithm>

namespace orvane {

CStarSystem CStarSystem::MakeNew() {
    CStarSystem system;
    system.stars[0].spectralClass = 'G';
    system.stars[0].stellarType = kMainSequence;
    system.bodies.resize(kConstructSlots);
    for (CPlanet& slot : system.bodies) slot.type = kGiantConstructType;
    return system;
}

const std::string& CStarSystem::DisplayName() const {
    static const std::string kNone;
    if (IsOutstation()) return bodies.empty() ? kNone : bodies[0].name;
    return stars[0].systemName;
}

std::string_view StellarTypeText(int stellarType) {
    static constexpr std::string_view kTexts[] = {
        "No central sun", "White Dwarf",  "Sub Dwarf",   "Main Sequence", "Sub Giant",
        "Giant",          "Bright Giant", "Super Giant", "Neutron Star",  "Black Hole"};
    if (stellarType < 0 || stellarType >= static_cast<int>(std::size(kTexts))) return {};
    return kTexts[stellarType];
}

int HabitatShapeIndex(std::string_view type) {
    const auto* it = std::find(std::begin(kHabitatShapes), std::end(kHabitatShapes), type);
    return it == std::end(kHabitatShapes) ? -1 : static_cast<int>(it - std::begin(kHabitatShapes));
}

bool IsHabitatShape(std::string_view type) { return HabitatShapeIndex(type) >= 0; }

bool Inhabited(const CStarSystem& system) {
    return std::any_of(system.bodies.begin(), system.bodies.end(),
                       [](const CPlanet& body) { return body.civilization->present == 1; });
}

ObjectKind BodyKindOf(const CStarSystem& system, int bodyIndex) {
    if (system.IsOutstation() && bodyIndex == 0) return ObjectKind::Outstation;
    if (bodyIndex < kConstructSlots) return ObjectKind::ConstructSlot;
    const CPlanet& body = system.bodies[bodyIndex];
    if (body.type == kAsteroidsType) return ObjectKind::AsteroidField;
    if (IsHabitatShape(body.type)) return ObjectKind::Habitat;
    if (body.IsMoon()) return ObjectKind::Moon;
    return ObjectKind::Planet;
}

}  // namespace orvane
