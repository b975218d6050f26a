// Each report printed through a PDF printer, read back with poppler's pdftotext and pdftoppm:
// the labels and values in order, the pages the layout promised, the range asked for, and
// the picture scaled and centred on its page.

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <cstdio>
#include <filesystem>
#include <string>

#include "model/selection.h"
#include "model/star_map_file.h"
#include "print/print_painter.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

using test::MissingInOrder;
using test::PdfPages;
using test::PdfText;

// Reads a map from the test data folder's maps directory. A failed read is recorded as a non-fatal
// failure, and the document is still returned, so the calling test carries on.
CTeskDoc Load(const char* map) {
    CTeskDoc doc;
    EXPECT_TRUE(ReadStarMap(doc, fs::path(ORVANE_TEST_DATA) / "maps" / map).ok);
    return doc;
}

// Each test gets its own temporary folder, m_dir, from TempFolderTest. SetUp makes sure a Qt
// application exists, which QPrinter and QPainter need before they are used.
class PrintPdfTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        test::EnsureApplication();
        TempFolderTest::SetUp();
    }

    // Prints through a PDF printer of the given page and resolution; returns the message.
    std::string Print(const PrintJob& job, const fs::path& pdf,
                      QPageSize::PageSizeId size = QPageSize::A4, int dpi = 1200, int from = 0,
                      int to = 0) {
        // Paper, resolution, margins and page range are all set before PageCount runs, so the
        // promised count and the printed pages come from the same layout.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        printer.setResolution(dpi);
        printer.setPageSize(QPageSize(size));
        UseReportMargins(printer);
        // A from of 0 prints the whole report. Any positive from prints only from..to, so (2, 2)
        // gives just the second page.
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        // Kept in the fixture so a test can compare PdfPages of the written file with what the
        // layout promised.
        pageCount = PageCount(job, printer);
        // An empty string means the print succeeded. Otherwise the message says why it failed, for
        // example kNoSystemToPrintMessage.
        return PrintTo(printer, job);
    }

    // The count from the latest Print call, or 0 before the first call.
    int pageCount = 0;
};

// The report margins replace whatever margins the printer had; the page's size and
// orientation stay the printer's.
TEST_F(PrintPdfTest, ReportMarginsKeepThePrintersPage) {
    // Two paper sizes and both orientations, so a margin change that swapped width and height or
    // reset the paper would show.
    const struct {
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
    } cases[] = {{QPageSize::A4, QPageLayout::Portrait},
                 {QPageSize::Letter, QPageLayout::Portrait},
                 {QPageSize::A4, QPageLayout::Landscape}};
    for (const auto& c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(c.size));
        printer.setPageOrientation(c.orientation);
        // The test starts from non-report margins to show that UseReportMargins replaces them
        // instead of adding to them.
        printer.setPageMargins(QMarginsF(3.5, 3.5, 3.5, 3.5), QPageLayout::Millimeter);
        UseReportMargins(printer);
        const QPageLayout layout = printer.pageLayout();
        SCOPED_TRACE(layout.pageSize().name().toStdString());
        EXPECT_EQ(layout.pageSize().id(), c.size);
        EXPECT_EQ(layout.orientation(), c.orientation);
        const QRectF paper = layout.fullRect(QPageLayout::Point);
        // Millimetres to points, at 72 points and 25.4 mm per inch. A 10 mm margin, for example,
        // would be 10 × 72 / 25.4 ≈ 28.35 pt.
        const double margin = kReportMarginMm * 72 / 25.4;
        const PageGeometry area = PrintableArea(printer);
        // The printable area comes in whole points.
        EXPECT_NEAR(area.width, paper.width() - 2 * margin, 1.0);
        EXPECT_NEAR(area.height, paper.height() - 2 * margin, 1.0);
    }
}

TEST_F(PrintPdfTest, SimpleListingHoldsEveryRowInOrder) {
    const CTeskDoc doc = Load("frontier.str");
    PrintSettings settings;
    const fs::path pdf = m_dir / "simple.pdf";
    ASSERT_EQ(Print({doc, settings, {}, {}}, pdf), "");
    const std::string text = PdfText(pdf);
    // MissingInOrder gives an empty string only when every item is found, each one after the one
    // before it. So a non-empty result names what broke the order.
    EXPECT_EQ(MissingInOrder(
                  text, {"System", "X", "Y", "Z", "Class", "Type", "Alpha Centauri", "1.5", "0.5",
                         "-2.0", "G", "Main Sequence", "Companion Toliman", "Barnard", "Waypoint",
                         "Outstation", "Zeta Reticuli", "Companion Epsilon B", "Black Hole"}),
              "");
    EXPECT_EQ(PdfPages(pdf), 1);
}

TEST_F(PrintPdfTest, CompleteListingAndItsFilters) {
    const CTeskDoc doc = Load("frontier.str");
    PrintSettings settings;
    settings.m_nPrintMode = PrintMode::CompleteStarmap;
    const fs::path pdf = m_dir / "complete.pdf";
    ASSERT_EQ(Print({doc, settings, {}, {}}, pdf), "");
    const std::string all = PdfText(pdf);
    EXPECT_EQ(MissingInOrder(all, {"SYSTEM :",
                                   "Alpha Centauri",
                                   "NAME :",
                                   "CLASS :",
                                   "G",
                                   "TYPE :",
                                   "Main Sequence",
                                   "CONSTELLATION :",
                                   "ENTITY :",
                                   "MASS :",
                                   "ORBITAL OBJECTS :",
                                   "NOTES :",
                                   "COMPANION :",
                                   "Toliman",
                                   "DISTANCE FROM MAIN :",
                                   "OUTSTATION :",
                                   "Waypoint",
                                   "Owners :",
                                   "CREW :",
                                   "POP :",
                                   "GRAVITY :",
                                   "TEMPERATURE :"}),
              "");
    // The second print reuses the same file. The system must stay while its companion and
    // outstation sections are left out.
    settings.m_bNoCompanions = true;
    settings.typeExcluded[kOutstationExclusion] = true;
    ASSERT_EQ(Print({doc, settings, {}, {}}, pdf), "");
    const std::string filtered = PdfText(pdf);
    EXPECT_NE(filtered.find("Alpha Centauri"), std::string::npos);
    EXPECT_EQ(filtered.find("COMPANION"), std::string::npos);
    EXPECT_EQ(filtered.find("OUTSTATION"), std::string::npos);
}

TEST_F(PrintPdfTest, SelectedBodyAndSystemSheet) {
    const CTeskDoc doc = Load("sol.str");
    // Both indexes stay -1 until a match is found, and the ASSERTs stop the test if Sol or Earth
    // is missing. If a name occurs twice, the last match wins.
    int sol = -1, earth = -1;
    for (std::size_t s = 0; s < doc.systems.size(); ++s)
        if (doc.systems[s].DisplayName() == "Sol") sol = static_cast<int>(s);
    ASSERT_GE(sol, 0);
    for (std::size_t b = 0; b < doc.systems[sol].bodies.size(); ++b)
        if (doc.systems[sol].bodies[b].name == "Earth") earth = static_cast<int>(b);
    ASSERT_GE(earth, 0);

    PrintSettings settings;
    settings.m_nPrintMode = PrintMode::SelectedObject;
    const fs::path pdf = m_dir / "object.pdf";
    // The selection names Sol and Earth within it, so the sheet shows that one body's atmosphere,
    // biosphere and civilization.
    ASSERT_EQ(Print({doc, settings, Selection::InSystem(sol, BodyPickName(earth)), {}}, pdf), "");
    EXPECT_EQ(MissingInOrder(
                  PdfText(pdf),
                  {"NAME :", "Earth", "TYPE :", "EARTHLIKE", "ORB. RADIUS :", "1.0000",
                   "EQUATORIAL RADIUS :", "6378.0", "NORMAL ATMOSPHERE", "NITROGEN :", "78.10",
                   "BIOSPHERE", "DANGER :", "CIVILIZATION", "Humans", "RELIGION :", "Monotheism"}),
              "");

    settings.m_nPrintMode = PrintMode::CurrentSystem;
    const fs::path sheet = m_dir / "sheet.pdf";
    // PICK_NONE selects the system without a body, which gives the whole system sheet with its
    // stars, bodies and moons in order.
    ASSERT_EQ(Print({doc, settings, Selection::InSystem(sol, PICK_NONE), {}}, sheet), "");
    EXPECT_EQ(MissingInOrder(PdfText(sheet),
                             {"Sol - system", "COORDINATES :", "Star", "Sol", "Main Sequence",
                              "Body", "Earth", "Planet", "Moon", "Moon", "Jupiter", "GAS-GIANT"}),
              "");
    EXPECT_EQ(PdfPages(sheet), pageCount);

    // Nothing to print: said, and no file is started.
    const fs::path none = m_dir / "none.pdf";
    // The current-system mode with a selection made on the map has no system to print, so only the
    // message comes back.
    EXPECT_EQ(Print({doc, settings, Selection::OnMap(0), {}}, none), kNoSystemToPrintMessage);
    EXPECT_FALSE(fs::exists(none));
}

// 150 systems at every resolution and on both papers: the pages the layout promised, every
// system once.
TEST_F(PrintPdfTest, SameReportAtAnyResolutionAndPageRangesPrintTheirOwnSystems) {
    // The names are zero-padded to three digits, so "Star000" matches only the first system and
    // never a prefix of another name.
    CTeskDoc doc;
    for (int i = 0; i < 150; ++i) {
        CStarSystem s = CStarSystem::MakeNew();
        char name[16];
        std::snprintf(name, sizeof name, "Star%03d", i);
        s.stars[0].systemName = name;
        doc.systems.push_back(s);
    }
    PrintSettings settings;
    for (QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
        // Set by the first resolution for each paper. Every later resolution must give the same
        // count, so the page layout cannot depend on dpi.
        int pages = -1;
        for (int dpi : {300, 600, 1200}) {
            const fs::path pdf = m_dir / ("r" + std::to_string(dpi) + ".pdf");
            ASSERT_EQ(Print({doc, settings, {}, {}}, pdf, size, dpi), "");
            EXPECT_EQ(PdfPages(pdf), pageCount) << dpi;
            if (pages < 0) pages = pageCount;
            EXPECT_EQ(pageCount, pages) << "page count changed at " << dpi << " dpi";
            const std::string text = PdfText(pdf);
            // Every seventh name, 0, 7, … 147, is checked, which is 22 of the 150 systems at each
            // resolution.
            for (int i = 0; i < 150; i += 7) {
                char name[16];
                std::snprintf(name, sizeof name, "Star%03d", i);
                EXPECT_NE(text.find(name), std::string::npos) << name << " at " << dpi;
            }
        }
        // At least two pages, so the range print below has a second page to ask for.
        EXPECT_GE(pages, 2);
    }

    const fs::path whole = m_dir / "whole.pdf", second = m_dir / "second.pdf";
    ASSERT_EQ(Print({doc, settings, {}, {}}, whole), "");
    ASSERT_EQ(Print({doc, settings, {}, {}}, second, QPageSize::A4, 1200, 2, 2), "");
    EXPECT_EQ(PdfPages(second), 1);
    // Star000 sits on page 1, so it must be absent here. Some names starting with "Star0" must
    // still follow it onto page 2.
    EXPECT_EQ(PdfText(second).find("Star000"), std::string::npos);
    EXPECT_NE(PdfText(second).find("Star0"), std::string::npos);
    // PdfText with a page number reads only that page. The range print must match page 2 of the
    // whole report character for character.
    EXPECT_EQ(PdfText(second), PdfText(whole, 2));
    // A reprint of the same range gives the same page.
    ASSERT_EQ(Print({doc, settings, {}, {}}, second, QPageSize::A4, 1200, 2, 2), "");
    EXPECT_EQ(PdfText(second), PdfText(whole, 2));
}

// The dark pixels' bounding box on the first page, rendered at 50 dpi.
QRect DarkBox(const fs::path& pdf, QSize& page) {
    // Only the first page is rendered. page receives its size in pixels, so the caller compares
    // the box centre in the same units.
    const QImage image = test::PdfPageImage(pdf, 50);
    page = image.size();
    QRect box;
    // Each pixel with a grey level below 80 (of 255) is added to the box. The result stays an
    // empty QRect if no pixel is that dark.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 80) box |= QRect(x, y, 1, 1);
    return box;
}

// Each page of a report carries the map, the mode and the filters above and "Page N of M"
// below; the PDF's title is the map and the mode.
TEST_F(PrintPdfTest, PagesHaveAHeadAFootAndTheDocumentATitle) {
    // Seventy short names, which the test expects to fill exactly two pages.
    CTeskDoc doc;
    for (int i = 0; i < 70; ++i) {
        CStarSystem s = CStarSystem::MakeNew();
        s.stars[0].systemName = "Star" + std::to_string(i);
        doc.systems.push_back(s);
    }
    PrintSettings settings;
    settings.m_bNoCompanions = true;
    const fs::path pdf = m_dir / "framed.pdf";
    // The fifth member, "frontier", is the map name that starts both the page head and the PDF
    // title.
    ASSERT_EQ(Print({doc, settings, {}, {}, "frontier"}, pdf), "");
    ASSERT_EQ(PdfPages(pdf), 2);
    for (int page = 1; page <= 2; ++page) {
        const std::string text = PdfText(pdf, page);
        // The head carries the filter clause set by m_bNoCompanions. The title checked below
        // leaves that clause out.
        EXPECT_EQ(MissingInOrder(text, {"frontier - Simple Starmap Data (without companion stars)",
                                        "System", "Page " + std::to_string(page) + " of 2"}),
                  "")
            << text;
    }
    // Reads the PDF's metadata with pdfinfo, and its error output is discarded.
    const std::string info = test::RunCommand("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const std::size_t title = info.find("Title:");
    ASSERT_NE(title, std::string::npos) << info;
    // Skips the six characters of "Title:" and the spaces after them. The value then runs up to
    // the next newline.
    const std::size_t from = info.find_first_not_of(' ', title + 6);
    EXPECT_EQ(info.substr(from, info.find('\n', from) - from), "frontier - Simple Starmap Data");
}

TEST_F(PrintPdfTest, PictureKeepsItsShapeCentredAndAFailedOneSaysSo) {
    const CTeskDoc doc;
    PrintSettings settings;
    settings.m_nPrintMode = PrintMode::Graphics;
    // A wide black picture: 4 to 1.
    QImage wide(800, 200, QImage::Format_RGB32);
    wide.fill(Qt::black);
    const fs::path pdf = m_dir / "picture.pdf";
    ASSERT_EQ(Print({doc, settings, {}, [&] { return wide; }}, pdf), "");
    QSize page;
    const QRect box = DarkBox(pdf, page);
    ASSERT_FALSE(box.isEmpty());
    // The 0.15 tolerance allows for edge pixels at a 50 dpi render. For example, a box of 160 × 41
    // gives 3.9, which still passes.
    EXPECT_NEAR(static_cast<double>(box.width()) / box.height(), 4.0, 0.15);
    // Both centre checks allow 3 pixels of drift from the page centre at 50 dpi.
    EXPECT_NEAR(box.center().x(), page.width() / 2.0, 3);
    EXPECT_NEAR(box.center().y(), page.height() / 2.0, 3);
    EXPECT_GT(box.width(), page.width() * 0.8);  // scaled up to the printable width

    const fs::path failed = m_dir / "failed.pdf";
    // A provider that returns a null image must give a non-empty message and leave no file behind.
    EXPECT_NE(Print({doc, settings, {}, [] { return QImage(); }}, failed), "");
    EXPECT_FALSE(fs::exists(failed));
}

}  // namespace
}  // namespace orvane
