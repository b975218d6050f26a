// The routes file at its edges: files that cannot be read, the older path, bad colours and
// empty lines.

#include <gtest/gtest.h>

#include "model/star_map_file.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::Slurp;
using test::Spit;

constexpr const char* kRoute = "A - B/1.0/2.0/3.0/4.0/5.0/6.0/2\r\n";

class RoutesFile : public test::TempFolderTest {};

TEST_F(RoutesFile, AnUnreadableRoutesFileIsReportedAndNotDeletedBySaving) {
    Spit(m_dir / "map.str", "");
    // A routes file that exists but cannot be read, even by root: a folder. (A large file is no
    // longer one: files are read line by line, whatever their size.)
    const fs::path routes = m_dir / "map.rts";
    fs::create_directory(routes);
    CTeskDoc doc;
    const FileResult read = ReadStarMap(doc, m_dir / "map.str");
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].line, 0);
    EXPECT_NE(read.problems[0].reason.find("map.rts"), std::string::npos);
    EXPECT_TRUE(doc.routes.empty());
    ASSERT_TRUE(WriteStarMap(doc, m_dir / "map.str").ok);
    EXPECT_TRUE(fs::exists(routes));
}

TEST_F(RoutesFile, OlderMapsKeepTheirRoutesFromTheOlderPath) {
    // The older program cut the whole path at its first '.': "deep.space/sector.str" kept its
    // routes in "deep.rts".
    fs::create_directories(m_dir / "deep.space");
    const fs::path map = m_dir / "deep.space" / "sector.str";
    Spit(map, "");
    Spit(m_dir / "deep.rts", kRoute);
    CTeskDoc doc;
    ASSERT_TRUE(ReadStarMap(doc, map).ok);
    ASSERT_EQ(doc.routes.size(), 1u);
    EXPECT_EQ(doc.routes[0].name, "A - B");
    // Saved beside the map from now on; the file beside it wins the next time.
    ASSERT_TRUE(WriteStarMap(doc, map).ok);
    EXPECT_EQ(Slurp(m_dir / "deep.space" / "sector.rts"), kRoute);
    Spit(m_dir / "deep.rts", "Old - Old/0.0/0.0/0.0/0.0/0.0/0.0/0\r\n");
    ASSERT_TRUE(ReadStarMap(doc, map).ok);
    EXPECT_EQ(doc.routes[0].name, "A - B");
    EXPECT_EQ(LegacyRoutesPathFor(map), m_dir / "deep.rts");
}

TEST(RoutesText, ColoursOutsideTheFourReadAsTheFirstAndAreReported) {
    std::vector<FileProblem> problems;
    const auto routes = ParseRoutes(
        "A/0.0/0.0/0.0/0.0/0.0/0.0/3\r\n"
        "B/0.0/0.0/0.0/0.0/0.0/0.0/7\r\n"
        "C/0.0/0.0/0.0/0.0/0.0/0.0/x\r\n",
        problems);
    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(routes[0].color, 3);
    EXPECT_EQ(routes[1].color, 0);
    EXPECT_EQ(routes[2].color, 0);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[1].line, 3);
}

TEST(RoutesText, AnEmptyLineIsSkippedAndReportedNotTheEnd) {
    std::vector<FileProblem> problems;
    const auto routes = ParseRoutes(
        "A/0.0/0.0/0.0/0.0/0.0/0.0/1\r\n"
        "\r\n"
        "B/0.0/0.0/0.0/0.0/0.0/0.0/2\r\n"
        "\r\n",
        problems);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[1].name, "B");
    // Only the empty line before a route counts; one at the very end is harmless.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 2);
}

}  // namespace
}  // namespace orvane
