// render: the star map, or the inside of one system, as the view draws it, into a PNG file.
// Needs a display for OpenGL; under a headless session run it with xvfb-run.

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "model/star_map_file.h"
#include "model/working_folder.h"
#include "view/render_scene.h"

namespace orvane::cli {

namespace {

int RenderUsage(bool help) {
    std::fprintf(help ? stdout : stderr,
                 "usage: orvane-cli render FILE.str -o OUT.png [--size WxH] [--2d] [--label-all]\n"
                 "       orvane-cli render FILE.str -o OUT.png --system NAME [--overview]\n"
                 "                 [--tilt DEG] [--zoom Z] [--workdir DIR]\n"
                 "Draws the star map with its routes, the grid and the default display settings,\n"
                 "the camera fitted to the box around all systems. With --system, draws the\n"
                 "inside of the system of that name (or its size chart with --overview) from\n"
                 "the standard camera, tilted by DEG degrees and moved to zoom Z when given;\n"
                 "the planet textures are read from DIR (default: the program's own).\n"
                 "Default size 800x600. Needs a display for OpenGL (xvfb-run serves).\n");
    return help ? 0 : 2;
}

bool ParseNumber(const std::string& text, float& value) {
    char rest = 0;
    return std::sscanf(text.c_str(), "%f%c", &value, &rest) == 1 && std::isfinite(value);
}

bool ParseSize(const std::string& text, int& width, int& height) {
    char x = 0;
    char rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 &&
           (x == 'x' || x == 'X') && width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

int Render(const Args& args) {
    std::string input, output, systemName;
    std::filesystem::path textures = FindDefaultFolders().generated;
    int width = 800, height = 600;
    bool flat = false, labelAll = false, overview = false;
    std::optional<float> tilt, zoom;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") return RenderUsage(true);
        if (a == "-o" && i + 1 < args.size()) {
            output = args[++i];
        } else if (a == "--size" && i + 1 < args.size()) {
            if (!ParseSize(args[++i], width, height)) {
                std::fprintf(stderr, "orvane-cli: bad size '%s', expected WxH\n", args[i].c_str());
                return 2;
            }
        } else if (a == "--system" && i + 1 < args.size()) {
            systemName = args[++i];
        } else if (a == "--overview") {
            overview = true;
        } else if (a == "--workdir" && i + 1 < args.size()) {
            textures = args[++i];
        } else if ((a == "--tilt" || a == "--zoom") && i + 1 < args.size()) {
            float value = 0;
            if (!ParseNumber(args[++i], value)) {
                std::fprintf(stderr, "orvane-cli: bad number '%s' for %s\n", args[i].c_str(),
                             a.c_str());
                return 2;
            }
            (a == "--tilt" ? tilt : zoom) = value;
        } else if (a == "--2d") {
            flat = true;
        } else if (a == "--label-all") {
            labelAll = true;
        } else if (!a.empty() && a[0] != '-' && input.empty()) {
            input = a;
        } else {
            std::fprintf(stderr, "orvane-cli: unexpected argument '%s'\n", a.c_str());
            return RenderUsage(false);
        }
    }
    if (input.empty() || output.empty()) return RenderUsage(false);
    if (systemName.empty() && (overview || tilt || zoom)) {
        std::fprintf(stderr, "orvane-cli: --overview, --tilt and --zoom need --system\n");
        return 2;
    }

    CTeskDoc doc;
    const FileResult read = ReadStarMap(doc, input);
    if (!read.ok) {
        std::fprintf(stderr, "orvane-cli: %s\n", read.error.c_str());
        return 1;
    }

    // Without a display Qt would abort; say what is missing instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "orvane-cli: render needs a display (try xvfb-run)\n");
        return 1;
    }
    static int argc = 1;
    static char name[] = "orvane-cli";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    ViewState state;
    state.m_settings.m_b2DMap = flat;
    state.m_settings.m_bLabelAll = labelAll;
    state.m_settings.m_bOverview = overview;
    state.ResetAfterLoad(doc);
    if (systemName.empty()) {
        const MapBox& box = state.m_MapBox;
        state.FitBox({box.maxX, box.maxY, box.minX, box.minY});
    } else {
        int found = -1;
        for (std::size_t s = 0; s < doc.systems.size() && found < 0; ++s)
            if (doc.systems[s].DisplayName() == systemName) found = static_cast<int>(s);
        if (found < 0) {
            std::fprintf(stderr, "orvane-cli: no system named '%s' in %s\n", systemName.c_str(),
                         input.c_str());
            return 1;
        }
        state.m_nSelection = found;
        state.EnterSystem(doc);
        if (tilt) state.m_fPitch = *tilt;
        if (zoom) state.m_fZoom = *zoom;
    }

    const QImage image = RenderImage(state, doc, width, height, textures);
    if (image.isNull()) {
        std::fprintf(stderr, "orvane-cli: no OpenGL context (is there a display?)\n");
        return 1;
    }
    if (!image.save(QString::fromStdString(output), "PNG")) {
        std::fprintf(stderr, "orvane-cli: cannot write '%s'\n", output.c_str());
        return 1;
    }
    return 0;
}

}  // namespace orvane::cli
