/*
 * Tests the star-catalogue import from table text to map. A sample HYG table is read into a
 * StarCatalogue, and PlanStarImport compares its systems with the map's. The plan it returns holds
 * counts and an optional command, which is pushed onto an EditHistory so that a whole import is
 * one undo step. The helpers below read the sample, apply a plan the way the window does, and list
 * display names for order checks. The cases cover sorted placement, re-import after a save and
 * reload, updates that keep a system's bodies, repeated rows, byte-order naming, the text report,
 * and a round trip through the systems CSV export.
 */
#include "exchange/star_import.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/csv.h"
#include "exchange/csv_export.h"
#include "generators/random_source.h"
#include "generators/starmap_generator.h"
#include "model/star_map_file.h"
#include "tests/support/hyg_sample.h"

namespace orvane {
namespace {

// Builds the sample table's text, maps its columns by their header names and reads it with the
// given filters; the header error text is not checked here.
StarCatalogue ReadSample(const CatalogueOptions& options = {}) {
    const std::string text = test::HygCsv(test::HygSampleStars());
    std::string error;
    return ReadStarCatalogue(text, MapColumnsByName(ReadCsvHeader(text, error)), options);
}

// Imports the catalogue into the document as one step, as the window does.
ImportPlan Import(CTeskDoc& doc, const StarCatalogue& catalogue, EditHistory& history) {
    // The plan is worked out against the map as it stands, before anything changes, so its counts
    // describe the whole import at once.
    ImportPlan plan = PlanStarImport(doc.systems, catalogue.systems);
    // When the plan carries no command, as when nothing is added or updated, nothing is pushed and
    // the history gains no empty step; the second-import test depends on this.
    if (plan.command) history.Push(doc, std::move(plan.command));
    return plan;
}

// Display names in map order, so that tests can check sorting and compare the order before and
// after undo and redo.
std::vector<std::string> Names(const CTeskDoc& doc) {
    std::vector<std::string> names;
    for (const CStarSystem& s : doc.systems) names.push_back(s.DisplayName());
    return names;
}

// A fresh system whose first star gets the name and an x coordinate, while y and z keep MakeNew's
// values, so x alone tells apart systems that share a name.
CStarSystem Named(const char* name, float x) {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    s.stars[0].x = x;
    return s;
}

// Two systems already held plus the sample's 12 new ones make 14, all in name order after a single
// "Import Stars" step; undo must give back the map exactly, compared as saved text, and redo the
// same order.
TEST(StarImport, OneUndoStepPlacedInNameOrder) {
    CTeskDoc doc;
    doc.systems = {Named("Aldebaran Outpost", 1), Named("Tau Station", 2)};
    const std::string before = FormatStarMap(doc.systems);
    EditHistory history;
    const ImportPlan plan = Import(doc, ReadSample(), history);
    EXPECT_EQ(plan.added, 12);
    EXPECT_EQ(history.Steps(), 1u);
    EXPECT_EQ(history.UndoText(), "Import Stars");
    const std::vector<std::string> names = Names(doc);
    ASSERT_EQ(names.size(), 14u);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << testing::PrintToString(names);
    history.Undo(doc);
    EXPECT_EQ(FormatStarMap(doc.systems), before);
    history.Redo(doc);
    EXPECT_EQ(Names(doc), names);
}

// Saving and reading back rounds coordinates to a tenth of a light year, yet the same catalogue
// must still match all 12 systems as unchanged, so the match has to tolerate that rounding; the
// plan then has no command and the map text stays as saved.
TEST(StarImport, SameCatalogueTwiceAddsNothingEvenAfterSavingTheMap) {
    CTeskDoc doc;
    EditHistory history;
    Import(doc, ReadSample(), history);
    // Saved and read back, the coordinates are kept to a tenth of a light year.
    std::vector<FileProblem> problems;
    doc.systems = ParseStarMap(FormatStarMap(doc.systems), problems);
    ASSERT_TRUE(problems.empty());
    const std::string saved = FormatStarMap(doc.systems);
    // The history still holds the first import's step; this second plan must add none.
    const ImportPlan again = Import(doc, ReadSample(), history);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.updated, 0);
    EXPECT_EQ(again.unchanged, 12);
    EXPECT_EQ(again.command, nullptr);
    EXPECT_EQ(FormatStarMap(doc.systems), saved);
}

TEST(StarImport, MatchingSystemIsUpdatedAndKeepsItsBodies) {
    CTeskDoc doc;
    EditHistory history;
    Import(doc, ReadSample(), history);
    auto sirius = std::find_if(doc.systems.begin(), doc.systems.end(),
                               [](const CStarSystem& s) { return s.DisplayName() == "Sirius"; });
    ASSERT_NE(sirius, doc.systems.end());
    // Class and description are changed by hand and a planet is added, to see which of these an
    // update overwrites.
    sirius->stars[0].spectralClass = 'M';
    sirius->stars[0].description = "Home of the dog star people";
    CPlanet planet;
    planet.name = "Canis";
    planet.type = "DESERT";
    sirius->bodies.push_back(planet);
    // Same name, other place: a different star, added.
    doc.systems.push_back(Named("Barnard's Star", 40));
    const std::string edited = FormatStarMap(doc.systems);

    // The hand-added Barnard's Star at x 40 does not take the catalogue row of that name, which
    // still matches the system imported earlier, so nothing is added and only Sirius counts as
    // updated.
    const ImportPlan plan = Import(doc, ReadSample(), history);
    EXPECT_EQ(plan.updated, 1);
    EXPECT_EQ(plan.added, 0);
    EXPECT_EQ(plan.unchanged, 12 - 1);
    sirius = std::find_if(doc.systems.begin(), doc.systems.end(),
                          [](const CStarSystem& s) { return s.DisplayName() == "Sirius"; });
    // The catalogue's class 'A' comes back, but the hand-written description stays: an update
    // rewrites catalogue fields only.
    EXPECT_EQ(sirius->stars[0].spectralClass, 'A');
    EXPECT_EQ(sirius->stars[0].description, "Home of the dog star people");
    // Canis stays at index 3, after the three entries the system held before it was pushed, so an
    // update neither drops nor reorders bodies.
    ASSERT_EQ(sirius->bodies.size(), 4u);
    EXPECT_EQ(sirius->bodies[3].name, "Canis");
    history.Undo(doc);
    // The one undo step returns the map to its text from just before this import, hand edits
    // included.
    EXPECT_EQ(FormatStarMap(doc.systems), edited);
}

// One sample row appended again makes 16 rows read; the duplicate counts as repeated, not added,
// so 12 are still added and the report lists it among the 2 skipped rows.
TEST(StarImport, RepeatedRowsOfOneFileAddOneSystem) {
    std::vector<test::HygStar> stars = test::HygSampleStars();
    stars.push_back(stars[4]);  // Barnard's Star again
    const std::string text = test::HygCsv(stars);
    std::string error;
    const StarCatalogue c =
        ReadStarCatalogue(text, MapColumnsByName(ReadCsvHeader(text, error)), {});
    // Planned against an empty map, so every distinct system counts as new.
    const ImportPlan plan = PlanStarImport({}, c.systems);
    EXPECT_EQ(plan.added, 12);
    EXPECT_EQ(plan.repeated, 1);
    const std::string report = ImportReport(c, plan, {});
    EXPECT_NE(report.find("Rows read: 16\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Rows skipped: 2\n"), std::string::npos) << report;
    EXPECT_NE(report.find("- the same star as an earlier row: 1\n"), std::string::npos);
}

// Names that agree in their first bytes, run past sixteen bytes, are prefixes of one another or
// hold bytes above 127: added in byte order, equal names at different places in the file's
// order, a repeat of the same place once.
TEST(StarImport, AddsInByteOrderOfNamesEqualNamesInFileOrder) {
    // Each x marks a distinct place; "HIP 100000000000001" at x 3 comes twice and is the single
    // repeat, while the same name at x 6 is another star.
    const std::vector<std::pair<const char*, float>> rows = {
        {"HIP 1000000000000010", 1}, {"Zeta", 2},
        {"HIP 100000000000001", 3},  {"\xc3\x86r\xc3\xb8", 4},
        {"Sixteen bytes abcX", 5},   {"HIP 100000000000001", 6},
        {"HIP 10000000000000", 7},   {"Sixteen bytes abcW", 8},
        {"Zeta Prime", 9},           {"HIP 100000000000001", 3},
        {"Sixteen bytes abc", 10},   {"HIP 100000000000000", 11},
    };
    std::vector<CStarSystem> imported;
    for (const auto& [name, x] : rows) imported.push_back(Named(name, x));
    CTeskDoc doc;
    EditHistory history;
    ImportPlan plan = PlanStarImport(doc.systems, imported);
    EXPECT_EQ(plan.repeated, 1);
    ASSERT_TRUE(plan.command);
    history.Push(doc, std::move(plan.command));

    // The expected list is built separately: exact name-and-place repeats are dropped, keeping the
    // first, then std::string's operator< sorts by bytes compared as unsigned char, so names with
    // bytes above 127 follow plain ASCII, and stable_sort keeps file order among equal names.
    std::vector<std::pair<std::string, float>> expected;
    for (const auto& [name, x] : rows)
        if (std::find(expected.begin(), expected.end(), std::pair<std::string, float>(name, x)) ==
            expected.end())
            expected.emplace_back(name, x);
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::string, float>> added;
    // Both name and x are compared, so the order of equal names is checked as well as the order of
    // the names.
    for (const CStarSystem& s : doc.systems) added.emplace_back(s.DisplayName(), s.stars[0].x);
    EXPECT_EQ(added, expected);
}

// Rows the map holds already are left where they are; the rest are added, each once.
TEST(StarImport, RowsAmongThoseTheMapHoldsAreAddedEachOnce) {
    CTeskDoc doc;
    doc.systems = {Named("Beta", 1), Named("Kappa", 1)};
    const std::vector<std::pair<const char*, float>> rows = {
        {"Kappa", 1}, {"Delta", 1}, {"Beta", 1}, {"Alpha", 1}, {"Beta", 5}, {"Gamma", 1}};
    std::vector<CStarSystem> imported;
    for (const auto& [name, x] : rows) imported.push_back(Named(name, x));
    EditHistory history;
    ImportPlan plan = PlanStarImport(doc.systems, imported);
    EXPECT_EQ(plan.unchanged, 2);
    EXPECT_EQ(plan.added, 4);
    ASSERT_TRUE(plan.command);
    history.Push(doc, std::move(plan.command));
    std::vector<std::pair<std::string, float>> held;
    for (const CStarSystem& s : doc.systems) held.emplace_back(s.DisplayName(), s.stars[0].x);
    const std::vector<std::string> names = Names(doc);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << testing::PrintToString(names);
    // Sorted by name and then x so that the list can be compared with the fixed one whatever order
    // the two Betas were given.
    std::sort(held.begin(), held.end());
    const std::vector<std::pair<std::string, float>> expected = {
        {"Alpha", 1}, {"Beta", 1}, {"Beta", 5}, {"Delta", 1}, {"Gamma", 1}, {"Kappa", 1}};
    EXPECT_EQ(held, expected);
}

// With stars limited to 10 ly and magnitude 9, the 15 sample rows give 5 systems, 1 companion star
// and 9 skipped rows, since 5 + 1 + 9 = 15, and the skip reasons also add up: 1 + 6 + 2 = 9.
TEST(StarImport, ReportSaysWhatWasReadImportedAndSkipped) {
    CatalogueOptions options;
    options.withinLy = 10;
    options.maxMagnitude = 9;
    const StarCatalogue c = ReadSample(options);
    const ImportPlan plan = PlanStarImport({}, c.systems);
    EXPECT_EQ(ImportReport(c, plan, options),
              "Rows read: 15\n"
              "Systems added: 5\n"
              "Systems updated: 0\n"
              "Stars added as companions: 1\n"
              "Rows skipped: 9\n"
              "- unknown distance: 1\n"
              "- farther than 10 ly: 6\n"
              "- fainter than magnitude 9 or without a magnitude: 2\n");
}

// Export a generated map's systems, import that table with its own columns mapped: the
// systems come back with their names and coordinates.
TEST(StarImport, RoundTripOfExportedSystems) {
    CTeskDoc map;
    // A fixed seed and limits of 40 to 60 stars give the generated map used as the source table.
    SeededRandomSource random(1234);
    GenerationContext ctx{random, 1};
    StarmapParameters parameters;
    parameters.minStars = 40;
    parameters.maxStars = 60;
    map.systems = *GenerateStarmap(parameters, ctx);
    // A name that needs quoting goes through as well.
    map.systems[0].stars[0].systemName = "Kepler, \"b\"";
    const std::string csv = SystemsCsv(map.systems);

    std::string error;
    const std::vector<std::string> header = ReadCsvHeader(csv, error);
    ColumnMapping mapping;
    // Index of the header cell with exactly this text; a missing header yields header.size(), one
    // past the last column.
    const auto column = [&](const char* name) {
        return static_cast<int>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    mapping[StarColumn::Proper] = column("name");
    mapping[StarColumn::X] = column("x (ly)");
    mapping[StarColumn::Y] = column("y (ly)");
    mapping[StarColumn::Z] = column("z (ly)");
    mapping[StarColumn::Spect] = column("spectral class");
    mapping[StarColumn::Con] = column("constellation");
    // The export writes light years, so the mapping must say so for the coordinates to come back
    // equal.
    mapping.unit = CoordinateUnit::LightYears;
    const StarCatalogue c = ReadStarCatalogue(csv, mapping, {});
    ASSERT_EQ(c.error, "");
    CTeskDoc imported;
    EditHistory history;
    Import(imported, c, history);

    // The expected order is the one PlaceSystem gives when the generated systems are added one at
    // a time, and the import must match it index by index.
    CTeskDoc expected;
    for (const CStarSystem& s : map.systems) {
        expected.systems.push_back(s);
        expected.PlaceSystem(static_cast<int>(expected.systems.size()) - 1);
    }
    ASSERT_EQ(imported.systems.size(), map.systems.size());
    for (std::size_t i = 0; i < imported.systems.size(); ++i) {
        const CStar& a = imported.systems[i].stars[0];
        const CStar& b = expected.systems[i].stars[0];
        EXPECT_EQ(imported.systems[i].DisplayName(), expected.systems[i].DisplayName());
        // Exact float equality: coordinates must pass through the CSV text without change.
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
        EXPECT_EQ(a.spectralClass, b.spectralClass);
    }
}

}  // namespace
}  // namespace orvane
