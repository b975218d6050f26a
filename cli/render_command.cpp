// render: the star map as the view draws it, into a PNG file. Needs a display for OpenGL;
// under a headless session run it with xvfb-run.

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "model/star_map_file.h"
#include "view/render_scene.h"

namespace orvane::cli {

namespace {

int RenderUsage(bool help) {
    std::fprintf(help ? stdout : stderr,
                 "usage: orvane-cli render FILE.str -o OUT.png [--size WxH] [--2d] [--label-all]\n"
                 "Draws the star map with its routes, the grid and the default display settings,\n"
                 "the camera fitted to the box around all systems. Default size 800x600.\n"
                 "Needs a display for OpenGL (xvfb-run serves).\n");
    return help ? 0 : 2;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    char x = 0;
    char rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 &&
           (x == 'x' || x == 'X') && width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

int Render(const Args& args) {
    std::string input, output;
    int width = 800, height = 600;
    bool flat = false, labelAll = false;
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
    state.ResetAfterLoad(doc);
    const MapBox& box = state.m_MapBox;
    state.FitBox({box.maxX, box.maxY, box.minX, box.minY});

    const QImage image = RenderImage(state, doc, width, height);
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
