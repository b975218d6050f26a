// The star map's grid of cells: asked what a view or a pick may see, it must never leave out a
// system that is there, on maps of every shape, from any camera.

#include <gtest/gtest.h>

#include <QMatrix4x4>
#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "model/document.h"
#include "view/picking.h"
#include "view/star_map_layout.h"
#include "view/station_models.h"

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
                std::vector<std::uint32_t> asked;
                layout.grid.SystemsInView(volume, asked);
                const std::set<std::uint32_t> unique(asked.begin(), asked.end());
                EXPECT_EQ(unique.size(), asked.size()) << "a system came twice";
                for (const std::uint32_t i : asked)
                    EXPECT_TRUE(layout.Drawable(static_cast<int>(i))) << "system " << i;
                for (const std::uint32_t i : SeenByBruteForce(layout, volume))
                    EXPECT_TRUE(unique.count(i))
                        << "system " << i << " is in view but its cell was not asked for, camera "
                        << camera;
                culled += shape.systems.size() - asked.size();
            }
            if (shape.systems.size() > 1000) {
                EXPECT_GT(culled, 0u) << "no camera culled anything";
            }
        }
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
        std::vector<std::uint32_t> asked;
        layout.grid.SystemsInView(volume, asked);
        if (volume.Sphere(c.x, c.y, c.z, layout.spheres[0].radius)) {
            EXPECT_NE(std::find(asked.begin(), asked.end(), 0u), asked.end())
                << "the star is in view, its cell was not asked for";
        }
    }
}

// A pick through the grid finds what trying every system finds, in the same order and depths.
TEST(MapGridTest, PickingThroughTheGridFindsWhatBruteForceFinds) {
    std::mt19937 random(5);
    auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    CTeskDoc doc;
    doc.systems = Map(4000, [&](int) {
        return std::array<float, 3>{uniform(-60, 60), uniform(-60, 60), uniform(-30, 30)};
    });
    doc.systems[3].stars[0].stellarType = kOutstationBase + 1;  // a station model
    doc.systems[4].stars[0].stellarType = kOutstationBase;      // a sphere station
    ViewState state;
    state.ResetAfterLoad(doc);
    const StarMapLayout layout = LayoutStarMap(doc.systems, false);
    const int width = 800, height = 600;
    int found = 0;
    for (int view = 0; view < 6; ++view) {
        state.m_fPitch = uniform(-80, 0);
        state.m_fTurn = uniform(0, 360);
        state.m_fZoom = uniform(-120, -20);
        const QMatrix4x4 mv = MapModelView(state, doc);
        const QMatrix4x4 proj = ViewProjection(width, height);
        for (int click = 0; click < 200; ++click) {
            // Half the clicks on a system's centre, half anywhere.
            PickWindow window{width, height, uniform(0, width), uniform(0, height)};
            if (click % 2 == 0) {
                const MapSphere& s =
                    layout.spheres[static_cast<std::size_t>(click) % layout.spheres.size()];
                const QVector3D at = ProjectToWindow(mv, proj, width, height, {s.x, s.y, s.z});
                window.x = at.x();
                window.y = at.y();
            }
            // Every sphere and station tried, the nearest depth kept by system.
            std::map<int, double> nearest;
            auto hit = [&nearest](int system, double depth) {
                const auto [it, added] = nearest.emplace(system, depth);
                if (!added) it->second = std::min(it->second, depth);
            };
            double depth = 0;
            for (const MapSphere& s : layout.spheres)
                if (PickSphere(mv, proj, window, {s.x, s.y, s.z}, s.radius, depth))
                    hit(s.system, depth);
            for (const MapStation& s : layout.stations) {
                const StationBounds b = StationModelBounds(s.shape);
                if (PickSphere(mv, proj, window, {s.x + b.x, s.y + b.y, s.z + b.z}, b.radius,
                               depth))
                    hit(s.system, depth);
            }
            std::vector<PickHit> expected;
            for (const auto& [system, d] : nearest) expected.push_back({system, d});
            const std::vector<PickHit> hits = PickMapHits(layout, doc, state, window, nullptr);
            ASSERT_EQ(hits.size(), expected.size()) << "view " << view << ", click " << click;
            for (std::size_t k = 0; k < hits.size(); ++k) {
                EXPECT_EQ(hits[k].name, expected[k].name);
                EXPECT_DOUBLE_EQ(hits[k].depth, expected[k].depth);
            }
            found += !hits.empty();
        }
    }
    EXPECT_GT(found, 300) << "the clicks on systems' centres should find them";
}

}  // namespace
}  // namespace orvane
