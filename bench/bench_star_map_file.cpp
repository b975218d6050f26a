// Load and save of a large map against the floor of reading the file and splitting its lines.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/map_fixture.h"
#include "generators/starmap_generator.h"
#include "model/star_map_file.h"
#include "model/text_fields.h"
#include "tests/support/worst_case_maps.h"

namespace orvane::bench {
namespace {

constexpr int kSystems = 10000;

// Writes the sorted and the reversed fixture once per run.
const std::filesystem::path& MapFile(bool reversed) {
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

void SetBytes(benchmark::State& state, const std::filesystem::path& path) {
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// The floor: read the whole file and split it into lines, nothing more.
void BM_ReadAndSplitLines(benchmark::State& state) {
    const auto& path = MapFile(false);
    for (auto _ : state) {
        std::string text;
        if (!ReadWholeFile(path, text).ok) state.SkipWithError("read failed");
        LineReader lines(text);
        std::string_view line;
        std::size_t count = 0;
        while (lines.Next(line)) count += line.size() > 0;
        benchmark::DoNotOptimize(count);
    }
    SetBytes(state, path);
}
BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    const bool reversed = state.range(0) != 0;
    const auto& path = MapFile(reversed);
    for (auto _ : state) {
        CTeskDoc doc;
        if (!ReadStarMap(doc, path).ok) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc.systems.data());
    }
    SetBytes(state, path);
    state.SetLabel(reversed ? "reverse name order" : "name order");
}
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    CTeskDoc doc;
    ReadStarMap(doc, MapFile(false));
    const auto out = FixturePath("saved.str");
    for (auto _ : state)
        if (!WriteStarMap(doc, out).ok) state.SkipWithError("save failed");
    SetBytes(state, out);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// The text BM_Save writes, without the file: what is left of a save once the disk is taken away.
void BM_FormatStarMap(benchmark::State& state) {
    CTeskDoc doc;
    ReadStarMap(doc, MapFile(false));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = FormatStarMap(doc.systems);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_FormatStarMap)->Unit(benchmark::kMillisecond);

// Writing the saved text without formatting it: what the disk costs a save (write, fsync,
// rename).
void BM_WriteSavedText(benchmark::State& state) {
    CTeskDoc doc;
    ReadStarMap(doc, MapFile(false));
    const std::string text = FormatStarMap(doc.systems);
    const auto out = FixturePath("written.str");
    for (auto _ : state)
        if (!WriteFileAtomically(out, text).ok) state.SkipWithError("write failed");
    SetBytes(state, out);
}
BENCHMARK(BM_WriteSavedText)->Unit(benchmark::kMillisecond);

// What an autosave costs the window's thread: the snapshot that a worker thread then writes
// (the write itself costs what BM_Save does).
void BM_AutosaveSnapshot(benchmark::State& state) {
    CTeskDoc doc;
    ReadStarMap(doc, MapFile(false));
    for (auto _ : state) {
        CTeskDoc copy = doc;
        benchmark::DoNotOptimize(copy.systems.data());
    }
}
BENCHMARK(BM_AutosaveSnapshot)->Unit(benchmark::kMillisecond);

// A generated map of kSystems systems (fixed seed), written once per run: its bodies are
// what users' maps hold, mostly without civilization or biosphere.
const std::filesystem::path& GeneratedMapFile() {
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

// Heap held by a loaded map, and the peak while loading it, per system and per byte of the
// file: the fixture in name order, in reverse order, and a generated map.
void BM_LoadMemory(benchmark::State& state) {
    const auto& path = state.range(0) == 2 ? GeneratedMapFile() : MapFile(state.range(0) != 0);
    long long held = 0, peak = 0;
    for (auto _ : state) {
        const long long before = g_heapBytes;
        ResetHeapPeak();
        CTeskDoc doc;
        ReadStarMap(doc, path);
        held = g_heapBytes - before;
        peak = g_heapPeak - before;
    }
    state.counters["held_bytes_per_system"] = static_cast<double>(held) / kSystems;
    state.counters["peak_bytes_per_system"] = static_cast<double>(peak) / kSystems;
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    state.counters["held_per_file_byte"] = static_cast<double>(held) / bytes;
    state.counters["peak_per_file_byte"] = static_cast<double>(peak) / bytes;
    state.SetLabel(state.range(0) == 2 ? "generated"
                   : state.range(0)    ? "reverse name order"
                                       : "name order");
}
BENCHMARK(BM_LoadMemory)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// Files of 1 MB built to cost the reader the most memory or time a file of that size can; the
// peak heap of loading one, per byte of the file, is what the reader promises to keep below 64.
void BM_WorstCaseLoad(benchmark::State& state) {
    static const std::vector<test::WorstCaseMap> maps = test::WorstCaseMaps(1 << 20);
    const test::WorstCaseMap& map = maps[static_cast<std::size_t>(state.range(0))];
    const auto path = FixturePath(std::string("worst-") + map.name + ".str");
    if (!std::filesystem::exists(path)) std::ofstream(path, std::ios::binary) << map.text;
    long long peak = 0;
    for (auto _ : state) {
        const long long before = g_heapBytes;
        ResetHeapPeak();
        CTeskDoc doc;
        if (!ReadStarMap(doc, path).ok) state.SkipWithError("load failed");
        peak = std::max(peak, g_heapPeak - before);
    }
    state.counters["peak_heap_per_file_byte"] = static_cast<double>(peak) / map.text.size();
    state.SetLabel(map.name);
    SetBytes(state, path);
}
BENCHMARK(BM_WorstCaseLoad)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::bench

BENCHMARK_MAIN();
