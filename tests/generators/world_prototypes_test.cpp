/*
 * Checks the world prototype list: it has 20 entries, a valid index edits the body's name, type
 * and orbit but never its moon flag, and an index outside the list returns false and leaves the
 * body as it was. Each ConstantRandomSource returns 500 on every draw, so the test can recompute
 * any random orbit itself.
 */
#include "generators/world_prototypes.h"

#include <gtest/gtest.h>

#include "generators/world_generator.h"
#include "tests/generators/generator_test_support.h"

namespace orvane {
namespace {

TEST(WorldPrototypesTest, ListAndSolBodies) {
    const auto names = WorldPrototypeNames();
    ASSERT_EQ(names.size(), 20u);
    ConstantRandomSource random(500);
    // Entries 10 to 19 are the named bodies; each must give its list name to a body flagged as a
    // moon.
    for (int i = 10; i < 20; ++i) {
        CPlanet body;
        body.isMoon = 1;
        ASSERT_TRUE(ApplyWorldPrototype(body, i, StarOf('G'), random));
        EXPECT_EQ(body.name, names[i]);
        EXPECT_EQ(body.isMoon, 1) << names[i];  // the edited body keeps its own moon flag
    }
    CPlanet earthAsPlanet;
    earthAsPlanet.isMoon = 0;
    // Entry 19 is "Moon", yet a planet it is applied to keeps isMoon 0.
    ApplyWorldPrototype(earthAsPlanet, 19, StarOf('G'), random);
    EXPECT_EQ(earthAsPlanet.name, "Moon");
    EXPECT_EQ(earthAsPlanet.isMoon, 0);
}

TEST(WorldPrototypesTest, RandomEntriesUseTheirTypeAndOrbitRule) {
    const std::string_view types[] = {"BARREN",    "GAS-GIANT", "INFERNO", "FOREST",
                                      "EARTHLIKE", "DESERT",    "ARCTIC",  "OCEAN"};
    const CStar star = StarOf('G');
    for (int i = 1; i <= 8; ++i) {
        // Two sources with the same constant, so RandomOrbitRadius here draws the value the
        // prototype drew.
        ConstantRandomSource random(500), orbit(500);
        CPlanet body;
        ASSERT_TRUE(ApplyWorldPrototype(body, i, star, random));
        EXPECT_EQ(body.type, types[i - 1]);
        EXPECT_FLOAT_EQ(body.orbitRadius, RandomOrbitRadius(types[i - 1], star, orbit));
    }
    // "Random Moon": 0.001 + 0.001 r AU from its planet.
    ConstantRandomSource random(500);
    CPlanet moon;
    moon.name = "old";
    ASSERT_TRUE(ApplyWorldPrototype(moon, 9, star, random));
    // r = 500 gives 0.001 + 0.001 × 500 = 0.501.
    EXPECT_FLOAT_EQ(moon.orbitRadius, 0.501f);
    EXPECT_NE(moon.name, "old");

    // "Random Planet" draws its type first: r = 500 is a "DESERT".
    CPlanet planet;
    // The source is reused, but it is constant, so r is still 500.
    ASSERT_TRUE(ApplyWorldPrototype(planet, 0, star, random));
    EXPECT_EQ(planet.type, "DESERT");
}

TEST(WorldPrototypesTest, IndexOutsideTheListLeavesTheBodyAlone) {
    ConstantRandomSource random(500);
    CPlanet body;
    body.name = "Kept";
    // 20 is one past the last entry and -1 is before the first.
    EXPECT_FALSE(ApplyWorldPrototype(body, 20, StarOf('G'), random));
    EXPECT_FALSE(ApplyWorldPrototype(body, -1, StarOf('G'), random));
    EXPECT_EQ(body.name, "Kept");
}

}  // namespace
}  // namespace orvane
