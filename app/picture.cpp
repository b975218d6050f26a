/*
 * Paints the splash picture into a new pixmap of the given size: a dark fill, a star field, a
 * glowing sun, a ringed planet and the name. Every position and size is a fraction of the width or
 * height. The stars come from a fixed seed, so the output depends only on the size. The ring is
 * drawn in two halves around the planet's disc, so the planet hides its far side.
 */
#include "app/picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdint>

namespace orvane {

QPixmap OrvanePicture(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(QColor(4, 6, 20));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();

    // Stars from a fixed linear congruential sequence, so the field never changes.
    std::uint32_t seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Takes the seed's top 24 bits and divides by 2^24, giving a value in [0, 1).
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < 260; ++i) {
        const double x = next() * w, y = next() * h, b = next();
        p.setPen(Qt::NoPen);
        // Brightness b sets colour, opacity and size together: b = 0 gives a faint bluish dot of
        // radius 0.4, b = 1 an opaque white one of radius 1.6. Squaring b keeps most stars small.
        p.setBrush(QColor::fromRgbF(0.75 + 0.25 * b, 0.8 + 0.2 * b, 1.0, 0.35 + 0.65 * b));
        const double r = 0.4 + 1.2 * b * b;
        p.drawEllipse(QPointF(x, y), r, r);
    }

    // A distant sun glowing at the upper left.
    QRadialGradient glow(QPointF(w * 0.12, h * 0.18), h * 0.35);
    glow.setColorAt(0, QColor(255, 240, 200, 230));
    glow.setColorAt(0.08, QColor(255, 210, 140, 160));
    glow.setColorAt(1, QColor(255, 160, 60, 0));
    p.setBrush(glow);
    // Drawn at the gradient's own radius, so the glow fades to fully transparent exactly at its
    // edge.
    p.drawEllipse(QPointF(w * 0.12, h * 0.18), h * 0.35, h * 0.35);

    const QPointF centre(w * 0.62, h * 0.55);
    const double radius = h * 0.28;
    const QRectF ring(centre.x() - radius * 2.1, centre.y() - radius * 0.45, radius * 4.2,
                      radius * 0.9);
    auto drawRing = [&](bool front) {
        QPainterPath band;
        band.addEllipse(ring);
        // Under QPainterPath's default odd-even fill the inset ellipse becomes a hole, leaving a
        // flat band.
        band.addEllipse(
            ring.adjusted(radius * 0.45, radius * 0.12, -radius * 0.45, -radius * 0.12));
        QPainterPath half;
        half.addRect(QRectF(0, front ? centre.y() : 0, w, front ? h - centre.y() : centre.y()));
        p.setBrush(QColor(210, 190, 150, front ? 200 : 150));
        p.setPen(Qt::NoPen);
        p.drawPath(band.intersected(half));
    };
    // The back half (above the centre) is drawn before the body and the front half after it, so
    // the disc covers the ring's far side.
    drawRing(false);
    QRadialGradient body(centre - QPointF(radius * 0.45, radius * 0.5), radius * 1.6);
    body.setColorAt(0, QColor(120, 170, 230));
    body.setColorAt(0.55, QColor(40, 80, 150));
    body.setColorAt(1, QColor(5, 10, 30));
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);
    drawRing(true);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(static_cast<int>(h * 0.16));
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 115);
    p.setFont(font);
    p.setPen(QColor(230, 235, 255));
    p.drawText(QRectF(w * 0.05, h * 0.72, w * 0.9, h * 0.22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("ORVANE"));
    return pixmap;
}

}  // namespace orvane
