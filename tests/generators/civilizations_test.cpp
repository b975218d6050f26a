/*
 * Drives the civilization generator with scripted, constant and seeded random sources, and checks
 * the sample civilizations the editor offers. Scripted draws tie each field to a known draw, so
 * these tests also fix the order and the number of draws the generator takes. A constant source of
 * zero gives the lowest result of every formula, and a seeded source over many runs bounds the
 * ranges of colonies and natives. The sample tests check that each prototype fits the editor's
 * lists and the star map file's separators.
 */
#include "generators/civilizations.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/generators/generator_test_support.h"

namespace orvane {
namespace {

// Sets only the atmosphere density and the biosphere's present flag. In these tests a body with
// both air and life yields a native, while one lacking either yields a colony when the generator's
// flag is true.
CPlanet Body(int atmosphereDensity, int biosphere) {
    CPlanet body;
    body.atmosphere.density = atmosphereDensity;
    body.biosphere.Edit().present = biosphere;
    return body;
}

TEST(GenerateCivilizationTest, ColonyFromScriptedDraws) {
    // Fifteen draws in all: three for the name, one for the mind, one for the tech level and ten
    // for the rest. The draws of 100, 200 and 300 land on age, life span and planet population,
    // each giving a tenth of the draw as its multiplier below.
    ScriptedRandomSource random{0,   0,   0,  // name "Aa"
                                990,          // k = 99: m = 12
                                500,          // tech 10 + 50 x 4 / 100 = 12
                                999, 999, 100, 200, 999, 300, 999, 999, 999, 999};
    const CCivilization c = GenerateCivilization(Body(2, 0), true, random);
    // No draw is left over, so the generator takes exactly the scripted number; one more draw
    // would throw.
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(c.present, 1);
    EXPECT_EQ(c.name, "Aa");
    EXPECT_EQ(c.notes, "This is a colony world.");
    EXPECT_EQ(c.mentalCapacity, 12);
    EXPECT_EQ(c.techLevel, 12);
    // The tests tie speed to tech level: 0 at level 1, 0.9 at 10, 15 at 12 and 9999 at 14.
    EXPECT_FLOAT_EQ(c.spaceTravelSpeed, 15);
    EXPECT_EQ(c.politicalStructure, 14);
    EXPECT_EQ(c.language, 18);
    EXPECT_DOUBLE_EQ(c.age, 100000 + 100000 * 10.0);
    EXPECT_DOUBLE_EQ(c.lifeSpan, 10 + 10 * 20.0);
    EXPECT_EQ(c.militaryStructure, 16);
    EXPECT_DOUBLE_EQ(c.populationPlanet, 100000 + 100000 * 30.0);
    // For this colony the system population equals the planet population.
    EXPECT_DOUBLE_EQ(c.populationSystem, c.populationPlanet);
    EXPECT_EQ(c.religion, 12);
    EXPECT_EQ(c.socialStructure, 7);
    EXPECT_EQ(c.values, 20);
    EXPECT_EQ(c.xenoTolerance, 9);
    EXPECT_EQ(c.founderRace, "Unknown");
    EXPECT_EQ(c.racialOrigin, "Unknown");
}

TEST(GenerateCivilizationTest, LowColonyMindIsRaisedToSixAndGetsTechTen) {
    // With every draw 0, the colony's mind is lifted to 6 and its tech level set to 10.
    ConstantRandomSource random(0);
    const CCivilization c = GenerateCivilization(Body(0, 1), true, random);
    EXPECT_EQ(c.mentalCapacity, 6);
    EXPECT_EQ(c.techLevel, 10);
    EXPECT_FLOAT_EQ(c.spaceTravelSpeed, 0.9f);
}

TEST(GenerateCivilizationTest, NativeWithTheSimplestMindSpeaksTheFirstLanguage) {
    ConstantRandomSource random(0);
    // The same zero draws on a body with both air and life give a native with no notes, the lowest
    // mind and tech, and the first language.
    const CCivilization c = GenerateCivilization(Body(2, 1), true, random);
    EXPECT_EQ(c.notes, "");
    EXPECT_EQ(c.mentalCapacity, 1);
    EXPECT_EQ(c.techLevel, 1);
    EXPECT_EQ(c.language, 1);
    EXPECT_EQ(c.spaceTravelSpeed, 0);
}

// The language is drawn even for the simplest mind, which then speaks the first one, so that
// the draws after it (and so a seeded map) do not depend on the mind.
TEST(GenerateCivilizationTest, LanguageIsDrawnEvenAtMentalCapacityOne) {
    // Thirteen draws: with mind 1 the tech draw is skipped, but the language draw still happens,
    // so age takes the 500 after it (100000 + 100000 × 50) and the seven zeros cover the remaining
    // fields.
    ScriptedRandomSource random{0,   0, 0,  // name "Aa"
                                0,          // k = 0: m = 1, tech level 1 without a draw
                                999,        // political structure
                                999,        // language: drawn, then 1
                                500,        // age
                                0,   0, 0, 0, 0, 0, 0};
    const CCivilization c = GenerateCivilization(Body(2, 1), true, random);
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(c.mentalCapacity, 1);
    EXPECT_EQ(c.language, 1);
    EXPECT_DOUBLE_EQ(c.age, 100000 + 100000 * 50.0);
}

TEST(GenerateCivilizationTest, ColoniesAndNativesOverManyDraws) {
    // Seed 9 fixes the run, and colony and native draws interleave from the one source.
    SeededRandomSource random(9);
    std::set<int> colonyTech;
    for (int i = 0; i < 20000; ++i) {
        const CCivilization colony = GenerateCivilization(Body(2, 0), true, random);
        ASSERT_EQ(colony.notes, "This is a colony world.");
        ASSERT_GE(colony.techLevel, 10);
        ASSERT_LE(colony.techLevel, 14);
        colonyTech.insert(colony.techLevel);
        // Only the top colony tech level is tied to a speed here.
        if (colony.techLevel == 14) {
            ASSERT_FLOAT_EQ(colony.spaceTravelSpeed, 9999);
        }

        // The editor's button never makes a colony, even for an airless body.
        const CCivilization native = GenerateCivilization(Body(0, 0), false, random);
        ASSERT_EQ(native.notes, "");
        ASSERT_GE(native.techLevel, 1);
        ASSERT_LE(native.techLevel, 13);
        ASSERT_GE(native.mentalCapacity, 1);
        ASSERT_LE(native.mentalCapacity, 12);
        ASSERT_LE(native.values, 20);
    }
    // All five colony tech levels from 10 to 14 must turn up in 20000 tries, so a narrowed range
    // fails.
    EXPECT_EQ(colonyTech, (std::set<int>{10, 11, 12, 13, 14}));
}

TEST(SampleCivilizationTest, PrototypeListAndHumans) {
    const auto names = CivilizationPrototypeNames();
    // Indices 0 and 1 are list entries with no sample, as is 11, one past the list's end.
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[0], "None");
    EXPECT_EQ(names[1], "Saved Civ.");
    EXPECT_EQ(names[2], "Humans");
    EXPECT_FALSE(SampleCivilization(kPrototypeNone));
    EXPECT_FALSE(SampleCivilization(kPrototypeSavedCiv));
    EXPECT_FALSE(SampleCivilization(11));

    const CCivilization humans = *SampleCivilization(2);
    EXPECT_EQ(humans.founderRace, "None");
    EXPECT_EQ(humans.racialOrigin, "Evolved from a lesser lifeform on homeworld.");
    EXPECT_DOUBLE_EQ(humans.populationPlanet, 6000000000.0);
    EXPECT_EQ(humans.religion, 6);
    EXPECT_EQ(humans.politicalStructure, 10);
    EXPECT_EQ(humans.language, 3);
    EXPECT_EQ(humans.shortHistory, "");
}

TEST(SampleCivilizationTest, EverySampleFitsTheEditorListsAndTheFile) {
    const auto names = CivilizationPrototypeNames();
    std::set<std::string> seen;
    // Runs over every sample index; each sample must carry names[i] as its own name, and no name
    // may repeat.
    for (int i = kFirstSampleCivilization; i < kFirstSampleCivilization + kSampleCivilizationCount;
         ++i) {
        const auto sample = SampleCivilization(i);
        ASSERT_TRUE(sample) << i;
        const CCivilization& c = *sample;
        EXPECT_EQ(c.present, 1);
        EXPECT_EQ(c.name, names[i]);
        EXPECT_TRUE(seen.insert(c.name).second) << c.name;
        // List sizes: religion 14, social 9, military 18, political 16, values 22, tech 15,
        // mental 14, language 20, xeno 11.
        EXPECT_LT(c.religion, 14) << c.name;
        EXPECT_LT(c.socialStructure, 9) << c.name;
        EXPECT_LT(c.militaryStructure, 18) << c.name;
        EXPECT_LT(c.politicalStructure, 16) << c.name;
        EXPECT_LT(c.values, 22) << c.name;
        EXPECT_LT(c.techLevel, 15) << c.name;
        EXPECT_LT(c.mentalCapacity, 14) << c.name;
        EXPECT_LT(c.language, 20) << c.name;
        EXPECT_LT(c.xenoTolerance, 11) << c.name;
        // The first sample skips the text and origin checks below, which every other sample must
        // pass.
        if (i == kFirstSampleCivilization) continue;
        EXPECT_FALSE(c.appearance.empty() || c.shortHistory.empty() || c.notes.empty()) << c.name;
        EXPECT_EQ(c.founderRace, "Unknown");
        EXPECT_EQ(c.racialOrigin, "Unknown");
        // The star map file separates fields with '/' and records with line ends.
        for (const std::string* text : {&c.name, &c.appearance, &c.shortHistory, &c.notes}) {
            EXPECT_EQ(text->find_first_of("/\r\n"), std::string::npos) << c.name;
        }
    }
}

}  // namespace
}  // namespace orvane
