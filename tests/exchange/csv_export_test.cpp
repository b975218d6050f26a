/*
 * Tests the CSV export of star systems. Each test builds the two-system fixture, writes it with
 * SystemsCsv or BodiesCsv, and reads the text back through CsvReader so rows can be compared field
 * by field. The first system covers quoting, the name conversion, a companion, a named construct
 * slot and each kind of body. The second system is an outstation. Each test calls Fixture afresh,
 * so the tests share no state.
 */
#include "exchange/csv_export.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/csv.h"
#include "tests/support/bodies.h"

namespace orvane {
namespace {

using Records = std::vector<std::vector<std::string>>;

// Each record's views are copied into strings, so the returned table owns its data.
Records Parse(const std::string& text) {
    CsvReader reader(text);
    Records records;
    std::vector<std::string_view> fields;
    while (reader.Next(fields)) records.emplace_back(fields.begin(), fields.end());
    // A malformed export fails the test here, but the rows read before the error are still
    // returned.
    EXPECT_FALSE(reader.Error());
    return records;
}

using test::Body;

// A system written by the old Windows program (Windows-1252 name), with a companion, a ring,
// every kind of body and one civilization; and an outstation.
std::vector<CStarSystem> Fixture() {
    CStarSystem a = CStarSystem::MakeNew();
    a.stars[0].systemName = "Caf\xE9";  // Windows-1252 é
    a.stars[0].x = 1.5f, a.stars[0].y = -2.25f, a.stars[0].z = 10;
    a.stars[0].spectralClass = 'K';
    a.stars[0].stellarType = kGiant;
    a.stars[0].controllingEntity = "Union";
    a.stars[0].constellation = "Lyra";
    a.stars[0].description = "Old, \"quiet\"\nsystem";
    // bodies[0] is one of the construct slots that MakeNew creates. Naming it keeps it in the
    // bodies table as Halo, and its equatorialRadius of 4 comes out in the circumference column,
    // not the radius column.
    a.stars[0].ring = 1;
    a.bodies[0].name = "Halo";
    a.bodies[0].equatorialRadius = 4;
    // Giving stars[2] a type and a class letter makes it a companion, shown as "Café B" in the
    // companions column. stars[1] stays empty, so it adds nothing to that column.
    a.stars[2].stellarType = kDwarf;
    a.stars[2].spectralClass = 'M';
    a.stars[2].starName = "Café B";
    // Prime is the one inhabited body: its civilization makes the system row say "yes". The
    // population of 8.5e9 is exported by CsvWhole as "8500000000", and a density of 2 appears as
    // "Normal".
    CPlanet prime = Body("Prime", "EARTHLIKE");
    prime.orbitRadius = 1.25f;
    prime.equatorialRadius = 6400;
    prime.mass = 5.97f;
    prime.surfaceGravity = 9.81f;
    prime.climateAverage = 14.5f;
    prime.standingWater = 70;
    prime.atmosphere.density = 2;
    prime.biosphere.Edit().present = 1;
    prime.civilization.Edit().present = 1;
    prime.civilization.Edit().name = "Primers";
    prime.civilization.Edit().populationPlanet = 8.5e9;
    a.bodies.push_back(prime);
    a.bodies.push_back(Body("Luna", "BARREN", 1));
    a.bodies.push_back(Body("Dock", "TORUS", 1));
    CPlanet belt = Body("Belt", "ASTEROIDS");
    belt.orbitRadius = 3.5f;       // its outer orbit
    belt.equatorialRadius = 2.5f;  // its inner orbit, in AU
    a.bodies.push_back(belt);
    a.bodies.push_back(Body("Gas", "GAS-GIANT"));

    // The outstation's star has no name, so its system row is named after its station body,
    // "Waypoint".
    CStarSystem o = CStarSystem::MakeNew();
    o.stars[0].stellarType = kOutstationBase + 1;
    o.stars[0].x = 3;
    o.bodies[0] = Body("Waypoint", "TORUS");
    return {a, o};
}

// Counts in row 1: planets 2 (Prime and Gas), moons 1 (Luna), asteroid fields 1 (Belt) and
// habitats 1 (Dock). Halo is counted in none of them.
TEST(CsvExport, SystemsTableHasAHeaderAndOneRowPerSystem) {
    const Records rows = Parse(SystemsCsv(Fixture()));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{
                           "name", "x (ly)", "y (ly)", "z (ly)", "spectral class", "stellar type",
                           "companions", "planets", "moons", "asteroid fields", "habitats",
                           "inhabited", "controlling entity", "constellation", "description"}));
    // The description keeps its comma, its quotes and its line break through the round trip. That
    // only works because the writer quotes the field.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Café", "1.5", "-2.25", "10", "K", "Giant",
                                                 "Café B", "2", "1", "1", "1", "yes", "Union",
                                                 "Lyra", "Old, \"quiet\"\nsystem"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Waypoint", "3", "0", "0", "", "Outstation", "",
                                                 "0", "0", "0", "0", "no", "", "", ""}));
}

// 8 rows: the header, Halo, Prime, Luna, Dock, Belt, Gas and Waypoint. The unnamed construct slots
// of both systems are left out.
TEST(CsvExport, BodiesTableSkipsEmptyConstructSlots) {
    const Records rows = Parse(BodiesCsv(Fixture()));
    ASSERT_EQ(rows.size(), 8u);  // header, Halo, 5 bodies, the station
    EXPECT_EQ(rows[0].size(), 16u);
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"Café", "Halo", "Giant Construct", "GIANT_CONSTRUCT", "0",
                                        "", "0", "0", "0", "0", "None", "no", "", "", "", "4"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"Café", "Prime", "Planet", "EARTHLIKE", "1.25",
                                                 "6400", "5.97", "9.81", "14.5", "70", "Normal",
                                                 "yes", "Primers", "8500000000", "", ""}));
    const std::vector<std::pair<std::string, std::string>> kinds = {{"Luna", "Moon"},
                                                                    {"Dock", "Space Habitat"},
                                                                    {"Belt", "Asteroid Field"},
                                                                    {"Gas", "Planet"},
                                                                    {"Waypoint", "Outstation"}};
    // Rows 3 to 7 are checked in fixture order, so the export must keep each system's body order.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(rows[3 + i][1], kinds[i].first);
        EXPECT_EQ(rows[3 + i][2], kinds[i].second);
    }
    // Column 0 is the system name, so the station's row carries the outstation system's derived
    // name.
    EXPECT_EQ(rows[7][0], "Waypoint");
}

// Each column holds one unit: the radius field's inner orbit of an asteroid field (AU) and
// circumference of a construct (10^8 km) have columns of their own, beside the radius in km.
TEST(CsvExport, BodyColumnsKeepOneUnitEach) {
    // Columns are found by header name, so this test does not depend on column order.
    const Records rows = Parse(BodiesCsv(Fixture()));
    const std::vector<std::string>& header = rows[0];
    std::size_t km = 0, au = 0, circumference = 0, orbit = 0;
    for (auto [name, index] : {std::pair{"radius (km)", &km},
                               {"inner orbit (AU)", &au},
                               {"circumference (10^8 km)", &circumference},
                               {"orbit radius (AU)", &orbit}}) {
        const auto it = std::find(header.begin(), header.end(), name);
        ASSERT_NE(it, header.end()) << "no column \"" << name << '"';
        *index = static_cast<std::size_t>(it - header.begin());
    }
    struct Case {
        const char* body;
        const char *orbit, *km, *au, *circumference;
    };
    // An empty string means the column is left blank for that body, while "0" means a zero was
    // written. Halo has a blank radius but a circumference of 4, while Luna has a radius of "0".
    const Case cases[] = {
        {"Halo", "0", "", "", "4"},     {"Prime", "1.25", "6400", "", ""},
        {"Belt", "3.5", "", "2.5", ""}, {"Luna", "0", "0", "", ""},
        {"Dock", "0", "0", "", ""},     {"Waypoint", "0", "0", "", ""},
    };
    for (const Case& c : cases) {
        // The search starts past the header and matches on column 1, the body name.
        const auto row = std::find_if(rows.begin() + 1, rows.end(),
                                      [&](const auto& r) { return r[1] == c.body; });
        ASSERT_NE(row, rows.end()) << c.body;
        EXPECT_EQ((*row)[orbit], c.orbit) << c.body;
        EXPECT_EQ((*row)[km], c.km) << c.body;
        EXPECT_EQ((*row)[au], c.au) << c.body;
        EXPECT_EQ((*row)[circumference], c.circumference) << c.body;
    }
}

}  // namespace
}  // namespace orvane
