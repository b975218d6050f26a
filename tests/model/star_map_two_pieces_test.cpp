// A large map is read in two pieces at once; whatever lies around the middle of its file, the
// result must be the one that reading it in one piece gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "model/star_map_file.h"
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
// as a system line does: the later piece is first looked for at one of those notes.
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

struct TwoPieceCase {
    const char* name;
    std::function<std::string()> text;
    bool problems;  // whether the text has problems to report
};

const TwoPieceCase kCases[] = {
    {"as_saved", LargeText, false},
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

// Whether a thread of this process goes by `name`.
bool RunsThread(const std::string& name) {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string taskName;
        std::getline(std::ifstream(task.path() / "comm"), taskName);
        if (taskName == name) return true;
    }
    return false;
}

class TwoPieceLoad : public test::TempFolderTest,
                     public ::testing::WithParamInterface<TwoPieceCase> {};

TEST_P(TwoPieceLoad, ReadsAsOnePieceDoes) {
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: read in one piece";
    const std::string text = GetParam().text();
    ASSERT_GE(text.size(), kTwoPieceLoadBytes);
    const std::filesystem::path map = m_dir / "large.str";
    test::Spit(map, text);

    std::vector<FileProblem> wantProblems;
    const std::vector<CStarSystem> want = ParseStarMap(text, wantProblems);
    EXPECT_EQ(!wantProblems.empty(), GetParam().problems);
    CTeskDoc doc;
    // The later piece's thread is there while the first piece is read.
    bool readInPieces = false;
    const FileResult result = ReadStarMap(doc, map, [&](std::uint64_t, std::uint64_t) {
        readInPieces = readInPieces || RunsThread("orvane-load");
        return true;
    });
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(readInPieces) << "the map was read in one piece";

    ExpectSameLists(Told(result.problems), Told(wantProblems),
                    [](const std::string& s) { return s; });
    ExpectSameLists(doc.systems, want, [](const CStarSystem& s) { return FormatStarMap({s}); });
}

INSTANTIATE_TEST_SUITE_P(Maps, TwoPieceLoad, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvane
