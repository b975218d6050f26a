// The star map's pure rules: sizes, materials, sphere tessellation and the pick tie-break.

#include <gtest/gtest.h>

#include <QMatrix4x4>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "view/materials.h"
#include "view/picking.h"
#include "view/star_map_layout.h"

namespace orvane {

// A material as its numbers, should a check of one fail.
void PrintTo(const Material& m, std::ostream* os) {
    const auto rgb = [os](const std::array<float, 3>& c) {
        *os << "(" << c[0] << ", " << c[1] << ", " << c[2] << ")";
    };
    *os << "{ambient ";
    rgb(m.ambient);
    *os << ", diffuse ";
    rgb(m.diffuse);
    *os << ", specular ";
    rgb(m.specular);
    *os << ", shininess " << m.shininess << "}";
}

namespace {

TEST(MapStarRadiusTest, TypeTimesClassFactor) {
    struct Case {
        int type;
        char spectral;
        float radius;
    };
    const Case cases[] = {
        {0, 'G', 0.07f},       {8, 'G', 0.07f},        {9, 'K', 0.07f},       {1, 'M', 0.08f},
        {2, 'G', 0.08f},       {3, 'G', 0.1f},         {4, 'G', 0.14f},       {5, 'K', 0.14f},
        {6, 'G', 0.17f},       {7, 'M', 0.17f},        {3, 'A', 0.1f * 1.5f}, {3, 'B', 0.1f * 1.7f},
        {3, 'F', 0.1f * 1.3f}, {7, 'O', 0.17f * 2.0f}, {3, 'Q', 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + c.spectral);
        EXPECT_FLOAT_EQ(MapStarRadius(c.type, c.spectral), c.radius);
    }
}

TEST(StarMaterialTest, ClassRowsAndTypeOverrides) {
    EXPECT_EQ(StarMaterial(3, 'G').ambient, (std::array<float, 3>{0.5f, 0.5f, 0.0f}));
    EXPECT_EQ(StarMaterial(3, 'N'), StarMaterial(3, 'M'));
    EXPECT_EQ(StarMaterial(3, 'S'), StarMaterial(3, 'M'));
    // Neutron stars and "no central sun" take the M row whatever their class.
    EXPECT_EQ(StarMaterial(8, 'A'), StarMaterial(3, 'M'));
    EXPECT_EQ(StarMaterial(0, 'O'), StarMaterial(3, 'M'));
    EXPECT_FLOAT_EQ(StarMaterial(9, 'G').shininess, 0.3f);
    EXPECT_NE(StarMaterial(9, 'G'), StarMaterial(3, 'M'));
    // Drop lines: types 0, 8 and 9 all take the M row.
    EXPECT_EQ(DropLineMaterial(9, 'A'), DropLineMaterial(3, 'M'));
    EXPECT_EQ(DropLineMaterial(3, 'K').ambient, (std::array<float, 3>{0, 0, 0}));
}

TEST(BlackAndWhiteTest, RoutesOfEveryColourLookTheSame) {
    for (int color = 1; color < 4; ++color) {
        EXPECT_NE(RouteMaterial(color), RouteMaterial(0));
        EXPECT_EQ(BlackAndWhite(RouteMaterial(color), false).diffuse,
                  BlackAndWhite(RouteMaterial(0), false).diffuse);
    }
    EXPECT_EQ(BlackAndWhite(GridMaterial(), false).ambient, (std::array<float, 3>{1, 1, 1}));
    EXPECT_EQ(BlackAndWhite(GridMaterial(), true).specular, (std::array<float, 3>{0, 0, 0}));
}

TEST(LayoutStarMapTest, CompanionsOutstationsAndTheFlatMap) {
    std::vector<CStarSystem> systems(2, CStarSystem::MakeNew());
    CStarSystem& binary = systems[0];
    binary.stars[0].x = 2;
    binary.stars[0].y = 4;
    binary.stars[0].z = 6;
    binary.stars[1].stellarType = 1;
    binary.stars[2].stellarType = 3;
    systems[1].stars[0].stellarType = kOutstationBase + 1;
    systems[1].stars[0].z = -8;

    // A system's spheres lie together wherever the grid puts them, the main star first.
    auto sphere = [](const StarMapLayout& layout, int system, std::uint32_t n) {
        const auto [first, end] = layout.Spheres(system);
        EXPECT_LT(n, end - first) << "system " << system;
        return layout.spheres[first + n];
    };
    const StarMapLayout layout = LayoutStarMap(systems, false);
    ASSERT_EQ(layout.spheres.size(), 3u);
    ASSERT_EQ(layout.sphereCount[0], 3);
    const float r = MapStarRadius(binary.stars[0].stellarType, binary.stars[0].spectralClass);
    EXPECT_FLOAT_EQ(sphere(layout, 0, 0).z, 3);
    EXPECT_FLOAT_EQ(sphere(layout, 0, 1).x, 1 + r + 0.05f);
    EXPECT_FLOAT_EQ(sphere(layout, 0, 2).x, 1 - (r + 0.05f));
    EXPECT_FLOAT_EQ(sphere(layout, 0, 2).z, 3 + r + 0.025f);
    EXPECT_EQ(sphere(layout, 0, 2).system, 0);
    // The label does not move for companions.
    EXPECT_FLOAT_EQ(layout.labelRadius[0], r);
    // The wheel outstation is a station model; the sphere station is one of the spheres.
    ASSERT_EQ(layout.stations.size(), 1u);
    EXPECT_EQ(layout.stations[0].system, 1);
    EXPECT_EQ(layout.stations[0].shape, 1);
    EXPECT_FLOAT_EQ(layout.stations[0].z, -4);
    EXPECT_FLOAT_EQ(layout.labelRadius[1], kStationMapRadius);
    systems[1].stars[0].stellarType = kOutstationBase;
    const StarMapLayout withSphere = LayoutStarMap(systems, false);
    ASSERT_EQ(withSphere.spheres.size(), 4u);
    EXPECT_TRUE(withSphere.stations.empty());
    ASSERT_EQ(withSphere.sphereCount[1], 1);
    EXPECT_EQ(sphere(withSphere, 1, 0).system, 1);
    EXPECT_FLOAT_EQ(sphere(withSphere, 1, 0).radius, kStationMapRadius);

    const StarMapLayout flat = LayoutStarMap(systems, true);
    EXPECT_FLOAT_EQ(sphere(flat, 0, 0).z, 0);
    EXPECT_FLOAT_EQ(sphere(flat, 0, 2).z, r + 0.025f);
}

// Each sphere's index into the layout's materials must name its own star's material, among
// stars whose materials are alike and apart, and each material must be there once: the scene
// draws a batch per material.
TEST(LayoutStarMapTest, EachSphereNamesItsStarsMaterial) {
    struct Star {
        int type;
        char spectral;
    };
    struct Case {
        Star main;
        std::vector<Star> companions;  // in the first slots
    };
    const Case cases[] = {
        {{3, 'G'}, {}},
        {{3, 'M'}, {{1, 'N'}, {8, 'A'}}},  // all three the red material
        {{kBlackHole, 'G'}, {{3, 'G'}}},
        {{5, 'B'}, {{kNoSun, 'O'}, {3, 'O'}}},  // a slot without its star, then one
        {{kOutstationBase, 'G'}, {}},           // the sphere station
        {{3, 'Q'}, {{kNeutron, 'K'}}},
        {{7, 'O'}, {{3, 'K'}, {kBlackHole, 'F'}}},
        {{3, 'G'}, {{3, 'F'}}},
    };
    std::vector<CStarSystem> systems;
    std::vector<std::vector<Material>> expected;  // per system, its spheres' materials
    for (const Case& c : cases) {
        CStarSystem& s = systems.emplace_back(CStarSystem::MakeNew());
        s.stars[0].stellarType = c.main.type;
        s.stars[0].spectralClass = c.main.spectral;
        s.stars[0].x = static_cast<float>(systems.size());
        auto& materials = expected.emplace_back();
        materials.push_back(c.main.type == kOutstationBase
                                ? StationGreyMaterial(0.4f)
                                : StarMaterial(c.main.type, c.main.spectral));
        for (std::size_t k = 0; k < c.companions.size(); ++k) {
            s.stars[k + 1].stellarType = c.companions[k].type;
            s.stars[k + 1].spectralClass = c.companions[k].spectral;
            if (c.companions[k].type != kNoSun)
                materials.push_back(StarMaterial(c.companions[k].type, c.companions[k].spectral));
        }
    }
    const StarMapLayout layout = LayoutStarMap(systems, false);
    for (std::size_t i = 0; i < systems.size(); ++i) {
        SCOPED_TRACE("system " + std::to_string(i));
        std::vector<Material> named;
        const auto [first, end] = layout.Spheres(static_cast<int>(i));
        for (std::uint32_t k = first; k < end; ++k) {
            ASSERT_LT(layout.spheres[k].material, layout.materials.size());
            named.push_back(layout.materials[layout.spheres[k].material]);
        }
        EXPECT_EQ(named, expected[i]);
    }
    for (std::size_t a = 0; a < layout.materials.size(); ++a)
        for (std::size_t b = a + 1; b < layout.materials.size(); ++b)
            EXPECT_NE(layout.materials[a], layout.materials[b])
                << "materials " << a << " and " << b << " are one";
}

TEST(LayoutStarMapTest, SystemsWhosePositionIsNoNumberAreDrawnNowhere) {
    std::vector<CStarSystem> systems(4, CStarSystem::MakeNew());
    systems[1].stars[0].x = std::numeric_limits<float>::infinity();
    systems[2].stars[0].stellarType = kOutstationBase + 1;
    systems[2].stars[0].z = std::numeric_limits<float>::quiet_NaN();
    systems[3].stars[0].y = 3.4e38f;  // finite: drawn, and clipped by OpenGL like any far star
    const StarMapLayout layout = LayoutStarMap(systems, false);
    EXPECT_EQ(layout.undrawable, (std::vector<int>{1, 2}));
    EXPECT_EQ(layout.position.size(), 4u);
    for (const MapSphere& s : layout.spheres) EXPECT_TRUE(s.system == 0 || s.system == 3);
    EXPECT_TRUE(layout.stations.empty());
    EXPECT_TRUE(layout.Drawable(3));
    EXPECT_FALSE(layout.Drawable(2));
}

// The grid keeps its lines on the box's own grid, only within reach of the eye, and the count
// stays bounded by the reach however large the box or small its numbers' precision.
TEST(GridLinesTest, BoundedByTheReachOfTheEye) {
    struct Case {
        double x0, x1, y0, y1, step, eyeX, eyeY, reach;
        std::size_t lines;
    };
    const double big = 1.7e38;
    const Case cases[] = {
        {-25, 25, -25, 25, 1, 0, 0, 1500, 51 + 51},       // the default box, all of it seen
        {-25, 25, -25, 25, 4, 0, 0, 1500, 13 + 13},       // large squares
        {-25, 25, -25, 25, 1, 0, 0, 10.5, 21 + 21},       // only what is within reach
        {-25, 25, -25, 25, 1, 100, 0, 10, 0},             // the box out of reach
        {-13.5, 5e7, -10, 10, 1, 0, 0, 1000, 1014 + 21},  // a system 100 million ly away
        {-13.5, big, -big, big, 1, 5e7, 0, 1000, 2000 + 2001},
        // Steps below the coordinates' precision: the lines fall on one another.
        {1e20, 1e20 + 8, 0, 8, 1, 1e20, 4, 1000, 1 + 9},
        {-25, 25, -25, 25, 0, 0, 0, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x0 << ".." << c.x1 << " eye " << c.eyeX
                                        << " reach " << c.reach);
        const auto lines =
            GridLines(c.x0, c.x1, c.y0, c.y1, c.step, c.eyeX, c.eyeY, c.reach);
        EXPECT_EQ(lines.size(), c.lines);
        // Within reach, give or take a float's rounding of the coordinates.
        const double slack = c.reach + 1e-6 * (std::abs(c.eyeX) + std::abs(c.eyeY));
        for (const auto& l : lines) {
            for (float v : l) ASSERT_TRUE(std::isfinite(v));
            EXPECT_LE(std::abs(l[0] - c.eyeX), slack);
            EXPECT_LE(std::abs(l[3] - c.eyeY), slack);
        }
    }
    const auto some = GridLines(-2.5, 2.5, -1, 1, 1, 0, 0, 100);
    ASSERT_EQ(some.size(), 6u + 3u);
    EXPECT_EQ(some[0], (std::array<float, 4>{-2.5f, -1, -2.5f, 1}));
    EXPECT_EQ(some[4], (std::array<float, 4>{1.5f, -1, 1.5f, 1}));
    EXPECT_EQ(some[8], (std::array<float, 4>{-2.5f, 1, 2.5f, 1}));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(GridLines(-inf, 25, -25, 25, 1, 0, 0, 1000).empty());
    EXPECT_TRUE(GridLines(-25, 25, -25, 25, 1, std::nan(""), 0, 1000).empty());
}

// The framing puts every point in the view as the camera turns the map, within its margin, and
// draws back no farther than it must: some point comes near the margin.
TEST(FramePointsTest, EveryPointInViewAndTheFramingTight) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::vector<std::array<float, 3>> cube;
    for (int i = 0; i < 27; ++i)
        cube.push_back({10.0f * (i % 3) + 40, 10.0f * (i / 3 % 3) - 5, 10.0f * (i / 9) - 10});
    const struct {
        const char* label;
        std::vector<std::array<float, 3>> points;
        float pitch, turn;
        int width, height;
    } cases[] = {
        {"a flat row from above", {{-30, 0, 0}, {30, 0, 0}, {0, 5, 0}}, 0, 0, 800, 600},
        {"an offset cube from above", cube, 0, 0, 800, 600},
        {"the cube tilted and turned", cube, -55, 30, 800, 600},
        {"the cube in a tall view", cube, -20, 200, 300, 900},
        {"a point at infinity is left out", {{0, 0, 0}, {kInf, 0, 0}, {20, 20, 0}}, 0, 0, 640, 480},
    };
    for (const auto& c : cases) {
        const auto framing = FramePoints(c.points, c.pitch, c.turn,
                                         static_cast<float>(c.width) / c.height, kFieldOfView);
        ASSERT_TRUE(framing) << c.label;
        QMatrix4x4 mv;
        mv.translate(framing->panX, framing->panY, framing->zoom);
        mv.rotate(c.pitch, 1, 0, 0);
        mv.rotate(c.turn, 0, 0, 1);
        const QMatrix4x4 projection = ViewProjection(c.width, c.height);
        double nearestEdge = 1;  // share of the half-view left between a point and an edge
        for (const auto& [x, y, z] : c.points) {
            if (!std::isfinite(x)) continue;
            const QVector3D at = ProjectToWindow(mv, projection, c.width, c.height, {x, y, z});
            EXPECT_TRUE(at.x() >= 0 && at.x() <= c.width && at.y() >= 0 && at.y() <= c.height &&
                        at.z() > 0 && at.z() < 1)
                << c.label << ": (" << x << ", " << y << ", " << z << ") lands at (" << at.x()
                << ", " << at.y() << ", depth " << at.z() << ")";
            nearestEdge = std::min({nearestEdge, 1 - std::abs(2.0 * at.x() / c.width - 1),
                                    1 - std::abs(2.0 * at.y() / c.height - 1)});
        }
        EXPECT_GE(nearestEdge, 0.05) << c.label << ": a point inside the margin";
        EXPECT_LE(nearestEdge, 0.3) << c.label << ": the camera stands farther than it must";
    }
    EXPECT_FALSE(FramePoints({}, 0, 0, 1, kFieldOfView));
    EXPECT_FALSE(FramePoints({{kInf, 0, 0}}, 0, 0, 1, kFieldOfView));
}

TEST(SphereMeshTest, UnitSphereWoundOutwards) {
    for (int n : {5, 10, 40}) {
        const SphereMesh mesh = MakeSphereMesh(n, n);
        EXPECT_EQ(mesh.points.size() / 3, static_cast<std::size_t>(2 + (n - 1) * n));
        EXPECT_EQ(mesh.indices.size() / 3, static_cast<std::size_t>(2 * n * (n - 1)));
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const float* a = &mesh.points[3 * mesh.indices[t]];
            const float* b = &mesh.points[3 * mesh.indices[t + 1]];
            const float* c = &mesh.points[3 * mesh.indices[t + 2]];
            const QVector3D pa(a[0], a[1], a[2]), pb(b[0], b[1], b[2]), pc(c[0], c[1], c[2]);
            const QVector3D normal = QVector3D::crossProduct(pb - pa, pc - pa);
            ASSERT_GT(QVector3D::dotProduct(normal, pa + pb + pc), 0) << "triangle " << t / 3;
            ASSERT_NEAR(pa.length(), 1, 1e-5);
        }
    }
}

TEST(SphereTessellationForTest, FinerWithSizeOnScreenUpToTheFinest) {
    struct Case {
        float pixelRadius;
        int finest, expected;
    };
    const Case cases[] = {
        {0.0f, 40, 5},   {0.75f, 40, 5},  {0.8f, 40, 10},  {3.1f, 40, 10}, {3.3f, 40, 20},
        {6.3f, 40, 20},  {6.5f, 40, 40},  {500.0f, 40, 40}, {500.0f, 5, 5}, {3.3f, 10, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SphereTessellationFor(c.pixelRadius, c.finest), c.expected)
            << c.pixelRadius << " px, finest " << c.finest;
}

TEST(NearestPickTest, NearerWinsAndTiesGoToTheFirstDrawn) {
    EXPECT_EQ(NearestPick({}), PICK_NONE);
    EXPECT_EQ(NearestPick({{7, 0.5}}), 7);
    EXPECT_EQ(NearestPick({{3, 0.5}, {1, 0.4}, {2, 0.4}}), 1);
    EXPECT_EQ(NearestPick({{5, 0.4}, {2, 0.4}}), 5);
    // A nameless hit in front yields nothing.
    EXPECT_EQ(NearestPick({{4, 0.6}, {PICK_NONE, 0.3}}), PICK_NONE);
}

TEST(PickSphereTest, HitsInsideItsOutlineOnly) {
    QMatrix4x4 view;
    view.translate(0, 0, -16);
    const QMatrix4x4 projection = ViewProjection(400, 400);
    // A sphere of radius 1 at the centre, 16 units away: about 21 pixels on screen.
    const double f = 1 / std::tan(25 * M_PI / 180);
    const double pixels = 1 / std::sqrt(255.0) * f * 200;
    double depth = 0, centreDepth = 0;
    EXPECT_TRUE(PickSphere(view, projection, {400, 400, 200, 200}, {}, 1, centreDepth));
    EXPECT_TRUE(PickSphere(view, projection, {400, 400, 200 + pixels + 2, 200}, {}, 1, depth));
    EXPECT_GT(depth, centreDepth);  // the rim is farther than the front
    EXPECT_FALSE(PickSphere(view, projection, {400, 400, 200 + pixels + 3, 200}, {}, 1, depth));
    // Behind the camera: no hit.
    EXPECT_FALSE(PickSphere(view, projection, {400, 400, 200, 200}, {0, 0, 20}, 1, depth));
}

}  // namespace
}  // namespace orvane
