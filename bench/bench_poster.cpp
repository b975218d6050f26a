// Posters of large maps: the model (placement of every label included), and each writer, with
// the file's size; beside them the plain frame of the same map, the picture `orvane-cli render`
// draws (800 x 600, written as PNG), to give the poster's cost as a ratio. Needs a display for
// the frame (xvfb-run).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <map>

#include "bench/gl_target.h"
#include "bench/map_fixture.h"
#include "poster/poster.h"
#include "poster/poster_painter.h"
#include "poster/svg_writer.h"
#include "view/render_scene.h"

namespace orvane {
namespace {

const CTeskDoc& Map(int count) {
    static std::map<int, CTeskDoc> maps;
    auto [at, added] = maps.try_emplace(count);
    if (added) at->second = bench::CubeMap(count);
    return at->second;
}

PosterOptions A2() {
    PosterOptions options;  // A2 portrait, dark, labels and routes
    options.date = "2026-12-13";
    return options;
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The poster's primitives alone.
void BM_PosterModel(benchmark::State& bm) {
    const CTeskDoc& doc = Map(static_cast<int>(bm.range(0)));
    const long faults = MinorFaults();
    Poster poster;
    for (auto _ : bm) poster = BuildPoster(doc, A2(), "bench");
    bm.counters["items"] = static_cast<double>(poster.items.size());
    bm.counters["dots"] = poster.dots;
    bm.counters["faults"] = static_cast<double>(MinorFaults() - faults) / bm.iterations();
}

// Model and writer together, as `orvane-cli poster` does it: 0 SVG, 1 PDF, 2 PNG at 150 dpi.
void BM_PosterFile(benchmark::State& bm) {
    const CTeskDoc& doc = Map(static_cast<int>(bm.range(0)));
    static constexpr const char* kNames[] = {"poster.svg", "poster.pdf", "poster.png"};
    const std::filesystem::path path = bench::FixturePath(kNames[bm.range(1)]);
    const long faults = MinorFaults();
    for (auto _ : bm) {
        const std::string error =
            WritePosterFile(BuildPoster(doc, A2(), "bench"), path.string(), 150);
        if (!error.empty()) bm.SkipWithError(error.c_str());
    }
    bm.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    bm.counters["faults"] = static_cast<double>(MinorFaults() - faults) / bm.iterations();
    bm.SetLabel(kNames[bm.range(1)]);
    std::filesystem::remove(path);
}

// The plain frame: the map fitted into an 800 x 600 picture, drawn as `orvane-cli render`
// draws it, and its PNG.
void BM_PlainFrame(benchmark::State& bm) {
    const CTeskDoc& doc = Map(static_cast<int>(bm.range(0)));
    ViewState state;
    state.ResetAfterLoad(doc);
    state.ZoomToFit(doc, static_cast<float>(bench::kWidth) / bench::kHeight);
    QByteArray png;
    for (auto _ : bm) {
        const QImage image = RenderImage(state, doc, bench::kWidth, bench::kHeight);
        png.clear();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    bm.counters["bytes"] = png.size();
}

BENCHMARK(BM_PosterModel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PosterFile)->ArgsProduct({{10000, 100000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
