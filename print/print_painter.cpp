#include "print/print_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <memory>

namespace orvane {

namespace {

constexpr double kPointsPerInch = 72;

QFont ReportFont(bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kPrintFontPoints);
    font.setBold(bold);
    return font;
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void PaintPage(QPainter& painter, const PrintPage& page, double scale) {
    const QFont fonts[2] = {ReportFont(false), ReportFont(true)};
    painter.setPen(QPen(Qt::black, 0.5 * scale));
    for (const PrintItem& item : page.items) {
        switch (item.kind) {
            case PrintItem::Kind::Text:
                painter.setFont(fonts[item.bold ? 1 : 0]);
                painter.drawText(QRectF(item.x * scale, item.y * scale, item.x2 * scale,
                                        kPrintLineHeight * scale),
                                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                                 ToQString(item.text));
                break;
            case PrintItem::Kind::Rule:
                painter.drawLine(QPointF(item.x * scale, item.y * scale),
                                 QPointF(item.x2 * scale, item.y2 * scale));
                break;
            case PrintItem::Kind::Circle:
                painter.setBrush(item.filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
                painter.drawEllipse(QPointF(item.x * scale, item.y * scale), item.x2 * scale,
                                    item.x2 * scale);
                break;
        }
    }
}

// The picture scaled to fit the printable area, its aspect ratio kept, centred.
void PaintPicture(QPainter& painter, const QImage& image, const QRectF& area) {
    const QSizeF size = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.x() + (area.width() - size.width()) / 2,
                        area.y() + (area.height() - size.height()) / 2, size.width(),
                        size.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

// The pages of the printer's range, 0-based; all pages when it names none.
std::pair<int, int> PageRange(const QPrinter& printer, int pages) {
    int first = 0, last = pages - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() - 1 : last);
    }
    return {first, last};
}

}  // namespace

TextWidth ReportTextWidth(const QPaintDevice& device) {
    const double toPoints = kPointsPerInch / device.logicalDpiX();
    auto metrics = std::make_shared<std::pair<QFontMetricsF, QFontMetricsF>>(
        QFontMetricsF(ReportFont(false), &device), QFontMetricsF(ReportFont(true), &device));
    return [metrics, toPoints](std::string_view text, bool bold) {
        const QFontMetricsF& m = bold ? metrics->second : metrics->first;
        return m.horizontalAdvance(ToQString(text)) * toPoints;
    };
}

PageGeometry PrintableArea(const QPrinter& printer) {
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    return {area.width(), area.height()};
}

std::string PrintPrecondition(const PrintJob& job) {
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
    if (job.settings.m_nPrintMode == PrintMode::Graphics) return 1;
    const ReportLayout layout = LayoutReport(job.doc, job.settings, job.where,
                                             PrintableArea(printer), ReportTextWidth(printer));
    return std::max<int>(1, static_cast<int>(layout.pages.size()));
}

std::string PrintTo(QPrinter& printer, const PrintJob& job) {
    QImage picture;
    ReportLayout layout;
    if (job.settings.m_nPrintMode == PrintMode::Graphics) {
        picture = job.picture ? job.picture() : QImage();
        if (picture.isNull()) return "The picture could not be drawn; nothing was printed.";
        layout.pages.emplace_back();
    } else {
        layout = LayoutReport(job.doc, job.settings, job.where, PrintableArea(printer),
                              ReportTextWidth(printer));
        if (!layout.message.empty()) return layout.message;
    }
    const auto [first, last] = PageRange(printer, static_cast<int>(layout.pages.size()));
    if (first > last) return "The pages chosen are not in the document.";

    QPainter painter;
    if (!painter.begin(&printer)) return "The printer could not be started.";
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = printer.logicalDpiX() / kPointsPerInch;
    for (int page = first; page <= last; ++page) {
        if (page > first) printer.newPage();
        if (!picture.isNull())
            PaintPicture(painter, picture, QRectF(0, 0, printer.width(), printer.height()));
        else
            PaintPage(painter, layout.pages[static_cast<std::size_t>(page)], scale);
    }
    if (!painter.end()) return "The printer could not finish the pages.";
    return {};
}

}  // namespace orvane
