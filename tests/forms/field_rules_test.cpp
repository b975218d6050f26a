/*
 * Tests the rules of the form fields. First come the text checks (ValidateDecimal, ConvertDecimal,
 * ConvertCount, ValidateNoSlash, ApplyPrecisionCut), then FieldChecker on single rules from the
 * field tables. Last come CheckFields over whole tables, fed through a FieldTextSource, and
 * ReportFieldError passing the error to a MessageSink. A checker keeps the message of a failing
 * field as its pending error, and CheckFields returns the last failing field's error together with
 * the results of every field in table order.
 */
#include "forms/field_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "forms/field_tables.h"

namespace orvane {
namespace {

struct DecimalCase {
    std::string text;
    bool allowMinus;
    DecimalCheck expected;
};

// Only digits, '.', and a leading '-' when allowMinus are allowed; the point count is checked
// before bad characters, so "12.5.1a" reports points, and a lone '.', a lone '-' or the empty
// string passes, its value left to the conversion.
TEST(ValidateDecimal, Cases) {
    const DecimalCase cases[] = {
        {"12.5", false, DecimalCheck::Valid},
        {"12.5.1", false, DecimalCheck::TooManyPoints},
        {"12.5.1a", false, DecimalCheck::TooManyPoints},  // points win over a bad character
        {"1a", false, DecimalCheck::BadCharacter},
        {"-3", true, DecimalCheck::Valid},
        {"-3", false, DecimalCheck::BadCharacter},
        {"3-", true, DecimalCheck::BadCharacter},
        {"3-", false, DecimalCheck::BadCharacter},
        {"--3", true, DecimalCheck::BadCharacter},
        {".", false, DecimalCheck::Valid},
        {"-", true, DecimalCheck::Valid},
        {"", false, DecimalCheck::Valid},
        {" 5", false, DecimalCheck::BadCharacter},
        {"+5", true, DecimalCheck::BadCharacter},
        {"1e5", false, DecimalCheck::BadCharacter},
        {"1,5", false, DecimalCheck::BadCharacter},
        // 0xB5 has '5' in its low seven bits; bytes from 128 up are never digits.
        {"1\xB5", false, DecimalCheck::BadCharacter},
        {std::string("1\0", 2), false, DecimalCheck::BadCharacter},
    };
    for (const DecimalCase& c : cases)
        EXPECT_EQ(ValidateDecimal(c.text, c.allowMinus), c.expected)
            << "'" << c.text << "' minus " << c.allowMinus;
}

// The leading number is read, or 0 when there is none: ".", "-" and "" give 0, "5." gives 5 and
// "007.25" gives 7.25.
TEST(ConvertDecimal, LeadingNumberOrZero) {
    const std::pair<std::string, double> cases[] = {
        {"12.5", 12.5}, {".", 0}, {"-", 0}, {"-.5", -0.5}, {"5.", 5}, {"", 0}, {"007.25", 7.25},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ConvertDecimal(text), value) << text;
}

// The fraction is dropped (25.7 gives 25), and a number past int's range stops at INT_MAX.
TEST(ConvertCount, IntegerPartAndSaturation) {
    EXPECT_EQ(ConvertCount("25.7"), 25);
    EXPECT_EQ(ConvertCount("."), 0);
    EXPECT_EQ(ConvertCount(""), 0);
    EXPECT_EQ(ConvertCount("99999999999"), INT_MAX);
}

// Only '/' fails; bytes above 127 pass.
TEST(ValidateNoSlash, SlashFailsHighBytesPass) {
    EXPECT_TRUE(ValidateNoSlash(""));
    EXPECT_TRUE(ValidateNoSlash("Caf\xE9 \xC3\xA9toile"));
    EXPECT_FALSE(ValidateNoSlash("a/b"));
    EXPECT_FALSE(ValidateNoSlash("/"));
}

// The cut applies only to a text of exactly eight bytes that starts with '.', dropping its last
// byte: ".1234567" becomes ".123456", while ".12345678" and "1.234567" stay whole.
TEST(ApplyPrecisionCut, OnlyEightBytesStartingWithPoint) {
    EXPECT_EQ(ApplyPrecisionCut(".1234567"), ".123456");
    EXPECT_EQ(ApplyPrecisionCut(".123456"), ".123456");
    EXPECT_EQ(ApplyPrecisionCut(".12345678"), ".12345678");
    EXPECT_EQ(ApplyPrecisionCut("1.234567"), "1.234567");
}

// An unknown id records a test failure and returns the table's first rule so that the loop goes
// on.
const FieldRule& Rule(std::span<const FieldRule> table, std::string_view id) {
    for (const FieldRule& rule : table)
        if (rule.id == id) return rule;
    ADD_FAILURE() << "no field " << id;
    return table.front();
}

// One field checked on its own: either it passes with `value`, or fails with `message`.
struct FieldCase {
    const char* what;
    std::span<const FieldRule> table;
    std::string_view id;
    std::string text;
    std::string message;  // empty when the field passes
    // Compared exactly, so fields stored as float give their expected values through
    // static_cast<float>.
    double value = 0;
};

// One text can give different results in different tables: 0 fails a planet's radius but passes a
// construct's circumference, a companion's distance must be given and above 0, and an empty
// coordinate in the system editor is invalid, not 0.
TEST(FieldChecker, FieldsOfTheTables) {
    const auto planet = PlanetoidFields(false);
    const auto construct = PlanetoidFields(true);
    const auto companion = StarCompanionFields();
    const auto civ = CivilizationFields();
    // ".1234567" in a cut field gives float(0.123456), while an uncut field keeps the seventh
    // decimal; a double field holds 12345678901 exactly; numbers beyond a float or a double fail
    // as non-decimal, and those too small become 0.
    const FieldCase cases[] = {
        {"plain decimal", planet, "mass", "12.5", "", 12.5},
        {"points beat a letter", planet, "mass", "12.5.1x",
         "Error in <mass> field. Too many '.' were used."},
        {"minus in a signed field", planet, "climateMin", "-3", "", -3},
        {"minus in an unsigned field", planet, "mass", "-3",
         "Error in <mass> field. Use only decimal values."},
        {"trailing minus, signed", planet, "climateMin", "3-",
         "Error in climate, in the <min> field. Use only decimal values."},
        {"lone minus", planet, "climateMax", "-", "", 0},
        {"lone point", planet, "mass", ".", "", 0},
        {"lone point in a not-zero field", planet, "orbitRadius", ".",
         "Error in <orbit radius> field. Value must be larger than 0."},
        {"empty is zero, then not-zero fails", planet, "orbitRadius", "",
         "Error in <orbit radius> field. Value must be larger than 0."},
        {"planet radius 0", planet, "equatorialRadius", "0",
         "Error in <equatorial radius> field. Value must be larger than 0."},
        {"construct circumference 0", construct, "equatorialRadius", "0", "", 0},
        {"construct circumference word", construct, "equatorialRadius", "x",
         "Error in <circumference> field. Use only decimal values."},
        {"required and empty", companion, "distanceAU", "",
         "Error in <distance from main sun> field. Must have a value."},
        {"required, zero", companion, "distanceAU", "0",
         "Error in <distance from main sun> field. Value must be greater than 0."},
        {"cut to zero", companion, "distanceAU", ".0000001",
         "Error in <distance from main sun> field. Value must be greater than 0."},
        {"empty invalid", SystemEditorFields(), "x", "",
         "Error in coordinate field. Use only decimal values."},
        {"at most 100", planet, "standingWater", "100", "", 100},
        {"over 100", planet, "standingWater", "100.5",
         "Error in hydrosphere, in the <standing water> field. Value must be <= 100."},
        {"gas over 100", AtmosphereFields(), "oxygen", "100.5",
         "Error in <oxygen> field. Value must be <= 100."},
        {"cut field", planet, "mass", ".1234567", "", static_cast<float>(0.123456)},
        {"uncut field keeps the seventh decimal", planet, "standingWater", ".1234567", "",
         static_cast<float>(0.1234567)},
        {"double field keeps large values exact", civ, "populationPlanet", "12345678901", "",
         12345678901.0},
        {"civ travel speed is cut", civ, "spaceTravelSpeed", ".1234567", "",
         static_cast<float>(0.123456)},
        {"civ misspelt points message", civ, "populationSystem", "12.5.3",
         "Error in <population on system> field. Too many '.' were used."},
        {"slash in a name", planet, "name", "a/b", "Error, sorry but '/' cannot be used."},
        {"high byte in a name", planet, "name", "Caf\xE9", ""},
        {"owners slash", SpaceHabitatFields(false), "owners", "Clan/Two",
         "Error in name field. Cannot use '/'."},
        {"outer orbit 0", AsteroidFieldFields(), "outerOrbit", "0",
         "Error in <outer orbit> field. Value must be larger than 0."},
        {"gas giant size empty", GasGiantSizeFields(), "percentage", "",
         "Error in a coordinate field. Use only positive decimal values."},
        {"gas giant size negative", GasGiantSizeFields(), "percentage", "-5",
         "Error in a coordinate field. Use only positive decimal values."},
        {"defined view empty", DefineViewFields(), "largestY", "",
         "Error in a coordinate field. Use only decimal values."},
        {"beyond a float", planet, "mass", std::string(60, '9'),
         "Error in <mass> field. Use only decimal values."},
        // 309 digits and more are beyond a double too: too large, never 0.
        {"309 digits in a double field", civ, "populationPlanet", std::string(309, '9'),
         "Error in <population on planet> field. Use only decimal values."},
        {"400 digits and a point", civ, "lifeSpan", "1" + std::string(400, '0') + ".5",
         "Error in <life span> field. Use only decimal values."},
        {"too small is 0, as atof gives it", civ, "age", "." + std::string(400, '0') + "1", "", 0},
        {"309 digits in a not-zero field", planet, "orbitRadius", std::string(309, '1'),
         "Error in <orbit radius> field. Use only decimal values."},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.what);
        FieldChecker checker;
        const FieldResult result = checker.Check(Rule(c.table, c.id), c.text);
        // Every result carries back the text it was given, whether it passed or failed.
        EXPECT_EQ(result.text, c.text);
        if (c.message.empty()) {
            EXPECT_TRUE(result.passed);
            // A fresh checker has no pending error after a field that passes.
            EXPECT_FALSE(checker.Pending());
            EXPECT_EQ(result.value, c.value);
        } else {
            EXPECT_FALSE(result.passed);
            ASSERT_TRUE(checker.Pending());
            EXPECT_EQ(checker.Pending()->fieldId, c.id);
            EXPECT_EQ(checker.Pending()->message, c.message);
        }
    }
}

// Texts by field id; any other field holds `others`.
FieldTextSource Texts(std::map<std::string, std::string, std::less<>> texts,
                      std::string others = "1") {
    // The lambda owns its map and default; std::less<> lets a string_view id find a std::string
    // key without building a string.
    return [texts = std::move(texts), others = std::move(others)](std::string_view id) {
        const auto it = texts.find(id);
        return it == texts.end() ? others : it->second;
    };
}

// With name and mass both bad, the mass message is the one kept, since mass is checked later; with
// only name bad, mass and the other fields pass on "1" and leave the name error pending.
TEST(CheckFields, LastFailingFieldWins) {
    const auto planet = PlanetoidFields(false);
    const FieldCheckResult both = CheckFields(planet, Texts({{"name", "a/b"}, {"mass", "x"}}));
    ASSERT_FALSE(both.Ok());
    EXPECT_EQ(both.error->message, "Error in <mass> field. Use only decimal values.");

    // A later field that passes leaves the earlier failure pending.
    const FieldCheckResult first = CheckFields(planet, Texts({{"name", "a/b"}}));
    ASSERT_FALSE(first.Ok());
    EXPECT_EQ(first.error->message, "Error, sorry but '/' cannot be used.");
    EXPECT_EQ(first.error->fieldId, "name");
}

TEST(CheckFields, ResultsByIdInTableOrder) {
    const auto table = AtmosphereFields();
    const FieldCheckResult result =
        CheckFields(table, Texts({{"oxygen", "21"}, {"nitrogen", "78.5"}, {"helium", "x"}}, ""));
    ASSERT_EQ(result.fields.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(result.fields[i].id, table[i].id);
    EXPECT_DOUBLE_EQ(result.Value("oxygen"), 21);
    EXPECT_DOUBLE_EQ(result.Value("nitrogen"), 78.5);
    EXPECT_TRUE(result.Passed("methane"));
    EXPECT_EQ(result.Value("methane"), 0);
    EXPECT_FALSE(result.Passed("helium"));
    EXPECT_EQ(result.Text("helium"), "x");
    // Find on an id missing from the table gives null.
    EXPECT_EQ(result.Find("nonsense"), nullptr);
}

// With no pending error nothing is shown and false is returned; with two failing fields only the
// last one's message reaches the sink, once.
TEST(ReportFieldError, ShowsOnlyThePendingMessage) {
    std::vector<std::string> shown;
    const MessageSink sink = [&](const std::string& text) { shown.push_back(text); };

    EXPECT_FALSE(ReportFieldError(std::nullopt, sink));
    EXPECT_TRUE(shown.empty());

    const FieldCheckResult result =
        CheckFields(BiologyFields(), Texts({{"race1", "a/b"}, {"biologyNotes", "c/d"}}, ""));
    EXPECT_TRUE(ReportFieldError(result.error, sink));
    EXPECT_EQ(shown, std::vector<std::string>{"Error in <biology notes> field. Cannot use '/'."});
}

}  // namespace
}  // namespace orvane
