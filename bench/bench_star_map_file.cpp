// Load and save of a large map against the floor of reading the file and splitting its lines,
// and what the disk and the formatting each cost of a save.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/star_map_files.h"
#include "model/text_fields.h"

namespace orvane::bench {
namespace {

// The floor: read the whole file and split it into lines, nothing more.
void BM_ReadAndSplitLines(benchmark::State& state) {
    const auto& path = BenchMap(state);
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
BENCHMARK(BM_ReadAndSplitLines)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// A large map is read in two pieces at once, the later one on a thread of its own: the time that
// counts is the wall time; the CPU time shown is the calling thread's.
void BM_Load(benchmark::State& state) {
    const auto& path = BenchMap(state);
    for (auto _ : state) {
        CTeskDoc doc;
        if (!ReadStarMap(doc, path).ok) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(doc.systems.data());
    }
    SetBytes(state, path);
}
BENCHMARK(BM_Load)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The part of BM_Load that frees the map again: what closing a loaded map costs.
void BM_FreeLoadedMap(benchmark::State& state) {
    const auto& path = BenchMap(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CTeskDoc>();
        ReadStarMap(*doc, path);
        state.ResumeTiming();
        doc.reset();
    }
}
BENCHMARK(BM_FreeLoadedMap)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The text is made in pieces on two threads, the caller's and a helper's, and written on a
// third while the next pieces are made: the CPU time shown is the caller's share of the making,
// the wall time the whole save until its file is on the disk.
void BM_Save(benchmark::State& state) {
    CTeskDoc doc;
    ReadStarMap(doc, BenchMap(state));
    const auto out = FixturePath("saved.str");
    for (auto _ : state)
        if (!WriteStarMap(doc, out).ok) state.SkipWithError("save failed");
    SetBytes(state, out);
}
BENCHMARK(BM_Save)->Arg(0)->Arg(2)->Arg(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Writing the saved text without formatting it: what the disk costs a save (write, fsync,
// rename).
void BM_WriteSavedText(benchmark::State& state) {
    CTeskDoc doc;
    ReadStarMap(doc, BenchMap(state));
    const std::string text = FormatStarMap(doc.systems);
    const auto out = FixturePath("written.str");
    for (auto _ : state)
        if (!WriteFileAtomically(out, text).ok) state.SkipWithError("write failed");
    SetBytes(state, out);
}
BENCHMARK(BM_WriteSavedText)->Arg(0)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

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

}  // namespace
}  // namespace orvane::bench

BENCHMARK_MAIN();
