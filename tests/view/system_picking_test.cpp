// Picking inside a system without a window: a shell in front hides what it encloses, the
// parts a body draws under its name (its orbit line) pick the body, ties go to the first drawn.

#include "view/system_picking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "view/system_scene.h"

namespace orvane {
namespace {

constexpr int kWidth = 640, kHeight = 480;

class SystemPickingTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.m_bMapMode = false;
        doc.systems = {CStarSystem::MakeNew()};
        state.m_nCurrentSystem = 0;
        state.m_settings = DisplaySettings{};
        CPlanet planet;
        planet.name = "Outer";
        planet.type = "BARREN";
        planet.orbitRadius = 4;
        planet.equatorialRadius = 10000;
        System().bodies.push_back(planet);  // body 3
    }

    int PickAt(const QVector3D& systemPoint) const {
        const QVector3D p =
            ProjectToWindow(SystemCameraMatrix(state), ViewProjection(kWidth, kHeight), kWidth,
                            kHeight, systemPoint);
        return NearestPick(PickSystemHits(state, doc, {kWidth, kHeight, p.x(), p.y()}));
    }
    CStarSystem& System() { return doc.systems[0]; }

    CTeskDoc doc;
    ViewState state;
};

TEST_F(SystemPickingTest, ASolidDysonSphereHidesItsStarAndTheBandsLeaveGaps) {
    System().bodies.resize(kConstructSlots);  // no orbit line across the star
    state.m_fZoom = -6;  // the gaps between the panels wider than the pick square
    EXPECT_EQ(PickAt({}), StarPickName(0));
    System().stars[0].dysonSphereII = 1;
    EXPECT_EQ(PickAt({}), BodyPickName(0));

    System().stars[0].dysonSphereII = 0;
    System().stars[0].dysonSphereI = 1;
    // The first band circles the star in its xy plane: a panel covers the first half of each
    // step of the loop, the second half is open.
    const float r = SystemStarRadius(System().stars[0]) + kDysonSphereGap;
    const float panel = kLoopAngle * 0.0025f, gap = kLoopAngle * 0.0075f;
    EXPECT_EQ(PickAt({std::sin(panel) * r, std::cos(panel) * r, 0.05f}), BodyPickName(0));
    EXPECT_EQ(PickAt({std::sin(gap) * r, std::cos(gap) * r, 0.05f}), PICK_NONE);
}

TEST_F(SystemPickingTest, AnOrbitLinePicksItsBodyAndTheNearerObjectWins) {
    state.m_fPitch = 60;
    const float d = SystemStarRadius(System().stars[0]) + 0.2f + 4;
    // The far side of the orbit, away from the planet.
    EXPECT_EQ(PickAt({-d, 0, 0}), BodyPickName(3));
    EXPECT_EQ(PickAt({0, 0, -d}), BodyPickName(3));
    state.m_settings.m_bOverview = true;  // no orbit lines in the row
    EXPECT_EQ(PickAt({0, 0, -d}), PICK_NONE);
    state.m_settings.m_bOverview = false;

    // A twin on the same orbit and angle ties at every depth: the one drawn first wins.
    System().bodies.push_back(System().bodies[3]);  // body 4
    EXPECT_EQ(PickAt({d, 0, 0}), BodyPickName(3));
}

}  // namespace
}  // namespace orvane
