// poster: the whole map as a vector poster (SVG or PDF) or a picture (PNG), as the window's
// Export Poster writes it.

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "cli/commands.h"
#include "cli/render_options.h"
#include "model/star_map_file.h"
#include "poster/poster.h"
#include "poster/poster_painter.h"

namespace orvane::cli {

namespace {

// The same text goes to stdout with status 0 when help is asked for, and to stderr with status 2
// after a wrong call.
int PosterUsage(bool help) {
    std::fprintf(
        help ? stdout : stderr,
        "usage: orvane-cli poster MAP.str -o OUT.svg|OUT.pdf|OUT.png [--paper A2]\n"
        "                 [--landscape] [--theme light|dark] [--title TEXT]\n"
        "                 [--subtitle TEXT] [--date TEXT] [--view 2d|3d] [--tilt DEG]\n"
        "                 [--turn DEG] [--margin MM] [--dpi N] [--no-labels] [--no-routes]\n"
        "                 [--territories]\n"
        "Draws the whole map on one sheet: the grid with a scale bar, the systems by\n"
        "spectral class with a legend, the routes, the names placed so that none lies\n"
        "over another, a title block and the compass of the axes. The format follows\n"
        "the output's extension: SVG and PDF are vector (PDF with its fonts embedded),\n"
        "PNG is a picture at --dpi (default 300), lowered to keep it within 64\n"
        "million pixels.\n"
        "--paper: A4, A3, A2 (default), A1, A0, Letter, Tabloid, or WxH in millimetres.\n"
        "--theme: dark (the screen's colours, default) or light (for printing).\n"
        "--view 3d: the map seen tilted by --tilt (default -60) and turned by --turn\n"
        "degrees, with drop lines to the grid.\n"
        "--title defaults to the map's file name, --date to today.\n"
        "--territories tints each controlling entity's room and draws its borders (see\n"
        "orvane-cli territories --help).\n");
    return help ? 0 : 2;
}

// Paper names are tried first; otherwise the text must be WxH in millimetres. sscanf returns 3
// only when nothing follows the height. "300x400" sets 300 by 400, while "300x400mm" yields 4
// conversions and is refused, and so is "300 x 400", because the space lands in x.
bool ParsePaper(const std::string& text, PosterOptions& options) {
    if (const auto paper = PaperNamed(text)) {
        options.paperWidthMm = paper->widthMm;
        options.paperHeightMm = paper->heightMm;
        return true;
    }
    float w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%f%c%f%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X'))
        return false;
    // The range test is written negated so that a NaN, which fails every comparison, is refused
    // along with out-of-range sizes.
    if (!(w >= kMinPaperMm && w <= kMaxPaperMm && h >= kMinPaperMm && h <= kMaxPaperMm))
        return false;
    options.paperWidthMm = w;
    options.paperHeightMm = h;
    return true;
}

// Today's local date as year-month-day; the ten characters and the terminator fit in the 16-byte
// buffer.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

}  // namespace

int MakePoster(const Args& args) {
    std::string input, output;
    PosterOptions options;
    // The default sheet is set before parsing, so --paper overrides it. --landscape is a separate
    // flag and leaves these sizes as given.
    options.paperWidthMm = 420;
    options.paperHeightMm = 594;
    // These flags record whether a default was overridden, because the date and tilt defaults are
    // applied only after every argument has been read.
    bool dateGiven = false, tiltGiven = false, territories = false;
    int dpi = 300;
    // Reports a rejected value with what it was meant to be and gives the usage status 2.
    const auto bad = [](const char* what, const std::string& value) {
        std::fprintf(stderr, "orvane-cli: bad %s '%s'\n", what, value.c_str());
        return 2;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        // Help is honoured wherever it appears before the first error, and ends the command
        // without reading a map.
        if (a == "--help" || a == "-h") return PosterUsage(true);
        if (a == "-o" && hasValue) {
            output = args[++i];
        } else if (a == "--paper" && hasValue) {
            if (!ParsePaper(args[++i], options)) return bad("paper", args[i]);
        } else if (a == "--landscape") {
            options.landscape = true;
        } else if (a == "--theme" && hasValue) {
            const std::string& theme = args[++i];
            if (theme != "light" && theme != "dark") return bad("theme", theme);
            options.theme = theme == "light" ? PosterTheme::Light : PosterTheme::Dark;
        } else if (a == "--title" && hasValue) {
            options.title = args[++i];
        } else if (a == "--subtitle" && hasValue) {
            options.subtitle = args[++i];
        } else if (a == "--date" && hasValue) {
            options.date = args[++i];
            dateGiven = true;
        } else if (a == "--view" && hasValue) {
            const std::string& view = args[++i];
            if (view != "2d" && view != "3d") return bad("view", view);
            // Any view other than 2d or 3d has already been refused, so flat is true only for 2d.
            options.flat = view == "2d";
        } else if ((a == "--tilt" || a == "--turn") && hasValue) {
            float value = 0;
            if (!ParseNumber(args[++i], value)) return bad("angle", args[i]);
            (a == "--tilt" ? options.pitch : options.turn) = value;
            tiltGiven = tiltGiven || a == "--tilt";
        } else if (a == "--margin" && hasValue) {
            // ParseNumber writes straight into marginMm, which is then checked; zero is allowed
            // and negatives are refused.
            if (!ParseNumber(args[++i], options.marginMm) || options.marginMm < 0)
                return bad("margin", args[i]);
        } else if (a == "--dpi" && hasValue) {
            char rest = 0;
            // "%d%c" yields 1 only for a whole number with nothing after it. "300" is taken, and
            // "300dpi" and "72.5" are refused.
            if (std::sscanf(args[++i].c_str(), "%d%c", &dpi, &rest) != 1 || dpi < kMinPosterDpi ||
                dpi > kMaxPosterDpi)
                return bad("dpi (30 to 1200)", args[i]);
        } else if (a == "--no-labels") {
            options.labels = false;
        } else if (a == "--no-routes") {
            options.routes = false;
        } else if (a == "--territories") {
            territories = true;
        } else if (!a.empty() && a[0] != '-' && input.empty()) {
            input = a;
        } else {
            std::fprintf(stderr, "orvane-cli: unexpected argument '%s'\n", a.c_str());
            return PosterUsage(false);
        }
    }
    if (input.empty() || output.empty()) return PosterUsage(false);
    // The format is decided from the output's extension, and is checked before the map is read, so
    // a wrong name fails before any work is done.
    if (!PosterFormatOf(output)) {
        std::fprintf(stderr, "orvane-cli: '%s' is not .svg, .pdf or .png\n", output.c_str());
        return 2;
    }
    // The default tilt applies only to the 3D view when --tilt was not given, and a 2D view keeps
    // whatever pitch the options hold. Doing this after the loop lets --view and --tilt come in
    // any order.
    if (!options.flat && !tiltGiven) options.pitch = kPosterDefaultTilt;
    // An explicit --date, even an empty one, is kept as given.
    if (!dateGiven) options.date = Today();

    CTeskDoc doc;
    const FileResult read = ReadStarMap(doc, input);
    if (!read.ok) {
        std::fprintf(stderr, "orvane-cli: %s\n", read.error.c_str());
        return 1;
    }
    // PDF and PNG are painted with Qt, which needs an application but no display.
    const auto app = StartGui(false);
    // Territories are built only on request, from the map's systems and territory data, and are
    // laid out for the same 2D or 3D view as the poster.
    if (territories)
        options.territories = PosterTerritories(
            doc.systems, BuildTerritories(doc.systems, doc.territories), options.flat);
    // The input's stem is passed for the title: "maps/orion.str" gives "orion".
    const Poster poster = BuildPoster(doc, options, std::filesystem::path(input).stem().string());
    if (const std::string error = WritePosterFile(poster, output, dpi); !error.empty()) {
        std::fprintf(stderr, "orvane-cli: %s\n", error.c_str());
        return 1;
    }
    // For PNG, the dpi actually used is recomputed. A warning is printed only when the size limit
    // lowered it, and the command still succeeds.
    if (PosterFormatOf(output) == PosterFormat::Png && PosterPngDpi(poster, dpi) != dpi)
        std::fprintf(stderr,
                     "orvane-cli: written at %d dpi, the most that fits 64 million pixels\n",
                     PosterPngDpi(poster, dpi));
    return 0;
}

}  // namespace orvane::cli
