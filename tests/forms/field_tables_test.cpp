/*
 * Checks the tables of field rules that the edit dialogs validate against. A parameterized suite
 * runs over every table, comparing its field ids with the order the dialog checks them in and
 * requiring each message a rule can raise. One plain test looks only at the atmosphere table's
 * range messages. Each case reaches its table through a no-argument function pointer, so tables
 * built from a flag get small wrapper functions.
 */
#include "forms/field_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orvane {
namespace {

struct TableCase {
    const char* name;
    // Returns the dialog's rules in check order; it takes no arguments, so builders that take a
    // flag need the wrappers below.
    std::span<const FieldRule> (*table)();
    std::vector<std::string_view> order;  // the dialog's check order
};

// Each flag setting gets its own function to fit TableCase::table. Planet and construct slot share
// one check order, while the two habitat forms differ: the outstation has x, y and z where the
// other has the orbit fields.
std::span<const FieldRule> PlanetFields() { return PlanetoidFields(false); }
std::span<const FieldRule> ConstructSlotFields() { return PlanetoidFields(true); }
std::span<const FieldRule> OutstationFields() { return SpaceHabitatFields(true); }
std::span<const FieldRule> HabitatInSystemFields() { return SpaceHabitatFields(false); }

const std::vector<std::string_view> kPlanetoidOrder = {"name",
                                                       "equatorialRadius",
                                                       "orbitRadius",
                                                       "orbitStartAngle",
                                                       "orbitInclination",
                                                       "orbitSpeed",
                                                       "orbitEccentricity",
                                                       "dayLength",
                                                       "mass",
                                                       "meanDensity",
                                                       "surfaceGravity",
                                                       "escapeVelocity",
                                                       "notes",
                                                       "standingWater",
                                                       "waterVapor",
                                                       "climateMin",
                                                       "climateMax",
                                                       "climateAverage"};

const TableCase kTables[] = {
    {"SystemEditor",
     SystemEditorFields,
     {"systemName", "x", "y", "z", "constellation", "controllingEntity", "starName", "mass",
      "description"}},
    {"StarCompanion",
     StarCompanionFields,
     {"starName", "mass", "distanceAU", "rotationY", "rotationZ"}},
    {"Planet", PlanetFields, kPlanetoidOrder},
    {"ConstructSlot", ConstructSlotFields, kPlanetoidOrder},
    {"AsteroidField",
     AsteroidFieldFields,
     {"name", "innerOrbit", "outerOrbit", "orbitInclination", "mass", "meanDensity", "notes",
      "standingWater", "waterVapor", "climateMin", "climateMax", "climateAverage"}},
    {"Outstation",
     OutstationFields,
     {"name", "x", "y", "z", "dayLength", "mass", "meanDensity", "surfaceGravity", "notes",
      "climateAverage", "owners", "numberOfCrew", "totalPopulation"}},
    {"HabitatInSystem",
     HabitatInSystemFields,
     {"name", "orbitRadius", "orbitStartAngle", "orbitInclination", "orbitSpeed",
      "orbitEccentricity", "dayLength", "mass", "meanDensity", "surfaceGravity", "notes",
      "climateAverage", "owners", "numberOfCrew", "totalPopulation"}},
    {"Atmosphere",
     AtmosphereFields,
     {"carbonDioxide", "nitrogen", "oxygen", "hydrogen", "helium", "chlorine", "ammonia",
      "methane"}},
    {"Biology", BiologyFields, {"race1", "race2", "race3", "biologyNotes"}},
    {"Civilization",
     CivilizationFields,
     {"name", "founderRace", "appearance", "shortHistory", "notes", "populationPlanet",
      "populationSystem", "age", "lifeSpan", "spaceTravelSpeed"}},
    {"GasGiantSize", GasGiantSizeFields, {"percentage"}},
    {"DefineView", DefineViewFields, {"smallestX", "largestX", "smallestY", "largestY"}},
};

class FieldTable : public testing::TestWithParam<TableCase> {};

TEST_P(FieldTable, ChecksInTheDialogsOrder) {
    std::vector<std::string_view> ids;
    // Only the ids are compared, in sequence, so a reordered, missing or extra rule fails with
    // both lists printed.
    for (const FieldRule& rule : GetParam().table()) ids.push_back(rule.id);
    EXPECT_EQ(ids, GetParam().order);
}

// A rule without the message its checks can raise would show an empty message box.
TEST_P(FieldTable, EveryFailureHasItsMessage) {
    for (const FieldRule& rule : GetParam().table()) {
        SCOPED_TRACE(std::string(rule.id));
        EXPECT_FALSE(rule.badMessage.empty());
        // Text fields are held only to the bad-input message; every other kind must also carry the
        // points message.
        if (rule.kind == FieldKind::Text) continue;
        EXPECT_FALSE(rule.pointsMessage.empty());
        // Each comparison ties a message to its check both ways: a required field has an
        // empty-field message and any other has none, and a range rule has a range message while a
        // rule without a range has none.
        EXPECT_EQ(rule.empty == EmptyPolicy::Required, !rule.emptyMessage.empty());
        EXPECT_EQ(rule.range != RangeRule::None, !rule.rangeMessage.empty());
    }
}

// The last argument names each instance by its case name, as in
// Dialogs/FieldTable.ChecksInTheDialogsOrder/Atmosphere, so case names must stay valid test-name
// characters with no spaces.
INSTANTIATE_TEST_SUITE_P(Dialogs, FieldTable, testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldTables, AtmosphereRangeMessagesNameTheirGas) {
    std::set<std::string_view> messages;
    for (const FieldRule& rule : AtmosphereFields()) {
        // Every atmosphere field is capped at 100.
        EXPECT_EQ(rule.range, RangeRule::AtMost100);
        const std::string_view gas =
            rule.badMessage.substr(0, rule.badMessage.find('>') + 1);  // "Error in <gas>"
        EXPECT_EQ(rule.rangeMessage, std::string(gas) + " field. Value must be <= 100.");
        messages.insert(rule.rangeMessage);
    }
    // The set keeps one entry per distinct message, so equal sizes mean no two gases share a range
    // message.
    EXPECT_EQ(messages.size(), AtmosphereFields().size());
}

}  // namespace
}  // namespace orvane
