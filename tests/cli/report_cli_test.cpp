// orvane-cli report end to end: each mode and each filter into a PDF, read back with
// pdftotext; and the command's own errors.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/pdf_text.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::MissingInOrder;
using test::PdfText;

// Test maps: the frontier map covers the filters and modes, and the sol map is the one that has
// Mars and the Moon.
const std::string kFrontier = std::string(ORVANE_TEST_DATA) + "/maps/frontier.str";
const std::string kSol = std::string(ORVANE_TEST_DATA) + "/maps/sol.str";

// Each test runs in its own temporary folder, m_dir, which holds the PDF and the captured error
// output.
class ReportCliTest : public test::TempFolderTest {
protected:
    // Runs the command; returns its exit status and keeps its standard error.
    int Report(const std::string& arguments) {
        const fs::path err = m_dir / "stderr.txt";
        // Goes through the shell: the CLI path is single-quoted, standard error is sent to a file
        // in the folder and standard output is thrown away. Arguments are passed as written, so
        // callers must quote their own paths.
        const int status = std::system((std::string("'") + ORVANE_CLI + "' report " + arguments +
                                        " 2>'" + err.string() + "' >/dev/null")
                                           .c_str());
        errors = test::Slurp(err);
        // A run killed by a signal gives -1. Otherwise the exit code is returned, which the error
        // table expects to be 2 for bad arguments and 1 for failures after parsing.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Every run writes the same out.pdf, so each check reads only the latest report.
    std::string Pdf() const { return (m_dir / "out.pdf").string(); }

    std::string errors;
};

// The systems of the simple listing under each filter, in order; a name not listed must be
// missing.
TEST_F(ReportCliTest, SimpleListingUnderEveryFilter) {
    // All eight systems of the frontier map, in the order the unfiltered listing prints them.
    const std::vector<std::string> all = {
        "Alpha Centauri", "Companion Toliman", "Companion Proxima", "Barnard",
        "Waypoint",       "Zeta Reticuli",     "Épsilon",           "Companion Epsilon B"};
    struct Row {
        const char* filters;
        std::vector<std::string> listed;
    };
    // For example, "--exclude-types 3,outstations" drops type 3 and the outstation Waypoint,
    // leaving only Barnard, Épsilon and Companion Epsilon B. "--exclude-classes OBAFGKM" keeps
    // only Waypoint.
    const Row rows[] = {
        {"", all},
        {"--box 0 20 -5 10 -5 5",
         {"Alpha Centauri", "Companion Toliman", "Companion Proxima", "Barnard", "Zeta Reticuli"}},
        {"--exclude-classes GM", {"Waypoint", "Zeta Reticuli", "Épsilon", "Companion Epsilon B"}},
        {"--exclude-classes OBAFGKM", {"Waypoint"}},
        {"--exclude-types 3,outstations", {"Barnard", "Épsilon", "Companion Epsilon B"}},
        {"--exclude-types 9",
         {"Alpha Centauri", "Companion Toliman", "Companion Proxima", "Barnard", "Waypoint",
          "Zeta Reticuli", "Épsilon"}},
        {"--no-companions", {"Alpha Centauri", "Barnard", "Waypoint", "Zeta Reticuli", "Épsilon"}},
        {"--constructs-only", {"Alpha Centauri", "Companion Proxima", "Épsilon"}},
    };
    for (const Row& row : rows) {
        // Filters are appended unquoted, so the shell splits them into separate arguments; the
        // empty row runs with no filter at all.
        ASSERT_EQ(Report("simple '" + kFrontier + "' -o '" + Pdf() + "' " + row.filters), 0)
            << row.filters << ": " << errors;
        const std::string text = PdfText(Pdf());
        // MissingInOrder gives an empty string when every expected name appears in that order.
        EXPECT_EQ(MissingInOrder(text, row.listed), "") << row.filters;
        for (const std::string& name : all) {
            const bool listed =
                std::find(row.listed.begin(), row.listed.end(), name) != row.listed.end();
            // A name counts as printed only when a space or line break follows it, which is
            // checked for every name, both listed and not.
            EXPECT_EQ(text.find(name + " ") != std::string::npos ||
                          text.find(name + "\n") != std::string::npos,
                      listed)
                << row.filters << ": " << name;
        }
    }
}

TEST_F(ReportCliTest, CompleteObjectAndSystemModes) {
    // Complete mode with companions left out: the system and outstation headings appear with the
    // notes, and no companion heading appears anywhere.
    ASSERT_EQ(Report("complete '" + kFrontier + "' -o '" + Pdf() + "' --no-companions"), 0)
        << errors;
    std::string text = PdfText(Pdf());
    EXPECT_EQ(
        MissingInOrder(text, {"SYSTEM :", "Alpha Centauri", "NOTES :", "Our nearest neighbours.",
                              "SYSTEM :", "Barnard", "OUTSTATION :", "Waypoint"}),
        "");
    EXPECT_EQ(text.find("COMPANION"), std::string::npos);

    // --body picks one body in the system; without it, object mode reports the system itself.
    ASSERT_EQ(Report("object '" + kSol + "' --system Sol --body Mars -o '" + Pdf() + "'"), 0)
        << errors;
    EXPECT_EQ(MissingInOrder(PdfText(Pdf()), {"NAME :", "Mars", "TYPE :", "ORB. RADIUS :", "1.5200",
                                              "EQUATORIAL RADIUS :", "3394.0"}),
              "");
    ASSERT_EQ(Report("object '" + kSol + "' --system Sol -o '" + Pdf() + "'"), 0) << errors;
    EXPECT_EQ(MissingInOrder(PdfText(Pdf()), {"SYSTEM :", "Sol", "CLASS :", "G"}), "");

    // --page letter gives a 612 x 792 point page, 8.5 by 11 inches at 72 points per inch, as
    // pdfinfo reports it.
    ASSERT_EQ(Report("system '" + kSol + "' --system Sol --page letter -o '" + Pdf() + "'"), 0)
        << errors;
    EXPECT_EQ(MissingInOrder(PdfText(Pdf()), {"Sol - system", "Body", "Earth", "Moon"}), "");
    EXPECT_NE(test::RunCommand("pdfinfo '" + Pdf() + "'").find("612 x 792 pts"), std::string::npos);
}

TEST_F(ReportCliTest, ErrorsSayWhatIsWrong) {
    struct Row {
        std::string arguments;
        int status;
        const char* says;
    };
    // Argument and usage errors exit with 2, while a missing selection, an unknown system or body,
    // an unwritable output or an unreadable map exits with 1. Each row must also name its problem
    // on standard error.
    const Row rows[] = {
        {"bogus '" + kSol + "' -o x.pdf", 2, "unknown report mode"},
        {"simple '" + kSol + "'", 2, "usage"},
        {"simple '" + kSol + "' -o x.pdf --box 1 0 0 0 0 0", 2,
         "The smallest coordinate of an axis cannot be larger than the largest."},
        {"simple '" + kSol + "' -o x.pdf --box 0 1 0", 2, "six numbers"},
        {"simple '" + kSol + "' -o x.pdf --exclude-classes GX", 2, "unknown spectral class"},
        {"simple '" + kSol + "' -o x.pdf --exclude-types 3,12", 2, "unknown stellar type"},
        {"simple '" + kSol + "' -o x.pdf --system Sol", 2, "unexpected argument"},
        {"simple '" + kSol + "' -o x.pdf --page a5", 2, "unknown page"},
        {"object '" + kSol + "' -o x.pdf", 1, "You must select a system, star, planet or moon"},
        {"system '" + kSol + "' -o x.pdf", 1, "You must enter a system"},
        {"object '" + kSol + "' -o x.pdf --system Nowhere", 1, "no system named 'Nowhere'"},
        {"object '" + kSol + "' -o x.pdf --system Sol --body Vulcan", 1, "no body named 'Vulcan'"},
        {"simple '" + kSol + "' -o /nonexistent/dir/x.pdf", 1, "could not be started"},
        {"simple /nonexistent.str -o x.pdf", 1, "nonexistent.str"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Report(row.arguments), row.status) << row.arguments;
        EXPECT_NE(errors.find(row.says), std::string::npos) << row.arguments << ": " << errors;
    }
}

TEST_F(ReportCliTest, PictureDrawsTheMapOnItsPage) {
    // Drawing the picture needs an X display, so the test is skipped when none is set.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "the picture needs a display (xvfb-run)";
    ASSERT_EQ(Report("picture '" + kFrontier + "' -o '" + Pdf() + "' --size 400x300"), 0) << errors;
    const QImage page = test::PdfPageImage(Pdf(), 40);
    ASSERT_FALSE(page.isNull());
    int marked = 0;
    // Counts the pixels darker than grey level 200 as drawn.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) ++marked;
    // More than 20 marked pixels means something was drawn. Staying under a third of the page
    // means the background stayed white.
    EXPECT_GT(marked, 20);
    EXPECT_LT(marked, page.width() * page.height() / 3);  // drawn on white paper
    // Picture mode refuses an unknown system with the same message as the other modes.
    EXPECT_EQ(Report("picture '" + kSol + "' -o '" + Pdf() + "' --system Nowhere"), 1);
    EXPECT_NE(errors.find("no system named 'Nowhere'"), std::string::npos);
}

}  // namespace
}  // namespace orvane
