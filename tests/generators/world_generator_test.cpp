/*
 * Tests the world generators with constant, scripted and seeded draws: exact formula values when
 * every draw is 500, the order in which each generator takes its draws, climate clamps, and the
 * world type and orbit radius tables. It also checks statistical rules over seeded runs. Scripted
 * sources with `Remaining() == 0` fix how many draws a generator takes. Draws that a rule ignores,
 * such as a flag with no chance or the day of a world without tilt, are still consumed so that a
 * seeded map does not change. `StarOf` builds the star whose class and stellar type the generators
 * read.
 */
#include "generators/world_generator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "generators/civilizations.h"
#include "tests/generators/generator_test_support.h"

namespace orvane {
namespace {

TEST(WorldGeneratorTest, EarthlikeFormulasWithEveryDrawAt500) {
    ConstantRandomSource random(500);
    GenerationContext ctx{random, kCivCrowded};
    const CPlanet p = GenerateEarthlike(ctx, 1.0f, StarOf('G'));

    EXPECT_EQ(p.type, "EARTHLIKE");
    EXPECT_EQ(p.orbitRadius, 1.0f);
    EXPECT_EQ(p.isMoon, 0);
    // A radius draw of 500 gives an equatorial radius of 5000 km.
    EXPECT_FLOAT_EQ(p.equatorialRadius, 5000);
    EXPECT_EQ(p.noAxialTilt, 0);
    EXPECT_FLOAT_EQ(p.dayLength, 25);
    // Earth gases: nitrogen 60 + 0.02 r, the rest shares of what is left.
    EXPECT_EQ(p.atmosphere.density, 2);
    // Nitrogen is 60 + 0.02 × 500 = 70, leaving 30. Carbon dioxide takes half of that (15), and
    // oxygen takes half of the remaining 15 (7.5).
    EXPECT_FLOAT_EQ(p.atmosphere.nitrogen, 70);
    EXPECT_FLOAT_EQ(p.atmosphere.carbonDioxide, 15);
    EXPECT_FLOAT_EQ(p.atmosphere.oxygen, 7.5f);
    EXPECT_EQ(p.atmosphere.hydrogen + p.atmosphere.helium + p.atmosphere.methane, 0);
    EXPECT_EQ(p.atmosphere.ozone, 1);  // 50 < 90 and little carbon dioxide
    EXPECT_EQ(p.atmosphere.toxicTraceMetals + p.atmosphere.contaminants +
                  p.atmosphere.violentWinds + p.atmosphere.permanentCloudCover,
              0);
    // (1 + 0.001 r) k / d^2 with k = 14 for 'G'; spread 0.02 r for a normal atmosphere.
    EXPECT_FLOAT_EQ(p.climateAverage, 21);
    EXPECT_FLOAT_EQ(p.climateMin, 11);
    EXPECT_FLOAT_EQ(p.climateMax, 31);
    EXPECT_FLOAT_EQ(p.mass, 5.0f);
    EXPECT_NEAR(p.meanDensity, 9548.0587f, 0.01f);
    EXPECT_NEAR(p.surfaceGravity, 13.344f, 1e-4f);
    EXPECT_NEAR(p.escapeVelocity, 11.55162f, 1e-4f);
    EXPECT_NEAR(p.orbitSpeed, 8.16823f, 1e-4f);
    // The standing water is 10 + r / 12 with r = 500.
    EXPECT_NEAR(p.standingWater, 10 + 500 / 12.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.waterVapor, 0.1f);
    EXPECT_EQ(p.name, "Qqqqqqq");
    EXPECT_FLOAT_EQ(p.orbitInclination, 2.5f);
    EXPECT_EQ(p.orbitStartAngle, 0);
    EXPECT_EQ(p.orbitEccentricity, 0);
    EXPECT_EQ(p.rings, 0);

    const CBiosphere& b = *p.biosphere;
    EXPECT_EQ(b.present, 1);
    EXPECT_EQ(b.singleCelled, 0);
    EXPECT_EQ(b.simpleInvertebrates, 0);
    EXPECT_EQ(b.simplePlants, 1);
    EXPECT_EQ(b.advancedPlants, 1);  // x = 50 is "at 50"
    EXPECT_EQ(b.simpleVertebrates, 0);

    // 50 <= 95 at density 4: a native civilization named as the first race.
    const CCivilization& c = *p.civilization;
    EXPECT_EQ(c.present, 1);
    // The native civilization takes the same name as the planet and becomes the biosphere's first
    // race, while the second race stays empty.
    EXPECT_EQ(c.name, "Qqqqqqq");
    EXPECT_EQ(b.race1, c.name);
    EXPECT_EQ(b.race2, "");
    EXPECT_EQ(c.notes, "");
    EXPECT_EQ(c.mentalCapacity, 7);
    EXPECT_EQ(c.techLevel, 7);
}

TEST(WorldGeneratorTest, GasGiantFormulasWithEveryDrawAt500) {
    ConstantRandomSource random(500);
    GenerationContext ctx{random, kCivLow};
    const CPlanet p = GenerateGasGiant(ctx, 5.0f, StarOf('G'));

    EXPECT_FLOAT_EQ(p.equatorialRadius, 70000);
    // Below 15 AU a gas giant takes the larger 70000 km radius.
    EXPECT_FLOAT_EQ(p.mass, 1225);
    EXPECT_NEAR(p.meanDensity, 852.50524f, 1e-3f);
    EXPECT_NEAR(p.surfaceGravity, 16.68f, 1e-4f);
    EXPECT_NEAR(p.atmosphere.hydrogen, 87.692308f, 1e-4f);
    EXPECT_NEAR(p.atmosphere.helium, 9.230769f, 1e-4f);
    // The unnamed share (x = 50 < 60) is absent, so methane takes half of the rest.
    EXPECT_NEAR(p.atmosphere.methane, 1.538462f, 1e-4f);
    EXPECT_EQ(p.atmosphere.ammonia, 0);
    EXPECT_FLOAT_EQ(p.climateMin, -150);
    EXPECT_FLOAT_EQ(p.climateMax, -50);
    EXPECT_FLOAT_EQ(p.climateAverage, -77.5f);
    // Rings are set when x = 50 is below 70.
    EXPECT_EQ(p.rings, 1);  // 50 < 70
    EXPECT_EQ(p.standingWater, 0);
    EXPECT_EQ(p.civilization->present, 0);
    // An uninhabited civilization still fills its founder and origin fields with "Unknown".
    EXPECT_EQ(p.civilization->founderRace, "Unknown");
    EXPECT_EQ(p.civilization->racialOrigin, "Unknown");
}

TEST(WorldGeneratorTest, GasGiantAtExactlyFifteenAuTakesTheSmallerRadius) {
    ConstantRandomSource random(500);
    GenerationContext ctx{random, kCivNone};
    EXPECT_FLOAT_EQ(GenerateGasGiant(ctx, 14.99f, StarOf('G')).equatorialRadius, 70000);
    // The 15 AU limit is exclusive: 14.99 keeps 70000 km, while exactly 15 drops to 35000 km.
    EXPECT_FLOAT_EQ(GenerateGasGiant(ctx, 15.0f, StarOf('G')).equatorialRadius, 35000);
}

TEST(WorldGeneratorTest, RockyGasesStopOxygenWhereMethaneIsWhileOceanKeepsIt) {
    ConstantRandomSource random(500);
    GenerationContext ctx{random, kCivNone};
    const CPlanet desert = GenerateDesert(ctx, 1.0f, StarOf('G'));
    // At 500 each share halves what is left: nitrogen 50, ammonia 25, carbon dioxide 12.5, then
    // methane 6.25 after the absent chlorine.
    EXPECT_FLOAT_EQ(desert.atmosphere.nitrogen, 50);
    EXPECT_FLOAT_EQ(desert.atmosphere.ammonia, 25);
    EXPECT_FLOAT_EQ(desert.atmosphere.carbonDioxide, 12.5f);
    EXPECT_EQ(desert.atmosphere.chlorine, 0);  // x = 50 < 100 - 40
    EXPECT_FLOAT_EQ(desert.atmosphere.methane, 6.25f);
    EXPECT_EQ(desert.atmosphere.oxygen, 0);
    // The spread of 50 on each side gives -15 and 85.
    EXPECT_FLOAT_EQ(desert.climateAverage, 35);  // (1.5 + 1.0) x 14
    EXPECT_FLOAT_EQ(desert.climateMin, -15);
    EXPECT_FLOAT_EQ(desert.climateMax, 85);

    const CPlanet ocean = GenerateOcean(ctx, 1.0f, StarOf('G'));
    EXPECT_FLOAT_EQ(ocean.atmosphere.methane, 6.25f);
    // The ocean keeps oxygen at half of the 6.25 left after methane, while the desert zeroes it.
    EXPECT_FLOAT_EQ(ocean.atmosphere.oxygen, 3.125f);
    EXPECT_EQ(ocean.atmosphere.ozone, 1);
    EXPECT_FLOAT_EQ(ocean.standingWater, 95);
    EXPECT_FLOAT_EQ(ocean.waterVapor, 1.0f);
}

TEST(WorldGeneratorTest, RockyGasesDrawValueThenPresenceForEachShare) {
    // Each share takes value / 1000 of what remains: nitrogen 50 leaves 50, carbon dioxide 0.5 ×
    // 50 = 25 leaves 25, chlorine 0.4 × 25 = 10 leaves 15, and oxygen 0.5 × 15 = 7.5. Ammonia is
    // skipped because its presence draw fails, and methane has value 0.
    ScriptedRandomSource random{
        500, 999, 500,                 // radius, no tilt, day
        500, 100, 200, 499, 500, 999,  // nitrogen, ammonia, carbon dioxide (value, presence)
        400, 600, 0,   999, 500, 500,  // chlorine, methane, oxygen
        999, 999, 999, 999, 999,       // atmosphere flags
        500, 500, 500,                 // average, spread, mass
        999, 999, 999, 999,            // surface flags
        0,   0,   0,   0};             // name "Aa", inclination
    GenerationContext ctx{random, kCivCrowded};
    const CPlanet p = GenerateDesert(ctx, 1.0f, StarOf('G'));
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_FLOAT_EQ(p.atmosphere.nitrogen, 50);  // x = 10 is not below 10: present
    EXPECT_EQ(p.atmosphere.ammonia, 0);          // x = 49.9 < 50: absent
    EXPECT_FLOAT_EQ(p.atmosphere.carbonDioxide, 25);
    EXPECT_FLOAT_EQ(p.atmosphere.chlorine, 10);  // x = 60 is not below 60
    EXPECT_EQ(p.atmosphere.methane, 0);
    EXPECT_FLOAT_EQ(p.atmosphere.oxygen, 7.5f);
    EXPECT_EQ(p.name, "Aa");
    EXPECT_EQ(p.civilization->present, 0);  // deserts are never settled
}

// Draws a rule leaves implicit are still taken, so that a seeded map stays the same map: a
// flag with a 0 % chance, the day length of a world without axial tilt, the oxygen of a world
// with methane.
TEST(WorldGeneratorTest, ImplicitDrawsAreTaken) {
    // The 40 appended zeros let each generator finish after the listed draws. Since `Remaining()`
    // is not checked, each case proves draw alignment through a flag read right after the skipped
    // draw.
    auto padded = [](std::initializer_list<int> draws) {
        auto random = std::make_unique<ScriptedRandomSource>(draws);
        for (int i = 0; i < 40; ++i) random->Push(0);
        return random;
    };
    {
        // Inferno: contaminants and ozone have no chance, yet each takes its draw.
        auto random = padded({500, 999, 0,          // radius (class 2), tilt, day
                              0,                    // carbon dioxide
                              999, 0, 0, 999, 0});  // toxic, contam., ozone, winds, clouds
        GenerationContext ctx{*random, kCivNone};
        const CPlanet p = GenerateInferno(ctx, 1.0f, StarOf('G'));
        EXPECT_EQ(p.atmosphere.contaminants, 0);
        EXPECT_EQ(p.atmosphere.ozone, 0);
        EXPECT_EQ(p.atmosphere.violentWinds, 0);
        EXPECT_EQ(p.atmosphere.permanentCloudCover, 1);
    }
    {
        // Arctic: no volcanoes ever, yet the volcanic flag takes its draw.
        auto random = padded({0, 999, 0,           // radius 1000 km (no air), tilt, day
                              0, 0, 0,             // average, spread, mass
                              999, 999, 0, 999});  // radiation, tectonic, volcanic, meteors
        GenerationContext ctx{*random, kCivNone};
        const CPlanet p = GenerateArctic(ctx, 1.0f, StarOf('G'));
        // Volcanic activity reads draw 0 and stays 0. The meteor flag after it reads 999 and is
        // off, which shows the volcanic draw was used.
        EXPECT_EQ(p.highVolcanicActivity, 0);
        EXPECT_EQ(p.meteorStorms, 0);
    }
    {
        // Barren without axial tilt: the day length draw is taken and the day is 0.
        auto random = padded({0, 0, 999,           // radius, tilt (x = 0 < 2), day
                              0, 0, 0,             // average, spread, mass
                              999, 999, 999, 0});  // the surface flags
        GenerationContext ctx{*random, kCivNone};
        const CPlanet p = GenerateBarren(ctx, 1.0f, StarOf('G'));
        EXPECT_EQ(p.noAxialTilt, 1);
        EXPECT_EQ(p.dayLength, 0);
        EXPECT_EQ(p.highRadiation, 0);
        // Radiation reads 999 and is off, and meteors reads the fourth flag draw of 0 and is on,
        // so the day draw of 999 was consumed before them.
        EXPECT_EQ(p.meteorStorms, 1);
    }
    {
        // Desert with methane: the oxygen share and its presence are drawn, then oxygen is 0.
        auto random = padded({500, 999, 500,                // radius, tilt, day
                              500, 999, 0,   999, 0,  999,  // nitrogen, ammonia, carbon dioxide
                              0,   999, 500, 999,           // chlorine, methane (present)
                              500, 999,                     // oxygen
                              0,   999, 999, 999, 999});    // the atmosphere flags
        GenerationContext ctx{*random, kCivNone};
        const CPlanet p = GenerateDesert(ctx, 1.0f, StarOf('G'));
        EXPECT_GT(p.atmosphere.methane, 0);
        EXPECT_EQ(p.atmosphere.oxygen, 0);
        // The first flag draw after oxygen is 0 and sets toxic trace metals, which shows the two
        // oxygen draws were taken.
        EXPECT_EQ(p.atmosphere.toxicTraceMetals, 1);
        EXPECT_EQ(p.atmosphere.contaminants, 0);
    }
}

// The barren climate compares the orbit radius with the double 1.1: a radius stored as the
// float 1.1f lies beyond it and takes the far-orbit formula.
TEST(WorldGeneratorTest, BarrenClimateBeyondOnePointOneAu) {
    for (const float d : {1.1f, 1.0999999f}) {
        ScriptedRandomSource random{0,   999, 0,  // radius 1000 km: no air
                                    0,   0,   0,  // average (factor 1), spread 0, mass
                                    999, 999, 999, 999, 0, 0, 0, 0, 0};
        GenerationContext ctx{random, kCivNone};
        const CPlanet p = GenerateBarren(ctx, d, StarOf('G'));
        // The expected value is computed in double, as the generator's comparison is, so the float
        // 1.1f, which widens to just above 1.1, takes the cooling term.
        const double dd = d;
        const double expected = dd > 1.1 ? 14 / (dd * dd) - 20 * dd * dd : 14 / (dd * dd);
        EXPECT_FLOAT_EQ(p.climateAverage, float(expected)) << d;
        // Only 1.1f lands beyond the limit, and the -20 d² term makes its average negative.
        EXPECT_EQ(p.climateAverage < 0, d == 1.1f) << d;
    }
}

TEST(WorldGeneratorTest, SmallMoonDrawsInSkeletonOrder) {
    ScriptedRandomSource random{400,                // radius 1100 km: no atmosphere
                                10,  999,           // no-axial tilt set (x = 1 < 2), so no day
                                100, 200,           // average -18, spread 20
                                250,                // mass
                                50,  0,   0,   40,  // radiation, tectonic, volcanic, meteor storms
                                300,                // standing water 6 %
                                0,   0,   990,      // name "Aa"
                                600};               // inclination
    GenerationContext ctx{random, kCivCrowded};
    // A moon needs no star: it is generated from the orbit radius alone and comes out as a barren
    // world here.
    const CPlanet m = GenerateMoon(ctx, 0.002f);
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(m.type, "BARREN");
    EXPECT_FLOAT_EQ(m.orbitRadius, 0.002f);
    EXPECT_FLOAT_EQ(m.equatorialRadius, 1100);
    EXPECT_EQ(m.noAxialTilt, 1);
    EXPECT_EQ(m.dayLength, 0);
    EXPECT_EQ(m.atmosphere.density, 0);
    EXPECT_EQ(m.atmosphere.nitrogen, 0);
    // The average draw of 100 gives -18, and the spread draw of 200 gives 20 on each side, so the
    // range is -38 to 2.
    EXPECT_FLOAT_EQ(m.climateAverage, -18);
    EXPECT_FLOAT_EQ(m.climateMin, -38);
    EXPECT_FLOAT_EQ(m.climateMax, 2);
    EXPECT_NEAR(m.mass, 0.733333f, 1e-5f);
    EXPECT_EQ(m.highRadiation, 1);
    EXPECT_EQ(m.highTectonicActivity, 0);
    EXPECT_EQ(m.highVolcanicActivity, 0);
    EXPECT_EQ(m.meteorStorms, 1);
    EXPECT_FLOAT_EQ(m.standingWater, 6);
    EXPECT_EQ(m.name, "Aa");
    EXPECT_FLOAT_EQ(m.orbitInclination, 3);
    // No air: no biology and no civilization roll, even at the highest density.
    EXPECT_EQ(m.biosphere->present, 0);
    EXPECT_EQ(m.civilization->present, 0);
}

TEST(WorldGeneratorTest, ClimateClampsAndFloors) {
    {
        // Far out, the spread would lift an arctic maximum far above 10.
        ConstantRandomSource random(999);
        GenerationContext ctx{random, kCivNone};
        const CPlanet p = GenerateArctic(ctx, 100.0f, StarOf('O'));
        EXPECT_LE(p.climateAverage, 0);
        // However far out the world is, the arctic maximum is clamped to 10.
        EXPECT_FLOAT_EQ(p.climateMax, 10);
        EXPECT_GE(p.climateMin, -273);
    }
    {
        // Close in around a blue star the cold would go below absolute zero.
        ConstantRandomSource random(999);
        GenerationContext ctx{random, kCivNone};
        const CPlanet p = GenerateArctic(ctx, 0.1f, StarOf('O'));
        // Around an O star at 0.1 AU with every draw at 999, all three climate values floor at
        // -273.
        EXPECT_FLOAT_EQ(p.climateAverage, -273);
        EXPECT_FLOAT_EQ(p.climateMin, -273);
        EXPECT_FLOAT_EQ(p.climateMax, -273);
    }
    {
        // Beyond 1.1 AU a barren world cools by 20 d^2; a normal atmosphere floors it at -100.
        ConstantRandomSource random(500);
        GenerationContext ctx{random, kCivNone};
        const CPlanet p = GenerateBarren(ctx, 10.0f, StarOf('G'));
        EXPECT_EQ(p.atmosphere.density, 2);
        // At 10 AU the barren average 14/100 - 2000 falls far below the floor and is lifted to
        // -100, and the maximum sits 50 above it.
        EXPECT_FLOAT_EQ(p.climateAverage, -100);
        EXPECT_FLOAT_EQ(p.climateMin, -100);
        EXPECT_FLOAT_EQ(p.climateMax, -50);
    }
    {
        ConstantRandomSource random(500);
        GenerationContext ctx{random, kCivNone};
        const CPlanet p = GenerateInferno(ctx, 1.0f, StarOf('B'));
        // The terms sum to 1160, and the minimum lies 25 below it.
        EXPECT_FLOAT_EQ(p.climateAverage, 1900 - 800 + 10 + 50);
        EXPECT_FLOAT_EQ(p.climateMin, 1160 - 25);
        EXPECT_FLOAT_EQ(p.atmosphere.carbonDioxide, 95);
        EXPECT_FLOAT_EQ(p.atmosphere.nitrogen, 5);
    }
}

TEST(WorldGeneratorTest, SmallForestHasNoAirButKeepsLifeAndItsCivilizationRoll) {
    // Every draw is 0, which gives the smallest radius, 1000 km, and passes every presence
    // threshold.
    ConstantRandomSource random(0);
    GenerationContext ctx{random, kCivCrowded};
    const CPlanet p = GenerateForest(ctx, 1.0f, StarOf('G'));
    EXPECT_FLOAT_EQ(p.equatorialRadius, 1000);
    EXPECT_EQ(p.atmosphere.density, 0);
    EXPECT_EQ(p.atmosphere.nitrogen, 0);
    EXPECT_EQ(p.biosphere->present, 1);
    EXPECT_EQ(p.biosphere->advancedPlants, 1);
    EXPECT_FLOAT_EQ(p.standingWater, 10);
    ASSERT_EQ(p.civilization->present, 1);
    // With life but no air, the civilization is marked as a colony.
    EXPECT_EQ(p.civilization->notes, "This is a colony world.");  // no air
}

TEST(WorldGeneratorTest, InhabitedGasGiantNotesDependOnDensity) {
    const std::string floating =
        "Floating in the dense atmosphere of Gas-Giants, both shape and way of thought must be "
        "very alien indeed.";
    // Draw 0 settles the gas giant at every density from kCivLow to kCivCrowded. Only crowded
    // leaves the notes empty.
    for (int level = kCivLow; level <= kCivCrowded; ++level) {
        ConstantRandomSource random(0);  // x = 0 passes every threshold
        GenerationContext ctx{random, level};
        const CPlanet p = GenerateGasGiant(ctx, 5.0f, StarOf('G'));
        ASSERT_EQ(p.civilization->present, 1) << level;
        EXPECT_EQ(p.civilization->notes, level < kCivCrowded ? floating : "") << level;
    }
}

// The table covers both edges of each band: for example, 529 is still DESERT and 530 starts
// EARTHLIKE, while 969 is the last GAS-GIANT before OCEAN.
TEST(WorldGeneratorTest, RandomWorldTypeTable) {
    const struct {
        int r;
        std::string_view type;
    } cases[] = {{0, "ARCTIC"},      {9, "ARCTIC"},      {10, "BARREN"},     {499, "BARREN"},
                 {500, "DESERT"},    {529, "DESERT"},    {530, "EARTHLIKE"}, {540, "FOREST"},
                 {550, "GAS-GIANT"}, {969, "GAS-GIANT"}, {970, "OCEAN"},     {980, "INFERNO"},
                 {999, "INFERNO"}};
    for (const auto& c : cases) {
        ScriptedRandomSource random{c.r};
        EXPECT_EQ(RandomWorldType(random), c.type) << c.r;
    }
}

// Each case gives a body type, the star's stellar type, a single draw and the orbit radius
// expected in AU.
struct OrbitCase {
    std::string_view type;
    int stellarType;
    int r;
    float expected;
};

class RandomOrbitRadiusTest : public testing::TestWithParam<OrbitCase> {};

TEST_P(RandomOrbitRadiusTest, Table) {
    const OrbitCase& c = GetParam();
    ScriptedRandomSource random{c.r};
    EXPECT_NEAR(RandomOrbitRadius(c.type, StarOf('G', c.stellarType), random), c.expected, 1e-6f);
    // Each lookup takes exactly one draw, whatever the body type.
    EXPECT_EQ(random.Remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Types, RandomOrbitRadiusTest,
    testing::Values(OrbitCase{"BARREN", 1, 600, 1.1f}, OrbitCase{"BARREN", 3, 600, 1.6f},
                    OrbitCase{"BARREN", 7, 600, 3.1f}, OrbitCase{"OCEAN", 4, 400, 1.1f},
                    OrbitCase{"INFERNO", 2, 900, 0.6f}, OrbitCase{"INFERNO", 5, 750, 0.6f},
                    OrbitCase{"INFERNO", 6, 500, 0.6f}, OrbitCase{"FOREST", 0, 800, 0.9f},
                    OrbitCase{"EARTHLIKE", 3, 800, 1.5f}, OrbitCase{"EARTHLIKE", 9, 500, 1.5f},
                    OrbitCase{"DESERT", 1, 200, 0.2f}, OrbitCase{"DESERT", 3, 500, 0.6f},
                    OrbitCase{"DESERT", 7, 250, 0.6f}, OrbitCase{"ARCTIC", 2, 500, 1.5f},
                    OrbitCase{"ARCTIC", 4, 700, 2.0f}, OrbitCase{"ARCTIC", 8, 400, 2.0f},
                    OrbitCase{"GAS-GIANT", 1, 999, 43.0f}, OrbitCase{"GAS-GIANT", 3, 49, 3.5f},
                    OrbitCase{"GAS-GIANT", 6, 0, 1.0f}, OrbitCase{"MOON", 3, 0, 0.0002f},
                    OrbitCase{"MOON", 3, 999, 0.125075f}, OrbitCase{"OUTSTATION", 3, 100, 0.8f},
                    OrbitCase{"ORBITALSTATION", 3, 0, 0.001f},
                    OrbitCase{"ORBITALSTATION", 3, 999, 1.0f}));

using WorldFn = CPlanet (*)(GenerationContext&, float, const CStar&);
// The eight world generators share one signature. Moons and stations are tested separately because
// they take different arguments.
constexpr WorldFn kWorlds[] = {GenerateBarren,    GenerateGasGiant, GenerateInferno, GenerateForest,
                               GenerateEarthlike, GenerateDesert,   GenerateArctic,  GenerateOcean};

TEST(WorldGeneratorTest, SunlessStarOrRadiusZeroStillGivesFiniteValues) {
    // The letter '0' with kNoSun and an orbit radius of 0 probe divisions by the star's output and
    // by d², across both draw extremes.
    for (char letter : {'0', 'G'}) {
        for (float d : {0.0f, 1.0f}) {
            for (WorldFn generate : kWorlds) {
                for (int r : {0, 999}) {
                    ConstantRandomSource random(r);
                    GenerationContext ctx{random, kCivCrowded};
                    const CPlanet p = generate(ctx, d, StarOf(letter, kNoSun));
                    EXPECT_TRUE(AllFinite(p)) << p.type << " " << letter << " d=" << d;
                }
            }
        }
    }
    // A sunless system warms its worlds as the dimmest class does.
    ConstantRandomSource a(500), b(500);
    GenerationContext ca{a, kCivNone}, cb{b, kCivNone};
    // A sunless star and an 'M' star give the same average for the same draws.
    EXPECT_EQ(GenerateDesert(ca, 2.0f, StarOf('0', kNoSun)).climateAverage,
              GenerateDesert(cb, 2.0f, StarOf('M')).climateAverage);
}

// At kCivNone, no world type and no moon is ever inhabited across 3000 seeded rounds.
TEST(WorldGeneratorDistributionTest, NoCivilizationAtDensityZero) {
    SeededRandomSource random(1);
    GenerationContext ctx{random, kCivNone};
    for (int i = 0; i < 3000; ++i) {
        for (WorldFn generate : kWorlds) {
            ASSERT_EQ(generate(ctx, 1.0f, StarOf('G')).civilization->present, 0);
        }
        ASSERT_EQ(GenerateMoon(ctx, 0.001f).civilization->present, 0);
    }
}

TEST(WorldGeneratorDistributionTest, AboutNinetyFivePercentOfEarthlikeWorldsInhabitedWhenCrowded) {
    SeededRandomSource random(2);
    GenerationContext ctx{random, kCivCrowded};
    const int n = 4000;
    int inhabited = 0;
    for (int i = 0; i < n; ++i) {
        // The orbit radius comes from the same seeded source as the world, so each world draws its
        // orbit first.
        const CPlanet p = GenerateEarthlike(
            ctx, RandomOrbitRadius("EARTHLIKE", StarOf('G'), random), StarOf('G'));
        if (p.civilization->present) {
            ++inhabited;
            ASSERT_EQ(p.biosphere->race1, p.civilization->name);
            ASSERT_EQ(p.biosphere->race2, "");
            ASSERT_EQ(p.biosphere->race3, "");
            // Air and life: never a colony.
            ASSERT_EQ(p.civilization->notes, "");
        }
    }
    // The crowded earthlike inhabitation rate must fall within 0.951 ± 0.02 over 4000 worlds.
    EXPECT_NEAR(double(inhabited) / n, 0.951, 0.02);
}

TEST(WorldGeneratorDistributionTest, ArcticTemperaturesStayBetweenAbsoluteZeroAndTen) {
    SeededRandomSource random(3);
    GenerationContext ctx{random, kCivCrowded};
    for (int i = 0; i < 5000; ++i) {
        for (char letter : {'O', 'B', 'A', 'F', 'G', 'K', 'M', '0'}) {
            // Stellar types cycle through 1 to 9, so every class letter meets every type during
            // the run.
            const CStar star = StarOf(letter, 1 + i % 9);
            const CPlanet p = GenerateArctic(ctx, RandomOrbitRadius("ARCTIC", star, random), star);
            ASSERT_LE(p.climateMax, 10);
            ASSERT_GE(p.climateMin, -273);
            ASSERT_GE(p.climateAverage, -273);
            ASSERT_EQ(p.civilization->present, 0);
        }
    }
}

TEST(WorldGeneratorDistributionTest, AtmosphereClassesFollowTheRadius) {
    SeededRandomSource random(4);
    GenerationContext ctx{random, kCivCrowded};
    bool sawAirlessForest = false, sawMoonWithAir = false;
    for (int i = 0; i < 3000; ++i) {
        const CPlanet forest = GenerateForest(ctx, 1.0f, StarOf('G'));
        ASSERT_NE(forest.atmosphere.density, 1);  // never a thin atmosphere
        // A forest is airless exactly when its radius is at most 2000 km, and it never gets a thin
        // atmosphere.
        ASSERT_EQ(forest.atmosphere.density == 0, forest.equatorialRadius <= 2000);
        sawAirlessForest |= forest.atmosphere.density == 0;

        const CPlanet moon = GenerateMoon(ctx, 0.001f);
        // Moons of at most 2000 km have no gases, life or civilization, and larger moons always
        // get density 1.
        if (moon.equatorialRadius <= 2000) {
            ASSERT_EQ(moon.atmosphere.density, 0);
            ASSERT_EQ(moon.atmosphere.nitrogen + moon.atmosphere.carbonDioxide, 0);
            ASSERT_EQ(moon.atmosphere.contaminants, 0);
            ASSERT_EQ(moon.biosphere->present, 0);
            ASSERT_EQ(moon.civilization->present, 0);
        } else {
            ASSERT_EQ(moon.atmosphere.density, 1);
            sawMoonWithAir = true;
        }
    }
    EXPECT_TRUE(sawAirlessForest);
    EXPECT_TRUE(sawMoonWithAir);
}

}  // namespace
}  // namespace orvane
