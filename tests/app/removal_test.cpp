#include "app/removal.h"

#include <gtest/gtest.h>

#include "model/selection.h"
#include "tests/support/bodies.h"

namespace orvane {
namespace {

using test::Body;

// Applies the removal as the window does, the view following it.
void Remove(CTeskDoc& doc, ViewState& state) {
    auto command = RemovalCommand(doc, state);
    ASSERT_TRUE(command);
    state.FollowEdit(doc, command->Apply(doc));
}

// Inside a system, in orbit around a planet: removing another body keeps the orbit on the same
// planet, removing the planet itself returns to the system level.
class RemovalInOrbit : public ::testing::Test {
protected:
    void SetUp() override {
        CStarSystem s = CStarSystem::MakeNew();
        s.stars[0].systemName = "Sys";
        s.bodies.push_back(Body("Belt", "ASTEROIDS"));  // 3
        s.bodies.push_back(Body("Prime", "OCEAN"));     // 4
        s.bodies.push_back(Body("Moon", "BARREN", 1));  // 5
        s.bodies.push_back(Body("Zed", "INFERNO"));     // 6
        doc.systems.push_back(s);
        state.m_nSelection = 0;
        state.EnterSystem(doc);
        orbitCamera = state.GetCamera();
        state.m_OrbitReturnCamera = orbitCamera;
        state.m_nOrbitBody = 6;  // around Zed
        state.SetCamera({1, 2, -3, 4, 5});
    }
    CTeskDoc doc;
    ViewState state;
    Camera orbitCamera;
};

TEST_F(RemovalInOrbit, RemovingAnEarlierBodyKeepsTheOrbitOnItsPlanet) {
    state.m_nSelection = 4 + 4;  // Prime and its moon
    ASSERT_EQ(RemovalQuestion(doc, state), "Delete planet, Prime ?");
    Remove(doc, state);
    ASSERT_EQ(doc.systems[0].bodies.size(), 5u);
    EXPECT_EQ(state.m_nOrbitBody, 4);
    EXPECT_EQ(state.CurrentSystem(doc).bodies[state.m_nOrbitBody].name, "Zed");
}

TEST_F(RemovalInOrbit, RemovingTheOrbitedPlanetLeavesTheOrbit) {
    state.m_nSelection = 6 + 4;
    Remove(doc, state);
    EXPECT_EQ(state.m_nOrbitBody, -1);
    EXPECT_EQ(state.GetCamera(), orbitCamera);
    EXPECT_EQ(state.m_nSelection, PICK_NONE);
}

TEST(Removal, AStaleSelectionNamesNothing) {
    CTeskDoc doc;
    doc.systems.push_back(CStarSystem::MakeNew());
    ViewState state;
    state.m_nSelection = 3;  // past the end of the map
    EXPECT_FALSE(RemovalQuestion(doc, state).has_value());
    EXPECT_EQ(RemovalDetail(doc, state), "");
    EXPECT_FALSE(RemovalCommand(doc, state));
}

// Beside "Delete planet, NAME ?" stands what goes with the planet.
TEST_F(RemovalInOrbit, TheDetailSaysWhichMoonsGoAlong) {
    state.m_nSelection = BodyPickName(4);  // Prime, with its moon
    EXPECT_EQ(RemovalQuestion(doc, state), "Delete planet, Prime ?");
    EXPECT_EQ(RemovalDetail(doc, state), "1 moon goes with it.");
    state.m_nSelection = BodyPickName(6);  // Zed, alone
    EXPECT_EQ(RemovalDetail(doc, state), "");
}

}  // namespace
}  // namespace orvane
