// Time and peak heap memory of generating whole star maps, and how the time grows with the
// number of systems. Prints time(10,000) / (10 x time(1,000)) at the end; near 1 means linear.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "generators/starmap_generator.h"
#include "model/document.h"

namespace {

// Heap bytes in use and the most in use since the last reset, counted in operator new/delete.
std::atomic<long long> g_heapNow{0};
std::atomic<long long> g_heapPeak{0};

void CountAllocation(void* p) {
    if (!p) return;
    const long long now = g_heapNow += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
}

void CountRelease(void* p) {
    if (p) g_heapNow -= static_cast<long long>(malloc_usable_size(p));
}

}  // namespace

// These replace the global operators, so free() on what they returned is the matching release;
// the compiler cannot tell once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    CountAllocation(p);
    return p;
}
void operator delete(void* p) noexcept {
    CountRelease(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    CountRelease(p);
    std::free(p);
}

namespace {

void BM_GenerateStarmap(benchmark::State& state) {
    const int systems = static_cast<int>(state.range(0));
    orvane::StarmapParameters parameters;
    parameters.minStars = parameters.maxStars = systems;
    long long peakBytes = 0;
    std::size_t bodies = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        orvane::SeededRandomSource random(seed++);
        orvane::GenerationContext ctx{random, orvane::kCivLow};
        orvane::CTeskDoc doc;
        const long long before = g_heapNow.load();
        g_heapPeak = before;
        doc.systems = *orvane::GenerateStarmap(parameters, ctx);
        peakBytes = std::max(peakBytes, g_heapPeak.load() - before);
        state.PauseTiming();
        bodies = 0;
        for (const auto& s : doc.systems) bodies += s.bodies.size();
        doc.Clear();
        // Hand the freed pages back, so that every run, small or large, builds its map in
        // memory fresh from the system as the first map of a new process does.
        malloc_trim(0);
        state.ResumeTiming();
    }
    state.counters["systems"] = systems;
    state.counters["bodies"] = static_cast<double>(bodies);
    state.counters["peak_MB"] = static_cast<double>(peakBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GenerateStarmap)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Benchmark 1.8 replaced the flag `error_occurred` of a run by the reason `skipped`; whichever
// this library has says whether the run has a time worth keeping.
template <typename BenchmarkRun>
bool RunWithoutTime(const BenchmarkRun& run) {
    if constexpr (requires { run.skipped; }) {
        return static_cast<bool>(run.skipped);
    } else {
        return run.error_occurred;
    }
}

// Keeps the console output and remembers the time per map size for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !RunWithoutTime(run)) {
                m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto small = m_seconds.find("BM_GenerateStarmap/1000/process_time/real_time");
        const auto large = m_seconds.find("BM_GenerateStarmap/10000/process_time/real_time");
        if (small != m_seconds.end() && large != m_seconds.end()) {
            std::printf("time(10000) / (10 x time(1000)) = %.3f (goal: at most 1.5)\n",
                        large->second / (10 * small->second));
        }
    }

private:
    std::map<std::string, double> m_seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
