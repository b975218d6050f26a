// "Goto Destination": where the view goes and whether the camera shows what was chosen.

#include <gtest/gtest.h>

#include <QMatrix4x4>

#include "view/system_layout.h"
#include "view/system_scene.h"
#include "view/view_state.h"

namespace orvane {
namespace {

CStarSystem MakeSystem(const char* name, float x, float y, float z) {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    s.stars[0].x = x, s.stars[0].y = y, s.stars[0].z = z;
    return s;
}

CPlanet World(const char* name, float orbit, float radius, int isMoon = 0) {
    CPlanet b;
    b.name = name;
    b.type = "BARREN";
    b.orbitRadius = orbit;
    b.equatorialRadius = radius;
    b.isMoon = isMoon;
    b.orbitInclination = 25;
    b.orbitStartAngle = 70;
    return b;
}

class GotoTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.systems = {MakeSystem("Alpha", 10, -20, 4), MakeSystem("Beta", -30, 5, -7)};
        CStarSystem& a = doc.systems[0];
        a.stars[0].rotationY = 30;
        a.stars[0].rotationZ = -15;
        a.bodies.push_back(World("Planet", 6, 6000));       // 3
        a.bodies.push_back(World("Moon", 0.05f, 1700, 1));  // 4
        a.stars[1].stellarType = kGiant;
        a.stars[1].spectralClass = 'M';
        a.stars[1].distanceAU = 0.5f;  // close: "distance + 4" would be inside the giant
        a.stars[1].rotationY = 120;
        a.stars[1].rotationZ = 10;
        a.stars[1].ring = 1;
        a.bodies[1].name = "Ring";
        state.m_settings.m_bOverview = false;
        state.m_settings.m_bCentricView = false;
        state.SetCamera({1, 2, -40, 10, 20});  // somewhere on the map
    }

    // The eye position of a point of the system frame under the current camera.
    QVector3D Eye(Vec3 p, bool systemFrame = true) const {
        QMatrix4x4 m;
        m.translate(state.m_fPanX, state.m_fPanY, state.m_fZoom);
        m.rotate(state.m_fPitch, 1, 0, 0);
        m.rotate(state.m_fTurn, 0, 1, 0);
        if (systemFrame) {
            const CStar& s = state.CurrentSystem(doc).stars[0];
            m.rotate(s.rotationY, 0, 1, 0);
            m.rotate(s.rotationZ, 0, 0, 1);
        }
        return m.map(QVector3D(p.x, p.y, p.z));
    }

    // The object straight ahead, in front of the camera and not around it.
    void ExpectFramed(Vec3 centre, float reach, bool systemFrame = true) const {
        const QVector3D eye = Eye(centre, systemFrame);
        EXPECT_NEAR(eye.x(), 0, 1e-3);
        EXPECT_NEAR(eye.y(), 0, 1e-3);
        EXPECT_LT(eye.z(), -reach);
    }

    ViewState state;
    CTeskDoc doc;
};

TEST_F(GotoTest, SystemItemOnTheMapWithAndWithoutCentricView) {
    state.GotoDestination(doc, 1, 1);  // Beta has no companion: the system itself
    EXPECT_EQ(state.m_bMapMode, 1);
    EXPECT_EQ(state.m_nSelection, 1);
    EXPECT_EQ(state.GetCamera(), (Camera{15, -2.5f, 3.5f - 2, 0, 0}));
    state.m_settings.m_bCentricView = true;
    state.GotoDestination(doc, 0, -1);
    EXPECT_EQ(state.GetCamera(), (Camera{0, 0, -2, 0, 0}));
    EXPECT_EQ(state.CurrentSystem(doc).stars[0].systemName,
              "Alpha");                                      // what the centric shift reads
    state.GotoDestination(doc, 7, -1);                       // no such system: nothing happens
    EXPECT_EQ(state.m_nSelection, 0);
}

TEST_F(GotoTest, LeavingAnOrbitForTheMapForgetsTheOrbit) {
    state.GotoDestination(doc, 0, 4 + 4);
    ASSERT_EQ(state.m_nOrbitBody, 3);
    state.GotoDestination(doc, 1, -1);
    EXPECT_EQ(state.m_bMapMode, 1);
    EXPECT_EQ(state.m_nOrbitBody, -1);
}

TEST_F(GotoTest, APlanetIsFramedWhereItIsDrawn) {
    const Camera map = state.GetCamera();
    state.GotoDestination(doc, 0, 3 + 4);
    EXPECT_EQ(state.m_bMapMode, 0);
    EXPECT_EQ(state.m_nCurrentSystem, 0);
    EXPECT_EQ(state.m_nSelection, 7);
    EXPECT_EQ(state.m_nLastHit, 7);
    EXPECT_EQ(state.m_nOrbitBody, -1);
    EXPECT_EQ(state.m_MapReturnCamera, map);
    for (const BodyPlacement& p : LayoutSystemBodies(state.CurrentSystem(doc), {}))
        if (p.body == 3) ExpectFramed(p.centre, p.radius);
    // At least as far out as the rule's own distance.
    const CStarSystem& a = doc.systems[0];
    EXPECT_LE(state.m_fZoom, -(SystemStarRadius(a.stars[0]) + 6 + 0.1f + 0.00008f * 6000) + 1e-4f);
}

TEST_F(GotoTest, AMoonFromTheMapOrbitsItsPlanetAndLeavesToASystemCamera) {
    state.GotoDestination(doc, 0, 4 + 4);
    EXPECT_EQ(state.m_nOrbitBody, 3);
    EXPECT_EQ(state.m_OrbitReturnCamera, state.DefaultCamera());
    for (const BodyPlacement& p : LayoutOrbitScene(state.CurrentSystem(doc), 3, {}))
        if (p.body == 4) ExpectFramed(p.centre, p.radius, false);
}

TEST_F(GotoTest, CompanionsAndTheirConstructsAreFramedFromOutside) {
    const std::vector<StarPlacement> stars = PlaceStars(doc.systems[0], false);
    ASSERT_EQ(stars.size(), 2u);
    const StarPlacement& giant = stars[1];
    state.GotoDestination(doc, 0, 1);
    ExpectFramed(giant.centre, giant.radius);
    EXPECT_LE(state.m_fZoom, -(0.5f + 4));
    state.GotoDestination(doc, 0, 1 + 4);  // the ring around the giant, not around star 0
    ExpectFramed(giant.centre, giant.radius + kRingConstructGap + kRingFloorWidth);
}

TEST_F(GotoTest, TheCameraStaysOutOfASolidShellWall) {
    CStarSystem& a = doc.systems[0];
    a.stars[0].dysonSphereII = 1;
    const float r0 = SystemStarRadius(a.stars[0]);
    // A planet just inside the shell: the camera stays inside too, where the planet shows.
    a.bodies[3] = World("Inner", 2 - 0.06f, 100);
    state.GotoDestination(doc, 0, 3 + 4);
    EXPECT_LT(-state.m_fZoom, r0 + 1.99f);
    for (const BodyPlacement& p : LayoutSystemBodies(state.CurrentSystem(doc), {}))
        if (p.body == 3) ExpectFramed(p.centre, p.radius);
    // A planet beyond the shell is seen from beyond it, never from inside the wall.
    a.bodies[3] = World("Outer", 2.05f, 100);
    state.GotoDestination(doc, 1, -1);  // out, so that the edited system is entered afresh
    state.GotoDestination(doc, 0, 3 + 4);
    EXPECT_GT(-state.m_fZoom, r0 + 2.0f);
    // The main star's own shell, framed from outside it.
    a.bodies[0].name = "Shell";
    state.GotoDestination(doc, 0, 0 + 4);
    EXPECT_LT(state.m_fZoom, -(r0 + kDysonSphereGap));
}

TEST_F(GotoTest, OverviewCentresTheBodyInTheRow) {
    state.m_settings.m_bOverview = true;
    state.GotoDestination(doc, 0, 3 + 4);
    EXPECT_EQ(state.m_nOrbitBody, -1);
    const SystemSceneOptions overview{true, false, state.m_settings.m_fGasGiantScale};
    const std::vector<StarPlacement> stars = PlaceStars(state.CurrentSystem(doc), true);
    for (const BodyPlacement& p : LayoutSystemBodies(state.CurrentSystem(doc), overview)) {
        if (p.body != 3) continue;
        EXPECT_FLOAT_EQ(state.m_fPanX, -(p.centre.x + stars[0].offset.x));
        EXPECT_FLOAT_EQ(state.m_fPanY, -p.centre.y);
        EXPECT_LT(state.m_fZoom, -p.radius);
    }
    // A moon in the overview hangs in the row; no orbit is entered.
    state.GotoDestination(doc, 0, 4 + 4);
    EXPECT_EQ(state.m_nOrbitBody, -1);
}

TEST_F(GotoTest, ACodeFromAnotherSystemMeansTheSystemItself) {
    state.GotoDestination(doc, 1, 3 + 4);  // Beta has no body 3
    EXPECT_EQ(state.m_bMapMode, 1);
    EXPECT_EQ(state.m_nSelection, 1);
}

}  // namespace
}  // namespace orvane
