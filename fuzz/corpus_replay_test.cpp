// Every input the fuzzers kept, and every crash case, read again through the same checks.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <vector>

#include "fuzz/fuzz_inputs.h"

namespace orvane::fuzz {

// Names the target in test output (found by argument-dependent lookup).
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

namespace fs = std::filesystem;

class CorpusReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(CorpusReplay, EveryKeptInputPassesItsChecks) {
    const FuzzTarget& target = GetParam();
    int inputs = 0;
    for (const char* folder : {"corpus", "crashes"}) {
        const fs::path dir = fs::path(ORVANE_FUZZ_DIR) / folder / target.name;
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().filename().string().front() == '.')
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            EXPECT_EQ(target.check(bytes), "") << entry.path();
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no corpus for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(kFuzzTargets),
                         [](const auto& info) { return std::string(info.param.name); });

// A short, seeded run of the value fuzzer on every test run (scripts/fuzz runs it longer with
// libFuzzer). Each map must be handled within a time and memory budget far above what any
// takes, so that only a value that makes work unbounded can fail it; the input is printed so
// that it can be kept under crashes/values/.
TEST(ValueFuzz, SeededMapsOfExtremeValuesStayBounded) {
    std::mt19937 random(1);
    std::uniform_int_distribution<int> byte(0, 255);
    constexpr auto kBudget = std::chrono::seconds(20);
    constexpr long kMemoryBudgetKb = 1024 * 1024;
    for (int run = 0; run < 200; ++run) {
        std::vector<std::uint8_t> input(300);
        for (std::uint8_t& b : input) b = static_cast<std::uint8_t>(byte(random));
        const auto start = std::chrono::steady_clock::now();
        const std::string failure = CheckValuesInput(input);
        const auto took = std::chrono::steady_clock::now() - start;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::string hex;
        for (std::uint8_t b : input) hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
        ASSERT_EQ(failure, "") << "run " << run << ", input " << hex;
        ASSERT_LT(took, kBudget) << "run " << run << " took "
                                 << std::chrono::duration<double>(took).count() << " s, input "
                                 << hex;
        ASSERT_LT(usage.ru_maxrss, kMemoryBudgetKb)
            << "after run " << run << " the peak memory is " << usage.ru_maxrss << " KB, input "
            << hex;
    }
}

}  // namespace
}  // namespace orvane::fuzz
