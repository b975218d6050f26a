#include "forms/body_edits.h"

#include <gtest/gtest.h>

#include <cmath>

#include "forms/system_editor_state.h"
#include "model/document.h"
#include "tests/support/bodies.h"

namespace orvane {
namespace {

using test::Body;

// A planet with a moon, a moon station and a moon field; a field with a moon; a station; a
// second planet with one moon.
CStarSystem Mixed() {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = "Mixed";
    s.bodies.push_back(Body("Bravo", "EARTHLIKE"));      // 3
    s.bodies.push_back(Body("Bravo I", "BARREN", 1));    // 4
    s.bodies.push_back(Body("Hub", "TORUS", 1));         // 5
    s.bodies.push_back(Body("Rubble", "ASTEROIDS", 1));  // 6
    s.bodies.push_back(Body("Belt", "ASTEROIDS"));       // 7
    s.bodies.push_back(Body("Belt I", "BARREN", 1));     // 8
    s.bodies.push_back(Body("Dock", "SPHERE"));          // 9
    s.bodies.push_back(Body("Delta", "DESERT"));         // 10
    s.bodies.push_back(Body("Delta I", "BARREN", 1));    // 11
    return s;
}

std::vector<int> Bodies(const std::vector<ChooserEntry>& entries) {
    std::vector<int> bodies;
    for (const ChooserEntry& e : entries) bodies.push_back(e.body);
    return bodies;
}

// What goes along with a body, said beside "Delete NAME?": its moons and the stations and
// fields that orbit it; a moon takes nothing along.
TEST(RemovedAlongText, CountsTheMoonsAndStationsThatGoWithABody) {
    const CStarSystem s = Mixed();
    CStarSystem twoMoons = s;
    twoMoons.bodies.insert(twoMoons.bodies.begin() + 11, Body("Delta II", "BARREN", 1));
    const struct {
        const CStarSystem& system;
        int body;
        const char* text;
    } cases[] = {
        {s, 3, "1 moon and 2 orbiting stations go with it."},
        {s, 4, ""},  // a moon
        {s, 7, "1 moon goes with it."},
        {s, 9, ""},
        {s, 10, "1 moon goes with it."},
        {twoMoons, 10, "2 moons go with it."},
        {s, 1, ""},   // a construct slot is never removed with moons
        {s, 99, ""},  // no such body
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemovedAlongText(c.system, c.body), c.text) << "body " << c.body;
}

TEST(ChooserEntries, EachModeOffersItsBodies) {
    const CStarSystem s = Mixed();
    struct Row {
        ChooserMode mode;
        int planet;
        std::vector<int> bodies;
        const char* root;
    };
    const Row rows[] = {
        // The system-rooted modes: planets with every moon but the habitats.
        {ChooserMode::PlanetMoonEdit, -1, {3, 4, 6, 10, 11}, "Mixed"},
        {ChooserMode::PlanetMoonRemoval, -1, {3, 4, 6, 10, 11}, "Mixed"},
        // A planet's moons split between the moon and orbital-habitat modes.
        {ChooserMode::MoonEdit, 3, {4}, "Bravo"},
        {ChooserMode::MoonRemoval, 3, {4}, "Bravo"},
        {ChooserMode::OrbitalHabitatEdit, 3, {5, 6}, "Bravo"},
        {ChooserMode::OrbitalHabitatRemoval, 3, {5, 6}, "Bravo"},
        {ChooserMode::MoonEdit, 10, {11}, "Delta"},
        {ChooserMode::MoonEdit, 9, {}, "Dock"},
        {ChooserMode::MoonEdit, 42, {}, ""},
        // Every field, a moon among them; the habitats around the star only.
        {ChooserMode::AsteroidFieldEdit, -1, {6, 7}, "Mixed"},
        {ChooserMode::AsteroidFieldRemoval, -1, {6, 7}, "Mixed"},
        {ChooserMode::HabitatEdit, -1, {9}, "Mixed"},
        {ChooserMode::HabitatRemoval, -1, {9}, "Mixed"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(ChooserCaption(row.mode)) + " " + std::to_string(row.planet));
        EXPECT_EQ(Bodies(ChooserEntries(s, row.mode, row.planet)), row.bodies);
        EXPECT_EQ(ChooserRootText(s, row.mode, row.planet), row.root);
    }
    const auto entries = ChooserEntries(s, ChooserMode::PlanetMoonEdit, -1);
    EXPECT_FALSE(entries[0].underPlanet);
    EXPECT_TRUE(entries[1].underPlanet);
}

// The System Editor's buttons count with the chooser's own lists: enabled exactly when the
// chooser would offer something.
TEST(ButtonStatesOf, FollowTheChoosersLists) {
    CStarSystem onlyMoons = CStarSystem::MakeNew();
    onlyMoons.bodies.push_back(Body("Lost", "BARREN", 1));
    onlyMoons.bodies.push_back(Body("Lost field", "ASTEROIDS", 1));
    onlyMoons.bodies.push_back(Body("Lost hub", "SPHERE", 1));
    CStarSystem stationOnly = CStarSystem::MakeNew();
    stationOnly.bodies.push_back(Body("Hub", "TORUS"));
    for (const CStarSystem& s : {Mixed(), CStarSystem::MakeNew(), onlyMoons, stationOnly}) {
        SCOPED_TRACE(s.bodies.size());
        const SystemButtonStates states = ButtonStatesOf(s);
        EXPECT_EQ(states.planets, !ChooserEntries(s, ChooserMode::PlanetMoonEdit, -1).empty());
        EXPECT_EQ(states.asteroids, !ChooserEntries(s, ChooserMode::AsteroidFieldEdit, -1).empty());
        EXPECT_EQ(states.stations, !ChooserEntries(s, ChooserMode::HabitatEdit, -1).empty());
    }
    EXPECT_TRUE(ButtonStatesOf(onlyMoons).asteroids);
    EXPECT_FALSE(ButtonStatesOf(onlyMoons).stations);
    EXPECT_FALSE(ButtonStatesOf(onlyMoons).planets);
    EXPECT_TRUE(ButtonStatesOf(stationOnly).stations);
}

TEST(RemoveBodyWithMoons, ABodyAroundTheStarTakesItsMoonsAndNoMore) {
    struct Row {
        int removed;
        std::vector<std::string> left;
    };
    const Row rows[] = {
        {3, {"Belt", "Belt I", "Dock", "Delta", "Delta I"}},
        {7, {"Bravo", "Bravo I", "Hub", "Rubble", "Dock", "Delta", "Delta I"}},  // a field
        {10, {"Bravo", "Bravo I", "Hub", "Rubble", "Belt", "Belt I", "Dock"}},   // the last
        {11, {"Bravo", "Bravo I", "Hub", "Rubble", "Belt", "Belt I", "Dock", "Delta"}},
        {4, {"Bravo", "Hub", "Rubble", "Belt", "Belt I", "Dock", "Delta", "Delta I"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.removed);
        CStarSystem s = Mixed();
        RemoveBodyWithMoons(s, row.removed);
        std::vector<std::string> left;
        for (std::size_t k = kConstructSlots; k < s.bodies.size(); ++k)
            left.push_back(s.bodies[k].name);
        EXPECT_EQ(left, row.left);
    }
    CStarSystem s = Mixed();
    RemoveBodyWithMoons(s, 1);  // construct slots never go
    RemoveBodyWithMoons(s, 99);
    EXPECT_EQ(s.bodies.size(), Mixed().bodies.size());
}

// A renamed moon or planet moves to its place in the order, and the caller learns where.
TEST(SortBodiesFollowing, TheEditedBodyIsFoundAtItsNewPlace) {
    struct Row {
        int edited;
        const char* name;
        int expected;
    };
    const Row rows[] = {
        {3, "Zulu", 8},     // the planet moves behind the others, its three moons with it
        {4, "Zz moon", 8},  // a moon moves to the end of its own run
        {10, "Alpha", 3},   // a planet moves to the front
        {9, "Dock", 11},    // not renamed, but moved by the sort of the others
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CStarSystem s = Mixed();
        s.bodies[row.edited].name = row.name;
        // Told apart by more than their names.
        for (std::size_t k = 0; k < s.bodies.size(); ++k)
            s.bodies[k].equatorialRadius = static_cast<float>(k);
        CStarSystem sorted = s;
        const int at = SortBodiesFollowing(s, row.edited);
        EXPECT_EQ(at, row.expected);
        EXPECT_EQ(s.bodies[at].name, row.name);
        // Sorted exactly as SortBodies sorts, every record whole.
        SortBodies(sorted);
        ASSERT_EQ(s.bodies.size(), sorted.bodies.size());
        for (std::size_t k = 0; k < s.bodies.size(); ++k) {
            EXPECT_EQ(s.bodies[k].name, sorted.bodies[k].name) << k;
            EXPECT_EQ(s.bodies[k].equatorialRadius, sorted.bodies[k].equatorialRadius) << k;
            EXPECT_EQ(s.bodies[k].orbitRadius, sorted.bodies[k].orbitRadius) << k;
        }
    }
}

}  // namespace
}  // namespace orvane
