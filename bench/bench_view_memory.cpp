// Heap the star map's view holds per system once a map is open, and the peak while it is made:
// the layout of the spheres, the scene's batches over it, and the territories kept up to date.
// A program of its own, since counting every allocation slows the frame benchmarks.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

#include "bench/alloc_counter.h"
#include "bench/map_fixture.h"
#include "model/territories.h"
#include "view/star_map_scene.h"

namespace orvane::bench {
namespace {

// A star-only map (a main star, a companion in three, no controlling entity) of the count, or
// with `powers` rival powers holding four systems in five.
const CTeskDoc& StarMap(int count, int powers = 0) {
    static std::map<std::pair<int, int>, std::unique_ptr<CTeskDoc>> maps;
    auto& doc = maps[{count, powers}];
    if (!doc) {
        doc = std::make_unique<CTeskDoc>(CubeMap(count));
        HoldByPowers(*doc, powers);
    }
    return *doc;
}

void SetPerSystem(benchmark::State& bm, long long held, long long peak, std::size_t systems) {
    bm.counters["held_bytes_per_system"] = static_cast<double>(held) / static_cast<double>(systems);
    bm.counters["peak_bytes_per_system"] = static_cast<double>(peak) / static_cast<double>(systems);
}

// The heap held by what `make` makes, and the peak while making it, per system of the map.
template <class Make>
void MeasureMade(benchmark::State& bm, std::size_t systems, Make make) {
    long long held = 0, peak = 0;
    for (auto _ : bm) {
        const long long before = g_heapBytes;
        ResetHeapPeak();
        const auto made = make();
        held = g_heapBytes - before;
        peak = g_heapPeak - before;
        benchmark::DoNotOptimize(&made);
    }
    SetPerSystem(bm, held, peak, systems);
}

// The layout alone: spheres, stations, positions, label radii and the grid of cells.
void BM_LayoutMemory(benchmark::State& bm) {
    const CTeskDoc& doc = StarMap(static_cast<int>(bm.range(0)));
    MeasureMade(bm, doc.systems.size(), [&] { return LayoutStarMap(doc.systems, false); });
    bm.counters["sphere_bytes"] = sizeof(MapSphere);
}

// What the window's star map scene keeps of the 3D map between frames: the layout, the spheres
// sorted into batches by material and the drop lines.
void BM_SceneLayoutMemory(benchmark::State& bm) {
    const CTeskDoc& doc = StarMap(static_cast<int>(bm.range(0)));
    MeasureMade(bm, doc.systems.size(), [&] {
        auto scene = std::make_unique<CStarMapScene>();
        scene->Layout(doc, false);
        return scene;
    });
}

// The territories kept up to date, as the window keeps them while they are shown: held after
// the first update, and the peak of the update after one system moved. Second argument: the
// rival powers holding the map, 0 for a map where no system has an entity.
void BM_TerritoryLayoutMemory(benchmark::State& bm) {
    CTeskDoc doc = StarMap(static_cast<int>(bm.range(0)), static_cast<int>(bm.range(1)));
    long long held = 0, peak = 0;
    for (auto _ : bm) {
        const long long before = g_heapBytes;
        auto layout = std::make_unique<TerritoryLayout>();
        layout->Update(doc.systems, doc.territories, false);
        held = g_heapBytes - before;
        doc.systems[doc.systems.size() / 3].stars[0].x += 0.5f;
        const long long updating = g_heapBytes;
        ResetHeapPeak();
        layout->Update(doc.systems, doc.territories, false);
        peak = g_heapPeak - updating;
    }
    SetPerSystem(bm, held, peak, doc.systems.size());
    bm.SetLabel(bm.range(1) ? "held by powers" : "no entity");
}

BENCHMARK(BM_LayoutMemory)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLayoutMemory)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerritoryLayoutMemory)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({100000, 8})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::bench

BENCHMARK_MAIN();
