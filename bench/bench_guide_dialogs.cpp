// The guide's dialogs through their real widgets (offscreen). The Search box on a map of
// 100,000 systems: opening it (the index and the whole tree under "UNIVERSE") and one change of
// the typed text (the filter, the model and the rows the view opens). The Guide on maps of up
// to a million systems: opening it (both trees listing every system) and the first list of the
// destinations within a distance limit of a start.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeView>
#include <cstdlib>
#include <map>

#include "bench/map_fixture.h"
#include "guide/guide_dialog.h"
#include "guide/search_box.h"

namespace {

using namespace orvane;

class SilentUi : public Ui {
public:
    void Message(const std::string&) override {}
    void Inform(const std::string&) override {}
    bool AskYesNo(const std::string&, const std::string& = {}) override { return false; }
    SaveChoice AskSaveChanges(const std::string&) override { return SaveChoice::Cancel; }
    bool AskChoice(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    std::optional<std::filesystem::path> OpenFileName(const FileDialogOptions&) override {
        return {};
    }
    std::optional<std::filesystem::path> SaveFileName(const FileDialogOptions&) override {
        return {};
    }

protected:
    void PlaySound(Sound) override {}
    void BeginBusy() override {}
    void EndBusy() override {}
};

const CTeskDoc& Map() {
    static const CTeskDoc doc = [] {
        CTeskDoc d;
        d.systems = bench::FixtureSystems(100000, false);
        return d;
    }();
    return doc;
}

SilentUi g_ui;

void BM_OpenSearchBox(benchmark::State& state) {
    Map();  // made once, outside the timing
    for (auto _ : state) {
        SearchBox box(Map(), g_ui);
        box.show();
        QApplication::processEvents();
    }
}

// From the whole map to a text and back: a hundred systems, one body in thirty, two bodies of
// every system.
const char* const kTyped[] = {"S00421", "Qworld", "moon"};

void BM_TypeInSearchBox(benchmark::State& state) {
    SearchBox box(Map(), g_ui);
    box.show();
    QApplication::processEvents();
    auto* filter = box.findChild<QLineEdit*>("filter");
    for (auto _ : state) {
        filter->setText(kTyped[state.range(0)]);
        QApplication::processEvents();
        state.PauseTiming();
        filter->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(kTyped[state.range(0)]);
}

void BM_ClearSearchBox(benchmark::State& state) {
    SearchBox box(Map(), g_ui);
    box.show();
    auto* filter = box.findChild<QLineEdit*>("filter");
    for (auto _ : state) {
        state.PauseTiming();
        filter->setText("moon");
        QApplication::processEvents();
        state.ResumeTiming();
        filter->clear();
        QApplication::processEvents();
    }
}

// A map of `count` systems at the density of the view benchmarks, made once.
const CTeskDoc& CubeOf(int count) {
    static std::map<int, CTeskDoc> maps;
    auto [it, added] = maps.try_emplace(count);
    if (added) it->second = bench::CubeMap(count);
    return it->second;
}

void BM_OpenGuide(benchmark::State& state) {
    const CTeskDoc& doc = CubeOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        GuideDialog guide(doc, g_ui, -1, false);
        guide.show();
        QApplication::processEvents();
    }
}

// The guide opened at the map's first system, then a limit of 20 light years chosen: the
// systems within it listed nearest first, the spatial index built for the first time.
void BM_FirstLimitInGuide(benchmark::State& state) {
    const CTeskDoc& doc = CubeOf(static_cast<int>(state.range(0)));
    int listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GuideDialog guide(doc, g_ui, 0, false);
        guide.show();
        QApplication::processEvents();
        auto* limit = guide.findChild<QRadioButton*>("limit20");
        if (!limit) {
            state.SkipWithError("no limit20 radio button");
            return;
        }
        state.ResumeTiming();
        limit->click();
        QApplication::processEvents();
        state.PauseTiming();
        // The systems listed under "UNIVERSE".
        const QAbstractItemModel* listing = guide.findChild<QTreeView*>("destinationTree")->model();
        listed = listing->rowCount(listing->index(0, 0));
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
}

BENCHMARK(BM_OpenSearchBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGuide)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLimitInGuide)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeInSearchBox)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearSearchBox)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
