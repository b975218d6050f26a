// Heap held and peak while loading, per byte of the file. A program of its own, since counting
// every allocation slows the speed benchmarks of loading and saving.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/star_map_files.h"
#include "tests/support/worst_case_maps.h"

namespace orvane::bench {
namespace {

// Heap held by a loaded map, and the peak while loading it, per system and per byte of the
// file: the fixture in name order, in reverse order, a generated map and a star-only one.
void BM_LoadMemory(benchmark::State& state) {
    const auto& path = BenchMap(state);
    long long held = 0, peak = 0;
    double systems = 0;
    for (auto _ : state) {
        const long long before = g_heapBytes;
        ResetHeapPeak();
        CTeskDoc doc;
        ReadStarMap(doc, path);
        held = g_heapBytes - before;
        peak = g_heapPeak - before;
        systems = static_cast<double>(doc.systems.size());
    }
    state.counters["held_bytes_per_system"] = static_cast<double>(held) / systems;
    state.counters["peak_bytes_per_system"] = static_cast<double>(peak) / systems;
    state.counters["record_bytes"] = sizeof(CStarSystem);
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    state.counters["held_per_file_byte"] = static_cast<double>(held) / bytes;
    state.counters["peak_per_file_byte"] = static_cast<double>(peak) / bytes;
}
BENCHMARK(BM_LoadMemory)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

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
