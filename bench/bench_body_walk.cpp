// A walk over every body of a generated 100,000-system map, reading each body's orbit radius:
// the C++ side of the comparison bench/python_walk.py makes with the same loop in Python.

#include <benchmark/benchmark.h>

#include "generators/starmap_generator.h"

namespace orvane {
namespace {

// The map orvane.generate(seed=1, min=100000, max=100001) gives.
const std::vector<CStarSystem>& WalkedMap() {
    static const std::vector<CStarSystem> systems = [] {
        SeededRandomSource random(1);
        GenerationContext ctx{random, kCivLow};
        StarmapParameters parameters;
        parameters.minStars = 100000;
        parameters.maxStars = 100001;
        return *GenerateStarmap(parameters, ctx);
    }();
    return systems;
}

void BM_WalkEveryBody(benchmark::State& state) {
    const std::vector<CStarSystem>& systems = WalkedMap();
    std::int64_t bodies = 0;
    for (auto _ : state) {
        double total = 0;
        bodies = 0;
        for (const CStarSystem& system : systems) {
            for (const CPlanet& body : system.bodies) {
                total += body.orbitRadius;
                ++bodies;
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["bodies"] = static_cast<double>(bodies);
    state.counters["ns_per_body"] = benchmark::Counter(
        static_cast<double>(bodies),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkEveryBody)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
