#include "model/text_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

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

using FileLineReaderTest = test::TempFolderTest;

// Read from any byte on, a file's lines come with their numbers from 1 and the place in the file
// where each begins, across many refills of the reader's buffer.
TEST_F(FileLineReaderTest, TellsWhereEachLineBeginsFromAnyStart) {
    std::string text;
    for (int k = 0; text.size() < 300 * 1024; ++k)
        text += std::string(k % 997, 'a' + k % 26) + (k % 3 ? "\r\n" : "\n");
    text += "last";
    const auto path = m_dir / "lines.txt";
    test::Spit(path, text);

    const std::size_t secondLine = text.find('\n') + 1;
    for (const std::size_t from : {std::size_t{0}, secondLine, secondLine + 5, text.size() / 2}) {
        FileLineReader reader;
        FileResult opened;
        ASSERT_TRUE(reader.Open(path, opened, from)) << opened.error;
        EXPECT_EQ(reader.SizeBytes(), text.size() - from);
        std::string_view line;
        int number = 0;
        for (std::size_t begin = from; begin < text.size(); ++number) {
            const std::size_t lf = std::min(text.find('\n', begin), text.size());
            std::string_view want = std::string_view(text).substr(begin, lf - begin);
            if (want.ends_with('\r')) want.remove_suffix(1);
            ASSERT_TRUE(reader.Next(line)) << "from " << from << ", at " << begin;
            ASSERT_EQ(line, want) << "from " << from << ", at " << begin;
            ASSERT_EQ(reader.LineOffset(), begin) << "from " << from;
            ASSERT_EQ(reader.LineNumber(), number + 1) << "from " << from;
            begin = lf + 1;
        }
        EXPECT_FALSE(reader.Next(line)) << "from " << from;
    }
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

// Zeros and six decimals, the fields this program writes most, take short cuts; what only
// looks like them must still read as the general conversion reads it.
TEST(FieldCursor, NumbersThatLookLikeTheWrittenFormReadAsWritten) {
    const struct {
        const char* line;
        double value;
        bool reported;
    } cases[] = {
        {"0.000000/x", 0, false},        {"-0.000000/x", -0.0, false},
        {"0.0000001/x", 1e-7, false},    {"0.000000x/", 0, true},
        {"0.000000", 0, true},           {"12.250000/x", 12.25, false},
        {"12.25000x/x", 12.25, true},    {"1.2345678/x", 1.2345678, false},
        {"3.141592/x", 3.141592, false},
    };
    for (const auto& c : cases) {
        std::vector<FileProblem> problems;
        FieldCursor f(c.line, 1, problems);
        const double value = f.Number("n");
        EXPECT_EQ(value, c.value) << c.line;
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.line;
        EXPECT_EQ(!problems.empty(), c.reported) << c.line;
    }
}

TEST(LineWriter, FixedFormatsRoundLikePrintf) {
    std::string out;
    LineWriter w(out);
    w.Number(0.25f, 1).Number(-0.04f, 1).Number(1.0f / 3, 6).Number(2.5, 0).Number(3.5, 0).Int(-12).Bool(7);
    EXPECT_EQ(out, "0.2/-0.0/0.333333/2/4/-12/0/");
}

// The writer's own fixed formatting must print exactly what printf prints, ties and signs included.
TEST(LineWriter, FixedFormatsMatchPrintfOverManyValues) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<double> values = {0.0,  -0.0, 0.5,     1.5,   2.5,     -2.5,     0.05,
                                  0.15, 0.25, 1e-7,    5e-7,  -5e-7,   123456.5, 1e15,
                                  1e18, 1e25, -3.5e27, 1e300, 9.80665, 1234.6,   1e-320};
    // Where the number of digits changes.
    for (double power = 1; power < 1e19; power *= 10)
        values.insert(values.end(), {power, power - 1, -power, power - 0.5, power - 0.0000005});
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

TEST(LineWriter, IntegersAndCharactersMatchPrintf) {
    std::vector<int> values = {0, 12345, -987654, std::numeric_limits<int>::max(),
                               std::numeric_limits<int>::min()};
    for (long long power = 1; power <= 1000000000; power *= 10) {  // where digits are added
        const int p = static_cast<int>(power);
        values.insert(values.end(), {p, p - 1, -p, 1 - p});
    }
    for (int v : values) {
        std::string out;
        LineWriter(out).Int(v).BareInt(v).Char('x').Char('\n').Bool(1);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%d/%dx/ /1/", v, v);
        EXPECT_EQ(out, expected);
    }
}

// A '/' inside a text would end its field early and a line feed its line.
TEST(LineWriter, TextKeepsItsFieldAndLine) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {{"", "/"},
                 {"Sol", "Sol/"},
                 {"a/b",
                  "a\xE2\x88\x95"
                  "b/"},
                 {"/x\n", "\xE2\x88\x95x /"},
                 {"\n\n//", "  \xE2\x88\x95\xE2\x88\x95/"}};
    for (const auto& c : cases) {
        std::string out;
        LineWriter(out).Text(c.text);
        EXPECT_EQ(out, c.written) << c.text;
    }
}

// Compares the writer, bare and with its '/', against printf for every decimals count.
void ExpectFixedLikePrintf(const std::vector<double>& values) {
    for (double v : values) {
        for (int decimals = 0; decimals <= 6; ++decimals) {
            char expected[400];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
            std::string bare;
            LineWriter(bare).BareFixed(v, decimals);
            ASSERT_EQ(bare, expected) << std::hexfloat << v << " with " << decimals << " decimals";
        }
        std::string fields;
        LineWriter(fields).Number(static_cast<float>(v), 1).Number(v, 6).Number(v, 0);
        char expected[1200];
        std::snprintf(expected, sizeof expected, "%.1f/%f/%.0f/", static_cast<float>(v), v, v);
        ASSERT_EQ(fields, expected) << std::hexfloat << v;
    }
}

// The edges of the writer's integer paths: exact ties, the largest values whose scaled digits
// still fit 64 bits and the first that do not, subnormals, shifts near 64, infinities.
TEST(LineWriter, FixedMatchesPrintfAtTheEdgesOfItsArithmetic) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::epsilon(),
                                  std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::min(),
                                  std::numeric_limits<float>::denorm_min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  0.05,
                                  0.0000005,
                                  0.00000049999999999999999,
                                  0.4999999999999999,
                                  9.9999995,
                                  999999.9999995};
    for (int e = -80; e <= 80; ++e) {
        const double p = std::ldexp(1.0, e);
        for (double m : {1.0, 1.5, 0.75, 1.0 - 0x1p-53, 1.0 + 0x1p-52, 1.0 - 0x1p-24})
            for (double sign : {1.0, -1.0}) values.push_back(sign * m * p);
    }
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        // Where value * 10^d reaches 2^64 and where a 53-bit mantissa times 10^d leaves 64 bits.
        for (double limit : {0x1p64, 0x1p63, 0x1p53, 0x1p11}) {
            const double v = limit / scale;
            values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300), -v});
        }
        // Exact binary ties at this many decimals, odd multiples of 2^-(d+1), and their neighbours.
        for (double whole : {0.0, 1.0, 7.0, 123456789.0, 0x1p40, -0x1p44})
            for (int odd = 1; odd < 40; odd += 2) {
                const double tie = whole + std::ldexp(odd, -decimals - 1);
                values.insert(values.end(),
                              {tie, std::nextafter(tie, -1e300), std::nextafter(tie, 1e300)});
            }
    }
    ExpectFixedLikePrintf(values);
}

// Random bit patterns: doubles over every exponent, and over the magnitudes maps hold, and floats.
TEST(LineWriter, FixedMatchesPrintfForSeededRandomBitPatterns) {
    std::mt19937_64 rng(14);
    std::vector<double> values;
    for (int k = 0; k < 20000; ++k) {
        const std::uint64_t bits = rng();
        const double any = std::bit_cast<double>(bits);
        if (!std::isnan(any)) values.push_back(any);
        // Exponents between 2^-70 and 2^70 with a random mantissa and sign.
        const std::uint64_t exponent = 1023 - 70 + rng() % 141;
        values.push_back(std::bit_cast<double>((bits & 0x800fffffffffffffULL) | exponent << 52));
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (!std::isnan(f)) values.push_back(f);
        const std::uint32_t fexponent = 127 - 40 + static_cast<std::uint32_t>(rng() % 81);
        values.push_back(std::bit_cast<float>((static_cast<std::uint32_t>(bits) & 0x807fffffU) |
                                              fexponent << 23));
    }
    ExpectFixedLikePrintf(values);
}

// Numbers the writer produces are read back through a fast path; it must agree with the general
// conversion bit for bit, read alone or as a field followed by the rest of its line.
TEST(ParseDecimal, FastPathAgreesWithTheGeneralConversion) {
    std::mt19937_64 rng(5);
    const auto digitRun = [&](int length) {
        std::string run;
        for (int k = 0; k < length; ++k) run += static_cast<char>('0' + rng() % 10);
        return run;
    };
    // Bytes that may follow a number: the separator (just below '0'), the byte just above '9',
    // a byte beyond ASCII, and more fields.
    const std::string afters[] = {"/", ":", "\xFF", "/0.5/12345678/"};
    std::vector<FileProblem> problems;
    for (int k = 0; k < 60000; ++k) {
        std::string token = (rng() % 2 ? "-" : "") + digitRun(1 + static_cast<int>(rng() % 18));
        if (rng() % 3) token += "." + digitRun(static_cast<int>(rng() % 18));
        double general = 0;
        std::from_chars(token.data(), token.data() + token.size(), general);
        ASSERT_EQ(ParseDecimal(token), general) << token;
        ASSERT_EQ(std::signbit(ParseDecimal(token)), std::signbit(general)) << token;

        const std::string& after = afters[k % std::size(afters)];
        const std::string line = token + after + "/ padding to read past";
        const double field = FieldCursor(line, 1, problems).Number("field");
        ASSERT_EQ(field, general) << line;
        ASSERT_EQ(std::signbit(field), std::signbit(general)) << line;
    }
}

}  // namespace
}  // namespace orvane
