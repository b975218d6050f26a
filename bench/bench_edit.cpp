// One edit of one system, undone and redone, on maps of growing size, against the floor of
// copying that one system: the time must not grow with the map. Also the memory one edit step
// holds, against the system's own size.

#include <benchmark/benchmark.h>

#include <map>

#include "bench/map_fixture.h"
#include "model/edit_commands.h"

namespace {

using namespace orvane;

CTeskDoc& Map(int count) {
    static std::map<int, CTeskDoc> maps;
    CTeskDoc& doc = maps[count];
    if (doc.systems.empty()) doc.systems = bench::FixtureSystems(count, false);
    return doc;
}

// The floor: the one copy of the system that an editor dialog works on.
void BM_CopyOneSystem(benchmark::State& state) {
    const CTeskDoc& doc = Map(static_cast<int>(state.range(0)));
    const int middle = static_cast<int>(doc.systems.size()) / 2;
    for (auto _ : state) {
        CStarSystem copy = doc.systems[middle];
        benchmark::DoNotOptimize(copy);
    }
}

// What "&Edit Selected Object" then Undo then Redo cost: the editor's copy, the change placed
// by name (its name kept, as most edits do), its revert and its re-apply.
void BM_EditUndoRedo(benchmark::State& state) {
    CTeskDoc& doc = Map(static_cast<int>(state.range(0)));
    const int middle = static_cast<int>(doc.systems.size()) / 2;
    const auto edit = [&] {
        CStarSystem copy = doc.systems[middle];
        copy.stars[0].description = "Edited";
        return SystemChange::Replace("Edit System", middle, std::move(copy),
                                     SystemChange::Placement::ByName);
    };
    EditHistory history;
    history.Push(doc, edit());
    state.counters["held_per_step_over_system"] =
        static_cast<double>(history.HeldBytes()) / SystemBytes(doc.systems[middle]);
    for (auto _ : state) {
        history.Push(doc, edit());
        history.Undo(doc);
        history.Redo(doc);
    }
}

// A rename to the far end of the alphabet moves the system past half the map: the one case
// whose cost grows with the map, as moving it in the list must.
void BM_RenameAcrossTheMap(benchmark::State& state) {
    CTeskDoc& doc = Map(static_cast<int>(state.range(0)));
    const int middle = static_cast<int>(doc.systems.size()) / 2;
    EditHistory history;
    for (auto _ : state) {
        CStarSystem copy = doc.systems[middle];
        copy.stars[0].systemName = "ZZZ";
        history.Push(doc, SystemChange::Replace("Edit System", middle, std::move(copy),
                                                SystemChange::Placement::ByName));
        history.Undo(doc);
        history.Clear();
    }
}

BENCHMARK(BM_CopyOneSystem)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditUndoRedo)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenameAcrossTheMap)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
