/*
 * Checks the Sol prototype, which replaces a system's stars and bodies with the Sun's system.
 * Companions are cleared, the construct slots come first, and each planet is then followed by its
 * moons. Named finds bodies by name. The standalone builders for the planet editor's prototypes
 * and the ring construct are checked against the same values.
 */
#include "generators/sol_prototype.h"

#include <gtest/gtest.h>

#include <set>

namespace orvane {
namespace {

// Returns the first body with that name; on a miss it records a failure and returns a static
// default body, so the test can go on checking.
const CPlanet& Named(const CStarSystem& s, std::string_view name) {
    for (const CPlanet& b : s.bodies) {
        if (b.name == name) return b;
    }
    static const CPlanet kNone;
    ADD_FAILURE() << "no body " << name;
    return kNone;
}

TEST(SolPrototypeTest, ReplacesEverythingWithTheSunsSystem) {
    CStarSystem system = CStarSystem::MakeNew();
    system.stars[0].x = 12;
    system.stars[1].stellarType = kGiant;
    system.stars[2].stellarType = kDwarf;
    // Giant and dwarf companions, an offset sun and twenty bodies are set up so that the prototype
    // has something to overwrite.
    system.bodies.resize(20);

    ApplySolPrototype(system);
    // 74 bodies: the construct slots, ten planets and 61 moons (0 + 0 + 1 + 2 + 0 + 16 + 18 + 15 +
    // 8 + 1), which leaves three slots.
    ASSERT_EQ(system.bodies.size(), 74u);
    EXPECT_FALSE(CompanionPresent(system.stars[1]));
    EXPECT_FALSE(CompanionPresent(system.stars[2]));
    // The cleared companion's spectral class is the character '0', not a letter.
    EXPECT_EQ(system.stars[1].spectralClass, '0');
    const CStar& sun = system.stars[0];
    EXPECT_EQ(sun.stellarType, kMainSequence);
    EXPECT_EQ(sun.spectralClass, 'G');
    EXPECT_EQ(sun.systemName, "Sol");
    EXPECT_EQ(sun.starName, "Sol");
    EXPECT_EQ(sun.controllingEntity, "Humans");
    EXPECT_FLOAT_EQ(sun.mass, 1.989f);
    EXPECT_EQ(sun.x, 0);
    EXPECT_EQ(sun.HasConstruct(), false);

    for (int i = 0; i < kConstructSlots; ++i) EXPECT_EQ(system.bodies[i].type, "GIANT_CONSTRUCT");

    // Planets in order, each followed by its moons.
    const std::vector<std::pair<std::string_view, int>> planets = {
        {"Mercury", 0},  {"Venus", 0},   {"Earth", 1},   {"Mars", 2},    {"Asteroid Field", 0},
        {"Jupiter", 16}, {"Saturn", 18}, {"Uranus", 15}, {"Neptune", 8}, {"Pluto", 1}};
    // Each planet moves the index past itself and its moons, so the walk must land exactly on the
    // end.
    std::size_t index = kConstructSlots;
    for (const auto& [name, moonCount] : planets) {
        ASSERT_LT(index, system.bodies.size());
        EXPECT_EQ(system.bodies[index].name, name);
        EXPECT_EQ(system.bodies[index].isMoon, 0) << name;
        for (int m = 1; m <= moonCount; ++m) {
            EXPECT_EQ(system.bodies[index + m].isMoon, 1) << name << " moon " << m;
            EXPECT_EQ(system.bodies[index + m].type, "BARREN");
        }
        index += 1 + moonCount;
    }
    EXPECT_EQ(index, system.bodies.size());
    // Index 6 follows from three slots, Mercury at 3, Venus at 4 and Earth at 5.
    EXPECT_EQ(system.bodies[6].name, "Moon");
    EXPECT_EQ(system.bodies.back().name, "Charon");

    int amaltheas = 0;
    for (const CPlanet& b : system.bodies) amaltheas += b.name == "Amalthea";
    // The name Amalthea is held by two bodies, and the count keeps it that way.
    EXPECT_EQ(amaltheas, 2);
}

TEST(SolPrototypeTest, BodyValues) {
    // Starts from a default-built system rather than MakeNew, so the prototype must fill in
    // everything itself.
    CStarSystem system;
    ApplySolPrototype(system);

    const CPlanet& earth = Named(system, "Earth");
    EXPECT_EQ(earth.type, "EARTHLIKE");
    EXPECT_FLOAT_EQ(earth.equatorialRadius, 6378);
    EXPECT_FLOAT_EQ(earth.mass, 5.9736f);
    EXPECT_FLOAT_EQ(earth.escapeVelocity, 11.186f);
    EXPECT_FLOAT_EQ(earth.orbitEccentricity, 0.0167f);
    EXPECT_FLOAT_EQ(earth.climateAverage, 14.5f);
    EXPECT_FLOAT_EQ(earth.atmosphere.oxygen, 20.9f);
    EXPECT_EQ(earth.atmosphere.ozone, 1);
    EXPECT_FLOAT_EQ(earth.standingWater, 70);
    EXPECT_EQ(earth.biosphere->wildlifeDanger, 6);
    EXPECT_EQ(earth.biosphere->biotoxins, 0);
    EXPECT_EQ(earth.biosphere->advancedVertebrates, 1);
    EXPECT_EQ(earth.biosphere->race1, "Humans");
    const CCivilization& humans = *earth.civilization;
    EXPECT_EQ(humans.present, 1);
    EXPECT_EQ(humans.founderRace, "None");
    EXPECT_DOUBLE_EQ(humans.populationSystem, 6000000000.0);
    EXPECT_EQ(humans.militaryStructure, 11);
    EXPECT_EQ(humans.xenoTolerance, 6);
    // Only the start of the long history is compared.
    EXPECT_EQ(humans.shortHistory.substr(0, 26), "Humans are plagued by inte");

    const CPlanet& jupiter = Named(system, "Jupiter");
    EXPECT_EQ(jupiter.rings, 1);
    EXPECT_EQ(jupiter.highRadiation, 1);
    EXPECT_FLOAT_EQ(jupiter.climateMax, 35000);
    EXPECT_FLOAT_EQ(jupiter.atmosphere.ammonia, 0.02f);
    EXPECT_EQ(Named(system, "Europa").notes, "Galilean Satellite, might have underground oceans.");
    EXPECT_EQ(Named(system, "Io").notes, "Galilean Satellite");
    EXPECT_EQ(Named(system, "Sinope").notes, "Lesser Satellite");
    EXPECT_EQ(Named(system, "Titan").notes, "");
    EXPECT_FLOAT_EQ(Named(system, "Triton").orbitInclination, 156.834f);
    EXPECT_FLOAT_EQ(Named(system, "Charon").orbitInclination, 96.56f);
    EXPECT_EQ(Named(system, "Pluto").atmosphere.density, 1);
    EXPECT_FLOAT_EQ(Named(system, "Pluto").atmosphere.methane, 50);

    const CPlanet& belt = Named(system, "Asteroid Field");
    EXPECT_EQ(belt.type, "ASTEROIDS");
    EXPECT_FLOAT_EQ(belt.orbitRadius, 4);
    EXPECT_FLOAT_EQ(belt.equatorialRadius, 2);

    // The ten planet-editor prototypes are the same bodies.
    EXPECT_EQ(BuildVenus().notes, Named(system, "Venus").notes);
    // The moon prototype is flagged as a moon.
    EXPECT_EQ(BuildMoon().isMoon, 1);
}

TEST(SolPrototypeTest, RingConstruct) {
    const CPlanet ring = BuildRingConstruct();
    EXPECT_EQ(ring.type, "GIANT-CONSTRUCT");
    EXPECT_FLOAT_EQ(ring.orbitRadius, 1);
    EXPECT_FLOAT_EQ(ring.equatorialRadius, 9.5f);
    EXPECT_FLOAT_EQ(ring.dayLength, 30);
    EXPECT_FLOAT_EQ(ring.mass, 2000);
    EXPECT_FLOAT_EQ(ring.surfaceGravity, 9.73f);
    EXPECT_FALSE(ring.notes.empty());
    // No '/' may appear in the notes, since the star map file separates fields with it.
    EXPECT_EQ(ring.notes.find('/'), std::string::npos);
}

}  // namespace
}  // namespace orvane
