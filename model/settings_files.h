#pragma once

// The three small files that keep the view's settings and the user's civilization prototype
// between runs. Each line's meaning is its position; there are no keys.

#include <filesystem>
#include <string>
#include <string_view>

#include "model/records.h"
#include "model/star_map_file.h"

namespace orvane {

inline constexpr const char* kSettingsFileName = "setting.ini";
inline constexpr const char* kSpecialFileName = "special.ini";
inline constexpr const char* kCivPrototypeFileName = "civ.ini";

// The view's display flags and scales that live in "setting.ini" and "special.ini". The member
// values are the first-run defaults; res/defaults/ holds the same values as files.
struct DisplaySettings {
    bool m_bTextures = true;
    bool m_bAnimation = true;
    bool m_bDrawRings = true;
    bool m_bNoAsteroidRocks = false;
    bool m_bGrid = true;
    bool m_bSoundFX = false;
    bool m_bOverview = false;
    bool m_bCentricView = false;
    bool m_bText = true;
    bool m_bLargeGrid = false;
    bool m_bDisplayRoutes = true;
    bool m_bRouteText = true;
    bool m_bHighQuality = true;
    bool m_b2DMap = false;
    bool m_bLabelAll = false;
    bool m_bViewZAxis = false;
    bool m_bBlackAndWhite = false;
    float m_fTextSize = 1.0f;
    float m_fGasGiantScale = 0.3f;  // from "special.ini"
    // Route labels show the route's length after its name ("special.ini", second line).
    bool m_bRouteLength = false;
    // Labels on the map are placed so that none lies over another, at a size kept readable on
    // screen; off, every label is drawn where and as large as it always was. Kept with the
    // program's own preferences: the settings files' lines are fixed.
    bool m_bDeclutterLabels = true;
    // Each controlling entity's room drawn on the map in its colour; kept as the above is. Off
    // here, for pictures drawn without a window; the window's preferences turn it on unless the
    // user turned it off.
    bool m_bTerritories = false;

    bool operator==(const DisplaySettings&) const = default;
};

// The texts of the three files, as the functions below read and write them.
std::string FormatSettingsText(const DisplaySettings& settings);
void ParseSettingsText(std::string_view text, DisplaySettings& settings);
std::string FormatSpecialText(const DisplaySettings& settings);
void ParseSpecialText(std::string_view text, DisplaySettings& settings);
std::string FormatCivPrototypeText(const CCivilization& civ);
CCivilization ParseCivPrototypeText(std::string_view text);

// Reads "setting.ini" and then "special.ini" from `folder` into `settings`. Either file that
// does not exist is recreated from the defaults above, which the settings then hold; should
// that write fail, the settings still hold the defaults and the failure is listed in
// `problems` (line 0). A file that exists but cannot be read gives a failure and stops there,
// leaving that file's values (and those of any file after it) as they were.
FileResult ReadSettings(const std::filesystem::path& folder, DisplaySettings& settings);
// Rewrites "setting.ini" (the 17 flags and the label size) whole.
FileResult WriteSettings(const std::filesystem::path& folder, const DisplaySettings& settings);
// Rewrites "special.ini" (the gas giant scale, and a second line "1" while route labels show
// their lengths, so that a file with the switch off stays as it always was) whole.
FileResult WriteSpecial(const std::filesystem::path& folder, const DisplaySettings& settings);

// Reads the user's saved civilization from "civ.ini" into `civ`, every field from the file,
// `present` included. A missing or unreadable file gives a failure and leaves `civ` as it was.
FileResult ReadCivPrototype(const std::filesystem::path& folder, CCivilization& civ);
// Rewrites "civ.ini" from `civ`. A line break inside a text is written as a space, so that
// the later lines keep their places.
FileResult WriteCivPrototype(const std::filesystem::path& folder, const CCivilization& civ);

}  // namespace orvane
