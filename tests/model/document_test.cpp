/*
 * Tests how the map keeps its order. PlaceSystem moves one system towards index 0 into byte-wise
 * name order and sorts its bodies, and SystemPlacer gives the same result for a stream of appended
 * systems. SortBodies and SortMoons order the bodies after the construct slots, and each planet
 * keeps its own moons behind it. MoveSystem and the swaps move whole records, and BodyKindOf names
 * what a body is; systems are built by name and read back through DisplayName, which for an
 * outstation is its station body's name.
 */
#include "model/document.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace orvane {
namespace {

CStarSystem Named(const std::string& name) {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    return s;
}

CStarSystem Outstation(const std::string& stationName) {
    CStarSystem s = CStarSystem::MakeNew();
    // This type makes the system an outstation, and its slot 0 body supplies the name it sorts and
    // displays by.
    s.stars[0].stellarType = kOutstationBase + 1;
    s.bodies[0].name = stationName;
    s.bodies[0].type = "TORUS";
    return s;
}

std::vector<std::string> Names(const CTeskDoc& doc) {
    std::vector<std::string> names;
    for (const CStarSystem& s : doc.systems) names.push_back(s.DisplayName());
    return names;
}

CTeskDoc DocOf(const std::vector<std::string>& names) {
    CTeskDoc doc;
    for (const std::string& n : names) doc.systems.push_back(Named(n));
    return doc;
}

// One placing case: the label becomes the test's name, and expectedIndex is where PlaceSystem must
// put the last system.
struct PlaceCase {
    const char* label;
    std::vector<std::string> before;  // the last one is the system being placed
    int expectedIndex;
    std::vector<std::string> after;
};

class PlaceSystemTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceSystemTest, PlacesAsTheSearchSays) {
    const PlaceCase& c = GetParam();
    CTeskDoc doc = DocOf(c.before);
    // PlaceSystem returns the index the system ends at; in every case the systems in front of it
    // are already in order.
    const int placed = doc.PlaceSystem(static_cast<int>(c.before.size()) - 1);
    EXPECT_EQ(placed, c.expectedIndex);
    EXPECT_EQ(Names(doc), c.after);
}

// Names compare as unsigned bytes and by case, so byte 0xC9 sorts after "Zulu" and "Beta" before
// "alpha"; a name equal to its left neighbour stays after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceSystemTest,
    ::testing::Values(
        PlaceCase{"FirstOfAll", {"b", "c", "d", "e", "a"}, 0, {"a", "b", "c", "d", "e"}},
        PlaceCase{"LastStays", {"a", "b", "c", "z"}, 3, {"a", "b", "c", "z"}},
        PlaceCase{"Middle", {"a", "c", "e", "g", "d"}, 2, {"a", "c", "d", "e", "g"}},
        PlaceCase{"EqualToLeftNeighbourStays", {"a", "b", "b"}, 2, {"a", "b", "b"}},
        // The probe at mid (index 2) meets the equal name: the new system goes in front of it,
        // not in front of the first of the equal names.
        PlaceCase{"EqualAtProbeGoesInFront",
                  {"a", "m", "m", "m", "x", "m"},
                  2,
                  {"a", "m", "m", "m", "m", "x"}},
        PlaceCase{
            "UnsignedBytes", {"Zulu", "\xc9psilon", "Alpha"}, 0, {"Alpha", "Zulu", "\xc9psilon"}},
        PlaceCase{"CaseSensitive", {"alpha", "Beta"}, 0, {"Beta", "alpha"}},
        PlaceCase{"Single", {"only"}, 0, {"only"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PlaceSystem, RenamedFirstSystemThatSortsLastStaysPut) {
    CTeskDoc doc = DocOf({"a", "b", "c"});
    doc.systems[0].stars[0].systemName = "zz";
    // Index 0 comes back and nothing moves even though "zz" belongs last: placing only ever moves
    // a system towards index 0.
    EXPECT_EQ(doc.PlaceSystem(0), 0);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"zz", "b", "c"}));
}

TEST(PlaceSystem, OutstationSortsByItsStationName) {
    CTeskDoc doc = DocOf({"Alpha", "Gamma"});
    doc.systems.push_back(Outstation("Beta Station"));
    EXPECT_EQ(doc.PlaceSystem(2), 1);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"Alpha", "Beta Station", "Gamma"}));
}

TEST(PlaceSystem, SortsTheBodiesOfThePlacedSystem) {
    CTeskDoc doc = DocOf({"a"});
    CPlanet b, a;
    b.name = "b";
    a.name = "a";
    doc.systems[0].bodies.push_back(b);
    doc.systems[0].bodies.push_back(a);
    doc.PlaceSystem(0);
    // The two bodies were pushed as b then a after the three slots; placing sorts them, so a now
    // comes first at index 3.
    EXPECT_EQ(doc.systems[0].bodies[3].name, "a");
}

// The bulk placer must end in the same order as placing each appended system one by one.
TEST(SystemPlacer, MatchesPlacingOneByOne) {
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        CTeskDoc doc;
        SystemPlacer placer;
        for (int k = 0; k < 200; ++k) {
            // Few distinct names, so equal names and probes that meet them are common.
            const std::string name(1 + rng() % 3, static_cast<char>('a' + rng() % 5));
            CStarSystem s = Named(name);
            s.stars[0].mass = static_cast<float>(k);  // tells equal names apart
            doc.systems.push_back(s);
            const int expected = doc.PlaceSystem(static_cast<int>(doc.systems.size()) - 1);
            ASSERT_EQ(placer.Append(CStarSystem(s)), expected);
        }
        // Take hands back the placer's final list, which is compared with the document by mass,
        // position by position.
        const std::vector<CStarSystem> placed = placer.Take();
        ASSERT_EQ(placed.size(), doc.systems.size());
        for (std::size_t k = 0; k < placed.size(); ++k)
            ASSERT_EQ(placed[k].stars[0].mass, doc.systems[k].stars[0].mass) << "position " << k;
    }
}

// Builds a body from a name, a moon flag and a type; any non-zero flag makes it a moon.
CPlanet Body(const std::string& name, int isMoon, const std::string& type = "BARREN") {
    CPlanet p;
    p.name = name;
    p.isMoon = isMoon;
    p.type = type;
    return p;
}

std::vector<std::string> BodyNames(const CStarSystem& s) {
    std::vector<std::string> names;
    for (const CPlanet& p : s.bodies) names.push_back(p.name);
    return names;
}

TEST(SortBodies, PlanetsInNameOrderEachWithItsOwnMoonsSorted) {
    CStarSystem s = CStarSystem::MakeNew();
    s.bodies[0].name = "slot0";
    s.bodies[2].name = "slot2";
    for (const CPlanet& p :
         {Body("b", 0), Body("b3", 1), Body("b1", 1), Body("b2", 1), Body("a", 0), Body("a2", 1),
          Body("a1", 1), Body("Field", 0, "ASTEROIDS"), Body("Hab", 1, "TORUS")})
        s.bodies.push_back(p);
    SortBodies(s);
    // The three slots keep their place and names, unnamed slot 1 included; the planets follow in
    // byte order, capitals first, each with its moons sorted behind it, and Hab, a moon pushed
    // after Field, stays with Field.
    EXPECT_EQ(BodyNames(s), (std::vector<std::string>{"slot0", "", "slot2", "Field", "Hab", "a",
                                                      "a1", "a2", "b", "b1", "b2", "b3"}));
    // The moon flag and the type travel with each record, not just the names.
    EXPECT_EQ(s.bodies[4].isMoon, 1);
    EXPECT_EQ(s.bodies[3].type, "ASTEROIDS");
}

TEST(SortBodies, EqualNamesKeepTheirOrder) {
    CStarSystem s = CStarSystem::MakeNew();
    CPlanet first = Body("same", 0), second = Body("same", 0), moon = Body("m", 1);
    first.mass = 1;
    second.mass = 2;
    for (const CPlanet& p : {Body("z", 0), first, moon, second}) s.bodies.push_back(p);
    SortBodies(s);
    // The sort is stable: the first "same" keeps its moon m behind it and stays ahead of the
    // second, as their masses show, and z goes last.
    ASSERT_EQ(BodyNames(s), (std::vector<std::string>{"", "", "", "same", "m", "same", "z"}));
    EXPECT_EQ(s.bodies[3].mass, 1);
    EXPECT_EQ(s.bodies[5].mass, 2);
}

TEST(SortBodies, OnlyConstructSlotsIsUnchanged) {
    CStarSystem s = CStarSystem::MakeNew();
    s.bodies[0].name = "c";
    s.bodies[1].name = "b";
    s.bodies[2].name = "a";
    SortBodies(s);
    // The slots are left in their written order.
    EXPECT_EQ(BodyNames(s), (std::vector<std::string>{"c", "b", "a"}));
}

// Moons standing before any planet have no owner; regrouping the planets must not drop them.
TEST(SortBodies, MoonsBeforeTheFirstPlanetAreKept) {
    CStarSystem s = CStarSystem::MakeNew();
    for (const CPlanet& p : {Body("orphan", 1), Body("b", 0), Body("a", 0)}) s.bodies.push_back(p);
    SortBodies(s);
    // The orphan moon stays ahead of the sorted planets.
    EXPECT_EQ(BodyNames(s), (std::vector<std::string>{"", "", "", "orphan", "a", "b"}));
}

TEST(SortMoons, SortsOnlyTheRunAfterThePlanet) {
    CStarSystem s = CStarSystem::MakeNew();
    for (const CPlanet& p : {Body("p", 0), Body("c", 1), Body("a", 1), Body("b", 1), Body("q", 0),
                             Body("z", 1), Body("y", 1)})
        s.bodies.push_back(p);
    // SortMoons takes the index of a planet and sorts only the moons directly after it: p's moons
    // become a, b, c while q's stay z, y.
    SortMoons(s, 3);
    EXPECT_EQ(BodyNames(s),
              (std::vector<std::string>{"", "", "", "p", "a", "b", "c", "q", "z", "y"}));
}

TEST(MoveSystem, MovesDownAndShiftsTheOthersUp) {
    CTeskDoc doc = DocOf({"a", "b", "c", "d"});
    // The second argument names the system to move and the first its target: d goes from 3 to 1, b
    // and c shift up one, and 1, where d ends, is returned.
    EXPECT_EQ(doc.MoveSystem(1, 3), 1);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"a", "d", "b", "c"}));
    EXPECT_EQ(doc.MoveSystem(3, 1), 1);  // only moves towards index 0
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"a", "d", "b", "c"}));
}

TEST(Swaps, ExchangeWholeRecords) {
    CTeskDoc doc = DocOf({"a", "b"});
    doc.systems[1].bodies.push_back(Body("moonlet", 0));
    doc.SwapSystems(0, 1);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(doc.systems[0].bodies.size(), 4u);
    // SwapBodies takes a system and two body indices; the slot's GIANT_CONSTRUCT record lands at
    // 3.
    doc.SwapBodies(0, 3, 1);
    EXPECT_EQ(doc.systems[0].bodies[1].name, "moonlet");
    EXPECT_EQ(doc.systems[0].bodies[3].type, "GIANT_CONSTRUCT");
}

TEST(BodyKind, FollowsPositionTypeAndMoonFlag) {
    CStarSystem s = CStarSystem::MakeNew();
    for (const CPlanet& p :
         {Body("p", 0), Body("m", 1), Body("f", 0, "ASTEROIDS"), Body("h", 1, "NO_GRAV")})
        s.bodies.push_back(p);
    // Indices 0 to 2 are construct slots whatever they hold; past them, ASTEROIDS gives an
    // asteroid field and NO_GRAV a habitat even with the moon flag set.
    EXPECT_EQ(BodyKindOf(s, 0), ObjectKind::ConstructSlot);
    EXPECT_EQ(BodyKindOf(s, 3), ObjectKind::Planet);
    EXPECT_EQ(BodyKindOf(s, 4), ObjectKind::Moon);
    EXPECT_EQ(BodyKindOf(s, 5), ObjectKind::AsteroidField);
    EXPECT_EQ(BodyKindOf(s, 6), ObjectKind::Habitat);
    EXPECT_EQ(BodyKindOf(Outstation("x"), 0), ObjectKind::Outstation);
}

// Any isMoon but 0 is a moon, for its kind and for sorting alike; the value itself is kept.
TEST(BodyKind, AnyNonZeroMoonFlagIsAMoonEverywhere) {
    CStarSystem s = CStarSystem::MakeNew();
    for (const CPlanet& p : {Body("p", 0), Body("m2", 2), Body("m1", -1), Body("a", 0)})
        s.bodies.push_back(p);
    // m2 and m1 belong to p, so after sorting they follow p in name order and keep their flags, 2
    // and -1.
    SortBodies(s);
    const std::vector<std::pair<std::string, int>> expected = {
        {"a", 0}, {"p", 0}, {"m1", -1}, {"m2", 2}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CPlanet& b = s.bodies[kConstructSlots + i];
        EXPECT_EQ(b.name, expected[i].first);
        EXPECT_EQ(b.isMoon, expected[i].second);
        EXPECT_EQ(BodyKindOf(s, static_cast<int>(kConstructSlots + i)),
                  b.isMoon != 0 ? ObjectKind::Moon : ObjectKind::Planet)
            << b.name;
    }
}

}  // namespace
}  // namespace orvane
