// The path finder on uniformly spread maps against the floor of one pass over every system
// computing its distance to the destination. The range gives each system about ten neighbours,
// so that nearly all of them are connected; the query runs corner to corner. Queries about the
// map's middle (a short chain, the guide's list within a limit) show that a kept index makes
// their cost follow what lies near them: the same on any size of map at the same density.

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
    // The systems nearest the middle and nearest a point five jumps from it.
    int middle = 0, nearMiddle = 0;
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
    auto nearest = [&](double x, double y, double z) {
        int best = 0;
        double bestDistance = 1e300;
        for (int i = 0; i < n; ++i) {
            const CStar& s = m.doc.systems[i].stars[0];
            const double d = std::hypot(s.x - x, s.y - y, s.z - z);
            if (d < bestDistance) bestDistance = d, best = i;
        }
        return best;
    };
    m.middle = nearest(side / 2, side / 2, side / 2);
    m.nearMiddle = nearest(side / 2 + 4 * kRange, side / 2, side / 2);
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

// What the guide builds once for a state of the map.
void BM_BuildIndex(benchmark::State& state) {
    const SpreadMap& m = Spread(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SpatialIndex index(m.doc);
        benchmark::DoNotOptimize(index);
    }
}

// A chain of about five jumps from the middle, through the guide's kept index.
void BM_FindPathNearby(benchmark::State& state) {
    const SpreadMap& m = Spread(static_cast<int>(state.range(0)));
    const SpatialIndex index(m.doc);
    FoundPath path;
    for (auto _ : state) {
        path = FindPath(m.doc, index, m.middle, m.nearMiddle, kRange);
        benchmark::DoNotOptimize(path);
    }
    if (!path.Found()) state.SkipWithError("no chain from the middle");
    state.counters["jumps"] = path.Jumps();
}

// The guide's destination list within 20 ly of the middle (about 80 systems).
void BM_DestinationsWithinLimit(benchmark::State& state) {
    const SpreadMap& m = Spread(static_cast<int>(state.range(0)));
    const DocumentSpatialIndex index(m.doc);
    index.Get();  // built once, as the guide keeps it
    std::vector<int> listed;
    for (auto _ : state) {
        listed = DestinationsNearestFirst(m.doc, index, m.middle, 20, {});
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = static_cast<double>(listed.size());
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
BENCHMARK(BM_BuildIndex)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPathNearby)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DestinationsWithinLimit)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllDistancesToDestination)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane::bench

BENCHMARK_MAIN();
