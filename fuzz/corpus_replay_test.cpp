// Every input the fuzzers kept, and every crash case, read again through the same checks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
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

}  // namespace
}  // namespace orvane::fuzz
