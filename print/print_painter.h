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
// The printable area of the printer's page in points: the same at every resolution.
PageGeometry PrintableArea(const QPrinter& printer);

// One print: what to print, and for "Print Graphics" how to get the picture (a null image
// when it could not be drawn).
struct PrintJob {
    const CTeskDoc& doc;
    const PrintSettings& settings;
    PrintSelection where;
    std::function<QImage()> picture;
};

// The message that says why nothing can be printed (nothing selected, not inside a system),
// or empty.
std::string PrintPrecondition(const PrintJob& job);

// How many pages the job has on this printer's page.
int PageCount(const PrintJob& job, const QPrinter& printer);

// Lays the job out once for the printer's page and prints the pages of the printer's range
// (every page when it has none). Returns the message to show when it failed, else empty.
std::string PrintTo(QPrinter& printer, const PrintJob& job);

}  // namespace orvane
