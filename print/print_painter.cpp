/*
 * Turns laid-out report pages into drawing on a printer. PrintTo lays the job out with
 * LayoutReport and takes the printer's page range. It then paints each page's items through a
 * ReportFace, with a head and foot in the margins, or, for Graphics mode, a single scaled picture.
 * Layout works in points, and at paint time a scale of the printer's logical DPI over 72 turns
 * points into device pixels. ReportTextWidth gives the layout a measuring function built on the
 * same ReportFace the painting uses, so measured and drawn widths agree. Running out of memory
 * during layout or painting becomes a message rather than an exception.
 */
#include "print/print_painter.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <algorithm>
#include <memory>
#include <new>

namespace orvane {

namespace {

// Dividing a device's logical DPI by this gives device pixels per point; for example, a 600 dpi
// printer gives a scale of 8.33.
constexpr double kPointsPerInch = 72;

// Every report text uses one size, and only the weight varies. The sans-serif style hint lets Qt
// match a similar family when the named one is not installed.
QFont ReportFont(bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kPrintFontPoints);
    font.setBold(bold);
    return font;
}

// The explicit length means the view need not be null-terminated.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The report font at a device's resolution. A text whose every character the font holds is
// measured and drawn as a run of the font's own glyphs, several times quicker than laying each
// text out; any other goes through the painter's full text layout, which finds other fonts
// for what this one lacks. Widths and drawing take the same road, so what was measured to fit
// does fit.
class ReportFace {
public:
    // Index 0 is the regular face and 1 the bold, so a bool selects a face by indexing. The raw
    // font's pixel size is points times vertical DPI over 72; for example, 10 pt at 600 dpi gives
    // 83.3 pixels. The metrics are tied to the device, so fallback widths come out in the same
    // pixels.
    explicit ReportFace(const QPaintDevice& device) {
        for (int b = 0; b < 2; ++b) {
            m_fonts[b] = ReportFont(b == 1);
            m_raw[b] = QRawFont::fromFont(m_fonts[b]);
            m_raw[b].setPixelSize(kPrintFontPoints * device.logicalDpiY() / kPointsPerInch);
            m_metrics[b] = std::make_unique<QFontMetricsF>(m_fonts[b], &device);
        }
    }

    // In device pixels.
    double Width(const QString& text, bool bold) const {
        QVector<quint32> glyphs;
        // When any character lacks a glyph, the full text layout measures the text. Otherwise the
        // width is the sum of the raw font's x advances, one per glyph.
        if (!Glyphs(text, bold, glyphs)) return m_metrics[bold]->horizontalAdvance(text);
        double width = 0;
        for (const QPointF& a : m_raw[bold].advancesForGlyphIndexes(glyphs)) width += a.x();
        return width;
    }
    // Both values come from the regular face only, so bold and regular text share one baseline.
    double Ascent() const { return m_metrics[0]->ascent(); }
    double Descent() const { return m_metrics[0]->descent(); }

    // The text with its baseline starting at `at`.
    void Draw(QPainter& painter, QPointF at, const QString& text, bool bold) const {
        QVector<quint32> glyphs;
        if (!Glyphs(text, bold, glyphs)) {
            painter.setFont(m_fonts[bold]);
            painter.drawText(at, text);
            return;
        }
        // Each glyph sits at the running sum of the advances before it, measured from `at`. The
        // first is at (0,0), the second at the first glyph's advance, and so on. These are the
        // same sums Width adds, so a run ends where Width said it would.
        QVector<QPointF> positions;
        positions.reserve(glyphs.size());
        QPointF pen;
        for (const QPointF& advance : m_raw[bold].advancesForGlyphIndexes(glyphs)) {
            positions.push_back(pen);
            pen += advance;
        }
        QGlyphRun run;
        run.setRawFont(m_raw[bold]);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(at, run);
    }

private:
    bool Glyphs(const QString& text, bool bold, QVector<quint32>& glyphs) const {
        // If the raw font could not be made from the QFont, every text takes the full layout path.
        if (!m_raw[bold].isValid()) return false;
        glyphs = m_raw[bold].glyphIndexesForString(text);
        // Glyph index 0 is a font's missing-glyph mark, so any 0 sends the whole text down the
        // full layout path.
        return std::find(glyphs.begin(), glyphs.end(), 0u) == glyphs.end();
    }

    QFont m_fonts[2];
    QRawFont m_raw[2];
    // Held through pointers because QFontMetricsF has no default constructor with which to fill an
    // array.
    std::unique_ptr<QFontMetricsF> m_metrics[2];
};

// Item coordinates are in points and are multiplied by `scale` into device pixels. A text item's y
// is the top of its line, so the baseline offset is added to it. For example, a 12 pt line at
// scale 8.33 is 100 pixels; with ascent 80 and descent 20, the baseline lies (100+80-20)/2 = 80
// pixels below the line's top.
void PaintPage(QPainter& painter, const ReportFace& face, const PrintPage& page, double scale) {
    // Texts sit on a baseline that centres the font's height in the line.
    const double baseline = (page.lineHeight * scale + face.Ascent() - face.Descent()) / 2;
    // Rules and circle outlines are half a point wide at any resolution.
    painter.setPen(QPen(Qt::black, 0.5 * scale));
    for (const PrintItem& item : page.items) {
        switch (item.kind) {
            case PrintItem::Kind::Text:
                face.Draw(painter, QPointF(item.x * scale, item.y * scale + baseline),
                          ToQString(item.text), item.bold);
                break;
            case PrintItem::Kind::Rule:
                painter.drawLine(QPointF(item.x * scale, item.y * scale),
                                 QPointF(item.x2 * scale, item.y2 * scale));
                break;
            case PrintItem::Kind::Circle:
                // The brush stays on the painter, so it is set again for every circle. A circle's
                // x2 holds its radius in points, used for both axes.
                painter.setBrush(item.filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
                painter.drawEllipse(QPointF(item.x * scale, item.y * scale), item.x2 * scale,
                                    item.x2 * scale);
                break;
        }
    }
}

// The head and foot of a report page, in the page's margins where they have room for them: the
// title and filters left above a rule, the date left and the page number right below the text.
void PaintFrame(QPainter& painter, const ReportFace& face, const QPrinter& printer,
                const TextWidth& measure, const std::string& head, const std::string& page,
                double scale) {
    // Margins are read in points to compare them with the line height. A head or foot is drawn
    // only when its margin holds two lines. The painter's origin is the printable area's top-left,
    // so a negative y lands in the top margin and a y past area.height lands in the bottom one.
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Point);
    const PageGeometry area = PrintableArea(printer);
    const double line = kPrintLineHeight;
    const double baseline = (line * scale + face.Ascent() - face.Descent()) / 2;
    auto text = [&](double x, double y, const std::string& t) {
        face.Draw(painter, QPointF(x * scale, y * scale + baseline), ToQString(t), false);
    };
    if (margins.top() >= 2 * line) {
        // The head is elided to the area's width with the same measure the layout uses. The rule
        // goes half a line above the printable area.
        text(0, -1.75 * line, Elide(head, area.width, false, measure));
        const double rule = -0.5 * line * scale;
        painter.drawLine(QPointF(0, rule), QPointF(area.width * scale, rule));
    }
    if (margins.bottom() >= 2 * line) {
        const double y = area.height + 0.75 * line;
        text(0, y, QDate::currentDate().toString(Qt::ISODate).toStdString());
        // The page number is right-aligned by subtracting its measured width from the area's
        // width.
        text(area.width - measure(page, false), y, page);
    }
}

// The picture scaled to fit the printable area, its aspect ratio kept, centred.
void PaintPicture(QPainter& painter, const QImage& image, const QRectF& area) {
    // For example, a 2400×1600 image in a 500×800 area scales to 500×333.3 and is moved down by
    // (800-333.3)/2 = 233.3.
    const QSizeF size = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.x() + (area.width() - size.width()) / 2,
                        area.y() + (area.height() - size.height()) / 2, size.width(),
                        size.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

// The pages of the printer's range, 0-based; all pages when it names none.
std::pair<int, int> PageRange(const QPrinter& printer, int pages) {
    // Printer pages are 1-based, and a fromPage of 0 means no range was chosen. A toPage of 0
    // keeps the last page, and a toPage past the end is clipped, so pages 3–9 of a 5-page job give
    // (2, 4). A fromPage past the end gives first > last.
    int first = 0, last = pages - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() - 1 : last);
    }
    return {first, last};
}

}  // namespace

TextWidth ReportTextWidth(const QPaintDevice& device) {
    // The closure holds the face through a shared_ptr, so the face lives as long as any copy of
    // the closure. Device-pixel widths are scaled by 72 over the horizontal DPI; for example, 83.3
    // pixels at 600 dpi is 10 points.
    const double toPoints = kPointsPerInch / device.logicalDpiX();
    auto face = std::make_shared<const ReportFace>(device);
    return [face, toPoints](std::string_view text, bool bold) {
        return face->Width(ToQString(text), bold) * toPoints;
    };
}

void UseReportMargins(QPrinter& printer) {
    const QMarginsF margins(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm);
    // All four sides get the same margin.
    printer.setPageMargins(margins, QPageLayout::Millimeter);
}

PageGeometry PrintableArea(const QPrinter& printer) {
    // paintRect is the page minus its margins; in points, it does not depend on the printer's
    // resolution.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    return {area.width(), area.height()};
}

std::string PrintPrecondition(const PrintJob& job) {
    // Only the two modes that print one record can fail before layout. An empty string lets
    // printing go on.
    switch (job.settings.m_nPrintMode) {
        case PrintMode::SelectedObject:
            return SelectedObjectBlock(job.doc, job.where) ? "" : kNothingToPrintMessage;
        case PrintMode::CurrentSystem:
            return CurrentSystemOf(job.doc, job.where) ? "" : kNoSystemToPrintMessage;
        default:
            return {};
    }
}

int PageCount(const PrintJob& job, const QPrinter& printer) {
    // Graphics mode always prints one page. A report is laid out in full just to count its pages,
    // and the count is at least 1, so an empty listing still has one page.
    if (job.settings.m_nPrintMode == PrintMode::Graphics) return 1;
    try {
        const ReportLayout layout = LayoutReport(job.doc, job.settings, job.where,
                                                 PrintableArea(printer), ReportTextWidth(printer));
        return std::max<int>(1, static_cast<int>(layout.pages.size()));
    } catch (const std::bad_alloc&) {
        return 1;  // printing will say that memory ran out
    }
}

namespace {

std::string PrintPages(QPrinter& printer, const PrintJob& job) {
    QImage picture;
    ReportLayout layout;
    // Graphics mode gets one empty page entry, so the page loop runs once for the picture. A
    // report's layout message ends the job before the printer is started.
    if (job.settings.m_nPrintMode == PrintMode::Graphics) {
        picture = job.picture ? job.picture() : QImage();
        if (picture.isNull()) return "The picture could not be drawn; nothing was printed.";
        layout.pages.emplace_back();
    } else {
        layout = LayoutReport(job.doc, job.settings, job.where, PrintableArea(printer),
                              ReportTextWidth(printer));
        if (!layout.message.empty()) return layout.message;
    }
    const std::string title = ReportTitle(job.mapName, job.settings.m_nPrintMode);
    const std::string filters = ReportFilterText(job.settings);
    // For example, a title and filter text give "title (filters)"; without filters, the head is
    // the title alone.
    const std::string head = filters.empty() ? title : title + " (" + filters + ")";
    printer.setDocName(ToQString(title));
    const auto [first, last] = PageRange(printer, static_cast<int>(layout.pages.size()));
    // This happens when the range starts past the last page.
    if (first > last) return "The pages chosen are not in the document.";

    QPainter painter;
    if (!painter.begin(&printer)) return "The printer could not be started.";
    painter.setRenderHint(QPainter::Antialiasing);
    // Points become device pixels by the horizontal DPI; the same scale is applied to both axes.
    const double scale = printer.logicalDpiX() / kPointsPerInch;
    const ReportFace face(printer);
    const TextWidth measure = ReportTextWidth(printer);
    const int pages = static_cast<int>(layout.pages.size());
    for (int page = first; page <= last; ++page) {
        // The first page is the one begin() opened, so newPage() is called only between pages.
        if (page > first) printer.newPage();
        if (!picture.isNull()) {
            // The picture fills the printable area in device pixels and has no head or foot.
            PaintPicture(painter, picture, QRectF(0, 0, printer.width(), printer.height()));
            continue;
        }
        PaintPage(painter, face, layout.pages[static_cast<std::size_t>(page)], scale);
        // "Page N of M" counts every page of the layout, not only those in the range.
        PaintFrame(painter, face, printer, measure, head, PageNumberText(page + 1, pages), scale);
    }
    if (!painter.end()) return "The printer could not finish the pages.";
    return {};
}

}  // namespace

std::string PrintTo(QPrinter& printer, const PrintJob& job) {
    // Only out-of-memory becomes a message; other exceptions reach the caller.
    try {
        return PrintPages(printer, job);
    } catch (const std::bad_alloc&) {
        return kPrintOutOfMemoryMessage;
    }
}

}  // namespace orvane
