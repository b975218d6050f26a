#pragma once

// The printed pages as plain data: texts, ruled lines and circles in points (1/72 inch) from
// the top left of the printable area. Everything is laid out from the page's own size and one
// fixed type size, so a page holds the same lines at any printer resolution; pages are made
// once and then printed (or previewed, or reprinted) by number. Qt-free: text widths come from
// the caller, which knows the font.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/print_blocks.h"

namespace orvane {

// The type size of every report and the distance between two lines, in points.
inline constexpr double kPrintFontPoints = 9;
inline constexpr double kPrintLineHeight = 12;
// The closest the lines of a page may come while the report font's lines stay apart.
inline constexpr double kPrintMinLineHeight = 10;
// "Simple Starmap Data" holds this many rows on a page under its header, so that its page
// count is rows / 65 + 1.
inline constexpr int kSimpleRowsPerPage = 65;

// The printable area in points.
struct PageGeometry {
    double width = 0;
    double height = 0;
};

// The width in points of a UTF-8 text in the report font (bold when asked).
using TextWidth = std::function<double(std::string_view text, bool bold)>;

struct PrintItem {
    enum class Kind { Text, Rule, Circle };
    Kind kind = Kind::Text;
    // Text: the top left corner of its line box; rule: one end; circle: the centre.
    double x = 0, y = 0;
    // Text: the width it may take (already elided to fit); rule: the other end; circle: radius.
    double x2 = 0, y2 = 0;
    std::string text;
    bool bold = false;
    bool filled = false;  // circles
};

struct PrintPage {
    std::vector<PrintItem> items;
    double lineHeight = kPrintLineHeight;  // the distance between two of its lines
};

using PrintLayout = std::vector<PrintPage>;

// How many lines of text fit on a page (at least 1).
int LinesPerPage(const PageGeometry& page);

// The text cut at the end, with an ellipsis, to fit `width` points; unchanged when it fits.
std::string Elide(const std::string& text, double width, bool bold, const TextWidth& measure);
// The text broken into lines of at most `width` points, at spaces where it can, inside words
// where a word alone is too wide. Always at least one line.
std::vector<std::string> Wrap(const std::string& text, double width, const TextWidth& measure);

// "Simple Starmap Data": a ruled table, its header on every page, 65 rows a page where the
// lines fit (closer than the other reports), else as many as fit. The pages are rows / rows a
// page + 1: a listing that fills its last page is followed by one with the header alone.
PrintLayout LayoutSimple(const std::vector<SimpleRow>& rows, const PageGeometry& page,
                         const TextWidth& measure);
// Labelled blocks one after another, a blank line between two; a block that fits on a page is
// not split.
PrintLayout LayoutBlocks(const std::vector<PrintBlock>& blocks, const PageGeometry& page,
                         const TextWidth& measure);
// "Print Current System": the system's stars, an orbit strip and a table of its bodies with
// their moons.
PrintLayout LayoutSystemSheet(const CStarSystem& system, const PageGeometry& page,
                              const TextWidth& measure);

// The running head of a report's pages: the map's name (when it has one) and the mode, then
// what the star map listings leave out (nothing for the other modes).
std::string ReportTitle(const std::string& mapName, PrintMode mode);
std::string ReportFilterText(const PrintSettings& settings);
// The foot's page number: "Page 2 of 5".
std::string PageNumberText(int page, int pages);

// The messages of the two modes that need something to print.
inline constexpr const char* kNothingToPrintMessage =
    "You must select a system, star, planet or moon for printing.";
inline constexpr const char* kNoSystemToPrintMessage =
    "You must enter a system to print the current system.";

// The pages of a text mode (every mode but Graphics), or the message that says why there is
// nothing to print.
struct ReportLayout {
    PrintLayout pages;
    std::string message;  // set when there is nothing to print
};
ReportLayout LayoutReport(const CTeskDoc& doc, const PrintSettings& settings,
                          const Selection& where, const PageGeometry& page,
                          const TextWidth& measure);

}  // namespace orvane
