/*
 * Checks the star map dialog's field checks and the generator behind them. CheckStarmapFields
 * turns the dialog's texts into a code and, when they pass, into parameters, and
 * StarmapErrorMessage gives each code's text. GenerateStarmap takes the parameters, a context
 * holding the random source and civilization density, and an optional progress callback. The tests
 * check the count range, sorting, construct slots, stopping, repeatability per seed, and that a
 * generated map saves and loads back to the same bytes.
 */
#include "generators/starmap_generator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/star_map_file.h"
#include "tests/generators/generator_test_support.h"

namespace orvane {
namespace {

struct FieldCase {
    const char* label;
    StarmapFieldTexts texts;
    int code;
};

// Starts from the default texts and applies one change; the captureless lambdas below convert to
// this function pointer.
StarmapFieldTexts With(void (*change)(StarmapFieldTexts&)) {
    StarmapFieldTexts texts;
    change(texts);
    return texts;
}

TEST(StarmapFieldsTest, CodesOfTheChecks) {
    // The defaults pass. A maximum of "19" falls below the minimum, a largest x of "-50" or a
    // smallest z of "60" leaves an axis empty, and a sign is accepted in coordinates but not in
    // counts.
    const FieldCase cases[] = {
        {"defaults", StarmapFieldTexts{}, kStarmapFieldsOk},
        {"min equals max", With([](StarmapFieldTexts& t) { t.minStars = t.maxStars = "7"; }),
         kStarmapFieldsOk},
        {"negative coordinates", With([](StarmapFieldTexts& t) {
             t.minX = "-.5";
             t.maxX = "-0.25";
         }),
         kStarmapFieldsOk},
        {"letter in min", With([](StarmapFieldTexts& t) { t.minStars = "2a"; }),
         kStarmapNotDecimal},
        {"sign in count", With([](StarmapFieldTexts& t) { t.maxStars = "-5"; }),
         kStarmapNotDecimal},
        {"two dots", With([](StarmapFieldTexts& t) { t.maxStars = "5.0.0"; }), kStarmapTooManyDots},
        {"max below min", With([](StarmapFieldTexts& t) { t.maxStars = "19"; }),
         kStarmapMaxBelowMin},
        {"min zero", With([](StarmapFieldTexts& t) { t.minStars = "0"; }), kStarmapMinBelowOne},
        {"min empty", With([](StarmapFieldTexts& t) { t.minStars = ""; }), kStarmapMinBelowOne},
        {"flat x axis", With([](StarmapFieldTexts& t) { t.maxX = "-50"; }), kStarmapEmptyAxis},
        {"inverted z axis", With([](StarmapFieldTexts& t) { t.minZ = "60"; }), kStarmapEmptyAxis},
        {"minus inside", With([](StarmapFieldTexts& t) { t.minY = "5-0"; }), kStarmapNotDecimal},
        {"second dot in coordinate", With([](StarmapFieldTexts& t) { t.maxZ = "1.2.3"; }),
         kStarmapTooManyDots},
        // The last failing check is reported.
        {"letter then flat axis", With([](StarmapFieldTexts& t) {
             // With the two cases after it, this fixes the order: the axis and minimum checks come
             // before the decimal check, which comes before the dots check.
             t.minStars = "x";
             t.maxX = "-50";
         }),
         kStarmapNotDecimal},
        {"dots after letter", With([](StarmapFieldTexts& t) {
             t.minStars = "x";
             t.maxZ = "1..2";
         }),
         kStarmapTooManyDots},
        {"zero min then letter", With([](StarmapFieldTexts& t) {
             t.minStars = "0";
             t.minX = "q";
         }),
         kStarmapNotDecimal},
        {"coordinate beyond float",
         With([](StarmapFieldTexts& t) { t.maxY = std::string(60, '9'); }), kStarmapNotDecimal},
        {"the most there may be", With([](StarmapFieldTexts& t) { t.maxStars = "1000000"; }),
         kStarmapFieldsOk},
        {"one more than the most", With([](StarmapFieldTexts& t) { t.maxStars = "1000001"; }),
         kStarmapTooMany},
        {"beyond an int", With([](StarmapFieldTexts& t) { t.maxStars = "99999999999999"; }),
         kStarmapTooMany},
        {"both far too many",
         With([](StarmapFieldTexts& t) { t.minStars = t.maxStars = "2000000000"; }),
         kStarmapTooMany},
    };
    for (const FieldCase& c : cases) {
        // Ok() must agree with the code in every case.
        const StarmapFieldCheck check = CheckStarmapFields(c.texts);
        EXPECT_EQ(check.code, c.code) << c.label;
        EXPECT_EQ(check.Ok(), c.code == kStarmapFieldsOk) << c.label;
    }
}

TEST(StarmapFieldsTest, ValuesAndMessages) {
    StarmapFieldTexts texts;
    // A fraction in a count is dropped, so 12.9 gives 12, and 999999.9 gives 999999, which is
    // under the cap.
    texts.minStars = "12.9";
    texts.maxStars = "999999.9";
    texts.minZ = "-0.5";
    const StarmapFieldCheck check = CheckStarmapFields(texts);
    ASSERT_TRUE(check.Ok());
    EXPECT_EQ(check.parameters.minStars, 12);
    EXPECT_EQ(check.parameters.maxStars, 999999);
    EXPECT_FLOAT_EQ(check.parameters.box.minZ, -0.5f);
    // A field left at its default keeps it; the largest z here is 50.
    EXPECT_FLOAT_EQ(check.parameters.box.maxZ, 50);

    EXPECT_EQ(StarmapErrorMessage(kStarmapNotDecimal),
              "Error in a field. Use only decimal values.");
    EXPECT_EQ(StarmapErrorMessage(kStarmapTooManyDots),
              "Error in a field. Too many '.' were used.");
    EXPECT_EQ(StarmapErrorMessage(kStarmapMaxBelowMin), "Max must be larger or equal to minimum.");
    EXPECT_EQ(StarmapErrorMessage(kStarmapMinBelowOne), "Minimum must be larger than 0.");
    EXPECT_EQ(StarmapErrorMessage(kStarmapEmptyAxis),
              "Largest x, y or z coordinate must be a greater than the smallest coordinate of "
              "the same axis.");
    EXPECT_EQ(StarmapErrorMessage(kStarmapTooMany),
              "Error in <maximum number of stars> field. Value must be <= 1000000.");
}

StarmapParameters Parameters(int min, int max) {
    StarmapParameters p;
    p.minStars = min;
    p.maxStars = max;
    return p;
}

TEST(StarmapGeneratorTest, MakesPlacedSystems) {
    SeededRandomSource random(11);
    GenerationContext ctx{random, kCivLow};
    const std::vector<CStarSystem> systems = *GenerateStarmap(Parameters(30, 30), ctx);
    ASSERT_EQ(systems.size(), 30u);
    for (std::size_t i = 0; i < systems.size(); ++i) {
        const CStarSystem& s = systems[i];
        if (i > 0) {
            // Systems come sorted by display name, with equal names allowed.
            EXPECT_FALSE(s.DisplayName() < systems[i - 1].DisplayName());
        }
        for (int slot = 0; slot < kConstructSlots; ++slot) {
            // Each system's construct slots are giant constructs of radius 9.5.
            EXPECT_EQ(s.bodies[slot].type, "GIANT-CONSTRUCT");
            EXPECT_FLOAT_EQ(s.bodies[slot].equatorialRadius, 9.5f);
        }
    }
}

TEST(StarmapGeneratorTest, CountStaysBetweenMinimumAndMaximumMinusOne) {
    SeededRandomSource random(12);
    GenerationContext ctx{random, kCivNone};
    int lowest = 1000, highest = 0;
    // Over 300 maps with a minimum of 2 and a maximum of 50, the counts span 2 to 49, so the
    // maximum itself is never reached.
    for (int i = 0; i < 300; ++i) {
        const int n = static_cast<int>(GenerateStarmap(Parameters(2, 50), ctx)->size());
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }
    EXPECT_EQ(lowest, 2);
    EXPECT_EQ(highest, 49);

    // p = 99 gives 99 x 50 / 100 = 49, the largest count there is.
    ScriptedRandomSource scripted{999};
    // Enough zero draws for the rest of the map, so the script never runs dry and throws.
    for (int i = 0; i < 100000; ++i) scripted.Push(0);
    GenerationContext top{scripted, kCivNone};
    EXPECT_EQ(GenerateStarmap(Parameters(20, 50), top)->size(), 49u);
}

// Progress is told after every system; when it asks to stop, nothing is made.
TEST(StarmapGeneratorTest, ProgressAndStop) {
    std::vector<std::pair<int, int>> told;
    // Each call reseeds with 3, so every run makes the same systems. The callback returns false
    // once made equals stopAfter, and -1 never matches.
    auto generate = [&](int stopAfter) {
        told.clear();
        SeededRandomSource random(3);
        GenerationContext ctx{random, kCivLow};
        return GenerateStarmap(Parameters(40, 40), ctx, [&](int made, int total) {
            told.emplace_back(made, total);
            return made != stopAfter;
        });
    };
    const auto all = generate(-1);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 40u);
    // The callback runs once per system, from (1, 40) to (40, 40).
    ASSERT_EQ(told.size(), 40u);
    EXPECT_EQ(told.front(), std::pair(1, 40));
    EXPECT_EQ(told.back(), std::pair(40, 40));
    EXPECT_FALSE(generate(7));
    // Stopping at 7 means seven calls and no map.
    EXPECT_EQ(told.size(), 7u);
    EXPECT_FALSE(generate(40));  // even the last system can be refused
}

TEST(StarmapGeneratorTest, SameSeedSameMapAndNoCivilizationsWithoutPopulation) {
    // Builds a document of exactly 200 systems for a seed and a civilization density.
    auto generate = [](std::uint32_t seed, int density) {
        SeededRandomSource random(seed);
        GenerationContext ctx{random, density};
        CTeskDoc doc;
        doc.systems = *GenerateStarmap(Parameters(200, 200), ctx);
        return doc;
    };
    EXPECT_EQ(FormatStarMap(generate(5, kCivDense).systems),
              FormatStarMap(generate(5, kCivDense).systems));
    EXPECT_NE(FormatStarMap(generate(5, kCivDense).systems),
              FormatStarMap(generate(6, kCivDense).systems));

    const CTeskDoc none = generate(5, kCivNone);
    for (const CStarSystem& s : none.systems) {
        // With no population, no body has a present civilization.
        for (const CPlanet& b : s.bodies) ASSERT_EQ(b.civilization->present, 0);
    }
    const CTeskDoc crowded = generate(5, kCivCrowded);
    int civilizations = 0;
    for (const CStarSystem& s : crowded.systems) {
        for (const CPlanet& b : s.bodies) civilizations += b.civilization->present;
    }
    EXPECT_GT(civilizations, 0);
}

class StarmapRoundTripTest : public testing::TestWithParam<int> {};

TEST_P(StarmapRoundTripTest, SavesAndLoadsBackToTheSameBytes) {
    const int density = GetParam();
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        // Each density gets its own seeds: 100, 200 and 300 plus the density value.
        SeededRandomSource random(seed * 100 + density);
        GenerationContext ctx{random, density};
        CTeskDoc doc;
        StarmapParameters p = Parameters(300, 300);
        // A wide x range, a y range one unit across and a z range from 0 to 12345.6 give the
        // formatter coordinates of varied size and sign.
        p.box = CoordinateBox{-1000, 1000, -0.5f, 0.5f, 0, 12345.6f};
        doc.systems = *GenerateStarmap(p, ctx);
        const std::string saved = FormatStarMap(doc.systems);
        std::vector<FileProblem> problems;
        const std::vector<CStarSystem> loaded = ParseStarMap(saved, problems);
        // The streamed message is built only when the check fails, so front() is reached only when
        // the list holds a problem.
        EXPECT_TRUE(problems.empty()) << problems.front().line << ": " << problems.front().reason;
        ASSERT_EQ(loaded.size(), doc.systems.size());
        // Formatting what was loaded must reproduce the saved text byte for byte.
        EXPECT_EQ(FormatStarMap(loaded), saved) << "seed " << seed;
    }
}

// One instance per civilization density, from none to crowded.
INSTANTIATE_TEST_SUITE_P(Densities, StarmapRoundTripTest,
                         testing::Values(kCivNone, kCivLow, kCivMedium, kCivDense, kCivCrowded));

}  // namespace
}  // namespace orvane
