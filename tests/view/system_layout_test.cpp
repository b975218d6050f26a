// The system scene's placements: star radii and positions, bodies on their orbits, the
// overview row with its moons, asteroid field edges, the orbit scene and the orbit timer.

#include "view/system_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace orvane {
namespace {

// Absolute tolerance for coordinates, distances and derived radii; radii read straight from a star
// table are checked more tightly, at 1e-6.
constexpr float kTol = 1e-4f;

// Compares each axis on its own, so a failure names the axis that is off.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTol);
    EXPECT_NEAR(actual.y, expected.y, kTol);
    EXPECT_NEAR(actual.z, expected.z, kTol);
}

// Sets only the four fields these layouts read; everything else keeps the CPlanet default.
CPlanet Body(const std::string& type, float orbitRadius, float equatorialRadius, int isMoon = 0) {
    CPlanet p;
    p.type = type;
    p.orbitRadius = orbitRadius;
    p.equatorialRadius = equatorialRadius;
    p.isMoon = isMoon;
    return p;
}

// A system with a yellow main-sequence star (R = 0.8) and the given bodies after the slots.
CStarSystem System(std::vector<CPlanet> bodies) {
    CStarSystem s;
    s.stars[0].stellarType = kMainSequence;
    s.stars[0].spectralClass = 'G';
    // Filling the construct slots first puts the first body passed in at index kConstructSlots,
    // which the tests below address as body 3.
    s.bodies.resize(kConstructSlots);
    for (CPlanet& b : bodies) s.bodies.push_back(std::move(b));
    return s;
}

CStar Star(int type, char spectralClass) {
    CStar star;
    star.stellarType = type;
    star.spectralClass = spectralClass;
    return star;
}

// A linear search by body index that returns nullptr when the layout left that body out.
const BodyPlacement* Find(const std::vector<BodyPlacement>& list, int body) {
    for (const BodyPlacement& p : list)
        if (p.body == body) return &p;
    return nullptr;
}

TEST(SystemLayout, StarRadiusByTypeAndClass) {
    struct Case {
        int type;
        char spectral;
        float radius;
    };
    // The main-sequence radius 0.8 is scaled by class: O doubles it to 1.6, A is 1.5 times, B 1.7
    // and F 1.3. An unknown class '0' gives 0 even for a giant, as do kNoSun and kOutstationBase.
    for (const Case c :
         {Case{kMainSequence, 'G', 0.8f}, Case{kMainSequence, 'O', 1.6f},
          Case{kMainSequence, 'A', 1.2f}, Case{kMainSequence, 'B', 1.36f},
          Case{kMainSequence, 'F', 1.04f}, Case{kDwarf, 'M', 0.2f}, Case{kSuperGiant, 'K', 1.3f},
          Case{kBrightGiant, 'O', 2.4f}, Case{kNeutron, 'B', 0.085f}, Case{kBlackHole, 'G', 0.05f},
          Case{kNoSun, 'G', 0}, Case{kGiant, '0', 0}, Case{kOutstationBase, 'G', 0}}) {
        EXPECT_NEAR(SystemStarRadius(c.type, c.spectral), c.radius, 1e-6f)
            << c.type << " " << c.spectral;
    }
}

TEST(SystemLayout, CompanionsTurnedAndSetOffByTheirDistance) {
    struct Case {
        float rotationY, rotationZ;
        Vec3 centre;  // companion of distance 3 AU, R(0) 0.8 + R(1) 0.2: 4 units away
    };
    // The cases show rotationZ applied before rotationY. For (90, 90), turning about z lifts (4,
    // 0, 0) to (0, 4, 0), which turning about y leaves alone. For (180, 45), z gives (2.83, 2.83,
    // 0), and y then flips x.
    for (const Case c : {Case{0, 0, {4, 0, 0}}, Case{0, 90, {0, 4, 0}}, Case{90, 0, {0, 0, -4}},
                         Case{90, 90, {0, 4, 0}}, Case{180, 45, {-2.828427f, 2.828427f, 0}}}) {
        CStarSystem s = System({});
        s.stars[0].rotationY = 20;
        s.stars[1].stellarType = kDwarf;
        s.stars[1].spectralClass = 'M';
        s.stars[1].distanceAU = 3;
        s.stars[1].rotationY = c.rotationY;
        s.stars[1].rotationZ = c.rotationZ;
        const auto stars = PlaceStars(s, false);
        ASSERT_EQ(stars.size(), 2u);  // star 2 is absent
        EXPECT_EQ(stars[0].rotationY, 20);
        ExpectNear(stars[0].offset, {0, 0, 0});
        EXPECT_EQ(stars[1].star, 1);
        EXPECT_NEAR(stars[1].radius, 0.2f, 1e-6f);
        // The offset keeps the unturned distance along x; only centre carries the companion's
        // turns.
        ExpectNear(stars[1].offset, {4, 0, 0});
        ExpectNear(stars[1].centre, c.centre);
    }
}

TEST(SystemLayout, OverviewStarsInARowMadeRoomForConstructs) {
    CStarSystem s = System({});
    s.stars[0].ring = 1;
    s.stars[1] = Star(kDwarf, 'M');
    // The 30 AU distance plays no part in the overview row, which spaces stars by radius and
    // constructs alone.
    s.stars[1].distanceAU = 30;
    s.stars[1].dysonSphereI = 1;
    s.stars[2] = Star(kSubDwarf, 'K');  // R = 0.4
    const auto stars = PlaceStars(s, true);
    ASSERT_EQ(stars.size(), 3u);
    ExpectNear(stars[0].offset, {-5, 0, 0});
    // 0.8 + 0.2 + 0.2, and 2 for each of stars 0 and 1 with a construct.
    ExpectNear(stars[1].offset, {5.2f, 0, 0});
    // 0.8 + 2 x 0.2 + 0.4 + 0.4, 2 for star 0, 4 for star 1.
    ExpectNear(stars[2].offset, {8.0f, 0, 0});
    // The row lays companions flat, so their rotationZ is dropped.
    EXPECT_EQ(stars[1].rotationZ, 0);
}

TEST(SystemLayout, OutstationHasNoStarsOrBodies) {
    CStarSystem s = System({Body("TORUS", 1, 10)});
    // Any main-star type past kOutstationBase gives neither stars nor bodies, even with a body
    // listed after the slots.
    s.stars[0].stellarType = kOutstationBase + 1;
    EXPECT_TRUE(PlaceStars(s, false).empty());
    EXPECT_TRUE(LayoutSystemBodies(s, {}).empty());
}

TEST(SystemLayout, PlanetsOnTheirOrbits) {
    struct Case {
        const char* name;
        char mainClass;
        CPlanet body;
        float start, angle, inclination;
        float gasScale;
        float distance, radius;
        Vec3 centre;
    };
    // Distance is star radius plus body radius plus orbit radius. A 6000 km body is 0.12 units,
    // and a G star with a 5000 km body gives 0.8 + 0.1 + 1 = 1.9.
    const float o = 1.6f + 0.12f + 2;  // class O main star: twice the base radius
    const std::vector<Case> cases = {
        {"class O star", 'O', Body("BARREN", 2, 6000), 0, 0, 0, 1, o, 0.12f, {o, 0, 0}},
        {"start and timer angles add",
         'O',
         Body("BARREN", 2, 6000),
         30,
         15,
         0,
         1,
         o,
         0.12f,
         {o * 0.7071068f, 0, -o * 0.7071068f}},
        {"inclined", 'O', Body("OCEAN", 2, 6000), 0, 0, 90, 1, o, 0.12f, {0, o, 0}},
        {"inclined and turned",
         'G',
         Body("OCEAN", 1, 5000),
         90,
         0,
         30,
         1,
         1.9f,
         0.1f,
         {0, 0, -1.9f}},
        {"gas giant scale sizes the sphere only",
         'G',
         Body("GAS-GIANT", 5, 70000),
         0,
         0,
         0,
         0.5f,
         0.8f + 1.4f + 5,
         0.7f,
         {7.2f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlanet body = c.body;
        body.orbitStartAngle = c.start;
        body.orbitInclination = c.inclination;
        CStarSystem s = System({body});
        s.stars[0].spectralClass = c.mainClass;
        // Timer angles are indexed by body, so the three slot entries come first.
        const std::vector<float> angles{0, 0, 0, c.angle};  // the body is index 3
        const auto bodies =
            LayoutSystemBodies(s, {.gasGiantScale = c.gasScale, .orbitAngles = angles});
        ASSERT_EQ(bodies.size(), 1u);
        const BodyPlacement& p = bodies[0];
        EXPECT_EQ(p.body, 3);
        EXPECT_EQ(p.shape, BodyShape::World);
        // Both the offset along x and the orbit line radius hold the unturned distance; the turns
        // show only in centre.
        EXPECT_NEAR(p.offset.x, c.distance, kTol);
        EXPECT_NEAR(p.orbitLine, c.distance, kTol);
        EXPECT_NEAR(p.radius, c.radius, 1e-6f);
        EXPECT_EQ(p.angle, c.start + c.angle);
        EXPECT_EQ(p.inclination, c.inclination);
        // The cases fit a turn by angle about y followed by inclination about z. Start 90 moves
        // (1.9, 0, 0) to (0, 0, -1.9), which a 30 degree tilt about z leaves unchanged.
        ExpectNear(p.centre, c.centre);
    }
}

TEST(SystemLayout, TexturedOnlyForWorldsLargerThan1000Km) {
    struct Case {
        const char* type;
        float radius;
        bool textures;
        bool textured;
    };
    // A body is textured only when textures are on, it is a world rather than a SPHERE, and its
    // radius is strictly above 1000 km.
    for (const Case c : {Case{"EARTHLIKE", 1000, true, false}, Case{"EARTHLIKE", 1001, true, true},
                         Case{"EARTHLIKE", 1001, false, false}, Case{"SPHERE", 5000, true, false},
                         Case{"GAS-GIANT", 70000, true, true}}) {
        const auto bodies =
            LayoutSystemBodies(System({Body(c.type, 1, c.radius)}), {.textures = c.textures});
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0].textured, c.textured) << c.type << " " << c.radius;
    }
}

TEST(SystemLayout, HabitatsAndRings) {
    CPlanet ringed = Body("GAS-GIANT", 5, 60000);
    ringed.rings = 1;
    const auto bodies =
        LayoutSystemBodies(System({Body("CYLINDER", 1, 50), ringed}), {.gasGiantScale = 0.5f});
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].shape, BodyShape::Habitat);
    EXPECT_EQ(bodies[0].habitatShape, 2);
    EXPECT_EQ(bodies[0].ringBase, 0);
    // The ring base is the equatorial radius at the gas giant scale: 60000 × 0.5 = 30000.
    EXPECT_EQ(bodies[1].ringBase, 30000);
    // At 2e-5 units per km, 30000 is 0.6, and the three disks span 1.15 to 1.5, 1.55 to 1.75 and
    // 1.75 to 2 times that.
    const auto disks = RingDiskRadii(bodies[1].ringBase);
    EXPECT_NEAR(disks[0][0], 0.69f, 1e-5f);
    EXPECT_NEAR(disks[0][1], 0.9f, 1e-5f);
    EXPECT_NEAR(disks[1][0], 0.93f, 1e-5f);
    EXPECT_NEAR(disks[1][1], 1.05f, 1e-5f);
    EXPECT_NEAR(disks[2][0], 1.05f, 1e-5f);
    EXPECT_NEAR(disks[2][1], 1.2f, 1e-5f);
}

TEST(SystemLayout, SystemSceneLeavesOutMoonsAndPlacesFieldEdgesFromTheStar) {
    // For a field, equatorialRadius holds the inner orbit in AU. Its edges are therefore 0.8 + 2 =
    // 2.8 and 0.8 + 3 = 3.8, counted from the star's surface.
    CPlanet field = Body("ASTEROIDS", 3, 2);
    field.orbitInclination = 5;
    const auto bodies = LayoutSystemBodies(
        System({Body("BARREN", 1, 3000), Body("BARREN", 0.01f, 500, 1), field}), {});
    // The moon at index 4 is dropped, so placements 3 and 5 remain.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0].body, 3);
    EXPECT_EQ(bodies[1].body, 5);
    EXPECT_EQ(bodies[1].shape, BodyShape::AsteroidField);
    EXPECT_NEAR(bodies[1].fieldInner, 2.8f, kTol);
    EXPECT_NEAR(bodies[1].fieldOuter, 3.8f, kTol);
    EXPECT_EQ(bodies[1].inclination, 5);
}

// Row: planet 3 (orbit 1) with moons 4 and 5, field 6 (2 to 3 AU), habitat 7 (1.5 AU), gas
// giant 8 (5 AU). Main star 0.8, no companions: the row starts at 1.2.
CStarSystem RowSystem() {
    return System({Body("EARTHLIKE", 1, 5000), Body("BARREN", 0.01f, 1000, 1),
                   Body("DESERT", 0.005f, 2000, 1), Body("ASTEROIDS", 3, 2),
                   Body("SPHERE", 1.5f, 10), Body("GAS-GIANT", 5, 70000)});
}

TEST(SystemLayout, OverviewRowByOrbitRadius) {
    const CStarSystem s = RowSystem();
    struct Case {
        int body;
        float x;
    };
    // 3: 1.2 + radius 0.4; 7: after 3 (0.8 + 0.2), plus 0.1; 6: after 3 and 7 (0.3);
    // 8: after 3, 7 and 6 (1.2), plus its radius at scale 0.5 (2.8).
    for (const Case c : {Case{3, 1.6f}, Case{7, 2.3f}, Case{6, 2.5f}, Case{8, 6.5f}})
        EXPECT_NEAR(OverviewRowPosition(s, c.body, 0.5f), c.x, kTol) << c.body;

    // Placements stay in body-index order even though the row's x order is 3, 7, 6, 8.
    const auto bodies = LayoutSystemBodies(s, {.overview = true, .gasGiantScale = 0.5f});
    std::vector<int> order;
    for (const BodyPlacement& p : bodies) order.push_back(p.body);
    EXPECT_EQ(order, (std::vector<int>{3, 4, 5, 6, 7, 8}));
    const BodyPlacement* field = Find(bodies, 6);
    // In the row a field spans from x + 0.2 to x + 1.2: 2.5 gives 2.7 and 3.7.
    EXPECT_NEAR(field->fieldInner, 2.7f, kTol);
    EXPECT_NEAR(field->fieldOuter, 3.7f, kTol);
    EXPECT_EQ(field->inclination, 0);
    const BodyPlacement* giant = Find(bodies, 8);
    ExpectNear(giant->centre, {6.5f, 0, 0});
    EXPECT_NEAR(giant->radius, 2.8f, kTol);
    // Row bodies carry a negative orbit line and no orbit angle.
    EXPECT_LT(giant->orbitLine, 0);
    EXPECT_EQ(giant->angle, 0);
}

TEST(SystemLayout, OverviewMoonsHangBelowTheirPlanet) {
    CStarSystem s = RowSystem();
    const std::vector<float> angles{0, 0, 0, 50};  // the timer does not move the overview
    // This inclination is ignored in the overview, as the check on moon 4 shows.
    s.bodies[4].orbitInclination = 20;
    const auto bodies =
        LayoutSystemBodies(s, {.overview = true, .gasGiantScale = 0.5f, .orbitAngles = angles});
    // Moon 5 lies nearer: 0.4 + 0.32 + 0.4 below. Moon 4 hangs further, past moon 5's 1.04.
    EXPECT_NEAR(OverviewMoonOffset(s, 5, 0.5f), 1.12f, kTol);
    EXPECT_NEAR(OverviewMoonOffset(s, 4, 0.5f), 2.0f, kTol);
    // Moons share their planet's x of 1.6 and stack down the y axis.
    ExpectNear(Find(bodies, 5)->centre, {1.6f, -1.12f, 0});
    ExpectNear(Find(bodies, 4)->centre, {1.6f, -2.0f, 0});
    // Overview moons are drawn at twice the planet rate of 8e-5 per km, so 1000 km gives 0.16.
    EXPECT_NEAR(Find(bodies, 4)->radius, 0.16f, kTol);
    EXPECT_EQ(Find(bodies, 4)->inclination, 0);
    EXPECT_TRUE(Find(bodies, 4)->isMoon);
}

TEST(SystemLayout, OverviewMoonOffsets) {
    struct Case {
        const char* name;
        std::vector<CPlanet> moons;  // of a 5000 km planet at body 3
        int moon;
        float offset;
    };
    // Each case is a 5000 km planet of radius 0.4 with a 0.4 gap. A single 1000 km moon sits at
    // 0.4 + 0.4 + 0.16 = 0.96. A habitat nearer the planet pushes the next moon 0.6 further, to
    // 1.56.
    const std::vector<Case> cases = {
        {"single moon", {Body("BARREN", 1, 1000, 1)}, 4, 0.96f},
        {"habitat before", {Body("TORUS", 0.5f, 1000, 1), Body("BARREN", 1, 1000, 1)}, 5, 1.56f},
        {"equal orbit, lower index first",
         {Body("BARREN", 1, 1000, 1), Body("BARREN", 1, 3000, 1)},
         5,
         0.4f + 0.48f + 0.4f + 0.72f},
        {"equal orbit, higher index later",
         {Body("BARREN", 1, 1000, 1), Body("BARREN", 1, 3000, 1)},
         4,
         0.96f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CPlanet> bodies = {Body("EARTHLIKE", 1, 5000)};
        bodies.insert(bodies.end(), c.moons.begin(), c.moons.end());
        EXPECT_NEAR(OverviewMoonOffset(System(bodies), c.moon, 1), c.offset, kTol);
    }
    // The planet's radius counts at the gas giant scale; the moon's does not.
    const CStarSystem giant = System({Body("GAS-GIANT", 5, 50000), Body("GAS-GIANT", 1, 1000, 1)});
    // 50000 km at scale 0.5 gives a planet radius of 2.0; the moon's 0.16 is not scaled.
    EXPECT_NEAR(OverviewMoonOffset(giant, 4, 0.5f), 2.0f + 0.16f + 0.4f, kTol);
}

TEST(SystemLayout, OverviewRowStartMakesRoomForCompanionsAndConstructs) {
    CStarSystem s = System({Body("BARREN", 1, 0)});
    // A zero-radius body sits right at the row start, which is the 0.8 star plus 0.4.
    EXPECT_NEAR(OverviewRowPosition(s, 3, 1), 1.2f, kTol);
    s.stars[0].dysonSphereII = 1;
    // A construct around the main star pushes the row out by 2.
    EXPECT_NEAR(OverviewRowPosition(s, 3, 1), 3.2f, kTol);
    s.stars[1] = Star(kDwarf, 'M');
    s.stars[1].ring = 1;
    // 0.8 + 2 x 0.2 + 0.4 + 2 + 4 + 0.2
    EXPECT_NEAR(OverviewRowPosition(s, 3, 1), 7.8f, kTol);
    s.stars[2] = Star(kDwarf, kNoSpectralClass);
    s.stars[2].dysonSphereI = 1;
    EXPECT_NEAR(OverviewRowPosition(s, 3, 1), 12.0f, kTol);
}

TEST(SystemLayout, OverviewRowKeepsAFieldAndAPlanetInsideItsBeltApart) {
    // The field (2 to 3 AU) comes first by its inner orbit; the planet at 2.5 AU follows it.
    const CStarSystem s = System({Body("ASTEROIDS", 3, 2), Body("BARREN", 2.5f, 5000)});
    const float field = OverviewRowPosition(s, 3, 1);
    const float planet = OverviewRowPosition(s, 4, 1);
    EXPECT_NEAR(field, 1.2f, kTol);
    // The field takes 1.2 of the row, so the planet's centre is the start plus 1.2 plus its 0.4
    // radius.
    EXPECT_NEAR(planet, 1.2f + 1.2f + 0.4f, kTol);
    // The planet's edge lies past the last row of rocks (at x + 1.0, radius 0.1).
    EXPECT_GT(planet - 0.4f, field + 1.0f + 0.1f);
}

TEST(SystemLayout, OrbitSceneEnlargesTheBodyAndItsMoons) {
    CPlanet planet = Body("EARTHLIKE", 1, 5000);
    planet.orbitStartAngle = 30;
    planet.orbitInclination = 10;
    CPlanet moon = Body("BARREN", 0.01f, 1000, 1);
    const CStarSystem s = System({planet, moon, Body("OCEAN", 3, 4000)});
    const std::vector<float> angles{0, 0, 0, 40, 90};  // the planet's, then the moon's
    // Only the chosen body and its moons are laid out; the OCEAN world at 3 AU is left out.
    const auto bodies = LayoutOrbitScene(s, 3, {.textures = true, .orbitAngles = angles});
    ASSERT_EQ(bodies.size(), 2u);
    const BodyPlacement& centre = bodies[0];
    EXPECT_EQ(centre.body, 3);
    ExpectNear(centre.centre, {0, 0, 0});
    EXPECT_EQ(centre.angle, 0);
    EXPECT_EQ(centre.inclination, 0);
    // The centre body is drawn at 6e-5 per km, so 5000 km gives 0.3. It also loses its start angle
    // and inclination.
    EXPECT_NEAR(centre.radius, 0.3f, kTol);
    EXPECT_TRUE(centre.textured);
    const BodyPlacement& m = bodies[1];
    EXPECT_EQ(m.body, 4);
    // (5000 + 3 x 1000) x 6e-5 + 10 x 3 x 0.01, turned 90 degrees about y.
    EXPECT_NEAR(m.orbitLine, 0.78f, kTol);
    ExpectNear(m.centre, {0, 0, -0.78f});
    // Moons are enlarged threefold: 3000 km at 2e-5 is 0.06.
    EXPECT_NEAR(m.radius, 0.06f, kTol);
    EXPECT_TRUE(m.textured);  // 3000 km once enlarged
}

TEST(SystemLayout, OrbitSceneOfASmallBodyAndInOverview) {
    const CStarSystem s = System({Body("BARREN", 1, 400), Body("ASTEROIDS", 3, 2)});
    // 400 km tripled is 1200 km, which is over the 1000 km texture threshold.
    EXPECT_TRUE(LayoutOrbitScene(s, 3, {.textures = true})[0].textured);  // 1200 km enlarged
    const auto field = LayoutOrbitScene(s, 4, {});
    ASSERT_EQ(field.size(), 1u);
    EXPECT_EQ(field[0].shape, BodyShape::AsteroidField);
    EXPECT_NEAR(field[0].fieldOuter, 3.8f, kTol);
    // Overview leaves the orbit: the system scene's row is laid out instead.
    const auto overview = LayoutOrbitScene(s, 3, {.overview = true});
    ASSERT_EQ(overview.size(), 2u);
    // The row start 1.2 plus 400 km at 8e-5, which is 0.032.
    EXPECT_NEAR(overview[0].centre.x, 1.2f + 0.032f, kTol);
}

TEST(SystemLayout, AdvanceOrbitsStepsAndRestartsPast360) {
    struct Case {
        float speed, radius, before, after;
    };
    // The tabled steps equal speed / (5 × radius): 10 and 2 give 1, and 30 and 0.5 give 12. An
    // angle below 360 takes the step even if it passes 360, as 359.5 does. At 360 or more it
    // restarts from 0 and then steps, so 371 goes to 12. Zero speed or zero radius leaves the
    // angle as it is.
    const std::vector<Case> cases = {
        {10, 2, 0, 1},       {5, 1, 100, 101}, {10, 2, 359.5f, 360.5f},
        {10, 2, 360, 1},     {10, 2, 361, 1},  {30, 0.5f, 359, 371},
        {30, 0.5f, 371, 12}, {0, 2, 45, 45},   {10, 0, 45, 45},
    };
    std::vector<CPlanet> bodies;
    std::vector<float> angles;
    for (const Case& c : cases) {
        CPlanet p = Body("BARREN", c.radius, 1000);
        p.orbitSpeed = c.speed;
        bodies.push_back(p);
        angles.push_back(c.before);
    }
    AdvanceOrbits(bodies, angles);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_NEAR(angles[i], cases[i].after, 1e-4f) << "case " << i;
}

TEST(SystemLayout, AnOrbitStepThatIsNoNumberLeavesTheBodyStill) {
    // With a 1e-30 radius, the huge speed's step overflows to infinity; a step that is no number
    // leaves the angle unchanged.
    std::vector<CPlanet> bodies(3, Body("BARREN", 1e-30f, 1000));
    bodies[0].orbitSpeed = 3.4e38f;  // the step overflows
    bodies[1].orbitSpeed = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> angles{30, 30, std::numeric_limits<float>::infinity()};
    AdvanceOrbits(bodies, angles);
    EXPECT_EQ(angles[0], 30);
    EXPECT_EQ(angles[1], 30);
    // An angle that is already infinite is neither stepped nor restarted.
    EXPECT_TRUE(std::isinf(angles[2]));
}

// Values beyond a float, or that arithmetic on them turns into infinity, never reach the
// drawing: the layouts leave those bodies out and UndrawableCount says how many they are.
TEST(SystemLayout, BodiesWhosePlacementIsNoNumberAreLeftOutAndCounted) {
    const float inf = std::numeric_limits<float>::infinity();
    CPlanet moon = Body("BARREN", 3.4e38f, 1000, 1);  // ten times its orbit overflows
    CStarSystem s = System({Body("BARREN", 1, 1000), Body("BARREN", inf, 1000), moon,
                            Body(std::string(kAsteroidsType), 3.4e38f, 1), Body("BARREN", 2, 1000)});
    // NaN inclination on the fifth listed body, index 4 after the slots.
    s.bodies[kConstructSlots + 4].orbitInclination = std::numeric_limits<float>::quiet_NaN();
    s.stars[1] = Star(kMainSequence, 'K');
    s.stars[1].distanceAU = inf;
    const SystemSceneOptions plain;
    const auto placed = LayoutSystemBodies(s, plain);
    std::vector<int> drawn;
    for (const BodyPlacement& p : placed) drawn.push_back(p.body - kConstructSlots);
    // The belt out to 3.4e38 AU is finite: drawn, with its rings bounded.
    EXPECT_EQ(drawn, (std::vector<int>{0, 3}));
    // The companion at an infinite distance is dropped, leaving only the main star.
    EXPECT_EQ(PlaceStars(s, false).size(), 1u);
    EXPECT_EQ(UndrawableCount(s, plain), 3);  // two bodies and the companion
    const auto orbit = LayoutOrbitScene(s, kConstructSlots + 1, plain);
    // The orbit scene of the infinite-orbit body may be empty, but anything it does place is
    // finite.
    EXPECT_TRUE(orbit.empty() || std::isfinite(orbit[0].offset.x));
    SystemSceneOptions overview;
    overview.overview = true;
    // Every overview placement must have a finite centre and radius.
    for (const BodyPlacement& p : LayoutSystemBodies(s, overview))
        EXPECT_TRUE(std::isfinite(p.centre.x) && std::isfinite(p.radius)) << "body " << p.body;
}

}  // namespace
}  // namespace orvane
