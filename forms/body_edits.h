#pragma once

// Changes to a system's body list that the body editors, the object chooser and the window's
// removal share, and what the chooser offers in each of its editor modes. Qt-free.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace orvane {

// The index just after the run of moons that follows body `index`.
int MoonsEnd(const CStarSystem& system, int index);

// A moon the chooser counts as an orbital habitat rather than a moon.
bool IsOrbitalHabitatMoon(const CPlanet& body);

// Removes body `index`. A body that orbits the star takes the moons that follow it, whatever
// its kind, so that no moon is left attached to the body before it.
void RemoveBodyWithMoons(CStarSystem& system, int index);
// What RemoveBodyWithMoons takes along with body `index`, to show beside the question that
// confirms it ("2 moons and 1 orbiting station go with it."); empty when nothing does.
std::string RemovedAlongText(const CStarSystem& system, int index);

// Sorts the bodies as SortBodies does and returns where body `index` went.
int SortBodiesFollowing(CStarSystem& system, int index);

// What the add modes of the field and habitat editors start from.
CPlanet NewAsteroidField();
CPlanet NewHabitat();
// A station of shape "NO_GRAV" in open space, with the two empty slots after it that every
// outstation has.
CStarSystem NewOutstation();

// The chooser's editor modes: a system's planets and moons, asteroid fields and habitats, and a
// planet's moons and orbital habitats.
enum class ChooserMode {
    PlanetMoonEdit,
    PlanetMoonRemoval,
    MoonEdit,
    MoonRemoval,
    OrbitalHabitatEdit,
    OrbitalHabitatRemoval,
    AsteroidFieldEdit,
    AsteroidFieldRemoval,
    HabitatEdit,
    HabitatRemoval,
};

// The caption the chooser shows ("Select Moon for Edit").
std::string_view ChooserCaption(ChooserMode mode);
bool IsRemovalMode(ChooserMode mode);
// The message an opener shows instead of a chooser with nothing in it.
std::string_view NothingToChooseMessage(ChooserMode mode);
// The chooser's refusal when its root item is chosen.
std::string_view RootChosenMessage(ChooserMode mode);

struct ChooserEntry {
    int body = -1;
    bool underPlanet = false;  // shown as a child of the entry before it
};

// The root's text and the bodies the chooser offers: for the system-rooted modes every planet
// with its moons, every asteroid field or every habitat in orbit of the star; for the others the
// moons (or the orbital habitats) of planet `planet`. The openers count with this too, so a
// button is enabled exactly when its chooser has something to offer.
std::string ChooserRootText(const CStarSystem& system, ChooserMode mode, int planet);
std::vector<ChooserEntry> ChooserEntries(const CStarSystem& system, ChooserMode mode, int planet);

}  // namespace orvane
