#pragma once

// What `render` and `report picture` share: the render options, the lookup of a system by
// name, and the picture itself.

#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "model/document.h"
#include "model/working_folder.h"
#include "view/label_placement.h"

namespace orvane::cli {

struct RenderOptions {
    std::filesystem::path textures = FindDefaultFolders().generated;
    int width = 800, height = 600;
    bool flat = false, labelAll = false, overview = false;
    bool classicLabels = false;  // every label where and as large as it always was
    bool territories = false;    // each controlling entity's room in its colour
    std::string systemName;      // empty: the star map
    std::optional<float> tilt, zoom;
};

enum class OptionRead { Taken, NotMine, Bad };

// Reads the render option at args[i] (and its value, moving i past it). Bad values are
// reported on standard error.
OptionRead ReadRenderOption(const Args& args, std::size_t& i, RenderOptions& options);
// False (with a message) when the options do not go together.
bool RenderOptionsAgree(const RenderOptions& options);

// A whole argument as one finite number.
bool ParseNumber(const std::string& text, float& value);

// The index of the first system (in name order) with this display name, or -1.
int FindSystem(const CTeskDoc& doc, const std::string& name);

// A Qt application for drawing; `needsDisplay` for OpenGL, else it paints off screen unless
// QT_QPA_PLATFORM names a platform. Null (with a message) when OpenGL is wanted and there is no
// display.
std::unique_ptr<QGuiApplication> StartGui(bool needsDisplay);

// Draws the map, or the inside of options.systemName, as the view would; for paper (on white,
// as "Print Graphics" draws it) when `paper`. A null image (with a message) when the system is
// missing or OpenGL could not start. `labels`, when given, gets the labels the picture placed.
QImage RenderPicture(const RenderOptions& options, const CTeskDoc& doc, const std::string& input,
                     bool paper = false, std::vector<DrawnLabel>* labels = nullptr);

}  // namespace orvane::cli
