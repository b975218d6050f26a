#pragma once

// The poster's primitives painted with QPainter: into a PDF (vector only, fonts embedded), a
// PNG at a chosen resolution within a bounded size, or a preview picture.

#include <QImage>
#include <string>

#include "poster/poster.h"

class QPainter;

namespace orvane {

// Paints the poster on a painter whose units are the poster's points.
void PaintPoster(QPainter& painter, const Poster& poster);

// The most pixels a PNG poster holds: beyond, its resolution is lowered to fit.
inline constexpr long long kMaxPosterPixels = 64'000'000;
inline constexpr int kMinPosterDpi = 30, kMaxPosterDpi = 1200;
// The resolution a PNG of the poster is written at: `dpi` within kMinPosterDpi..kMaxPosterDpi,
// lowered so that the picture holds at most kMaxPosterPixels.
int PosterPngDpi(const Poster& poster, int dpi);

// The poster in a picture whose longer side is `longSide` pixels.
QImage PosterImage(const Poster& poster, int longSide);

enum class PosterFormat { Svg, Pdf, Png };
// By the file name's extension, whatever its case.
std::optional<PosterFormat> PosterFormatOf(const std::string& path);

// Writes the poster in the format its name asks for (a PNG at PosterPngDpi(dpi)). The file is
// written whole or not at all. Returns the error to show, or empty.
std::string WritePosterFile(const Poster& poster, const std::string& path, int dpi);

}  // namespace orvane
