#include "model/text_fields.h"

#include <gtest/gtest.h>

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
        {"12.5", 12.5, true}, {"-3", -3, true},     {"  7", 7, true},     {"+2.5", 2.5, true},
        {"1e3", 1000, true},  {"12.5abc", 12.5, false}, {"abc", 0, false}, {"", 0, false},
        {".", 0, false},      {"-", 0, false},       {".5", 0.5, true},   {"+-1", 0, false},
    };
    for (const auto& c : cases) {
        bool whole = !c.whole;
        EXPECT_EQ(ParseDecimal(c.token, &whole), c.value) << '"' << c.token << '"';
        EXPECT_EQ(whole, c.whole) << '"' << c.token << '"';
    }
}

TEST(ParseInteger, TakesTheLeadingDigitsAndSaturates) {
    const NumberCase cases[] = {
        {"42", 42, true},          {"-7", -7, true},         {"3.9", 3, false},
        {"x", 0, false},           {"2147483647", 2147483647, true},
        {"99999999999", 2147483647, true}, {"-99999999999", -2147483648.0, true},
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

}  // namespace
}  // namespace orvane
