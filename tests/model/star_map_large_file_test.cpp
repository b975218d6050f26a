// A large map is read from its file in two pieces at once, with its progress told; whatever lies
// around the middle of the file, the faults on either side, a cut end, it reads as its text
// parses.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/star_map_file.h"
#include "model/two_piece_load.h"
#include "tests/model/kerrin_map.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

constexpr int kSystems = 3000;  // some 2 MB of text

// The start of the first line after the one `from` falls in that begins with `prefix`.
std::size_t LineStartingWith(const std::string& text, std::string_view prefix, std::size_t from) {
    std::size_t end = text.find('\n', from);
    while (end != std::string::npos && text.compare(end + 1, prefix.size(), prefix) != 0)
        end = text.find('\n', end + 1);
    return end == std::string::npos ? std::string::npos : end + 1;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string LargeText() { return FormatStarMap(test::LargeMap(kSystems).systems); }

// A large map with one system in the middle whose many bodies have notes that begin with "S/",
// as a system line does: only where a system line is due does such a line begin a system.
std::string LedgerInTheMiddle() {
    std::vector<CStarSystem> systems = test::LargeMap(kSystems).systems;
    CStarSystem ledger = systems[0];
    ledger.stars[0].systemName = ledger.stars[0].starName = "Kerrin 101499 Ledger";
    const CPlanet entry = ledger.bodies.back();
    ledger.bodies.pop_back();
    for (int k = 0; k < 4000; ++k) {
        CPlanet& body = ledger.bodies.emplace_back(entry);
        body.name = "Entry " + std::to_string(10000 + k);
        body.notes = "S/ledger entry";
    }
    systems.insert(systems.begin() + kSystems / 2, std::move(ledger));
    std::string text = FormatStarMap(systems);
    EXPECT_EQ(text.compare(LineStartingWith(text, "S/", text.size() / 2), 8, "S/ledger"), 0)
        << "the middle of the text should fall among the ledger's notes";
    return text;
}

// Systems of a main star only, numbered from `first`: some 230 bytes each.
std::vector<CStarSystem> StarsOnly(int count, int first) {
    std::vector<CStarSystem> systems(static_cast<std::size_t>(count), CStarSystem::MakeNew());
    for (int i = 0; i < count; ++i) {
        CStar& star = systems[static_cast<std::size_t>(i)].stars[0];
        star.systemName = star.starName = "Star " + std::to_string(100000 + first + i);
        star.x = static_cast<float>(i % 100);
        star.y = static_cast<float>(i / 100);
    }
    return systems;
}

// Many systems of a star only, before or after systems with many bodies: the loader guesses
// the count of systems from the first few thousand, too many or too few.
std::string StarsOnlyAnd(bool starsFirst) {
    std::vector<CStarSystem> systems = StarsOnly(starsFirst ? 12000 : 30000, 0);
    std::vector<CStarSystem> full = test::LargeMap(starsFirst ? 2000 : 5000).systems;
    systems.insert(starsFirst ? systems.end() : systems.begin(), full.begin(), full.end());
    return FormatStarMap(systems);
}

struct LargeMapCase {
    const char* name;
    std::function<std::string()> text;
    bool problems;  // whether the text has problems to report
};

const LargeMapCase kCases[] = {
    {"as_saved", LargeText, false},
    {"stars_only_many_thousands", [] { return FormatStarMap(StarsOnly(20000, 0)); }, false},
    {"stars_only_then_bodies", [] { return StarsOnlyAnd(true); }, false},
    {"bodies_then_stars_only", [] { return StarsOnlyAnd(false); }, false},
    {"in_reverse_name_order",
     [] {
         std::vector<CStarSystem> systems = test::LargeMap(kSystems).systems;
         std::reverse(systems.begin(), systems.end());
         return FormatStarMap(systems);
     },
     false},
    {"faults_on_both_sides_of_the_middle",
     [] {
         std::string text = LargeText();
         for (const std::size_t quarter : {1, 3}) {
             const std::size_t system = LineStartingWith(text, "S/", text.size() * quarter / 4);
             text[system] = 'Q';
             text.replace(LineStartingWith(text, "P3/", system), 3, "Px/");
         }
         return text;
     },
     true},
    {"notes_like_a_system_line_where_the_middle_falls", LedgerInTheMiddle, false},
    {"an_empty_line_before_the_middle_ends_the_map",
     [] {
         std::string text = LargeText();
         return text.insert(LineStartingWith(text, "S/", text.size() / 4), "\r\n");
     },
     true},
    {"the_file_ends_inside_a_body_after_the_middle",
     [] {
         std::string text = LargeText();
         // Three quarters in, systems end; a little further, a body's lines are cut.
         text.resize(text.size() * 3 / 4 + 333);
         return text;
     },
     true},
    {"more_problems_than_are_listed", [] { return ReplaceAll(LargeText(), "\nP3/", "\nP3/x"); },
     true},
};

// "line: reason" of each problem.
std::vector<std::string> Told(const std::vector<FileProblem>& problems) {
    std::vector<std::string> told;
    for (const FileProblem& p : problems) told.push_back(std::to_string(p.line) + ": " + p.reason);
    return told;
}

// The first place two lists differ, so that a failure shows one entry rather than megabytes.
template <class T, class Show>
void ExpectSameLists(const std::vector<T>& got, const std::vector<T>& want, Show show) {
    ASSERT_EQ(got.size(), want.size());
    const auto [g, w] = std::mismatch(got.begin(), got.end(), want.begin(),
                                      [&](const T& a, const T& b) { return show(a) == show(b); });
    if (g != got.end())
        ADD_FAILURE() << "entry " << (g - got.begin()) << " is\n"
                      << show(*g) << "\nand should be\n"
                      << show(*w);
}

class LargeMapLoad : public test::TempFolderTest,
                     public ::testing::WithParamInterface<LargeMapCase> {};

TEST_P(LargeMapLoad, ReadsAsItsTextParses) {
    const std::string text = GetParam().text();
    ASSERT_GE(text.size(), kTwoPieceLoadBytes);
    const std::filesystem::path map = m_dir / "large.str";
    test::Spit(map, text);

    std::vector<FileProblem> wantProblems;
    const std::vector<CStarSystem> want = ParseStarMap(text, wantProblems);
    EXPECT_EQ(!wantProblems.empty(), GetParam().problems);
    CTeskDoc doc;
    std::uint64_t told = 0;
    const FileResult result = ReadStarMap(doc, map, [&](std::uint64_t done, std::uint64_t total) {
        EXPECT_EQ(total, text.size());
        EXPECT_GT(done, told) << "the progress should only move on";
        told = done;
        return true;
    });
    ASSERT_TRUE(result.ok) << result.error;

    ExpectSameLists(Told(result.problems), Told(wantProblems),
                    [](const std::string& s) { return s; });
    ExpectSameLists(doc.systems, want, [](const CStarSystem& s) { return FormatStarMap({s}); });
}

INSTANTIATE_TEST_SUITE_P(Maps, LargeMapLoad, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane
