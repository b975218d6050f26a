// Territories of a map of rival powers: who holds what and who borders whom, the cut of their
// rooms through the grid's plane that the map draws, and both brought up to date after a
// system moved, as the map does after an edit.

#include <benchmark/benchmark.h>

#include <map>

#include "bench/map_fixture.h"
#include "model/territories.h"

namespace orvane {
namespace {

const CTeskDoc& PowersMap(int count) {
    static std::map<int, CTeskDoc> maps;
    auto [it, fresh] = maps.try_emplace(count);
    if (fresh) {
        it->second = bench::CubeMap(count);
        bench::HoldByPowers(it->second, 8);
    }
    return it->second;
}

void BM_BuildTerritories(benchmark::State& bm) {
    const CTeskDoc& doc = PowersMap(static_cast<int>(bm.range(0)));
    for (auto _ : bm) benchmark::DoNotOptimize(BuildTerritories(doc.systems, doc.territories));
}

// Second argument: 1 for the flat map, 0 for the grid's plane of the 3D map.
void BM_TerritorySlice(benchmark::State& bm) {
    const CTeskDoc& doc = PowersMap(static_cast<int>(bm.range(0)));
    const TerritoryMap map = BuildTerritories(doc.systems, doc.territories);
    std::size_t pieces = 0;
    for (auto _ : bm) pieces = TerritorySlice(doc.systems, map, bm.range(1) == 1).size();
    bm.counters["pieces"] = static_cast<double>(pieces);
    bm.SetLabel(bm.range(1) ? "2D" : "3D");
}

// One system moved one way and back, the layout brought up to date each time. Second argument:
// 1 for the flat map.
void BM_TerritoryUpdate(benchmark::State& bm) {
    CTeskDoc doc = PowersMap(static_cast<int>(bm.range(0)));
    const bool flat = bm.range(1) == 1;
    TerritoryLayout layout;
    layout.Update(doc.systems, doc.territories, flat);
    CStar& moved = doc.systems[doc.systems.size() / 3].stars[0];
    float step = 0.5f;
    std::size_t reworked = 0;
    for (auto _ : bm) {
        moved.x += step;
        step = -step;
        layout.Update(doc.systems, doc.territories, flat);
        reworked = layout.Reworked();
    }
    bm.counters["reworked"] = static_cast<double>(reworked);
    bm.SetLabel(flat ? "2D" : "3D");
}

BENCHMARK(BM_BuildTerritories)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerritorySlice)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TerritoryUpdate)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
