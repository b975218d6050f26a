/*
 * Tests how a Selection, the view's pick at map or system level, resolves against a map to the
 * object it names, to the current system and to the view's integer codes. Map builds two systems.
 * The first is an ordinary system whose bodies cover each kind Resolve tells apart. The second is
 * an outstation whose record carries a companion star and a construct flag that Resolve and
 * HasObject must ignore. In the tables an empty SelectedObject means nothing that still exists.
 */
#include "model/selection.h"

#include <gtest/gtest.h>

#include "tests/support/bodies.h"

namespace orvane {
namespace {

using test::Body;

// System 0: a star with a companion in slot 1 only and a construct around the main star;
// a planet with a moon and an orbiting station, a field, a habitat, a field circling a planet.
// System 1: an outstation whose record holds a companion star and construct flags it does not
// have.
CTeskDoc Map() {
    CTeskDoc doc;
    // MakeNew already gives bodies 0 to 2. The dysonSphereI flag on the main star makes body 0 a
    // construct slot, while slot 1 stays empty, as the Resolve rows show.
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = "Sun";
    s.stars[0].dysonSphereI = 1;
    s.stars[1].stellarType = kMainSequence;
    s.stars[1].spectralClass = 'K';
    // Bodies given 1 as a third argument resolve as a moon, an orbiting station (a Habitat) and a
    // field around a planet. The others resolve as planet, field, habitat and planet.
    for (const CPlanet& b :
         {Body("Rock", "BARREN"), Body("Luna", "BARREN", 1), Body("Dock", "NO_GRAV", 1),
          Body("Belt", "ASTEROIDS"), Body("Wheel", "TORUS"), Body("Gas", "GAS-GIANT"),
          Body("Rubble", "ASTEROIDS", 1)})
        s.bodies.push_back(b);  // 3 to 9
    doc.systems.push_back(s);
    CStarSystem o = CStarSystem::MakeNew();
    // Being an outstation makes the system's body 0 an Outstation and hides the companion and
    // construct set below.
    o.stars[0].stellarType = kOutstationBase + 1;
    o.bodies[0].name = "Port";
    o.bodies[0].type = "TORUS";
    o.stars[1].stellarType = kDwarf;
    o.stars[1].dysonSphereII = 1;
    doc.systems.push_back(o);
    return doc;
}

TEST(Resolve, NamesWhatStillExistsAtEveryLevel) {
    using K = ObjectKind;
    const CTeskDoc doc = Map();
    struct Row {
        const char* what;
        Selection selection;
        SelectedObject expected;
    };
    // Inside a system, picking the main star resolves to the system itself, just as on the map.
    // Names 0 to 2 are stars and name 3 is never one, and BodyPickName gives the codes for bodies.
    const Row rows[] = {
        {"system on the map", Selection::OnMap(0), {K::System, 0}},
        {"outstation on the map", Selection::OnMap(1), {K::System, 1}},
        {"system index past the end", Selection::OnMap(2), {}},
        {"nothing on the map", Selection::OnMap(-1), {}},
        {"main star", Selection::InSystem(0, 0), {K::System, 0}},
        {"companion", Selection::InSystem(0, 1), {K::Companion, 0, 1}},
        {"absent companion", Selection::InSystem(0, 2), {}},
        {"name 3", Selection::InSystem(0, 3), {}},
        {"construct", Selection::InSystem(0, BodyPickName(0)), {K::ConstructSlot, 0, 0}},
        {"slot without construct", Selection::InSystem(0, BodyPickName(1)), {}},
        {"planet", Selection::InSystem(0, BodyPickName(3)), {K::Planet, 0, 3}},
        {"moon", Selection::InSystem(0, BodyPickName(4)), {K::Moon, 0, 4}},
        {"orbiting station", Selection::InSystem(0, BodyPickName(5)), {K::Habitat, 0, 5}},
        {"asteroid field", Selection::InSystem(0, BodyPickName(6)), {K::AsteroidField, 0, 6}},
        {"habitat", Selection::InSystem(0, BodyPickName(7)), {K::Habitat, 0, 7}},
        {"gas giant", Selection::InSystem(0, BodyPickName(8)), {K::Planet, 0, 8}},
        {"field around a planet",
         Selection::InSystem(0, BodyPickName(9)),
         {K::AsteroidField, 0, 9}},
        {"body index past the end", Selection::InSystem(0, BodyPickName(10)), {}},
        {"nothing inside a system", Selection::InSystem(0, PICK_NONE), {}},
        {"system that was removed", Selection::InSystem(2, 0), {}},
        {"outstation inside", Selection::InSystem(1, 0), {K::System, 1}},
        {"outstation's station", Selection::InSystem(1, BodyPickName(0)), {K::Outstation, 1, 0}},
        {"outstation's companion record", Selection::InSystem(1, 1), {}},
        {"outstation's slot 1", Selection::InSystem(1, BodyPickName(1)), {}},
    };
    for (const Row& row : rows) {
        const SelectedObject got = Resolve(doc, row.selection);
        EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(row.expected.kind)) << row.what;
        EXPECT_EQ(got.system, row.expected.system) << row.what;
        EXPECT_EQ(got.index, row.expected.index) << row.what;
    }
}

// Inside a system, with or without anything selected in it; on the map there is none.
TEST(CurrentSystemOf, IsTheSystemTheSelectionIsInside) {
    const CTeskDoc doc = Map();
    // The pointer points into doc.systems. It is null at map level even when a system is picked,
    // and also for a system index past the end.
    EXPECT_EQ(CurrentSystemOf(doc, Selection::InSystem(1, PICK_NONE)), &doc.systems[1]);
    EXPECT_EQ(CurrentSystemOf(doc, Selection::InSystem(0, BodyPickName(3))), &doc.systems[0]);
    EXPECT_EQ(CurrentSystemOf(doc, Selection::OnMap(1)), nullptr);
    EXPECT_EQ(CurrentSystemOf(doc, Selection::InSystem(2, 0)), nullptr);
}

// The view keeps ints; they go into a Selection and come back unchanged, name 3 (never
// produced) as nothing.
TEST(Selection, ConvertsFromAndToTheViewsCodes) {
    struct Row {
        bool mapMode;
        int currentSystem, code;
        Selection expected;
        int codeBack;
    };
    // In map mode the code is the system index and currentSystem is ignored. Inside a system,
    // codes 0 to 2 fill the third value and codes from 4 fill the fourth as code minus 4, so 11
    // gives body 7. Code 3 fills neither and so comes back as PICK_NONE.
    const Row rows[] = {
        {true, 5, 2, Selection::OnMap(2), 2},
        {true, 5, PICK_NONE, Selection::OnMap(-1), PICK_NONE},
        {false, 1, 0, {Selection::Level::System, 1, 0, -1}, 0},
        {false, 1, 2, {Selection::Level::System, 1, 2, -1}, 2},
        {false, 1, 3, {Selection::Level::System, 1, -1, -1}, PICK_NONE},
        {false, 1, 4, {Selection::Level::System, 1, -1, 0}, 4},
        {false, 1, 11, {Selection::Level::System, 1, -1, 7}, 11},
        {false, 1, PICK_NONE, {Selection::Level::System, 1, -1, -1}, PICK_NONE},
    };
    for (const Row& row : rows) {
        const Selection got = Selection::FromView(row.mapMode, row.currentSystem, row.code);
        EXPECT_EQ(got, row.expected) << row.mapMode << " " << row.code;
        EXPECT_EQ(got.Code(), row.codeBack) << row.mapMode << " " << row.code;
    }
}

// The guide's item codes: a star or body besides the system itself.
TEST(HasObject, IsAStarOrBodyBesidesTheSystemItself) {
    // Code 0 is the system itself, not an object. The outstation has no objects at all: neither
    // its station, which Resolve names an Outstation, nor the companion and construct its record
    // holds.
    const CTeskDoc doc = Map();
    const CStarSystem &star = doc.systems[0], &outstation = doc.systems[1];
    EXPECT_FALSE(HasObject(star, 0));
    EXPECT_TRUE(HasObject(star, 1));
    EXPECT_FALSE(HasObject(star, 2));
    EXPECT_TRUE(HasObject(star, BodyPickName(0)));
    EXPECT_FALSE(HasObject(star, BodyPickName(1)));
    EXPECT_TRUE(HasObject(star, BodyPickName(9)));
    EXPECT_FALSE(HasObject(star, BodyPickName(10)));
    EXPECT_FALSE(HasObject(star, -1));
    EXPECT_FALSE(HasObject(outstation, BodyPickName(0)));
    EXPECT_FALSE(HasObject(outstation, 1));
    EXPECT_FALSE(HasObject(outstation, BodyPickName(1)));
}

}  // namespace
}  // namespace orvane
