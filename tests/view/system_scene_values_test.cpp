// Materials and textures of the worlds, orbit lines, and the geometry of asteroid fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <cmath>
#include <string>

#include "view/asteroid_field.h"
#include "view/system_layout.h"
#include "view/system_materials.h"

namespace orvane {
namespace {

// Builds a bare world where only the type and methane vary, with orbit radius 1 and equatorial
// radius 5000 fixed, so each case differs only in what the material and texture lookups read.
CPlanet World(const std::string& type, float methane = 0) {
    CPlanet p;
    p.type = type;
    p.atmosphere.methane = methane;
    p.orbitRadius = 1;
    p.equatorialRadius = 5000;
    return p;
}

// Each row pairs a type and methane level with the expected texture file, green diffuse component
// and shininess. The two GAS-GIANT rows at methane 1.0 and 1.01 bracket the switch: at 1.0 the
// world still looks like jupiter, and just above it the texture and green diffuse change to
// neptune's.
TEST(SystemMaterials, WorldLookByType) {
    struct Case {
        const char* type;
        float methane;
        const char* texture;
        float diffuseGreen;
        float shininess;
    };
    for (const Case c :
         {Case{"BARREN", 0, "mars.bmp", 0.568627f, 0.217949f},
          Case{"DESERT", 0, "moon.bmp", 0.568627f, 0.217949f},
          Case{"EARTHLIKE", 0, "earth_be.bmp", 0.89f, 0.1f},
          Case{"GAS-GIANT", 0, "jupiter.bmp", 0.50754f, 0.4f},
          Case{"GAS-GIANT", 1.0f, "jupiter.bmp", 0.50754f, 0.4f},
          Case{"GAS-GIANT", 1.01f, "neptune.bmp", 0.33f, 0.4f},
          Case{"OCEAN", 0, "waterw3.bmp", 0, 128}, Case{"ARCTIC", 0, "waterw.bmp", 0, 0},
          Case{"FOREST", 0, "earth_fo.bmp", 1, 0.4f},
          Case{"INFERNO", 0, "inferno.bmp", 0.04136f, 0.6f}}) {
        // The trace names the row, so a failed expectation shows which type and methane produced
        // it.
        SCOPED_TRACE(std::string(c.type) + " methane " + std::to_string(c.methane));
        const CPlanet body = World(c.type, c.methane);
        EXPECT_EQ(WorldTextureFile(body), c.texture);
        EXPECT_FLOAT_EQ(WorldMaterial(body).diffuse[1], c.diffuseGreen);
        EXPECT_FLOAT_EQ(WorldMaterial(body).shininess, c.shininess);
    }
}

// A type with no entry of its own takes the BARREN material but no texture file, so the layout
// marks it untextured even with textures switched on.
TEST(SystemMaterials, UnknownTypeIsBarrenAndUntextured) {
    CStarSystem s = CStarSystem::MakeNew();
    s.bodies.push_back(World("VOLCANIC"));
    EXPECT_EQ(WorldMaterial(s.bodies.back()), WorldMaterial(World("BARREN")));
    EXPECT_TRUE(WorldTextureFile(s.bodies.back()).empty());
    // Only the textures option is set here. The one placement returned is the pushed world, and it
    // stays untextured because there is no file to bind.
    const auto bodies = LayoutSystemBodies(s, {.textures = true});
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_FALSE(bodies[0].textured);
}

// Spot-checks single components of the fixed materials. The Dyson shell differs from the plain
// construct in ambient only and shares its diffuse colour.
TEST(SystemMaterials, ConstructsAndRings) {
    EXPECT_FLOAT_EQ(ConstructMaterial().ambient[0], 0.05375f);
    EXPECT_FLOAT_EQ(DysonShellMaterial().ambient[0], 0.15375f);
    EXPECT_EQ(DysonShellMaterial().diffuse, ConstructMaterial().diffuse);
    EXPECT_FLOAT_EQ(RingMaterials()[0].ambient[2], 0.714f);
    EXPECT_FLOAT_EQ(RingMaterials()[2].diffuse[2], 1.0f);
    EXPECT_FLOAT_EQ(AsteroidMaterial().shininess, 0.21794872f);
}

// For radius 2 the first point sits at z = 2, x = 0, every point lies on the circle of that
// radius, and all of them lie in the y = 0 plane.
TEST(OrbitLine, HundredPointsOnTheCircleJustPastAFullTurn) {
    const auto points = OrbitLineVertices(2);
    EXPECT_FLOAT_EQ(points[0].z, 2);
    EXPECT_FLOAT_EQ(points[0].x, 0);
    for (const Vec3& p : points) {
        EXPECT_NEAR(std::hypot(p.x, p.z), 2, 1e-5);
        EXPECT_EQ(p.y, 0);
    }
    // The last point lies 6.229 rad round: short of the first by less than one step.
    EXPECT_NEAR(points[99].x, 2 * std::sin(6.2289342f), 1e-5);
    // sin(6.2289342) is about -0.054, so x is about -0.108. The sign shows the last point falls on
    // the negative-x side of the start.
    EXPECT_LT(points[99].x, 0);
}

TEST(AsteroidField, RocksStayInTheBelt) {
    // A belt from 2 to 3 without the extra dense pass.
    const auto rocks = AsteroidRocks(2, 3, false);
    // Rings at 2 and 2.5, twelve clusters of five each, and the dense pass of 72.
    EXPECT_EQ(rocks.size(), 2u * 12 * 5 + 72);
    // Each rock's distance from the centre must fall in [inner, outer), with a 1e-4 allowance at
    // the inner edge for float rounding. Its height is bounded by rho times sin(3.01 degrees),
    // which keeps it within about three degrees of the plane. Its radius is one of exactly two
    // sizes.
    for (const Rock& r : rocks) {
        const float rho = std::sqrt(r.position.x * r.position.x + r.position.y * r.position.y +
                                    r.position.z * r.position.z);
        EXPECT_GE(rho, 2 - 1e-4f);
        EXPECT_LT(rho, 3);
        EXPECT_LE(std::abs(r.position.y), rho * std::sin(3.01f * 3.14159265f / 180));
        EXPECT_TRUE(r.radius == 0.01f || r.radius == 0.02f);
    }
    // Passing true adds exactly 72 more rocks.
    EXPECT_EQ(AsteroidRocks(2, 3, true).size(), rocks.size() + 72);
}

// Equal edges and an inner edge past the outer one both give no rocks. Disks for equal edges have
// zero or negative width.
TEST(AsteroidField, EqualEdgesDrawNoRocksAndDegenerateDisks) {
    EXPECT_TRUE(AsteroidRocks(2, 2, true).empty());
    EXPECT_TRUE(AsteroidRocks(3, 2, false).empty());
    const auto disks = AsteroidDisks(2, 2);
    for (const auto& d : disks) EXPECT_LE(d[1] - d[0], 0) << d[0] << " " << d[1];
}

// However wide a belt, its rocks are bounded: up to 32 AU its rings lie 0.5 apart, beyond
// that the same number of rings spread over the whole width, out to the outer edge.
TEST(AsteroidField, WideBeltsHaveBoundedRingsSpreadOverTheirWidth) {
    struct Case {
        float inner, outer;
        int rings;
    };
    // Belt 1 to 33 has width 32, which gives 64 rings at 0.5 apart. Every wider belt stays at 64.
    // The last two cases have outer minus inner beyond the float range.
    const Case cases[] = {{2, 3, 2},          {1, 33, 64},          {1, 34, 64},
                          {1, 1000, 64},      {1, 100000, 64},      {1e8f, 1e8f + 1e6f, 64},
                          {0, 3.4e38f, 64},   {-3.4e38f, 3.4e38f, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "belt " << c.inner << " to " << c.outer);
        EXPECT_EQ(AsteroidRingCount(c.inner, c.outer), c.rings);
        const auto rocks = AsteroidRocks(c.inner, c.outer, true);
        // The bound allows 60 rocks per ring (twelve clusters of five) plus 144 for two dense
        // passes of 72.
        EXPECT_LE(rocks.size(), static_cast<std::size_t>(c.rings) * 60 + 144);
        if (c.rings == 0) continue;
        float farthest = 0;
        for (const Rock& r : rocks) {
            ASSERT_TRUE(std::isfinite(r.position.x) && std::isfinite(r.position.y) &&
                        std::isfinite(r.position.z));
            // Horizontal distance from the centre, ignoring the small height out of the plane.
            farthest = std::max(farthest, std::hypot(r.position.x, r.position.z));
        }
        // The outermost ring reaches past the middle of the last step.
        const double width = static_cast<double>(c.outer) - c.inner;
        // For 2 to 3 with 2 rings, the threshold is 2 + 1 * 0.5 / 2 = 2.25, which the ring at 2.5
        // passes.
        EXPECT_GT(farthest, c.inner + width * (c.rings - 1.5) / c.rings);
    }
}

// Infinite or NaN edges give zero rings and no rocks, whichever edge is affected.
TEST(AsteroidField, BeltsWhoseEdgesAreNoNumbersHaveNoRocks) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& [inner, outer] : {std::pair{0.0f, inf}, std::pair{-inf, 2.0f},
                                       std::pair{nan, 2.0f}, std::pair{0.0f, nan}}) {
        EXPECT_EQ(AsteroidRingCount(inner, outer), 0) << inner << " to " << outer;
        EXPECT_TRUE(AsteroidRocks(inner, outer, true).empty()) << inner << " to " << outer;
    }
}

TEST(AsteroidField, DisksStandInForTheRocks) {
    const auto disks = AsteroidDisks(2, 4);  // middle 3, width 2
    // The disks span 2.25 to 3.75, middle plus or minus 0.75, with gaps of 0.05 after 2.5, 3 and
    // 3.5.
    const float expected[4][2] = {{2.25f, 2.5f}, {2.55f, 3}, {3.05f, 3.5f}, {3.55f, 3.75f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(disks[static_cast<std::size_t>(i)][0], expected[i][0]) << i;
        EXPECT_FLOAT_EQ(disks[static_cast<std::size_t>(i)][1], expected[i][1]) << i;
    }
}

TEST(AsteroidField, OverviewBlockOfSpheres) {
    // Nine spheres, the first at x equal to the inner edge 2.7 and y -0.5. A belt with equal edges
    // gives none.
    const auto block = OverviewAsteroidBlock(2.7f, 3.7f);
    ASSERT_EQ(block.size(), 9u);
    EXPECT_FLOAT_EQ(block[0].x, 2.7f);
    EXPECT_FLOAT_EQ(block[0].y, -0.5f);
    EXPECT_FLOAT_EQ(block[2].y, 0.3f);
    EXPECT_NEAR(block[8].x, 3.5f, 1e-5);
    EXPECT_TRUE(OverviewAsteroidBlock(1, 1).empty());
}

}  // namespace
}  // namespace orvane
