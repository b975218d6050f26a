// Find as you type in the Search box on a map of 100,000 systems: one filter pass (the matches,
// their parents and the tree the box shows) against the floor of one pass that only compares
// the same names with the text, byte for byte. The goal is a filter pass within three times
// the floor. Building the index, once when the box opens, is measured apart.

#include <benchmark/benchmark.h>

#include "bench/map_fixture.h"
#include "guide/search_index.h"

namespace {

using namespace orvane;

constexpr int kSystems = 100000;

const CTeskDoc& Map() {
    static const CTeskDoc doc = [] {
        CTeskDoc d;
        d.systems = bench::FixtureSystems(kSystems, false);
        return d;
    }();
    return doc;
}

const SearchIndex& Index() {
    static const SearchIndex index = BuildSearchIndex(Map());
    return index;
}

// Texts a user types: one that a hundred systems match, one that about one body in thirty
// matches, and one that two bodies of every system match.
const char* const kTyped[] = {"S00421", "Qworld", "moon"};

const char* Typed(const benchmark::State& state) { return kTyped[state.range(0)]; }

// The floor: every name the tree lists, compared once with the text as it was typed.
void BM_CompareNamesOnly(benchmark::State& state) {
    const CTeskDoc& doc = Map();
    const std::string typed = Typed(state);
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const CStarSystem& s : doc.systems) {
            found += s.DisplayName().find(typed) != std::string::npos;
            for (int j = 1; j <= 2; ++j)
                if (CompanionPresent(s.stars[j]))
                    found += s.stars[j].starName.find(typed) != std::string::npos;
            for (int j = 0; j < kConstructSlots; ++j)
                if (s.stars[j].HasConstruct())
                    found += s.bodies[j].name.find(typed) != std::string::npos;
            for (std::size_t k = kConstructSlots; k < s.bodies.size(); ++k)
                found += s.bodies[k].name.find(typed) != std::string::npos;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(Typed(state));
    state.counters["found"] = found;
}

void BM_FilterSearchTree(benchmark::State& state) {
    const SearchIndex& index = Index();
    std::size_t rows = 0;
    for (auto _ : state) {
        const SearchTree tree = FilterSearchTree(index, Typed(state));
        rows = tree.rows.size();
        benchmark::DoNotOptimize(tree.rows.data());
    }
    state.SetLabel(Typed(state));
    state.counters["rows"] = static_cast<double>(rows);
}

// The whole map, as the box shows it when nothing is typed.
void BM_WholeSearchTree(benchmark::State& state) {
    const SearchIndex& index = Index();
    for (auto _ : state) {
        const SearchTree tree = FilterSearchTree(index, "");
        benchmark::DoNotOptimize(tree.rows.data());
    }
    state.counters["rows"] = static_cast<double>(Index().nodes.size());
}

void BM_BuildSearchIndex(benchmark::State& state) {
    const CTeskDoc& doc = Map();
    for (auto _ : state) {
        const SearchIndex index = BuildSearchIndex(doc);
        benchmark::DoNotOptimize(index.folded.data());
    }
    state.counters["MB"] = static_cast<double>(Index().folded.size() +
                                               Index().nodes.size() * sizeof(SearchIndex::Node) +
                                               Index().start.size() * sizeof(std::uint32_t)) /
                           1e6;
}

BENCHMARK(BM_CompareNamesOnly)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterSearchTree)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeSearchTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSearchIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
