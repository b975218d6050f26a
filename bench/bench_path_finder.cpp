// The path finder on uniformly spread maps against the floor of one pass over every system
// computing its distance to the destination. The range gives each system about ten neighbours,
// so that nearly all of them are connected; the query runs corner to corner.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <numbers>
#include <random>

#include "guide/path_finder.h"
#include "model/routes.h"

namespace orvane::bench {
namespace {

constexpr double kRange = 10;
constexpr double kNeighbours = 10;

struct SpreadMap {
    CTeskDoc doc;
    int from = 0, to = 0;
};

// n systems in a cube sized for kNeighbours within kRange; the query joins the systems nearest
// two opposite corners. Bodies are left out: the search reads only the main stars.
const SpreadMap& Spread(int n) {
    static std::map<int, SpreadMap> maps;
    auto [it, fresh] = maps.try_emplace(n);
    SpreadMap& m = it->second;
    if (!fresh) return m;
    const double side =
        std::cbrt(n * 4.0 / 3.0 * std::numbers::pi * kRange * kRange * kRange / kNeighbours);
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> coord(0, static_cast<float>(side));
    m.doc.systems.resize(n);
    double nearLow = 1e300, nearHigh = 1e300;
    for (int i = 0; i < n; ++i) {
        CStarSystem& s = m.doc.systems[i];
        s.stars[0].x = coord(random), s.stars[0].y = coord(random), s.stars[0].z = coord(random);
        const double low = std::hypot(s.stars[0].x, s.stars[0].y, s.stars[0].z);
        const double high =
            std::hypot(side - s.stars[0].x, side - s.stars[0].y, side - s.stars[0].z);
        if (low < nearLow) nearLow = low, m.from = i;
        if (high < nearHigh) nearHigh = high, m.to = i;
    }
    return m;
}

void BM_FindPath(benchmark::State& state) {
    const SpreadMap& m = Spread(static_cast<int>(state.range(0)));
    FoundPath path;
    for (auto _ : state) {
        path = FindPath(m.doc, m.from, m.to, kRange);
        benchmark::DoNotOptimize(path);
    }
    if (!path.Found()) state.SkipWithError("no chain across the map");
    state.counters["jumps"] = path.Jumps();
    state.counters["ly"] = path.total;
}

// The part of a query that builds the grid.
void BM_BuildGrid(benchmark::State& state) {
    const SpreadMap& m = Spread(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SystemGrid grid(m.doc, kRange);
        benchmark::DoNotOptimize(grid);
    }
}

// The floor: one pass over all coordinates, the distance of each system to the destination.
void BM_AllDistancesToDestination(benchmark::State& state) {
    const SpreadMap& m = Spread(static_cast<int>(state.range(0)));
    const CStarSystem& to = m.doc.systems[m.to];
    for (auto _ : state) {
        double sum = 0;
        for (const CStarSystem& s : m.doc.systems) sum += SystemDistance(s, to);
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_FindPath)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildGrid)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllDistancesToDestination)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane::bench

BENCHMARK_MAIN();
