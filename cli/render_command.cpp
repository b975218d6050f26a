// render: the star map, or the inside of one system, as the view draws it, into a PNG file.
// Needs a display for OpenGL; under a headless session run it with xvfb-run.

#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "cli/render_options.h"
#include "model/star_map_file.h"
#include "model/text_encoding.h"
#include "view/render_scene.h"

namespace orvane::cli {

namespace {

// Same split as the other commands: stdout with status 0 for help, and stderr with status 2
// otherwise.
int RenderUsage(bool help) {
    std::fprintf(help ? stdout : stderr,
                 "usage: orvane-cli render FILE.str -o OUT.png [--size WxH] [--2d] [--label-all]\n"
                 "                 [--classic-labels] [--labels-out FILE.tsv] [--territories]\n"
                 "       orvane-cli render FILE.str -o OUT.png --system NAME [--overview]\n"
                 "                 [--tilt DEG] [--zoom Z] [--workdir DIR]\n"
                 "Draws the star map with its routes, the grid and the default display settings,\n"
                 "every system in view. Labels are placed so that none lies over another;\n"
                 "--classic-labels draws every label where it always was. --labels-out writes a\n"
                 "line per label placed: TEXT, X, Y, W, H separated by tabs (its ink box in the\n"
                 "picture's pixels, from the top left; none for classic labels). --territories\n"
                 "draws each controlling entity's room in its colour, with a legend (see\n"
                 "orvane-cli territories --help).\n"
                 "With --system, draws the inside of the system of that name (or its size chart\n"
                 "with --overview) from the standard camera, tilted by DEG degrees and moved to\n"
                 "zoom Z when given; the planet textures are read from DIR (default: the\n"
                 "program's own).\n"
                 "Default size 800x600. Needs a display for OpenGL (xvfb-run serves).\n");
    return help ? 0 : 2;
}

// Two positive whole numbers joined by x or X, each at most 16384. "800x600" is taken; "800x600px"
// yields 4 conversions and "0x600" fails the bounds, so both are refused.
bool ParseSize(const std::string& text, int& width, int& height) {
    char x = 0;
    char rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 &&
           (x == 'x' || x == 'X') && width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

// Nothing may follow the number, and infinities and NaN are refused. "1.5" is taken, while
// "1.5deg" and "inf" are not. The poster command uses this parser too.
bool ParseNumber(const std::string& text, float& value) {
    char rest = 0;
    return std::sscanf(text.c_str(), "%f%c", &value, &rest) == 1 && std::isfinite(value);
}

// Consumes the option at args[i], and its value when it has one, by advancing i. It returns Bad
// after printing the reason, and NotMine without touching i so the caller can try its own options.
OptionRead ReadRenderOption(const Args& args, std::size_t& i, RenderOptions& options) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--size" && hasValue) {
        if (!ParseSize(args[++i], options.width, options.height)) {
            std::fprintf(stderr, "orvane-cli: bad size '%s', expected WxH\n", args[i].c_str());
            return OptionRead::Bad;
        }
    } else if (a == "--system" && hasValue) {
        options.systemName = args[++i];
    } else if (a == "--overview") {
        options.overview = true;
    } else if (a == "--workdir" && hasValue) {
        options.textures = args[++i];
    } else if ((a == "--tilt" || a == "--zoom") && hasValue) {
        float value = 0;
        if (!ParseNumber(args[++i], value)) {
            std::fprintf(stderr, "orvane-cli: bad number '%s' for %s\n", args[i].c_str(),
                         a.c_str());
            return OptionRead::Bad;
        }
        (a == "--tilt" ? options.tilt : options.zoom) = value;
    } else if (a == "--2d") {
        options.flat = true;
    } else if (a == "--label-all") {
        options.labelAll = true;
    } else if (a == "--classic-labels") {
        options.classicLabels = true;
    } else if (a == "--territories") {
        options.territories = true;
    } else {
        return OptionRead::NotMine;
    }
    return OptionRead::Taken;
}

// Checked after every argument is read, so --system may come before or after --overview, --tilt
// and --zoom.
bool RenderOptionsAgree(const RenderOptions& options) {
    if (options.systemName.empty() && (options.overview || options.tilt || options.zoom)) {
        std::fprintf(stderr, "orvane-cli: --overview, --tilt and --zoom need --system\n");
        return false;
    }
    return true;
}

// Returns the index of the first system whose display name equals name exactly, or -1 when none
// does.
int FindSystem(const CTeskDoc& doc, const std::string& name) {
    for (std::size_t s = 0; s < doc.systems.size(); ++s)
        if (doc.systems[s].DisplayName() == name) return static_cast<int>(s);
    return -1;
}

// The returned application must stay alive while painting. nullptr comes back only when a display
// is needed and none is set.
std::unique_ptr<QGuiApplication> StartGui(bool needsDisplay) {
    // A platform the user set is left alone in both branches.
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!needsDisplay) {
        // Painting without OpenGL draws the same off screen: a display that cannot be reached
        // (a stale DISPLAY, an X forwarding gone) must not stop the command.
        if (!platformChosen) qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (!platformChosen && qEnvironmentVariableIsEmpty("DISPLAY") &&
               qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // Without a display Qt would abort; say what is missing instead.
        std::fprintf(stderr, "orvane-cli: drawing with OpenGL needs a display (try xvfb-run)\n");
        return nullptr;
    }
    // These are static because QGuiApplication requires argc and argv to stay valid for its whole
    // lifetime.
    static int argc = 1;
    static char name[] = "orvane-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Fills a view state from the options, then places the camera. It returns a null image, after
// printing why, when the named system is absent or no OpenGL context could be made.
QImage RenderPicture(const RenderOptions& options, const CTeskDoc& doc, const std::string& input,
                     bool paper, std::vector<DrawnLabel>* labels) {
    ViewState state;
    state.m_settings.m_b2DMap = options.flat;
    state.m_settings.m_bLabelAll = options.labelAll;
    state.m_settings.m_bDeclutterLabels = !options.classicLabels;
    state.m_settings.m_bTerritories = options.territories;
    state.m_settings.m_bOverview = options.overview;
    state.ResetAfterLoad(doc);
    if (options.systemName.empty()) {
        // Fits the whole map to the picture's aspect ratio; 800x600 gives about 1.333.
        state.ZoomToFit(doc,
                        static_cast<float>(options.width) / static_cast<float>(options.height));
    } else {
        const int found = FindSystem(doc, options.systemName);
        if (found < 0) {
            std::fprintf(stderr, "orvane-cli: no system named '%s' in %s\n",
                         options.systemName.c_str(), input.c_str());
            return {};
        }
        // The system is selected and entered first. The tilt and zoom are written afterwards, so
        // they replace the standard camera that entering sets up.
        state.m_nSelection = found;
        state.EnterSystem(doc);
        if (options.tilt) state.m_fPitch = *options.tilt;
        if (options.zoom) state.m_fZoom = *options.zoom;
    }
    const QImage image =
        RenderImage(state, doc, options.width, options.height, options.textures, paper, labels);
    if (image.isNull()) {
        std::fprintf(stderr, "orvane-cli: no OpenGL context (is there a display?)\n");
        return image;
    }
    // Systems left out of the picture are reported as a warning only; the image is still returned
    // and saved.
    const std::string leftOut =
        LeftOutOfPicture(state, doc, LayoutStarMap(doc.systems, options.flat));
    if (!leftOut.empty()) std::fprintf(stderr, "orvane-cli: %s\n", leftOut.c_str());
    return image;
}

// A line per label: its text in UTF-8 on one line, and its box in whole pixels.
bool WriteLabels(const std::vector<DrawnLabel>& labels, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    for (const DrawnLabel& label : labels) {
        std::string text = DisplayUtf8(label.text);
        // Tabs and line breaks inside a label would break the one-line, tab-separated layout, so
        // they become spaces.
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; },
            ' ');
        // lround rounds halves away from zero, so a box edge at 12.5 is written as 13.
        std::fprintf(file, "%s\t%ld\t%ld\t%ld\t%ld\n", text.c_str(), std::lround(label.box.x),
                     std::lround(label.box.y), std::lround(label.box.width),
                     std::lround(label.box.height));
    }
    // Buffered write errors may only show when the file is closed, so fclose's result decides
    // success.
    return std::fclose(file) == 0;
}

int Render(const Args& args) {
    std::string input, output, labelsOut;
    RenderOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") return RenderUsage(true);
        if (a == "-o" && i + 1 < args.size()) {
            output = args[++i];
            continue;
        }
        // -o and --labels-out are taken here. Everything else is offered to ReadRenderOption, and
        // only what it leaves becomes the input or an error.
        if (a == "--labels-out" && i + 1 < args.size()) {
            labelsOut = args[++i];
            continue;
        }
        switch (ReadRenderOption(args, i, options)) {
            case OptionRead::Taken:
                continue;
            case OptionRead::Bad:
                return 2;
            case OptionRead::NotMine:
                break;
        }
        if (!a.empty() && a[0] != '-' && input.empty()) {
            input = a;
        } else {
            std::fprintf(stderr, "orvane-cli: unexpected argument '%s'\n", a.c_str());
            return RenderUsage(false);
        }
    }
    if (input.empty() || output.empty()) return RenderUsage(false);
    // The cross-option check runs before the map is read, so a wrong combination fails with status
    // 2 without loading anything.
    if (!RenderOptionsAgree(options)) return 2;

    CTeskDoc doc;
    const FileResult read = ReadStarMap(doc, input);
    if (!read.ok) {
        std::fprintf(stderr, "orvane-cli: %s\n", read.error.c_str());
        return 1;
    }
    // The application is started only after the map is read, so a bad file is reported even
    // without a display. It stays alive until the picture is saved.
    const auto app = StartGui(true);
    if (!app) return 1;
    std::vector<DrawnLabel> labels;
    const QImage image = RenderPicture(options, doc, input, false, &labels);
    if (image.isNull()) return 1;
    if (!image.save(QString::fromStdString(output), "PNG")) {
        std::fprintf(stderr, "orvane-cli: cannot write '%s'\n", output.c_str());
        return 1;
    }
    // The labels are written only after the PNG was saved. A failure here returns 1 even though
    // the picture already exists.
    if (!labelsOut.empty() && !WriteLabels(labels, labelsOut)) {
        std::fprintf(stderr, "orvane-cli: cannot write '%s'\n", labelsOut.c_str());
        return 1;
    }
    return 0;
}

}  // namespace orvane::cli
