/*
 * Tests the star-system generator by feeding it scripted, constant or seeded draws and checking
 * the stars, companions, bodies, asteroid fields and stations it builds. Each scripted test lists
 * draws in the order the generator takes them, and `Remaining() == 0` shows that every listed draw
 * was used and no more. Adding or dropping a draw in the generator therefore shifts every later
 * value and breaks these expectations. The distribution test runs many seeded systems and checks
 * structural rules: companion order and names, sunless systems, slot limits per stellar type, and
 * where moons may appear.
 */
#include "generators/system_generator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "generators/civilizations.h"
#include "tests/generators/generator_test_support.h"

namespace orvane {
namespace {

TEST(SystemGeneratorTest, MainStarAndCompanionsFromScriptedDraws) {
    // Companion presence is decided by comparing a tenth of the draw with a threshold: 700 gives
    // 70, which is above 60 and adds the second star; 810 gives 81, which is above 80 and adds the
    // third.
    ScriptedRandomSource random{460,            // stellar type near(4.6) = 5, a giant
                                999,            // no 40 % turn to main sequence
                                640,            // spectral near(64) = 64: 'G'
                                250,            // mass 0.25 + 5
                                0,   500, 999,  // x, y, z in the box
                                0,   0,   30,   // name "Ab"
                                700,            // 70 > 60: star 2
                                720,            // companion type near(7.2) = 7
                                900,            // 'M'
                                100, 200, 50,   // rotations and distance
                                0,              // mass 8
                                810,            // 81 > 80: star 3
                                0,              // companion type 0 becomes a main-sequence star
                                0,              // 'O'
                                0,   0,   0,   999,  // rotations, distance, mass
                                0,                   // slot count 0: no bodies
                                0};
    GenerationContext ctx{random, kCivNone};
    CStarSystem system = CStarSystem::MakeNew();
    // Coordinates map each draw linearly onto its axis range: x draw 0 gives -10, y draw 500 gives
    // 0 + 0.5 × 100 = 50, and z draw 999 gives -5 + 0.999 × 10 = 4.99.
    CoordinateBox box{-10, 10, 0, 100, -5, 5};
    GenerateRandomSystem(ctx, system, box);
    // All 24 scripted draws must be used, which pins the draw count for a giant with two
    // companions and zero body slots.
    EXPECT_EQ(random.Remaining(), 0u);

    const CStar& main = system.stars[0];
    EXPECT_EQ(main.stellarType, kGiant);
    EXPECT_EQ(main.spectralClass, 'G');
    EXPECT_FLOAT_EQ(main.mass, 5.25f);
    EXPECT_FLOAT_EQ(main.x, -10);
    EXPECT_FLOAT_EQ(main.y, 50);
    EXPECT_FLOAT_EQ(main.z, 4.99f);
    EXPECT_EQ(main.systemName, "Ab");
    // Only the main star carries the system name; its star name and the system's display name are
    // the same string.
    EXPECT_EQ(main.starName, "Ab");
    EXPECT_EQ(system.DisplayName(), "Ab");

    const CStar& a = system.stars[1];
    EXPECT_EQ(a.stellarType, kSuperGiant);
    EXPECT_EQ(a.spectralClass, 'M');
    // The rotations scale with their draws, so 100 gives 35 and 200 gives 70. The distance draw 50
    // gives 4 AU, while star 3's draw of 0 gives 3 AU.
    EXPECT_FLOAT_EQ(a.rotationY, 35);
    EXPECT_FLOAT_EQ(a.rotationZ, 70);
    EXPECT_FLOAT_EQ(a.distanceAU, 4);
    EXPECT_FLOAT_EQ(a.mass, 8);
    EXPECT_EQ(a.starName, "Ab A");
    // Companions are named after the system with an " A" or " B" suffix but leave their own
    // systemName empty.
    EXPECT_EQ(a.systemName, "");

    const CStar& b = system.stars[2];
    EXPECT_EQ(b.stellarType, kMainSequence);
    EXPECT_EQ(b.spectralClass, 'O');
    EXPECT_FLOAT_EQ(b.distanceAU, 3);
    EXPECT_FLOAT_EQ(b.mass, 2.499f);
    EXPECT_EQ(b.starName, "Ab B");

    // Even with a slot count of 0, the system holds three bodies, the same count the sunless test
    // and the distribution test expect.
    EXPECT_EQ(system.bodies.size(), 3u);
}

TEST(SystemGeneratorTest, OrangeDwarfBecomesMainSequence) {
    // The 999 blocks the 40 % turn to main sequence, so only the type draw of 100 combined with
    // class 'K' can cause the change. `Remaining()` is not checked here, and the trailing zeros
    // simply feed the rest of the run.
    ScriptedRandomSource random{100, 999, 800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    GenerationContext ctx{random, kCivNone};
    CStarSystem system = CStarSystem::MakeNew();
    GenerateRandomSystem(ctx, system, CoordinateBox{});
    EXPECT_EQ(system.stars[0].spectralClass, 'K');
    EXPECT_EQ(system.stars[0].stellarType, kMainSequence);
}

// near() is the value printed without decimals and read back: halves go to the even integer.
TEST(SystemGeneratorTest, NearRoundsHalvesToEven) {
    const struct {
        int typeDraw, classDraw;
        int stellarType;
        char spectralClass;
    } cases[] = {
        {250, 500, kSubDwarf, 'F'},  // near(2.5) = 2, near(50) = 50
        {450, 845, kSubGiant, 'K'},  // near(4.5) = 4, near(84.5) = 84
        {350, 195, kSubGiant, 'A'},  // near(3.5) = 4, near(19.5) = 20
    };
    // Each case uses the same script and varies only the type and class draws, so a change in
    // rounding shows up as a wrong stellar type or letter.
    for (const auto& c : cases) {
        ScriptedRandomSource random{c.typeDraw, 999, c.classDraw,       // type, no 40 % turn, class
                                    0,          500, 500,         500,  // mass, x, y, z
                                    0,          0,   0,                 // name "Aa"
                                    0,                                  // no companion
                                    0,          0};                     // no bodies
        GenerationContext ctx{random, kCivNone};
        CStarSystem system = CStarSystem::MakeNew();
        GenerateRandomSystem(ctx, system, CoordinateBox{});
        EXPECT_EQ(random.Remaining(), 0u);
        // The streamed draw value names the failing case in the test output.
        EXPECT_EQ(system.stars[0].stellarType, c.stellarType) << c.typeDraw;
        EXPECT_EQ(system.stars[0].spectralClass, c.spectralClass) << c.classDraw;
    }
}

// A star of type 0 has no mass, but its mass draw is still taken: the position that follows
// comes from the next draws.
TEST(SystemGeneratorTest, SunlessMainStarStillDrawsItsMass) {
    ScriptedRandomSource random{0,   999, 999,  // type 0, kept: no 70 % and no 40 % turn
                                777,            // mass: drawn, then 0
                                500, 250, 750,  // x, y, z
                                0,   0,   0,    // name "Aa"
                                0};             // no companion; no bodies without a sun
    GenerationContext ctx{random, kCivNone};
    CStarSystem system = CStarSystem::MakeNew();
    GenerateRandomSystem(ctx, system, CoordinateBox{});
    EXPECT_EQ(random.Remaining(), 0u);
    const CStar& main = system.stars[0];
    EXPECT_EQ(main.stellarType, kNoSun);
    EXPECT_EQ(main.spectralClass, kNoSpectralClass);
    // The mass is compared exactly with 0, so the draw of 777 must be consumed and then discarded
    // rather than scaled.
    EXPECT_EQ(main.mass, 0);
    // The default box spans -50 to 50 on each axis: 500 gives 0, 250 gives -25 and 750 gives 25.
    EXPECT_FLOAT_EQ(main.x, 0);
    EXPECT_FLOAT_EQ(main.y, -25);
    EXPECT_FLOAT_EQ(main.z, 25);
    // A sunless main star still leaves the system with three bodies.
    EXPECT_EQ(system.bodies.size(), 3u);
}

TEST(SystemGeneratorTest, AsteroidFieldFormulas) {
    // Every draw returns 500, so each formula below is checked at its midpoint.
    ConstantRandomSource random(500);
    GenerationContext ctx{random, kCivCrowded};
    const CPlanet f = GenerateAsteroidField(ctx);
    EXPECT_EQ(f.type, "ASTEROIDS");
    EXPECT_FLOAT_EQ(f.equatorialRadius, 6);  // inner orbit
    // The orbits work out as 6 + 1 + 0.004 × 500 = 9.
    EXPECT_FLOAT_EQ(f.orbitRadius, 9);       // outer orbit: inner + 1 + 0.004 r
    EXPECT_FLOAT_EQ(f.climateAverage, -50);
    EXPECT_FLOAT_EQ(f.climateMin, -150);
    EXPECT_FLOAT_EQ(f.climateMax, 50);
    EXPECT_FLOAT_EQ(f.meanDensity, 700);  // the full value 500, plus 200
    EXPECT_NEAR(f.mass, 6 * 5 * 0.0008333333f, 1e-6f);
    EXPECT_FLOAT_EQ(f.orbitStartAngle, 175);
    EXPECT_FLOAT_EQ(f.orbitInclination, 2.5f);
    EXPECT_FLOAT_EQ(f.orbitSpeed, 15);
    EXPECT_EQ(f.atmosphere.density, 0);
    // At a density of crowded, the presence check compares x = 50 with 1 and fails.
    EXPECT_EQ(f.civilization->present, 0);  // x = 50 > 1

    // Dense asteroid rock is halved, and what is still too dense is set to 6000.
    // A halved odd density keeps its half.
    for (const auto& [full, density] :
         {std::pair{6800, 7000.0}, std::pair{7000, 3600.0}, std::pair{7001, 3600.5},
          std::pair{13801, 7000.5}, std::pair{20000, 6000.0}}) {
        // The sixth draw is the full density value, which can be far above 999 here. For example,
        // 6800 + 200 = 7000 stays whole; 7001 + 200 = 7201 halves to 3600.5; 13801 + 200 halves to
        // 7000.5 and is kept; 20000 + 200 halves to 10100 and is reset to 6000.
        ScriptedRandomSource scripted{0, 0, 0, 0, 0, full, 999, 999, 0, 0, 0, 0, 0, 0, 0};
        GenerationContext sctx{scripted, kCivNone};
        // The density is compared as exact float equality, so the half must be kept and not
        // rounded.
        EXPECT_EQ(GenerateAsteroidField(sctx).meanDensity, float(density)) << full;
    }
}

TEST(SystemGeneratorTest, StationShapesAndPeople) {
    const struct {
        int r;
        std::string_view shape;
        double total;
    } cases[] = {{0, "SPHERE", 120 * 1.0},
                 {100, "TORUS", 120 * 1.0},
                 {250, "CYLINDER", 120 * 1.0},
                 {399, "NO_GRAV", 120 * 1.0},
                 {400, "DISK_CYLINDER", 120 * 1.0}};
    for (const auto& c : cases) {
        // shape, day, full value, radiation, meteors, name "Aa", inclination, speed,
        // people "Aa", crew 20 + 0.2 x 500, total
        ScriptedRandomSource random{c.r, 200, 1234, 0, 0, 0, 0, 0, 300, 400, 0, 0, 0, 500, 0};
        // The station takes the random source directly rather than a context, and the 0.5 passed
        // in becomes its orbit radius unchanged.
        const CPlanet s = GenerateStation(random, 0.5f);
        EXPECT_EQ(random.Remaining(), 0u);
        EXPECT_EQ(s.type, c.shape);
        EXPECT_FLOAT_EQ(s.orbitRadius, 0.5f);
        EXPECT_EQ(s.equatorialRadius, 0);
        EXPECT_FLOAT_EQ(s.dayLength, 10);
        // The full value draw of 1234 plus 500 gives the density of 1734.
        EXPECT_FLOAT_EQ(s.meanDensity, 1734);
        EXPECT_EQ(s.highRadiation, 1);
        EXPECT_EQ(s.meteorStorms, 1);
        EXPECT_FLOAT_EQ(s.orbitInclination, 1.5f);
        EXPECT_FLOAT_EQ(s.orbitSpeed, 12);
        // The station's civilization has a name and population even though present is 0.
        EXPECT_EQ(s.civilization->present, 0);
        EXPECT_EQ(s.civilization->name, "Aa");
        EXPECT_DOUBLE_EQ(s.civilization->populationPlanet, 120);
        EXPECT_DOUBLE_EQ(s.civilization->populationSystem, c.total);
    }
    // With a growth draw the no-gravity shape grows far less.
    ScriptedRandomSource nograv{399, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200};
    EXPECT_DOUBLE_EQ(GenerateStation(nograv, 1).civilization->populationSystem, 20 * 2.0);
    ScriptedRandomSource torus{100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200};
    EXPECT_DOUBLE_EQ(GenerateStation(torus, 1).civilization->populationSystem, 20 * 21.0);
}

// Top-level bodies after the construct slots.
int SlotsUsed(const CStarSystem& system) {
    int n = 0;
    for (std::size_t i = kConstructSlots; i < system.bodies.size(); ++i)
        n += !system.bodies[i].isMoon;
    return n;
}

TEST(SystemGeneratorDistributionTest, SystemsKeepTheirPromises) {
    // The fixed seed 7 makes the 20000 systems, and so the maxima checked at the end,
    // reproducible.
    SeededRandomSource random(7);
    GenerationContext ctx{random, kCivCrowded};
    int companions2 = 0, companions3 = 0, superGiants = 0, moons = 0, asteroidCivs = 0;
    int maxGiantSlots = 0, maxGasGiantMoons = 0;
    for (int i = 0; i < 20000; ++i) {
        CStarSystem system = CStarSystem::MakeNew();
        GenerateRandomSystem(ctx, system, CoordinateBox{});
        const CStar& main = system.stars[0];
        ASSERT_GE(main.x, -50);
        ASSERT_LT(main.x, 50);
        ASSERT_EQ(main.starName, main.systemName);
        // A third star appears only together with a second one, and both companion names derive
        // from the main star's system name.
        if (CompanionPresent(system.stars[2])) {
            ASSERT_TRUE(CompanionPresent(system.stars[1]));
            ASSERT_EQ(system.stars[2].starName, main.systemName + " B");
            ++companions3;
        }
        if (CompanionPresent(system.stars[1])) {
            ASSERT_EQ(system.stars[1].starName, main.systemName + " A");
            ++companions2;
        }
        // A main star of kNoSun or of any type beyond kSuperGiant has no spectral class and only
        // the three bodies.
        const bool sunless = main.stellarType == kNoSun || main.stellarType > kSuperGiant;
        ASSERT_EQ(main.spectralClass == kNoSpectralClass, sunless);
        if (sunless) {
            ASSERT_EQ(system.bodies.size(), 3u);
        }
        if (main.stellarType == kSuperGiant) {
            ++superGiants;
            // Supergiants use at most four slots, while giants and bright giants must reach
            // exactly eight somewhere in the run.
            ASSERT_LE(SlotsUsed(system), 4);
        }
        if (main.stellarType == kGiant || main.stellarType == kBrightGiant) {
            maxGiantSlots = std::max(maxGiantSlots, SlotsUsed(system));
        }
        for (std::size_t b = kConstructSlots; b < system.bodies.size(); ++b) {
            const CPlanet& body = system.bodies[b];
            ASSERT_TRUE(AllFinite(body));
            if (body.isMoon) continue;
            int satellites = 0;
            // Moons directly follow their parent in `bodies`, so each run of `isMoon` entries
            // after a top-level body counts as its satellites.
            while (b + 1 + satellites < system.bodies.size() &&
                   system.bodies[b + 1 + satellites].isMoon) {
                ++satellites;
            }
            moons += satellites;
            // Bodies orbiting inside 0.8 AU, or with a radius below 3000, never get moons.
            if (body.orbitRadius < 0.8f || body.equatorialRadius < 3000) {
                ASSERT_EQ(satellites, 0);
            }
            if (body.type == "GAS-GIANT") maxGasGiantMoons = std::max(maxGasGiantMoons, satellites);
            // An inhabited asteroid field is always a colony whose first race is the
            // civilization's name.
            if (body.type == "ASTEROIDS" && body.civilization->present) {
                ++asteroidCivs;
                ASSERT_EQ(body.civilization->notes, "This is a colony world.");
                ASSERT_EQ(body.biosphere->race1, body.civilization->name);
            }
        }
    }
    EXPECT_GT(companions3, 0);
    EXPECT_GT(companions2, companions3);
    EXPECT_GT(superGiants, 0);
    EXPECT_EQ(maxGiantSlots, 8);
    // Across the seeded run, the largest gas-giant moon count must be exactly 18.
    EXPECT_EQ(maxGasGiantMoons, 18);
    EXPECT_GT(moons, 0);
    EXPECT_GT(asteroidCivs, 0);
}

}  // namespace
}  // namespace orvane
