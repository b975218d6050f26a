#include "app/removal.h"

#include <gtest/gtest.h>

#include "model/selection.h"
#include "tests/support/bodies.h"
#include "view/view_state.h"

namespace orvane {
namespace {

using test::Body;

// Applies the removal as the window does, the view following it.
void Remove(CTeskDoc& doc, ViewState& state) {
    auto command = RemovalCommand(doc, state.GetSelection());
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
    ASSERT_EQ(RemovalQuestion(doc, state.GetSelection()), "Delete planet, Prime ?");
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
    EXPECT_FALSE(RemovalQuestion(doc, state.GetSelection()).has_value());
    EXPECT_EQ(RemovalDetail(doc, state.GetSelection()), "");
    EXPECT_FALSE(RemovalCommand(doc, state.GetSelection()));
}

// Beside "Delete planet, NAME ?" stands what goes with the planet.
TEST_F(RemovalInOrbit, TheDetailSaysWhichMoonsGoAlong) {
    state.m_nSelection = BodyPickName(4);  // Prime, with its moon
    EXPECT_EQ(RemovalQuestion(doc, state.GetSelection()), "Delete planet, Prime ?");
    EXPECT_EQ(RemovalDetail(doc, state.GetSelection()), "1 moon goes with it.");
    state.m_nSelection = BodyPickName(6);  // Zed, alone
    EXPECT_EQ(RemovalDetail(doc, state.GetSelection()), "");
}

// The question names each kind of object as the user knows it; what no longer exists, or never
// did, is nothing to remove.
TEST(Removal, TheQuestionNamesEachKindOfObject) {
    CTeskDoc doc;
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = "Sys";
    s.stars[0].ring = 1;
    s.bodies[0].name = "Halo";
    s.stars[1].stellarType = kDwarf;
    s.stars[1].starName = "Sys B";
    for (const CPlanet& b :
         {Body("Prime", "OCEAN"), Body("Luna", "BARREN", 1), Body("Dock", "TORUS", 1),
          Body("Rubble", "ASTEROIDS", 1), Body("Belt", "ASTEROIDS"), Body("Wheel", "SPHERE")})
        s.bodies.push_back(b);  // 3 to 8
    doc.systems.push_back(s);
    CStarSystem o = CStarSystem::MakeNew();
    o.stars[0].stellarType = kOutstationBase;
    o.bodies[0].name = "Port";
    o.bodies[0].type = "SPHERE";
    doc.systems.push_back(o);
    struct Row {
        Selection selection;
        std::optional<std::string> question;
    };
    const Row rows[] = {
        {Selection::OnMap(0), "Delete system, Sys ?"},
        {Selection::OnMap(1), "Delete station, Port ?"},
        {Selection::InSystem(0, 0), "Delete system, Sys ?"},
        {Selection::InSystem(0, 1), "Delete star, Sys B ?"},
        {Selection::InSystem(0, 2), std::nullopt},  // no third star
        {Selection::InSystem(0, BodyPickName(0)), "Remove Giant Construct, Halo ?"},
        {Selection::InSystem(0, BodyPickName(1)), std::nullopt},  // star 2 has no construct
        {Selection::InSystem(0, BodyPickName(3)), "Delete planet, Prime ?"},
        {Selection::InSystem(0, BodyPickName(4)), "Delete moon, Luna ?"},
        {Selection::InSystem(0, BodyPickName(5)), "Delete orbiting station, Dock ?"},
        {Selection::InSystem(0, BodyPickName(6)), "Delete moon, Rubble ?"},
        {Selection::InSystem(0, BodyPickName(7)), "Delete asteroid field, Belt ?"},
        {Selection::InSystem(0, BodyPickName(8)), "Delete station, Wheel ?"},
        {Selection::InSystem(1, 0), "Delete station, Port ?"},
        // The station of an outstation is the outstation, not a construct slot.
        {Selection::InSystem(1, BodyPickName(0)), "Delete station, Port ?"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(RemovalQuestion(doc, row.selection), row.question) << row.selection.Code();
        EXPECT_EQ(RemovalCommand(doc, row.selection) != nullptr, row.question.has_value())
            << row.selection.Code();
    }
}

// Removing an outstation's station, however it was selected, removes the outstation.
TEST(Removal, AnOutstationsStationGoesWithItsOutstation) {
    CTeskDoc doc;
    CStarSystem o = CStarSystem::MakeNew();
    o.stars[0].stellarType = kOutstationBase + 2;
    o.bodies[0].name = "Port";
    o.bodies[0].type = "CYLINDER";
    doc.systems.push_back(o);
    auto command = RemovalCommand(doc, Selection::InSystem(0, BodyPickName(0)));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->Text(), "Remove Outstation");
    command->Apply(doc);
    EXPECT_TRUE(doc.systems.empty()) << doc.systems.size() << " systems left";
}

}  // namespace
}  // namespace orvane
