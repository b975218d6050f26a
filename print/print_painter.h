#pragma once

// Draws the laid-out report pages and the view's picture on a printer (or a PDF file, or the
// print preview), and the one print job that the print command, the preview and
// `orvane-cli report` share.

#include <QImage>
#include <functional>
#include <string>

#include "print/page_layout.h"

class QPrinter;
class QPaintDevice;

namespace orvane {

// Text widths in points in the report font, as drawn on `device`.
TextWidth ReportTextWidth(const QPaintDevice& device);
// The margins of a report page, clear of the edge that printers cannot reach, unless the user
// sets others in the print dialog's page setup.
inline constexpr double kReportMarginMm = 15;
// Gives the printer's page layout the report margins; its page size and orientation stay.
// The window and `orvane-cli report` both start from it, so they print the same pages.
void UseReportMargins(QPrinter& printer);
// The printable area of the printer's page in points: the same at every resolution.
PageGeometry PrintableArea(const QPrinter& printer);

// One print: what to print, and for "Print Graphics" how to get the picture (a null image
// when it could not be drawn).
struct PrintJob {
    const CTeskDoc& doc;
    const PrintSettings& settings;
    Selection where;
    std::function<QImage()> picture;
    // The map file's name without its folder and extension; empty for a map never saved.
    std::string mapName = {};
};

// The message that says why nothing can be printed (nothing selected, not inside a system),
// or empty.
std::string PrintPrecondition(const PrintJob& job);

// How many pages the job has on this printer's page.
int PageCount(const PrintJob& job, const QPrinter& printer);

// The long side of the picture "Print Graphics" renders, in pixels: sharp on paper without
// asking too much of a software renderer.
inline constexpr int kPictureSide = 2400;

// What printing says when memory runs out; the map is left as it was.
inline constexpr const char* kPrintOutOfMemoryMessage =
    "There is not enough memory to print this; nothing was printed. The map is unchanged.";

// Lays the job out once for the printer's page and prints the pages of the printer's range
// (every page when it has none), each report page under a head (the map, the mode and the
// listing's filters) and over a foot (the date and "Page N of M") in its margins; the
// document's title is the head's. Returns the message to show when it failed, else empty.
std::string PrintTo(QPrinter& printer, const PrintJob& job);

}  // namespace orvane
