/*
 * Tests that MapEntities groups a map's systems by the controlling entity of each system's first
 * star. Each case gives one name per system, and the test compares the returned pairs of name and
 * system indices with the expected list, in order. Blank names give no entity. Names match after
 * trimming and case folding, and the first spelling is the one shown. Entities come sorted by
 * folded name.
 */
#include "model/entities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

// System i is held by entities[i], so the expected indices are positions in the held list.
std::vector<CStarSystem> SystemsHeldBy(const std::vector<std::string>& entities) {
    std::vector<CStarSystem> systems(entities.size());
    for (std::size_t i = 0; i < entities.size(); ++i)
        systems[i].stars[0].controllingEntity = entities[i];
    return systems;
}

struct EntitiesCase {
    const char* what;
    std::vector<std::string> held;  // each system's controlling entity, in map order
    std::vector<std::pair<std::string, std::vector<int>>> expected;
};

class MapEntitiesTest : public ::testing::TestWithParam<EntitiesCase> {};

TEST_P(MapEntitiesTest, GroupsSystemsByEntity) {
    const EntitiesCase& c = GetParam();
    const std::vector<MapEntity> entities = MapEntities(SystemsHeldBy(c.held));
    std::vector<std::pair<std::string, std::vector<int>>> seen;
    for (const MapEntity& e : entities) seen.emplace_back(e.name, e.systems);
    EXPECT_EQ(seen, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapEntitiesTest,
    ::testing::Values(
        EntitiesCase{"no entity at all", {"", "", ""}, {}},
        EntitiesCase{"blanks only are no entity", {" ", "\t", " \r\n"}, {}},
        EntitiesCase{"one entity", {"Humans", "Humans"}, {{"Humans", {0, 1}}}},
        EntitiesCase{"case and blanks do not part an entity; shown as first written",
                     {"", "  humans ", "HUMANS", "Humans"},
                     {{"humans", {1, 2, 3}}}},
        EntitiesCase{"sorted by name whatever the case",
                     {"zeta League", "Alpha", "beta", "ALPHA"},
                     {{"Alpha", {1, 3}}, {"beta", {2}}, {"zeta League", {0}}}},
        EntitiesCase{"letters beyond ASCII must match exactly",
                     {"\xc3\x89toile", "\xc3\xa9toile"},
                     {{"\xc3\x89toile", {0}}, {"\xc3\xa9toile", {1}}}}));

// Only the ends are trimmed: two inner spaces stay two and keep the names apart. Folding makes
// ALPHA and alpha equal, so neither is less than the other.
TEST(EntityNames, CompareTrimmedAndCaseFolded) {
    EXPECT_TRUE(SameEntity(" Terran Union", "terran union\t"));
    EXPECT_FALSE(SameEntity("Terran Union", "Terran  Union"));
    EXPECT_TRUE(EntityNameLess("alpha", "Beta"));
    EXPECT_FALSE(EntityNameLess("Beta", "alpha"));
    EXPECT_FALSE(EntityNameLess("ALPHA", "alpha"));
    EXPECT_EQ(TrimmedEntityName(" \t x y \r\n"), "x y");
}

}  // namespace
}  // namespace orvane
