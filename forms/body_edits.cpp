/*
 * Edits a star system's body list and works out what the object chooser lists in each mode. Bodies
 * sit in one vector in which each moon directly follows its planet. Removal and the system-rooted
 * chooser lists skip the slots below kConstructSlots. MoonsEnd finds the run of moons after a
 * body, and removal, its confirmation text and the chooser entries all walk that run.
 * SortBodiesFollowing lets an editor keep its selection across a sort, and the New* functions give
 * the add modes their starting records.
 */
#include "forms/body_edits.h"

#include "model/document.h"

namespace orvane {

// Counts only moons after index. For a planet at 3 with moons at 4 and 5 and a planet at 6, the
// result is 6. With no moons the result is index + 1, and a moon passed as index gives the end of
// the moons after it.
int MoonsEnd(const CStarSystem& system, int index) {
    const int count = static_cast<int>(system.bodies.size());
    int end = index + 1;
    while (end < count && system.bodies[end].isMoon != 0) ++end;
    return end;
}

// Asteroid fields attached as moons are grouped with habitat shapes here. The chooser's moon modes
// therefore leave them out, and its orbital-habitat modes list them.
bool IsOrbitalHabitatMoon(const CPlanet& body) {
    return IsHabitatShape(body.type) || body.type == kAsteroidsType;
}

void RemoveBodyWithMoons(CStarSystem& system, int index) {
    auto& bodies = system.bodies;
    // The construct slots and an out-of-range index are left untouched.
    if (index < kConstructSlots || index >= static_cast<int>(bodies.size())) return;
    // A moon goes alone. A planet takes the range from index up to MoonsEnd: planet 3 with moons 4
    // and 5 erases bodies 3 to 5, and the planet that was at 6 moves to 3.
    const int end = bodies[index].isMoon != 0 ? index + 1 : MoonsEnd(system, index);
    bodies.erase(bodies.begin() + index, bodies.begin() + end);
}

std::string RemovedAlongText(const CStarSystem& system, int index) {
    // Empty for a moon, for the construct slots and for an out-of-range index, which are the cases
    // where RemoveBodyWithMoons takes nothing along.
    if (index < kConstructSlots || index >= static_cast<int>(system.bodies.size()) ||
        system.bodies[index].isMoon != 0)
        return {};
    int moons = 0, stations = 0;
    for (int k = index + 1; k < MoonsEnd(system, index); ++k)
        ++(IsOrbitalHabitatMoon(system.bodies[k]) ? stations : moons);
    auto count = [](int n, const char* one, const char* many) {
        return n == 1 ? std::string("1 ") + one : std::to_string(n) + " " + many;
    };
    std::string along;
    if (moons > 0) along = count(moons, "moon", "moons");
    if (moons > 0 && stations > 0) along += " and ";
    if (stations > 0) along += count(stations, "orbiting station", "orbiting stations");
    if (along.empty()) return {};
    // The verb follows the total. One moon gives "1 moon goes with it.", and two moons with one
    // station give "2 moons and 1 orbiting station go with it."
    return along + (moons + stations == 1 ? " goes with it." : " go with it.");
}

// Returns index unchanged when no entry carries it, as happens for an index outside the list.
int SortBodiesFollowing(CStarSystem& system, int index) {
    // The sort reads names and moon flags only: sorted alongside, a list of those with each
    // body's index in it tells where every body went.
    CStarSystem order;
    order.bodies.reserve(system.bodies.size());
    for (const CPlanet& body : system.bodies) {
        CPlanet& entry = order.bodies.emplace_back();
        entry.name = body.name;
        entry.isMoon = body.isMoon;
        // orbitRadius carries this entry's position before the sort, as a float. The search below
        // compares it with index converted the same way.
        entry.orbitRadius = static_cast<float>(order.bodies.size() - 1);
    }
    SortBodies(system);
    SortBodies(order);
    for (int k = 0; k < static_cast<int>(order.bodies.size()); ++k)
        if (order.bodies[k].orbitRadius == static_cast<float>(index)) return k;
    return index;
}

namespace {

// New habitats and outstations start as "NO_GRAV", the last of the shapes.
constexpr int kNoGravShape = 4;

}  // namespace

CPlanet NewAsteroidField() {
    CPlanet body;
    body.type = kAsteroidsType;
    return body;
}

// Only the shape is set, to kHabitatShapes[kNoGravShape]; the rest of the record keeps CPlanet's
// defaults.
CPlanet NewHabitat() {
    CPlanet body;
    body.type = kHabitatShapes[kNoGravShape];
    return body;
}

CStarSystem NewOutstation() {
    CStarSystem system = CStarSystem::MakeNew();
    // The outstation's shape is kept in the star's stellar type as an offset from kOutstationBase,
    // matching the habitat placed in body slot 0.
    system.stars[0].stellarType = kOutstationBase + kNoGravShape;
    system.bodies[0] = NewHabitat();
    return system;
}

namespace {

// The four moon and orbital-habitat modes are rooted at a planet; every other mode is rooted at
// the system.
bool SystemRooted(ChooserMode mode) {
    return mode != ChooserMode::MoonEdit && mode != ChooserMode::MoonRemoval &&
           mode != ChooserMode::OrbitalHabitatEdit && mode != ChooserMode::OrbitalHabitatRemoval;
}

bool HabitatModes(ChooserMode mode) {
    return mode == ChooserMode::OrbitalHabitatEdit || mode == ChooserMode::OrbitalHabitatRemoval;
}

}  // namespace

std::string_view ChooserCaption(ChooserMode mode) {
    switch (mode) {
        case ChooserMode::PlanetMoonEdit:
            return "Select Planet/Moon for Edit";
        case ChooserMode::PlanetMoonRemoval:
            return "Select Planet/Moon for Removal";
        case ChooserMode::MoonEdit:
            return "Select Moon for Edit";
        case ChooserMode::MoonRemoval:
            return "Select Moon for Removal";
        case ChooserMode::OrbitalHabitatEdit:
            return "Select Orbital Space Habitat for Edit";
        case ChooserMode::OrbitalHabitatRemoval:
            return "Select Orbital Space Habitat for Removal";
        case ChooserMode::AsteroidFieldEdit:
            return "Select Asteroid Field for Edit";
        case ChooserMode::AsteroidFieldRemoval:
            return "Select Asteroid Field for Removal";
        case ChooserMode::HabitatEdit:
            return "Select Space Habitat for Edit";
        case ChooserMode::HabitatRemoval:
            return "Select Space Habitat for Removal";
    }
    // Reached only for a value outside the enumerators, and gives an empty caption.
    return {};
}

bool IsRemovalMode(ChooserMode mode) {
    return mode == ChooserMode::PlanetMoonRemoval || mode == ChooserMode::MoonRemoval ||
           mode == ChooserMode::OrbitalHabitatRemoval ||
           mode == ChooserMode::AsteroidFieldRemoval || mode == ChooserMode::HabitatRemoval;
}

std::string_view NothingToChooseMessage(ChooserMode mode) {
    switch (mode) {
        case ChooserMode::PlanetMoonEdit:
            return "There are no planets or moons to edit.";
        case ChooserMode::PlanetMoonRemoval:
            return "There are no planets or moons to remove.";
        case ChooserMode::MoonEdit:
            return "There are no moons to edit.";
        case ChooserMode::MoonRemoval:
            return "There are no moons to remove.";
        case ChooserMode::OrbitalHabitatEdit:
        case ChooserMode::HabitatEdit:
            return "There are no space habitats to edit.";
        case ChooserMode::OrbitalHabitatRemoval:
        case ChooserMode::HabitatRemoval:
            return "There are no space habitats to remove.";
        case ChooserMode::AsteroidFieldEdit:
            return "There are no Asteroid Fields to edit.";
        case ChooserMode::AsteroidFieldRemoval:
            return "There are no Asteroid Fields to remove.";
    }
    return {};
}

// A system-rooted chooser refuses its root in both edit and removal. A planet-rooted one refuses
// removing the planet, or editing the planet already open.
std::string_view RootChosenMessage(ChooserMode mode) {
    if (SystemRooted(mode)) return "Human Error. Cannot select system.";
    if (IsRemovalMode(mode)) return "Sorry human being, cannot remove planet from this menu.";
    return "Sorry human, but you're already editing this planet.";
}

std::string ChooserRootText(const CStarSystem& system, ChooserMode mode, int planet) {
    if (SystemRooted(mode)) return system.stars[0].systemName;
    // Empty for a planet-rooted mode whose planet index is out of range.
    if (planet < 0 || planet >= static_cast<int>(system.bodies.size())) return {};
    return system.bodies[planet].name;
}

std::vector<ChooserEntry> ChooserEntries(const CStarSystem& system, ChooserMode mode, int planet) {
    const auto& bodies = system.bodies;
    const int count = static_cast<int>(bodies.size());
    std::vector<ChooserEntry> entries;
    // The asteroid modes list every asteroid-type body past the construct slots, whether it is a
    // moon or not, with no children.
    if (mode == ChooserMode::AsteroidFieldEdit || mode == ChooserMode::AsteroidFieldRemoval) {
        for (int k = kConstructSlots; k < count; ++k)
            if (bodies[k].type == kAsteroidsType) entries.push_back({k, false});
        return entries;
    }
    // The habitat modes list only habitat shapes that are not moons. Orbital habitats are reached
    // through a planet's own modes.
    if (mode == ChooserMode::HabitatEdit || mode == ChooserMode::HabitatRemoval) {
        for (int k = kConstructSlots; k < count; ++k)
            if (!bodies[k].IsMoon() && IsHabitatShape(bodies[k].type))
                entries.push_back({k, false});
        return entries;
    }
    // Moons are never listed here on their own; they appear only under a planet. As a result, the
    // moons of an asteroid field or habitat orbiting the star are left out.
    if (SystemRooted(mode)) {
        for (int k = kConstructSlots; k < count; ++k) {
            const CPlanet& body = bodies[k];
            if (body.isMoon != 0 || body.type == kAsteroidsType || IsHabitatShape(body.type))
                continue;
            entries.push_back({k, false});
            // Under a planet, every moon except a habitat shape is listed and flagged underPlanet.
            // An asteroid field attached as a moon is among them.
            for (int m = k + 1; m < MoonsEnd(system, k); ++m)
                if (!IsHabitatShape(bodies[m].type)) entries.push_back({m, true});
        }
        return entries;
    }
    if (planet < 0 || planet >= count) return entries;
    // A moon is listed when its habitat kind matches the mode. The orbital-habitat modes take
    // habitat shapes and asteroid fields, and the moon modes take the rest.
    for (int m = planet + 1; m < MoonsEnd(system, planet); ++m)
        if (IsOrbitalHabitatMoon(bodies[m]) == HabitatModes(mode)) entries.push_back({m, false});
    return entries;
}

}  // namespace orvane
