#pragma once

// What each fuzz target does with one input: read it through the program's own readers, then
// check what must hold for any input. The fuzzers call these, and so does the corpus replay
// test, so every input the fuzzers kept is checked on every test run.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvane::fuzz {

// Each returns an empty text when every check held, else what went wrong.
using InputCheck = std::string (*)(std::span<const std::uint8_t> input);

std::string CheckStarMapInput(std::span<const std::uint8_t> input);
std::string CheckRoutesInput(std::span<const std::uint8_t> input);
std::string CheckSettingsInput(std::span<const std::uint8_t> input);
std::string CheckBitmapInput(std::span<const std::uint8_t> input);
// CSV star catalogues (HYG, AT-HYG) read and planned for import.
std::string CheckStarCatalogueInput(std::span<const std::uint8_t> input);
// The value fuzzer: the input chooses a well-formed map of extreme values, which every
// drawing layout, print layout and exporter must handle in bounded output with finite numbers.
std::string CheckValuesInput(std::span<const std::uint8_t> input);

struct FuzzTarget {
    std::string_view name;  // the folder of its corpus and crash cases
    InputCheck check;
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"star_map", CheckStarMapInput},
    {"routes", CheckRoutesInput},
    {"settings", CheckSettingsInput},
    {"bitmap", CheckBitmapInput},
    {"star_catalogue", CheckStarCatalogueInput},
    {"values", CheckValuesInput},
};

}  // namespace orvane::fuzz
