// The star map's grid of cells: asked what a view or a pick may see, it must never leave out a
// system that is there, on maps of every shape, from any camera.

#include <gtest/gtest.h>

#include <QMatrix4x4>
#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/document.h"
#include "view/picking.h"
#include "view/star_map_layout.h"

namespace orvane {
namespace {

ViewVolume VolumeOf(const QMatrix4x4& clip) {
    float columns[16];
    std::copy(clip.constData(), clip.constData() + 16, columns);
    return ViewVolume(columns);
}

QMatrix4x4 Projection(float aspect = 4.0f / 3) {
    QMatrix4x4 p;
    p.perspective(kFieldOfView, aspect, kNearPlane, kFarPlane);
    return p;
}

// A map of `count` systems placed by `place`, one in five a binary, one in seven a trinary.
template <class Place>
std::vector<CStarSystem> Map(int count, Place place) {
    std::vector<CStarSystem> systems(static_cast<std::size_t>(count), CStarSystem::MakeNew());
    for (int i = 0; i < count; ++i) {
        CStar& main = systems[i].stars[0];
        const std::array<float, 3> p = place(i);
        main.x = p[0];
        main.y = p[1];
        main.z = p[2];
        if (i % 5 == 0) systems[i].stars[1].stellarType = 1;
        if (i % 7 == 0) systems[i].stars[2].stellarType = 2;
    }
    return systems;
}

struct MapShape {
    const char* name;
    std::vector<CStarSystem> systems;
};

std::vector<MapShape> Shapes() {
    std::mt19937 random(7);
    auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    std::vector<MapShape> shapes;
    shapes.push_back({"cube", Map(3000, [&](int) {
                          return std::array<float, 3>{uniform(-100, 100), uniform(-100, 100),
                                                      uniform(-100, 100)};
                      })});
    shapes.push_back({"plane", Map(2000, [&](int) {
                          return std::array<float, 3>{uniform(-80, 80), uniform(-80, 80), 0};
                      })});
    shapes.push_back({"line", Map(1500, [&](int) {
                          return std::array<float, 3>{uniform(-500, 500), 3, -2};
                      })});
    shapes.push_back(
        {"clusters and a far outlier", Map(2500, [&](int i) {
             if (i == 17) return std::array<float, 3>{1e7f, -3e6f, 2e5f};
             const float c = (i % 3 - 1) * 60.0f;
             return std::array<float, 3>{c + uniform(-4, 4), uniform(-4, 4), c + uniform(-4, 4)};
         })});
    shapes.push_back({"one system", Map(1, [](int) { return std::array<float, 3>{5, 5, 5}; })});
    shapes.push_back({"all at one point", Map(300, [](int) {
                          return std::array<float, 3>{1, 2, 3};
                      })});
    auto undrawable = Map(400, [&](int) {
        return std::array<float, 3>{uniform(-20, 20), uniform(-20, 20), uniform(-20, 20)};
    });
    undrawable[9].stars[0].x = std::numeric_limits<float>::infinity();
    undrawable[10].stars[0].z = std::numeric_limits<float>::quiet_NaN();
    undrawable[11].stars[0].y = 3.4e38f;
    shapes.push_back({"values too large to draw", std::move(undrawable)});
    return shapes;
}

// The systems of the cells the grid asks for.
std::vector<std::uint32_t> SystemsAskedFor(const MapGrid& grid, const ViewVolume& volume,
                                           bool toPlane = false) {
    std::vector<std::uint32_t> cells, systems;
    grid.CellsInView(volume, cells, toPlane);
    grid.SystemsOf(cells, systems);
    return systems;
}

// The systems with a sphere in the volume, by brute force.
std::set<std::uint32_t> SeenByBruteForce(const StarMapLayout& layout, const ViewVolume& volume) {
    std::set<std::uint32_t> seen;
    for (const MapSphere& s : layout.spheres)
        if (volume.Sphere(s.x, s.y, s.z, s.radius))
            seen.insert(static_cast<std::uint32_t>(s.system));
    return seen;
}

// From random cameras inside and outside each map, looking every way, the cells asked for hold
// every system with a sphere in view; each system comes once, and only drawable ones.
TEST(MapGridTest, CullingNeverHidesASystemInView) {
    std::mt19937 random(11);
    auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    for (const bool flat : {false, true}) {
        for (const MapShape& shape : Shapes()) {
            SCOPED_TRACE(std::string(shape.name) + (flat ? ", flat" : ""));
            const StarMapLayout layout = LayoutStarMap(shape.systems, flat);
            std::size_t culled = 0;
            for (int camera = 0; camera < 60; ++camera) {
                QMatrix4x4 view;
                const QVector3D eye(uniform(-150, 150), uniform(-150, 150), uniform(-150, 150));
                const QVector3D at(uniform(-60, 60), uniform(-60, 60), uniform(-60, 60));
                view.lookAt(eye, at, QVector3D(uniform(-1, 1), uniform(-1, 1), 1));
                const ViewVolume volume = VolumeOf(Projection(uniform(0.3f, 3)) * view);
                const std::vector<std::uint32_t> asked = SystemsAskedFor(layout.grid, volume);
                const std::set<std::uint32_t> unique(asked.begin(), asked.end());
                EXPECT_EQ(unique.size(), asked.size()) << "a system came twice";
                for (const std::uint32_t i : asked)
                    EXPECT_TRUE(layout.Drawable(static_cast<int>(i))) << "system " << i;
                for (const std::uint32_t i : SeenByBruteForce(layout, volume))
                    EXPECT_TRUE(unique.count(i))
                        << "system " << i << " is in view but its cell was not asked for, camera "
                        << camera;
                culled += shape.systems.size() - asked.size();
                // A drop line runs from its system down or up to z = 0, and may cross the view
                // from a system outside it: tried at points along it.
                if (!flat) {
                    const std::vector<std::uint32_t> lines =
                        SystemsAskedFor(layout.grid, volume, true);
                    const std::set<std::uint32_t> lineSet(lines.begin(), lines.end());
                    for (std::uint32_t i = 0; i < shape.systems.size(); ++i) {
                        if (!layout.Drawable(static_cast<int>(i))) continue;
                        const auto& p = layout.position[i];
                        for (int t = 0; t <= 16; ++t)
                            if (volume.Sphere(p[0], p[1], p[2] * static_cast<float>(t) / 16, 0)) {
                                EXPECT_TRUE(lineSet.count(i))
                                    << "the drop line of system " << i
                                    << " is in view but its cell was not asked for, camera "
                                    << camera;
                                break;
                            }
                    }
                }
                // A frame draws the spheres of the cells in view, read by the cells' ranges.
                std::vector<std::uint32_t> cells;
                layout.grid.CellsInView(volume, cells);
                std::vector<bool> drawn(layout.spheres.size());
                for (const std::uint32_t c : cells)
                    for (std::uint32_t k = layout.grid.cells[c].firstSphere;
                         k < layout.grid.cells[c].endSphere; ++k)
                        drawn[k] = true;
                for (std::size_t k = 0; k < layout.spheres.size(); ++k) {
                    const MapSphere& s = layout.spheres[k];
                    if (volume.Sphere(s.x, s.y, s.z, s.radius)) {
                        EXPECT_TRUE(drawn[k]) << "sphere " << k << " of system " << s.system
                                              << " is in view but not drawn, camera " << camera;
                    }
                }
            }
            if (shape.systems.size() > 1000) {
                EXPECT_GT(culled, 0u) << "no camera culled anything";
            }
        }
    }
}

// Each system's spheres lie together, its main star first, and a cell's range of spheres
// holds its systems' spheres and no others.
TEST(MapGridTest, ACellsSpheresAreItsSystems) {
    for (const MapShape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const StarMapLayout layout = LayoutStarMap(shape.systems, false);
        std::size_t counted = 0;
        for (int i = 0; i < static_cast<int>(shape.systems.size()); ++i) {
            const auto [first, end] = layout.Spheres(i);
            counted += end - first;
            for (std::uint32_t k = first; k < end; ++k)
                EXPECT_EQ(layout.spheres[k].system, i) << "sphere " << k;
            if (first < end && !shape.systems[i].IsOutstation()) {
                const auto& p = layout.position[i];
                EXPECT_EQ((std::array{layout.spheres[first].x, layout.spheres[first].y,
                                      layout.spheres[first].z}),
                          p)
                    << "system " << i << " does not begin with its main star";
            }
        }
        EXPECT_EQ(counted, layout.spheres.size());
        std::uint32_t next = 0;
        for (const MapGrid::Cell& cell : layout.grid.cells) {
            EXPECT_EQ(cell.firstSphere, next) << "the cells' spheres do not follow each other";
            std::multiset<int> ofCell, ofSystems;
            for (std::uint32_t k = cell.firstSphere; k < cell.endSphere; ++k)
                ofCell.insert(layout.spheres[k].system);
            for (std::uint32_t k = cell.first; k < cell.first + cell.count; ++k) {
                const auto [first, end] = layout.Spheres(static_cast<int>(layout.grid.systems[k]));
                for (std::uint32_t j = first; j < end; ++j)
                    ofSystems.insert(layout.spheres[j].system);
            }
            EXPECT_EQ(ofCell, ofSystems);
            next = cell.endSphere;
        }
        EXPECT_EQ(next, layout.spheres.size());
    }
}

// A sphere just inside each side of the view is seen, by the volume and through the grid; one
// just outside is not seen by the volume.
TEST(MapGridTest, SpheresAtTheEdgesOfTheView) {
    const float aspect = 2;
    const ViewVolume volume = VolumeOf(Projection(aspect));
    const float distance = 50, radius = 0.4f;
    const float halfHeight = distance * std::tan(kFieldOfView / 2 * 3.14159265f / 180);
    const float halfWidth = halfHeight * aspect;
    // How far beyond the side a centre may be and its sphere still reach inside: the radius
    // measured across the slanted side.
    const float slack = 0.9f * radius;
    struct Case {
        const char* side;
        float x, y, z;
        bool seen;
    };
    const Case cases[] = {
        {"left, in", -halfWidth - slack, 0, -distance, true},
        {"left, out", -halfWidth - 3 * radius, 0, -distance, false},
        {"right, in", halfWidth + slack, 0, -distance, true},
        {"right, out", halfWidth + 3 * radius, 0, -distance, false},
        {"bottom, in", 0, -halfHeight - slack, -distance, true},
        {"bottom, out", 0, -halfHeight - 3 * radius, -distance, false},
        {"top, in", 0, halfHeight + slack, -distance, true},
        {"top, out", 0, halfHeight + 3 * radius, -distance, false},
        {"near, in", 0, 0, -kNearPlane + slack, true},
        {"near, out", 0, 0, 1, false},
        {"far, in", 0, 0, -kFarPlane - slack, true},
        {"far, out", 0, 0, -kFarPlane - 3 * radius, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(volume.Sphere(c.x, c.y, c.z, radius), c.seen);
        // The same sphere among others in a map, as the layout places a star: the grid asks for
        // its cell whenever the volume sees it.
        std::vector<CStarSystem> systems = Map(200, [&](int i) {
            return std::array<float, 3>{static_cast<float>(i % 10) * 30 - 150,
                                        static_cast<float>(i / 10) * 30 - 300, -500};
        });
        systems[0].stars[0].x = c.x / kMapScale;
        systems[0].stars[0].y = c.y / kMapScale;
        systems[0].stars[0].z = c.z / kMapScale;
        systems[0].stars[1].stellarType = kNoSun;
        systems[0].stars[2].stellarType = kNoSun;
        const StarMapLayout layout = LayoutStarMap(systems, false);
        const std::vector<std::uint32_t> asked = SystemsAskedFor(layout.grid, volume);
        if (volume.Sphere(c.x, c.y, c.z, layout.spheres[layout.firstSphere[0]].radius)) {
            EXPECT_NE(std::find(asked.begin(), asked.end(), 0u), asked.end())
                << "the star is in view, its cell was not asked for";
        }
    }
}

// The nearest hit of trying every sphere and station model, as the window chose among the
// hits of every system: each system's nearest depth, in system order, to NearestPick.
std::optional<PickHit> NearestByBruteForce(const StarMapLayout& layout, const QMatrix4x4& mv,
                                           const QMatrix4x4& proj, const PickWindow& window) {
    std::map<int, double> nearest;
    auto hit = [&nearest](int system, double depth) {
        const auto [it, added] = nearest.emplace(system, depth);
        if (!added) it->second = std::min(it->second, depth);
    };
    double depth = 0;
    for (const MapSphere& s : layout.spheres)
        if (PickSphere(mv, proj, window, {s.x, s.y, s.z}, s.radius, depth)) hit(s.system, depth);
    for (const MapStation& s : layout.stations) {
        const StationBounds b = StationModelBounds(s.shape);
        if (PickSphere(mv, proj, window, {s.x + b.x, s.y + b.y, s.z + b.z}, b.radius, depth))
            hit(s.system, depth);
    }
    std::vector<PickHit> hits;
    for (const auto& [system, d] : nearest) hits.push_back({system, d});
    if (hits.empty()) return std::nullopt;
    const int name = NearestPick(hits);
    return PickHit{name, nearest[name]};
}

std::string Describe(const std::optional<PickHit>& hit) {
    return hit ? "system " + std::to_string(hit->name) + " at depth " + std::to_string(hit->depth)
               : "no hit";
}

void ExpectSamePick(const std::optional<PickHit>& picked, const std::optional<PickHit>& expected) {
    ASSERT_EQ(picked.has_value(), expected.has_value())
        << "expected " << Describe(expected) << ", picked " << Describe(picked);
    if (!expected) return;
    EXPECT_EQ(picked->name, expected->name)
        << "expected " << Describe(expected) << ", picked " << Describe(picked);
    EXPECT_DOUBLE_EQ(picked->depth, expected->depth);
}

const int kPickWidth = 800, kPickHeight = 600;

// A pick through the grid, nearest cells first, finds what trying every system finds, on a
// spread map and on one so dense that a click goes through many systems and cells.
TEST(MapGridTest, PickingThroughTheGridFindsWhatBruteForceFinds) {
    struct Case {
        const char* name;
        float across, deep;       // the map's half extents, in star coordinates
        float nearest, farthest;  // of the camera from the map's centre
    };
    // The camera stays out of the dense map: a sphere that crosses the plane of the eye
    // counts as under any click (its outline has no bound), while the grid gives only the
    // cells the pick square sees.
    const Case cases[] = {{"spread", 60, 30, 20, 120}, {"dense", 8, 8, 10, 25}};
    std::mt19937 random(5);
    auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTeskDoc doc;
        doc.systems = Map(4000, [&](int) {
            return std::array<float, 3>{uniform(-c.across, c.across), uniform(-c.across, c.across),
                                        uniform(-c.deep, c.deep)};
        });
        // Station models of every shape, and sphere stations.
        for (int i = 3; i < 4000; i += 50)
            doc.systems[i].stars[0].stellarType = kOutstationBase + 1 + i % 4;
        for (int i = 4; i < 4000; i += 70) doc.systems[i].stars[0].stellarType = kOutstationBase;
        ViewState state;
        state.ResetAfterLoad(doc);
        const StarMapLayout layout = LayoutStarMap(doc.systems, false);
        int found = 0;
        for (int view = 0; view < 6; ++view) {
            state.m_fPitch = uniform(-80, 0);
            state.m_fTurn = uniform(0, 360);
            state.m_fZoom = -uniform(c.nearest, c.farthest);
            const QMatrix4x4 mv = MapModelView(state, doc);
            const QMatrix4x4 proj = ViewProjection(kPickWidth, kPickHeight);
            for (int click = 0; click < 200; ++click) {
                // Half the clicks on a system's centre, half anywhere.
                PickWindow window{kPickWidth, kPickHeight, uniform(0, kPickWidth),
                                  uniform(0, kPickHeight)};
                if (click % 2 == 0) {
                    const MapSphere& s =
                        layout.spheres[static_cast<std::size_t>(click) % layout.spheres.size()];
                    const QVector3D at =
                        ProjectToWindow(mv, proj, kPickWidth, kPickHeight, {s.x, s.y, s.z});
                    window.x = at.x();
                    window.y = at.y();
                }
                SCOPED_TRACE("view " + std::to_string(view) + ", click " + std::to_string(click));
                const std::optional<PickHit> expected =
                    NearestByBruteForce(layout, mv, proj, window);
                ExpectSamePick(PickMapNearest(layout, doc, state, window, nullptr), expected);
                found += expected.has_value();
            }
        }
        EXPECT_GT(found, 300) << "the clicks on systems' centres should find them";
    }
}

// Plain systems at scene positions (half their star coordinates), without companions.
std::vector<CStarSystem> SystemsAt(const std::vector<std::array<float, 3>>& scene) {
    std::vector<CStarSystem> systems(scene.size(), CStarSystem::MakeNew());
    for (std::size_t i = 0; i < scene.size(); ++i) {
        CStar& main = systems[i].stars[0];
        main.x = scene[i][0] / kMapScale;
        main.y = scene[i][1] / kMapScale;
        main.z = scene[i][2] / kMapScale;
    }
    return systems;
}

// Scene positions in a cube of half side `half` around the origin.
std::vector<std::array<float, 3>> Cluster(int count, float half, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> along(-half, half);
    std::vector<std::array<float, 3>> points(static_cast<std::size_t>(count));
    for (auto& p : points) p = {along(random), along(random), along(random)};
    return points;
}

// A map looked at straight down its z axis from `height` above the scene point (x, y, 0),
// clicked where the scene point `click` shows; `expected` is what trying every system picks.
struct PickScene {
    std::vector<CStarSystem> systems;
    float x, y, height;
    std::array<float, 3> click;
    int expected;
};

PickScene NearSystemBeforeDenseCluster() {
    std::vector<std::array<float, 3>> points = Cluster(3000, 2, 1);
    points.push_back({0, 0, 20});  // last, so that index order would not find it first
    return {SystemsAt(points), 0, 0, 30, {0, 0, 20}, 3000};
}

// Two systems of equal depth, the one of lower index on the side `lowerOnRight`: the camera
// comes down between two neighbours of a line that lie in different cells, so close that both
// cross the near plane and both hits lie on it.
PickScene EqualDepthsInTwoCells(bool lowerOnRight) {
    const int count = 64;
    const float spacing = 0.2f;
    std::vector<std::array<float, 3>> points;
    for (int i = 0; i < count; ++i)
        points.push_back({spacing * static_cast<float>(lowerOnRight ? count - 1 - i : i), 0, 0});
    std::vector<CStarSystem> systems = SystemsAt(points);
    const StarMapLayout layout = LayoutStarMap(systems, false);
    std::vector<std::size_t> cellOf(points.size());
    for (std::size_t c = 0; c < layout.grid.cells.size(); ++c)
        for (std::uint32_t k = 0; k < layout.grid.cells[c].count; ++k)
            cellOf[layout.grid.systems[layout.grid.cells[c].first + k]] = c;
    // The first neighbours along the line in different cells.
    for (int i = 0; i + 1 < count; ++i) {
        const int a = lowerOnRight ? count - 1 - i : i, b = lowerOnRight ? a - 1 : a + 1;
        if (cellOf[a] == cellOf[b]) continue;
        const float x = (points[a][0] + points[b][0]) / 2;
        return {std::move(systems), x, 0, 0.12f, {x, 0, 0}, std::min(a, b)};
    }
    ADD_FAILURE() << "the line lies in one cell";
    return {};
}

// A station model on the edge of the map, clicked where only its model reaches, beyond what its
// system's stars and label would need of its cell.
PickScene StationModelOutOfItsCell(int shape, float reach) {
    std::vector<std::array<float, 3>> points = Cluster(200, 3, 2);
    points.push_back({4, 0, 0});
    std::vector<CStarSystem> systems = SystemsAt(points);
    systems.back().stars[0].stellarType = kOutstationBase + shape;
    return {std::move(systems), 4, 0, 6, {4 + reach, 0, 0}, 200};
}

PickScene ClickOnNothing() {
    return {SystemsAt(Cluster(3000, 2, 3)), 0, 0, 30, {6, 4, 0}, PICK_NONE};
}

// Cases where stopping at the nearest hit could go wrong: a near system before many far ones,
// equal depths in different cells (the lower index wins, on either side), a station model that
// reaches out of its cell, and a click on nothing.
TEST(MapGridTest, PickStopsOnlyWhenNothingNearerCanBeHit) {
    const struct {
        const char* name;
        PickScene scene;
    } cases[] = {
        {"near system before a dense cluster", NearSystemBeforeDenseCluster()},
        {"equal depths, lower index on the left", EqualDepthsInTwoCells(false)},
        {"equal depths, lower index on the right", EqualDepthsInTwoCells(true)},
        {"cluster station model", StationModelOutOfItsCell(4, 0.17f)},
        {"spine station model", StationModelOutOfItsCell(2, 0.13f)},
        {"click on nothing", ClickOnNothing()},
    };
    for (const auto& [name, scene] : cases) {
        SCOPED_TRACE(name);
        CTeskDoc doc;
        doc.systems = scene.systems;
        ViewState state;
        state.ResetAfterLoad(doc);
        state.m_fPitch = state.m_fTurn = 0;
        state.m_fPanX = -scene.x;
        state.m_fPanY = -scene.y;
        state.m_fZoom = -scene.height;
        const StarMapLayout layout = LayoutStarMap(doc.systems, false);
        const QMatrix4x4 mv = MapModelView(state, doc);
        const QMatrix4x4 proj = ViewProjection(kPickWidth, kPickHeight);
        const auto& [x, y, z] = scene.click;
        const QVector3D at = ProjectToWindow(mv, proj, kPickWidth, kPickHeight, {x, y, z});
        const PickWindow window{kPickWidth, kPickHeight, at.x(), at.y()};
        const std::optional<PickHit> expected = NearestByBruteForce(layout, mv, proj, window);
        // The scene shows what it is meant to.
        EXPECT_EQ(expected ? expected->name : PICK_NONE, scene.expected);
        ExpectSamePick(PickMapNearest(layout, doc, state, window, nullptr), expected);
    }
}

}  // namespace
}  // namespace orvane
