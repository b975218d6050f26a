#include "model/text_fields.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace orvane {
namespace {

struct NumberCase {
    const char* token;
    double value;
    bool whole;
};

// The readers convert as the C library's atof/atoi do, whatever locale the program runs in.
TEST(ParseDecimal, TakesTheLeadingNumberLikeAtof) {
    const NumberCase cases[] = {
        {"12.5", 12.5, true},
        {"-3", -3, true},
        {"  7", 7, true},
        {"+2.5", 2.5, true},
        {"1e3", 1000, true},
        {"12.5abc", 12.5, false},
        {"abc", 0, false},
        {"", 0, false},
        {".", 0, false},
        {"-", 0, false},
        {".5", 0.5, true},
        {"+-1", 0, false},
        // Out of a double's range: too large is infinite, too small is 0, as atof gives them.
        {"1e400", HUGE_VAL, true},
        {"-1e400", -HUGE_VAL, true},
        {"1e-400", 0, true},
        {"0.5e309", HUGE_VAL, true},
        {"0.00001e-320", 0, true},
        {"1e400x", HUGE_VAL, false},
    };
    for (const auto& c : cases) {
        bool whole = !c.whole;
        EXPECT_EQ(ParseDecimal(c.token, &whole), c.value) << '"' << c.token << '"';
        EXPECT_EQ(whole, c.whole) << '"' << c.token << '"';
    }
    const std::string digits309 = std::string(309, '9');
    EXPECT_EQ(ParseDecimal(digits309), HUGE_VAL);
    EXPECT_EQ(ParseDecimal("-" + digits309 + ".25"), -HUGE_VAL);
    EXPECT_EQ(ParseDecimal("0." + std::string(330, '0') + "1"), 0);
}

TEST(ParseInteger, TakesTheLeadingDigitsAndSaturates) {
    const NumberCase cases[] = {
        {"42", 42, true},
        {"-7", -7, true},
        {"3.9", 3, false},
        {"x", 0, false},
        {"2147483647", 2147483647, true},
        {"99999999999", 2147483647, true},
        {"-99999999999", -2147483648.0, true},
    };
    for (const auto& c : cases) {
        bool whole = !c.whole;
        EXPECT_EQ(ParseInteger(c.token, &whole), c.value) << '"' << c.token << '"';
        EXPECT_EQ(whole, c.whole) << '"' << c.token << '"';
    }
}

TEST(LineReader, StripsLineEndsAndCountsLines) {
    LineReader reader("a\r\nb\n\r\nlast");
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.Next(line)) lines.emplace_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "last"}));
    EXPECT_EQ(reader.LineNumber(), 4);
}

TEST(FieldCursor, NeverReadsPastTheLineAndReportsOnce) {
    std::vector<FileProblem> problems;
    FieldCursor f("abc/1", 9, problems);
    EXPECT_EQ(f.Text("a"), "abc");
    EXPECT_EQ(f.Bool("b"), 1);
    EXPECT_EQ(f.Text("c"), "");
    EXPECT_EQ(f.Int("d"), 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 9);
}

TEST(LineWriter, FixedFormatsRoundLikePrintf) {
    std::string out;
    LineWriter w(out);
    w.Coordinate(0.25f).Coordinate(-0.04f).Real(1.0f / 3).Whole(2.5).Whole(3.5).Int(-12).Bool(7);
    EXPECT_EQ(out, "0.2/-0.0/0.333333/2/4/-12/0/");
}

// The writer's own fixed formatting must print exactly what printf prints, ties and signs included.
TEST(LineWriter, FixedFormatsMatchPrintfOverManyValues) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<double> values = {0.0,  -0.0, 0.5,     1.5,   2.5,     -2.5,     0.05,
                                  0.15, 0.25, 1e-7,    5e-7,  -5e-7,   123456.5, 1e15,
                                  1e18, 1e25, -3.5e27, 1e300, 9.80665, 1234.6,   1e-320};
    for (int k = 0; k < 20000; ++k) {
        const double magnitude = std::pow(10.0, static_cast<int>(rng() % 24) - 10);
        values.push_back(unit(rng) * magnitude);
        values.push_back(static_cast<float>(unit(rng) * magnitude));  // float fields
        values.push_back(std::round(unit(rng) * magnitude * 8) / 8);  // exact binary ties
    }
    for (double v : values) {
        for (int decimals : {0, 1, 6}) {
            std::string out;
            LineWriter(out).BareFixed(v, decimals);
            char expected[400];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
            ASSERT_EQ(out, expected) << "value " << v << " with " << decimals << " decimals";
        }
    }
}

// Numbers the writer produces are read back through a fast path; it must agree with the
// general conversion bit for bit.
TEST(ParseDecimal, FastPathAgreesWithTheGeneralConversion) {
    std::mt19937_64 rng(5);
    for (int k = 0; k < 50000; ++k) {
        std::string token = (rng() % 2 ? "-" : "") + std::to_string(rng() % 100000000);
        if (rng() % 3) token += "." + std::to_string(rng() % 10000000);
        double general = 0;
        std::from_chars(token.data(), token.data() + token.size(), general);
        ASSERT_EQ(ParseDecimal(token), general) << token;
        ASSERT_EQ(std::signbit(ParseDecimal(token)), std::signbit(general)) << token;
    }
}

}  // namespace
}  // namespace orvane
