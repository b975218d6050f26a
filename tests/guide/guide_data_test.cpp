/*
 * Tests the guide's pure data functions. These cover distance limits compared at one decimal and
 * destination lists that are limited, ordered nearest first and filtered. They also cover each
 * filter's rule over stars and bodies, the item tree built from a system, the gravity-well table,
 * destination descriptions, route names and lengths, and travel-time text. The helpers build
 * minimal systems from CStarSystem::MakeNew, whose system already holds bodies 0 to 2, so the
 * first pushed body has index 3 and item code 3 + 4.
 */
#include "guide/guide_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/routes.h"

namespace orvane {
namespace {

// Only the first star gets the name and position; everything else is as MakeNew leaves it.
CStarSystem At(const std::string& name, float x, float y, float z) {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    s.stars[0].x = x, s.stars[0].y = y, s.stars[0].z = z;
    return s;
}

CPlanet Body(const std::string& name, const std::string& type, int isMoon = 0) {
    CPlanet b;
    b.name = name;
    b.type = type;
    b.isMoon = isMoon;
    return b;
}

// The outstation's name goes on body 0, not on the system; the description test expects an empty
// system name and "Depot" as the object.
CStarSystem Outstation(const std::string& name) {
    CStarSystem s = At("", 0, 0, 0);
    s.stars[0].stellarType = kOutstationBase;
    s.stars[0].spectralClass = 'G';
    s.bodies[0].name = name;
    return s;
}

// 20.04 rounds to 20.0 and passes a limit of 20, while 20.06 rounds to 20.1 and fails; a limit of
// 0 passes any distance.
TEST(GuideLimitTest, ComparesTheDistanceAsShown) {
    EXPECT_TRUE(WithinLimit(20.0, 20));
    EXPECT_TRUE(WithinLimit(20.04, 20));   // shown as "20.0"
    EXPECT_FALSE(WithinLimit(20.06, 20));  // shown as "20.1"
    EXPECT_TRUE(WithinLimit(1e9, 0));      // "All Stars"
}

// With start -1 the limit of 10 is ignored, so Beta at 30 is still listed; with start 0 only
// Alpha, at distance 0, is within it.
TEST(GuideLimitTest, TheLimitIsIgnoredWithoutAStartAndListsTheOneSystem) {
    CTeskDoc doc;
    doc.systems = {At("Alpha", 0, 0, 0), At("Beta", 30, 0, 0)};
    EXPECT_EQ(DestinationSystems(doc, DocumentSpatialIndex(doc), -1, 10, {}),
              (std::vector<int>{0, 1}));
    EXPECT_EQ(DestinationSystems(doc, DocumentSpatialIndex(doc), 0, 10, {}), (std::vector<int>{0}));
    // A start index that no longer exists is none.
    EXPECT_EQ(DestinationSystems(doc, DocumentSpatialIndex(doc), 7, 10, {}),
              (std::vector<int>{0, 1}));
}

// From B at x = 9: B 0, C 6, A 9, D √(81 + 9) ≈ 9.49. From A: A 0, then C and D both at 3, which
// come out in index order, then B 9.
TEST(GuideLimitTest, NearestFirstWithDistancesFromTheStart) {
    CTeskDoc doc;
    doc.systems = {At("A", 0, 0, 0), At("B", 9, 0, 0), At("C", 3, 0, 0), At("D", 0, 3, 0)};
    EXPECT_EQ(DestinationsNearestFirst(doc, DocumentSpatialIndex(doc), 1, 0, {}),
              (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(DestinationsNearestFirst(doc, DocumentSpatialIndex(doc), 0, 0, {}),
              (std::vector<int>{0, 2, 3, 1}));
}

// An outstation fails even ClassG although its spectral class is set to 'G'.
TEST(GuideFilterTest, OutstationPassesOnlyInterstellarOfItsOwnKind) {
    const CStarSystem o = Outstation("Depot");
    EXPECT_TRUE(PassesFilter(o, GuideFilter::Interstellar));
    EXPECT_FALSE(PassesFilter(o, GuideFilter::ClassG));
    EXPECT_FALSE(PassesFilter(o, GuideFilter::HasPlanets));
    EXPECT_FALSE(PassesFilter(o, GuideFilter::MineralRich));
}

// A system with only MakeNew's bodies passes just MainSequence and ClassG, as the loop and the two
// checks after it show.
TEST(GuideFilterTest, EachFilterAsTheBodiesDecide) {
    CStarSystem s = At("S", 0, 0, 0);
    for (const GuideFilterInfo& f : kGuideFilters) {
        if (f.filter != GuideFilter::MainSequence && f.filter != GuideFilter::ClassG)
            EXPECT_FALSE(PassesFilter(s, f.filter)) << f.label;
    }
    EXPECT_TRUE(PassesFilter(s, GuideFilter::MainSequence));
    EXPECT_TRUE(PassesFilter(s, GuideFilter::ClassG));

    // Asteroids and a torus are not planets, and the torus's 9000 density does not make the system
    // mineral rich either.
    s.bodies.push_back(Body("Belt", "ASTEROIDS"));
    s.bodies.push_back(Body("Ring", "TORUS"));
    s.bodies.back().meanDensity = 9000;
    EXPECT_FALSE(PassesFilter(s, GuideFilter::HasPlanets));
    EXPECT_FALSE(PassesFilter(s, GuideFilter::MineralRich));
    s.bodies.push_back(Body("Rock", "BARREN"));
    s.bodies.back().meanDensity = 5000;  // not above
    EXPECT_TRUE(PassesFilter(s, GuideFilter::HasPlanets));
    EXPECT_FALSE(PassesFilter(s, GuideFilter::MineralRich));
    // The rule is strictly above 5000: 5000 fails, 5001 passes.
    s.bodies.back().meanDensity = 5001;
    EXPECT_TRUE(PassesFilter(s, GuideFilter::MineralRich));

    // A moon counts for earthlike and inhabited, not for planets.
    CPlanet moon = Body("Moon", "EARTHLIKE", 1);
    // The civilization has a name and a tech level but present stays 0, so it counts for neither
    // Inhabited nor Interstellar until present is set.
    moon.civilization.Edit().techLevel = 12;  // stale values of a removed civilization
    moon.civilization.Edit().name = "Gone";
    s.bodies.push_back(moon);
    EXPECT_TRUE(PassesFilter(s, GuideFilter::Earthlike));
    EXPECT_FALSE(PassesFilter(s, GuideFilter::Inhabited));
    EXPECT_FALSE(PassesFilter(s, GuideFilter::Interstellar));
    s.bodies.back().civilization.Edit().present = 1;
    EXPECT_TRUE(PassesFilter(s, GuideFilter::Inhabited));
    EXPECT_TRUE(PassesFilter(s, GuideFilter::Interstellar));
    // Tech level 9 fails Interstellar where 12, and 10 below, pass.
    s.bodies.back().civilization.Edit().techLevel = 9;
    EXPECT_FALSE(PassesFilter(s, GuideFilter::Interstellar));

    // A construct slot's civilization counts only while its star has the construct.
    s.bodies[1].civilization.Edit().present = 1;
    s.bodies[1].civilization.Edit().techLevel = 10;
    EXPECT_FALSE(PassesFilter(s, GuideFilter::Interstellar));
    // Once the second star is a dwarf with a ring, bodies[1]'s present level-10 civilization makes
    // the system interstellar.
    s.stars[1].stellarType = kDwarf;
    s.stars[1].ring = 1;
    EXPECT_TRUE(PassesFilter(s, GuideFilter::Interstellar));
}

// Entity matching ignores case and surrounding whitespace, so " humans\t" matches "Humans", but it
// needs the whole name: "Humans" misses "Humans League" and "Humans Leag" matches nothing. System
// 2 is class K, so "Klingons" together with ClassG lists nothing.
TEST(GuideFilterTest, TheEntityFilterKeepsOneEntitysSystemsAndABlankOneKeepsAll) {
    CTeskDoc doc;
    const char* entities[] = {"Humans", " humans\t", "Klingons", "", "Humans League"};
    for (const char* entity : entities) {
        doc.systems.push_back(At(entity, 0, 0, 0));
        doc.systems.back().stars[0].controllingEntity = entity;
    }
    doc.systems[2].stars[0].spectralClass = 'K';
    // A companion's entity is not the system's.
    doc.systems[3].stars[1].controllingEntity = "Klingons";
    struct Case {
        const char* entity;
        bool classG;
        std::vector<int> listed;
    } cases[] = {
        {"", false, {0, 1, 2, 3, 4}},  // any entity: nothing filtered
        {" ", false, {0, 1, 2, 3, 4}}, {"Humans", false, {0, 1}},  {"HUMANS ", false, {0, 1}},
        {"Klingons", false, {2}},      {"Klingons", true, {}},  // with a check box, both must pass
        {"Humans", true, {0, 1}},      {"Humans Leag", false, {}}, {"Vulcans", false, {}},
    };
    for (const Case& c : cases) {
        GuideFilters filters;
        filters.entity = c.entity;
        filters[GuideFilter::ClassG] = c.classG;
        EXPECT_EQ(DestinationSystems(doc, DocumentSpatialIndex(doc), -1, 0, filters), c.listed)
            << "entity \"" << c.entity << "\", class G " << c.classG;
        // Any() is true when a check box is on or the entity has a character other than a space;
        // "" and " " filter nothing.
        EXPECT_EQ(filters.Any(), c.classG || std::string_view(c.entity).find_first_not_of(' ') !=
                                                 std::string_view::npos)
            << "entity \"" << c.entity << "\"";
    }
}

// Companion star 2 is listed as code 2. Star 0's Dyson sphere shows body 0 as code 4. Each body is
// listed as its index + 4. Luna, at index 5, goes under World as code 9, while Stray, with no
// planet before it, stays top level as code 7.
TEST(GuideItemsTest, CompanionsConstructsBodiesAndMoons) {
    CStarSystem s = At("S", 0, 0, 0);
    s.stars[2].stellarType = kGiant;
    s.stars[2].starName = "Far";
    s.stars[0].dysonSphereI = 1;
    s.bodies[0].name = "Shell";
    s.bodies.push_back(Body("Stray", "BARREN", 1));  // a moon with no planet before it
    s.bodies.push_back(Body("World", "OCEAN"));
    s.bodies.push_back(Body("Luna", "BARREN", 1));
    const std::vector<GuideItem> items = SystemItems(s);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].label, "Far (companion star)");
    EXPECT_EQ(items[0].code, 2);
    EXPECT_EQ(items[1].label, "Shell");
    EXPECT_EQ(items[1].code, 4);
    EXPECT_EQ(items[2].label, "Stray");
    EXPECT_EQ(items[2].code, 3 + 4);
    EXPECT_EQ(items[3].label, "World");
    ASSERT_EQ(items[3].children.size(), 1u);
    EXPECT_EQ(items[3].children[0].code, 5 + 4);
}

// Whether a system item has anything under it, found without the items, for each kind of
// thing it may list and for nothing.
TEST(GuideItemsTest, HavingItemsAgreesWithTheItems) {
    // Builds a fresh one-star system and applies one change to it, so each case differs from "a
    // star alone" in one thing only.
    auto with = [](auto change) {
        CStarSystem s = At("S", 0, 0, 0);
        change(s);
        return s;
    };
    const struct {
        const char* name;
        CStarSystem system;
    } cases[] = {
        {"a star alone", At("S", 0, 0, 0)},
        {"an outstation", Outstation("Depot")},
        {"a companion", with([](CStarSystem& s) { s.stars[1].stellarType = kGiant; })},
        {"a second companion", with([](CStarSystem& s) { s.stars[2].stellarType = kGiant; })},
        {"a Dyson sphere", with([](CStarSystem& s) { s.stars[0].dysonSphereI = 1; })},
        {"a companion's construct", with([](CStarSystem& s) { s.stars[2].dysonSphereI = 1; })},
        {"a planet", with([](CStarSystem& s) { s.bodies.push_back(Body("P", "OCEAN")); })},
        {"a stray moon", with([](CStarSystem& s) { s.bodies.push_back(Body("M", "BARREN", 1)); })},
    };
    // Each case checks the quick test against actually building the items, covering both empty and
    // non-empty results.
    for (const auto& c : cases)
        EXPECT_EQ(SystemHasItems(c.system), !SystemItems(c.system).empty()) << c.name;
}

// Arguments are a stellar type index and a spectral class letter. Class '0' gives 0 for type 3 but
// 2 for type 8. An unknown letter or a type outside the table gives 0, and an out-of-range type
// has empty text.
TEST(GravityWellTest, TableAndBounds) {
    EXPECT_DOUBLE_EQ(GravityWellFactor(3, 'G'), 1.0);
    EXPECT_DOUBLE_EQ(GravityWellFactor(7, 'A'), 65);
    EXPECT_DOUBLE_EQ(GravityWellFactor(6, 'M'), 1000);
    EXPECT_DOUBLE_EQ(GravityWellFactor(8, '0'), 2);
    EXPECT_DOUBLE_EQ(GravityWellFactor(3, '0'), 0);
    EXPECT_DOUBLE_EQ(GravityWellFactor(3, 'X'), 0);
    EXPECT_DOUBLE_EQ(GravityWellFactor(502, 'G'), 0);
    EXPECT_DOUBLE_EQ(GravityWellFactor(-1, 'G'), 0);
    EXPECT_EQ(GuideStellarTypeText(504), "");
    EXPECT_EQ(GuideStellarTypeText(1), "White Dwarf");
}

// Item -1 describes the system alone. The body count is "1" because only Earth counts, not the
// SPHERE or MakeNew's slots. The planet buttons enable only for a body code.
TEST(DestinationDataTest, FieldsButtonsAndStaleIndexes) {
    CTeskDoc doc;
    doc.systems = {At("Sol", 0, 0, 0), Outstation("Depot")};
    CStarSystem& sol = doc.systems[0];
    sol.stars[0].starName = "Sun";
    sol.bodies.push_back(Body("Earth", "EARTHLIKE"));
    sol.bodies.push_back(Body("Station", "SPHERE"));
    sol.bodies.back().civilization.Edit().name = "Crew";

    DestinationData d = DescribeDestination(doc, 0, -1);
    EXPECT_EQ(d.system, "Sol");
    EXPECT_EQ(d.sun, "Sun");
    EXPECT_EQ(d.stellarType, "Main Sequence");
    EXPECT_EQ(d.spectralClass, "G");
    EXPECT_EQ(d.planetaryBodies, "1");
    EXPECT_EQ(d.gravityWell, "3.74");
    EXPECT_FALSE(d.planetDataEnabled);

    // Code 3 + 4 is Earth, the first body pushed.
    d = DescribeDestination(doc, 0, 3 + 4);
    EXPECT_EQ(d.object, "Earth");
    EXPECT_EQ(d.civilization, "");
    EXPECT_TRUE(d.planetDataEnabled);
    EXPECT_FALSE(d.civilizationEnabled);
    doc.systems[0].bodies[3].civilization.Edit().present = 1;
    doc.systems[0].bodies[3].civilization.Edit().name = "Humans";
    d = DescribeDestination(doc, 0, 3 + 4);
    EXPECT_EQ(d.civilization, "Humans");
    EXPECT_TRUE(d.civilizationEnabled);
    // A habitat names its crew without a civilization of its own.
    EXPECT_EQ(DescribeDestination(doc, 0, 4 + 4).civilization, "Crew");
    // A body code from another (bigger) system names nothing here.
    d = DescribeDestination(doc, 0, 40 + 4);
    EXPECT_EQ(d.object, "");
    EXPECT_FALSE(d.planetDataEnabled);

    // An outstation has no system name; its object is body 0's name, and a system index past the
    // end describes nothing.
    d = DescribeDestination(doc, 1, -1);
    EXPECT_EQ(d.system, "");
    EXPECT_EQ(d.object, "Depot");
    EXPECT_EQ(DescribeDestination(doc, 5, -1).system, "");
}

// Each name is cut to five characters. A valid UTF-8 name is counted in characters, so "Ångström"
// keeps its two-byte "Å" whole, while a Windows-1252 name is cut at five bytes. The ends differ by
// (3, 4, 0), so every route is 5.0 long, and a new route has color 0.
TEST(RouteNamingTest, FiveCharactersOfEachName) {
    const struct {
        const char* from;
        const char* to;
        const char* name;
    } cases[] = {
        {"Alderaan", "Betelgeuse", "Alder - Betel"},
        {"Sol", "Io", "Sol - Io"},
        {"Ångström", "Éclair", "Ångst - Éclai"},  // UTF-8: characters, not bytes
        {"\xC5ngstr\xF6m", "X", "\xC5ngst - X"},  // Windows-1252: bytes
    };
    for (const auto& c : cases) {
        const CRoute r = MakeRoute(At(c.from, 1, 2, 3), At(c.to, 4, 6, 3));
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.color, 0);
        EXPECT_DOUBLE_EQ(RouteLength(r), 5.0);
    }
    const CRoute self = MakeRoute(At("Same", 1, 1, 1), At("Same", 1, 1, 1));
    EXPECT_EQ(self.name, "Same - Same");
    EXPECT_EQ(RouteLength(self), 0);
    EXPECT_EQ(RouteLabel(MakeRoute(At("A", 0, 0, 0), At("B", 3, 4, 0)), true), "A - B (5.0 LYs)");
}

// Time in years is distance / speed. 1.5 years gives 1 year and 0.5 × 365.25 = 182.6 days, shown
// as 183. 4.2 / 2 = 2.1 years gives 36.5 days, shown as 37. Under a year the text switches to days
// and hours, so 0.5 years = 182.625 days is 182 days 15 hours. Under a day it shows hours and
// minutes. 23 h 59.8 min rounds up to 1 day 0 hours.
TEST(TravelTimeTest, YearsAndDaysAtTheFastestPresentSpeed) {
    constexpr double kHoursPerYear = 365.25 * 24;
    const struct {
        double distance, speed;
        const char* text;
    } cases[] = {
        {10, 1, "10 years 0 days"},
        {1.5, 1, "1 year 183 days"},
        {4.2, 2, "2 years 37 days"},
        {0.5, 1, "182 days 15 hours"},
        {1, kHoursPerYear / 36, "1 day 12 hours"},
        {1, kHoursPerYear / 10, "10 hours 0 minutes"},
        {1, kHoursPerYear / 10.5, "10 hours 30 minutes"},
        {1, kHoursPerYear / (23 + 59.8 / 60), "1 day 0 hours"},
        {1, kHoursPerYear * 60 / 45, "45 minutes"},
        {1, kHoursPerYear * 60, "1 minute"},
        {1, kHoursPerYear * 600, "less than a minute"},
        {0, 1, "0 minutes"},
        {5, 0, "no interstellar travel"},
        {std::numeric_limits<double>::infinity(), 1, "unknown"},
        {std::nan(""), 1, "unknown"},
        {1e300, 1e-300, "unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TravelTimeText(c.distance, c.speed), c.text)
            << c.distance << " ly at " << c.speed;

    // With no civilizations the optional is empty. The removed civilization's speed of 50 is
    // ignored, leaving the fastest present speed, 2.
    CStarSystem s = At("S", 0, 0, 0);
    EXPECT_FALSE(FastestTravelSpeed(s));
    const struct {
        int present;
        float speed;
    } civs[] = {{1, 0.5f}, {0, 50}, {1, 2}};  // the middle one was removed
    for (const auto& c : civs) {
        s.bodies.push_back(Body("World", "OCEAN"));
        s.bodies.back().civilization.Edit().present = c.present;
        s.bodies.back().civilization.Edit().spaceTravelSpeed = c.speed;
    }
    EXPECT_DOUBLE_EQ(*FastestTravelSpeed(s), 2);
}

}  // namespace
}  // namespace orvane
