// Importing a star catalogue of 120,000 rows in the HYG format against the floor of reading the
// same file and splitting it into fields. Goal: the import within 5 times the floor.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/map_fixture.h"
#include "exchange/csv.h"
#include "exchange/star_import.h"
#include "model/star_map_file.h"
#include "tests/support/hyg_sample.h"

namespace orvane::bench {
namespace {

constexpr int kRows = 120000;
// The catalogue's rows less those of unknown distance and the companions.
constexpr int kImportedSystems = 109466;

// A catalogue like the HYG database: most stars known by a number only, some named, every
// tenth a companion of the star before it, one in a hundred of unknown distance.
const std::filesystem::path& CatalogueFile() {
    static const std::filesystem::path path = [] {
        std::mt19937 random(16);
        std::uniform_real_distribution<double> ra(0, 24), dec(-90, 90), dist(1, 1000), mag(-1, 15);
        const char* spects[] = {"G2V",  "K1III", "M4.5Ve", "A0V", "F5IV-V",
                                "B8Ia", "DA2",   "",       "K5V"};
        const char* cons[] = {"And", "Cen", "CMa", "Cyg", "Ori", "UMa", "Eri", "Lyr"};
        std::string text = std::string(test::kHygHeader) + "\r\n";
        for (int i = 0; i < kRows; ++i) {
            test::HygStar s;
            s.id = std::to_string(i);
            s.hip = i % 3 ? std::to_string(100000 + i) : "";
            s.hd = std::to_string(200000 + i);
            if (i % 50 == 0) s.proper = "Star " + std::to_string(i);
            if (i % 7 == 0) s.flam = std::to_string(1 + i % 90), s.con = cons[i % 8];
            s.ra = ra(random), s.dec = dec(random);
            s.dist = i % 100 == 99 ? 100000 : dist(random);
            s.mag = mag(random);
            s.spect = spects[i % 9];
            s.compPrimary = i % 10 == 1 ? std::to_string(i - 1) : "";
            text += test::HygRow(s) + "\r\n";
        }
        const auto file = FixturePath("catalogue.csv");
        if (!WriteFileAtomically(file, text).ok) std::abort();
        return file;
    }();
    return path;
}

void SetBytes(benchmark::State& state, const std::filesystem::path& path) {
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// The floor: read the file and split every record into its fields.
void BM_ReadAndSplitFields(benchmark::State& state) {
    const auto& path = CatalogueFile();
    for (auto _ : state) {
        std::string text;
        if (!ReadWholeFile(path, text).ok) state.SkipWithError("read failed");
        CsvReader reader(text);
        std::vector<std::string_view> fields;
        std::size_t count = 0;
        while (reader.Next(fields)) count += fields.size();
        benchmark::DoNotOptimize(count);
    }
    SetBytes(state, path);
}

// The whole import as the window makes it: read, map the columns, build the systems with their
// companions, plan, and apply the one step to an empty map.
void BM_ImportCatalogue(benchmark::State& state) {
    const auto& path = CatalogueFile();
    std::size_t systems = 0;
    for (auto _ : state) {
        std::string text;
        if (!ReadWholeFile(path, text).ok) state.SkipWithError("read failed");
        std::string error;
        const ColumnMapping mapping = MapColumnsByName(ReadCsvHeader(text, error));
        StarCatalogue catalogue = ReadStarCatalogue(text, mapping, {});
        ImportPlan plan = PlanStarImport({}, std::move(catalogue.systems));
        CTeskDoc doc;
        plan.command->Apply(doc);
        systems = doc.systems.size();
        state.PauseTiming();  // freeing the map is not the import's
        doc = {};
        plan = {};
        state.ResumeTiming();
    }
    state.counters["systems"] = static_cast<double>(systems);
    SetBytes(state, path);
}

// What holding the result costs at least: as many new, empty systems as the import makes, each
// with the three construct slots every system has.
void BM_MakeEmptySystems(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<CStarSystem> systems;
        systems.reserve(kImportedSystems);
        for (int i = 0; i < kImportedSystems; ++i) systems.push_back(CStarSystem::MakeNew());
        benchmark::DoNotOptimize(systems.data());
        state.PauseTiming();
        systems = {};
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ReadAndSplitFields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeEmptySystems)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::bench

BENCHMARK_MAIN();
