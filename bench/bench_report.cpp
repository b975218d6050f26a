// "Complete Starmap Data" of a 10,000-system map printed to a PDF file, as a ratio to saving the
// same map in the same run: in wall-clock time ("x_save") and in the process's processor time
// ("x_save_cpu", steadier on a busy machine); and the layout alone, without drawing.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPrinter>
#include <algorithm>
#include <chrono>
#include <ctime>

#include "bench/map_fixture.h"
#include "model/star_map_file.h"
#include "print/print_painter.h"

namespace orvane::bench {
namespace {

constexpr int kSystems = 10000;

const CTeskDoc& Map() {
    static const CTeskDoc doc = [] {
        CTeskDoc d;
        d.systems = FixtureSystems(kSystems, false);
        return d;
    }();
    return doc;
}

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "bench_report";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

// Wall-clock and processor seconds since `start`.
struct Times {
    double wall = 0, cpu = 0;
};
struct Stopwatch {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    std::clock_t cpu = std::clock();
    Times Elapsed(double runs) const {
        return {
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count() / runs,
            static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC / runs};
    }
};

// The time of one save of the map, over a few saves.
Times SaveTimes() {
    const auto path = FixturePath("report-save.str");
    constexpr int kSaves = 3;
    if (!WriteStarMap(Map(), path).ok) std::abort();
    const Stopwatch watch;
    for (int i = 0; i < kSaves; ++i)
        if (!WriteStarMap(Map(), path).ok) std::abort();
    return watch.Elapsed(kSaves);
}

void BM_ReportCompleteToPdf(benchmark::State& bm) {
    App();
    const Times save = SaveTimes();
    PrintSettings settings;
    settings.m_nPrintMode = PrintMode::CompleteStarmap;
    const auto pdf = FixturePath("report.pdf");
    const Stopwatch watch;
    for (auto _ : bm) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        printer.setPageSize(QPageSize(QPageSize::A4));
        const PrintJob job{Map(), settings, {}, {}};
        if (!PrintTo(printer, job).empty()) bm.SkipWithError("print failed");
    }
    const Times report =
        watch.Elapsed(static_cast<double>(std::max<benchmark::IterationCount>(bm.iterations(), 1)));
    bm.counters["x_save"] = report.wall / save.wall;
    bm.counters["x_save_cpu"] = report.cpu / save.cpu;
    bm.counters["save_ms"] = save.wall * 1e3;
    QPrinter a4(QPrinter::HighResolution);
    a4.setPageSize(QPageSize(QPageSize::A4));
    bm.counters["pages"] = PageCount({Map(), settings, {}, {}}, a4);
    bm.counters["PDF_MB"] = static_cast<double>(std::filesystem::file_size(pdf)) / 1e6;
}
BENCHMARK(BM_ReportCompleteToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LayoutComplete(benchmark::State& bm) {
    App();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    PrintSettings settings;
    settings.m_nPrintMode = PrintMode::CompleteStarmap;
    const TextWidth measure = ReportTextWidth(printer);
    for (auto _ : bm) {
        const ReportLayout layout =
            LayoutReport(Map(), settings, {}, PrintableArea(printer), measure);
        benchmark::DoNotOptimize(layout.pages.data());
    }
}
BENCHMARK(BM_LayoutComplete)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::bench

BENCHMARK_MAIN();
