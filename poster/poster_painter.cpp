/*
 * Paints a poster's shapes with QPainter and writes the poster to a PDF, PNG or SVG file.
 * PaintPoster visits a ShapePainter over each item's shape in list order, so later items cover
 * earlier ones. It expects a painter already scaled so that one unit is one poster point: Render
 * scales by pixels per point and WritePdf by resolution / 72 before calling it. WritePosterFile
 * chooses the writer from the path's extension, falls back to SVG, and writes through QSaveFile,
 * returning an error text or an empty string.
 */
#include "poster/poster_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cmath>

#include "poster/svg_writer.h"

namespace orvane {

namespace {

QColor ToQColor(PosterColour c) { return QColor(c.r, c.g, c.b); }

class ShapePainter {
public:
    ShapePainter(QPainter& painter, const QString& family) : m_painter(painter), m_family(family) {}

    void operator()(const PosterRect& r) {
        Paint(r.fill, r.stroke, r.strokeColour);
        m_painter.drawRect(QRectF(r.x, r.y, r.width, r.height));
    }
    void operator()(const PosterLine& l) {
        QPen pen(ToQColor(l.colour), l.width);
        // A flat cap ends the stroke exactly at its endpoints, where Qt's default square cap would
        // reach half the width past each end.
        pen.setCapStyle(Qt::FlatCap);
        m_painter.setPen(pen);
        m_painter.drawLine(QPointF(l.x0, l.y0), QPointF(l.x1, l.y1));
    }
    void operator()(const PosterDisc& d) {
        Paint(d.fill, d.stroke, d.strokeColour);
        m_painter.drawEllipse(QPointF(d.x, d.y), d.radius, d.radius);
    }
    void operator()(const PosterText& t) {
        // For the PDF at 1200 dpi, a 12-point text gets 12 * 72 / 1200 = 0.72 device points, and
        // the painter's 1200 / 72 scale brings that back to 12 points on the page.
        QFont font(m_family);
        font.setStyleHint(QFont::SansSerif);
        // The painter's unit is a point; the font's size is in the device's points.
        font.setPointSizeF(t.size * 72.0 / m_painter.device()->logicalDpiY());
        font.setBold(t.bold);
        m_painter.setFont(font);
        m_painter.setPen(ToQColor(t.colour));
        const QString text =
            QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size()));
        double x = t.x;
        // The width is measured with the device's metrics and x moves left by half of it for
        // Middle or all of it for End: a 40-point text at x 100 starts at 80 or at 60.
        if (t.anchor != TextAnchor::Start) {
            const double width = QFontMetricsF(font, m_painter.device()).horizontalAdvance(text);
            x -= t.anchor == TextAnchor::Middle ? width / 2 : width;
        }
        m_painter.drawText(QPointF(x, t.y), text);
    }
    void operator()(const PosterPolygon& p) {
        QPolygonF polygon;
        for (const auto& [x, y] : p.points) polygon << QPointF(x, y);
        // save and restore keep this opacity from reaching the items painted after the polygon.
        m_painter.save();
        m_painter.setOpacity(p.opacity);
        // A stroke of 0 gives no pen, so the polygon is fill only.
        Paint(p.fill, 0, {});
        m_painter.drawPolygon(polygon);
        m_painter.restore();
    }

private:
    // No fill gives an empty brush, and a stroke of 0 or less gives no pen, so a shape may be
    // outline only, fill only, or neither.
    void Paint(const std::optional<PosterColour>& fill, float stroke, PosterColour strokeColour) {
        m_painter.setBrush(fill ? QBrush(ToQColor(*fill)) : QBrush(Qt::NoBrush));
        m_painter.setPen(stroke > 0 ? QPen(ToQColor(strokeColour), stroke) : QPen(Qt::NoPen));
    }
    QPainter& m_painter;
    QString m_family;
};

std::string WritePdf(const Poster& poster, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return "cannot write '" + path.toStdString() + "'";
    {
        // The painter ends inside this block so the PDF is complete before commit runs; the early
        // returns never reach commit, and QSaveFile drops the temporary file.
        QPdfWriter pdf(&file);
        // In millimetres: a size in points would be rounded to whole points.
        pdf.setPageSize(QPageSize(QSizeF(poster.width / kPointsPerMm, poster.height / kPointsPerMm),
                                  QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // At 1200 dpi the scale below is 1200 / 72, about 16.67, which makes one painter unit one
        // point.
        pdf.setResolution(1200);
        pdf.setCreator(QStringLiteral("Orvane"));
        pdf.setTitle(QStringLiteral("Star map poster"));
        QPainter painter;
        if (!painter.begin(&pdf)) return "cannot write '" + path.toStdString() + "'";
        painter.scale(pdf.resolution() / 72.0, pdf.resolution() / 72.0);
        PaintPoster(painter, poster);
        painter.end();
    }
    if (!file.commit()) return "cannot write '" + path.toStdString() + "'";
    return {};
}

// The size is rounded and kept at least 1 pixel: 595 points at 2 pixels a point gives 1190 pixels.
// A null image, where allocation fails, is returned unpainted.
QImage Render(const Poster& poster, double pixelsPerPoint) {
    const int w = std::max(1, static_cast<int>(std::lround(poster.width * pixelsPerPoint)));
    const int h = std::max(1, static_cast<int>(std::lround(poster.height * pixelsPerPoint)));
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) return image;
    // The RGB32 image has no alpha, so the background is filled before the items are painted over
    // it.
    image.fill(ToQColor(poster.background));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(pixelsPerPoint, pixelsPerPoint);
    PaintPoster(painter, poster);
    return image;
}

}  // namespace

void PaintPoster(QPainter& painter, const Poster& poster) {
    ShapePainter paint(painter, QString::fromStdString(poster.font));
    for (const PosterItem& item : poster.items) std::visit(paint, item.shape);
}

// For a 2000 by 1000 point poster, inches is 2,000,000 / 5184, about 385.8 square inches. The
// limit is then sqrt(64,000,000 / 385.8), about 407.3, so a request for 600 dpi becomes 407. The
// 1e-6 floor avoids dividing by zero for an empty poster.
int PosterPngDpi(const Poster& poster, int dpi) {
    dpi = std::clamp(dpi, kMinPosterDpi, kMaxPosterDpi);
    const double inches = static_cast<double>(poster.width) * poster.height / (72.0 * 72.0);
    const double most = std::sqrt(static_cast<double>(kMaxPosterPixels) / std::max(inches, 1e-6));
    return std::max(1, std::min(dpi, static_cast<int>(std::floor(most))));
}

// The scale is longSide, kept within 16 to 8192, divided by the longer side. For 1000 by 500
// points and 800 pixels that is 0.8 pixels a point, giving 800 by 400.
QImage PosterImage(const Poster& poster, int longSide) {
    const double side = std::max(poster.width, poster.height);
    return Render(poster, std::clamp(longSide, 16, 8192) / std::max(side, 1.0));
}

std::optional<PosterFormat> PosterFormatOf(const std::string& path) {
    const QString suffix = QString::fromStdString(path).section('.', -1).toLower();
    // section returns the whole path when it has no dot, so that case is rejected here. Otherwise
    // "map.PNG" gives "png".
    if (!QString::fromStdString(path).contains('.')) return std::nullopt;
    if (suffix == "svg") return PosterFormat::Svg;
    if (suffix == "pdf") return PosterFormat::Pdf;
    if (suffix == "png") return PosterFormat::Png;
    return std::nullopt;
}

std::string WritePosterFile(const Poster& poster, const std::string& path, int dpi) {
    const QString name = QString::fromStdString(path);
    const std::string cannot = "cannot write '" + path + "'";
    // A missing or unknown extension is written as SVG.
    switch (PosterFormatOf(path).value_or(PosterFormat::Svg)) {
        case PosterFormat::Pdf:
            return WritePdf(poster, name);
        case PosterFormat::Png: {
            const QImage image = Render(poster, PosterPngDpi(poster, dpi) / 72.0);
            if (image.isNull()) return "not enough memory for a picture of this size";
            QSaveFile file(name);
            if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
                return cannot;
            return {};
        }
        case PosterFormat::Svg:
            break;
    }
    QSaveFile file(name);
    const std::string svg = PosterSvg(poster);
    // A short write counts as failure, so commit runs only after every byte is written.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(svg.data(), static_cast<qint64>(svg.size())) !=
            static_cast<qint64>(svg.size()) ||
        !file.commit())
        return cannot;
    return {};
}

}  // namespace orvane
