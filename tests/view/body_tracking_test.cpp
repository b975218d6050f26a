// The view's hold on the bodies of its system through edits: where each body went, and its
// orbit angle going with it.

#include "view/body_tracking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/bodies.h"

namespace orvane {
namespace {

using test::Body;

// The three construct slots, then the bodies named; a name ending in "*" is a moon.
CStarSystem System(const std::vector<std::string>& names) {
    CStarSystem s = CStarSystem::MakeNew();
    for (const std::string& name : names) {
        const bool moon = name.back() == '*';
        s.bodies.push_back(Body(name.c_str(), "BARREN", moon ? 1 : 0));
    }
    return s;
}

TEST(BodyTracking, EveryBodyIsFoundAgainAfterAChange) {
    struct Case {
        const char* what;
        std::vector<std::string> before, after;
        std::vector<int> moves;  // of bodies 3 on
    };
    const Case cases[] = {
        {"nothing changed", {"A", "B"}, {"A", "B"}, {3, 4}},
        {"re-sorted", {"B", "A", "C"}, {"A", "B", "C"}, {4, 3, 5}},
        {"renamed and re-sorted", {"A", "B", "C"}, {"B", "C", "Z"}, {5, 3, 4}},
        // A moon renamed to its sister's name, and that undone: the body still named as it was
        // where it was is that body, not the renamed one.
        {"renamed to a sister's name", {"M", "N*", "O*"}, {"M", "N*", "N*"}, {3, 4, 5}},
        {"a sister's name undone", {"M", "N*", "N*"}, {"M", "N*", "O*"}, {3, 4, 5}},
        {"a sister's name undone, the first of two",
         {"M", "O*", "O*"},
         {"M", "N*", "O*"},
         {3, 4, 5}},
        {"removed", {"A", "B", "C"}, {"A", "C"}, {3, -1, 4}},
        {"added", {"A", "C"}, {"A", "B", "C"}, {3, 5}},
        {"two renamed at once cannot be told apart", {"A", "B"}, {"X", "Y"}, {-1, -1}},
        {"a moon became a planet", {"P", "M*"}, {"M", "P"}, {4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BodyTracking tracking;
        tracking.Reset(System(c.before));
        const std::vector<int> moves = tracking.Follow(System(c.after));
        ASSERT_EQ(moves.size(), c.before.size() + kConstructSlots);
        for (int slot = 0; slot < kConstructSlots; ++slot) EXPECT_EQ(moves[slot], slot);
        const std::vector<int> bodies(moves.begin() + kConstructSlots, moves.end());
        EXPECT_EQ(bodies, c.moves);
    }
}

TEST(BodyTracking, AnglesGoWithTheirBodies) {
    BodyTracking tracking;
    tracking.Reset(System({"B", "A", "C"}));
    EXPECT_EQ(tracking.Angles(), std::vector<float>(6, 0.0f));
    tracking.Angles() = {0, 0, 0, 10, 20, 30};
    tracking.Follow(System({"A", "B", "New", "C"}));
    EXPECT_EQ(tracking.Angles(), (std::vector<float>{0, 0, 0, 20, 10, 0, 30}));
    tracking.Follow(System({"A", "C"}));
    EXPECT_EQ(tracking.Angles(), (std::vector<float>{0, 0, 0, 20, 30}));
}

// An editor knows its body whatever it did to the name: renamed and given a moon, the body is
// followed though two bodies came without a namesake.
TEST(BodyTracking, AKnownMoveIsTakenAsItIs) {
    BodyTracking tracking;
    tracking.Reset(System({"A", "B", "C"}));
    const std::vector<int> guessed = tracking.Follow(System({"A", "C", "Z", "Z1*"}));
    EXPECT_EQ(guessed[4], -1);
    tracking.Reset(System({"A", "B", "C"}));
    const std::vector<int> known = tracking.Follow(System({"A", "C", "Z", "Z1*"}), {{4, 5}});
    EXPECT_EQ(known, (std::vector<int>{0, 1, 2, 3, 5, 4}));
}

}  // namespace
}  // namespace orvane
