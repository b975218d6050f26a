#pragma once

// The poster as SVG: text stays text, so that names can be searched and edited in a vector
// editor, in the poster's font; items are grouped by what they show.

#include <ostream>
#include <string>

#include "poster/poster.h"

namespace orvane {

void WritePosterSvg(const Poster& poster, std::ostream& out);
std::string PosterSvg(const Poster& poster);

}  // namespace orvane
