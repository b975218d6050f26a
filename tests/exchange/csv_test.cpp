/*
 * Tests CsvReader, AppendCsvRecord and the number formatters. ReadAll drives the reader as callers
 * do: Next fills field views until it returns false, Line gives the line just after each record,
 * and Error is checked only once the loop ends. Results are compared as whole tables of strings.
 */
#include "exchange/csv.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The lines and error outputs are optional; passing null skips collecting them.
std::vector<std::vector<std::string>> ReadAll(std::string_view text,
                                              std::vector<int>* lines = nullptr,
                                              std::optional<CsvError>* error = nullptr) {
    CsvReader reader(text);
    std::vector<std::vector<std::string>> records;
    std::vector<std::string_view> fields;
    while (reader.Next(fields)) {
        records.emplace_back(fields.begin(), fields.end());
        if (lines) lines->push_back(reader.Line());
    }
    if (error) *error = reader.Error();
    return records;
}

using Records = std::vector<std::vector<std::string>>;

struct ReadCase {
    const char* name;
    std::string text;
    Records expected;
};

TEST(CsvReader, ReadsRecordsAsRfc4180Writes) {
    const ReadCase cases[] = {
        {"plain LF", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"CR LF, no final line end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"empty fields", ",,\n", {{"", "", ""}}},
        {"quoted comma and quote", "\"x, y\",\"say \"\"hi\"\"\"\n", {{"x, y", "say \"hi\""}}},
        {"quoted line break", "\"two\r\nlines\",z\n", {{"two\r\nlines", "z"}}},
        {"empty quoted", "\"\",a\n", {{"", "a"}}},
        {"quote inside an unquoted field", "5'2\",x\n", {{"5'2\"", "x"}}},
        {"byte order mark", "\xEF\xBB\xBFid,name\n", {{"id", "name"}}},
        {"blank line", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"lone CR inside a field", "a\rb,c\n", {{"a\rb", "c"}}},
    };
    for (const ReadCase& c : cases) {
        std::optional<CsvError> error;
        EXPECT_EQ(ReadAll(c.text, nullptr, &error), c.expected) << c.name;
        EXPECT_FALSE(error) << c.name;
    }
}

TEST(CsvReader, CountsLinesInsideQuotedFields) {
    std::vector<int> lines;
    ReadAll("h\n\"a\nb\nc\"\nnext\n", &lines);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 5}));
}

TEST(CsvReader, NamesTheLineOfWhatIsNotCsv) {
    // The binary case passes its length, 13, because the embedded NUL would otherwise end the
    // literal early.
    const std::pair<std::string, int> cases[] = {
        {"a,b\n1,\"open\n2,3\n", 2},                // never closed
        {"a,b\n1,\"x\"y\n", 2},                     // text after the closing quote
        {std::string("a,b\n1,2\n3\0,4\n", 13), 3},  // binary
    };
    for (const auto& [text, line] : cases) {
        std::optional<CsvError> error;
        ReadAll(text, nullptr, &error);
        ASSERT_TRUE(error) << text;
        EXPECT_EQ(error->line, line) << text;
        EXPECT_FALSE(error->reason.empty());
    }
}

// Only the fields holding a comma, a quote or a line break get quotes. Empty, space-padded and
// non-ASCII fields stay bare, and the record ends in CR LF.
TEST(CsvWriter, QuotesOnlyWhatMustBeQuotedAndReadsBack) {
    const std::vector<std::string> fields = {"plain", "a,b",      "say \"x\"", "two\nlines",
                                             "",      " spaced ", "Ünïcode"};
    std::string out;
    AppendCsvRecord(out, fields);
    EXPECT_EQ(out, "plain,\"a,b\",\"say \"\"x\"\"\",\"two\nlines\",, spaced ,Ünïcode\r\n");
    EXPECT_EQ(ReadAll(out), Records{fields});
}

TEST(CsvNumbers, PointAsDecimalSeparatorAndNoNeedlessDigits) {
    EXPECT_EQ(CsvNumber(12.5f), "12.5");
    EXPECT_EQ(CsvNumber(-0.1f), "-0.1");
    EXPECT_EQ(CsvNumber(3.0f), "3");
    EXPECT_EQ(CsvWhole(1234567890123.0), "1234567890123");
    // CsvWhole rounds to the nearest whole number, so 2.6 gives "3".
    EXPECT_EQ(CsvWhole(2.6), "3");
}

}  // namespace
}  // namespace orvane
