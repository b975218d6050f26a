#pragma once

// The star map files the load, save and memory benchmarks read: a fixture map of kSystems
// systems in name order and in reverse, and a generated map of as many, each written once per
// run into the temporary folder.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/map_fixture.h"
#include "generators/starmap_generator.h"
#include "model/star_map_file.h"

namespace orvane::bench {

inline constexpr int kSystems = 10000;

// Writes the sorted and the reversed fixture once per run.
inline const std::filesystem::path& MapFile(bool reversed) {
    static const auto make = [](bool rev) {
        const auto path = FixturePath(rev ? "reversed.str" : "sorted.str");
        CTeskDoc doc;
        doc.systems = FixtureSystems(kSystems, rev);
        if (!WriteStarMap(doc, path).ok) std::abort();
        return path;
    };
    static const std::filesystem::path sorted = make(false), reversed_ = make(true);
    return reversed ? reversed_ : sorted;
}

inline void SetBytes(benchmark::State& state, const std::filesystem::path& path) {
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// A generated map of kSystems systems (fixed seed), written once per run: its bodies are
// what users' maps hold, mostly without civilization or biosphere.
inline const std::filesystem::path& GeneratedMapFile() {
    static const std::filesystem::path path = [] {
        const auto file = FixturePath("generated.str");
        StarmapParameters parameters;
        parameters.minStars = parameters.maxStars = kSystems;
        SeededRandomSource random(1);
        GenerationContext ctx{random, kCivLow};
        CTeskDoc doc;
        doc.systems = *GenerateStarmap(parameters, ctx);
        if (!WriteStarMap(doc, file).ok) std::abort();
        return file;
    }();
    return path;
}

// A map of 100,000 systems with a main star only, as a star catalogue makes them, written
// once per run.
inline const std::filesystem::path& StarOnlyMapFile() {
    static const std::filesystem::path path = [] {
        const auto file = FixturePath("star-only.str");
        CTeskDoc doc;
        for (int n = 0; n < 100000; ++n) {
            CStarSystem& s = doc.systems.emplace_back(CStarSystem::MakeNew());
            s.stars[0].systemName = s.stars[0].starName = "HD " + std::to_string(200000 + n);
            s.stars[0].constellation = "Ori";
            s.stars[0].x = static_cast<float>(n % 1000) * 0.7f;
            s.stars[0].y = static_cast<float>(n / 1000) * 0.3f;
            s.stars[0].z = static_cast<float>(n % 77) * 1.1f;
            s.stars[0].mass = 1.2f;
        }
        if (!WriteStarMap(doc, file).ok) std::abort();
        return file;
    }();
    return path;
}

// The benchmarks' maps by number: 0 the fixture in name order, 1 in reverse order, 2 generated,
// 3 star-only.
inline const std::filesystem::path& BenchMap(benchmark::State& state) {
    static constexpr const char* kLabels[] = {"name order", "reverse name order", "generated",
                                              "star-only"};
    const auto which = state.range(0);
    state.SetLabel(kLabels[which]);
    if (which == 3) return StarOnlyMapFile();
    return which == 2 ? GeneratedMapFile() : MapFile(which != 0);
}

}  // namespace orvane::bench
