#pragma once

// A poster of the whole star map: a list of drawing primitives in points (1/72 inch) on the
// paper, origin at the top left, y downwards, built without Qt so that tests read it and thin
// writers turn it into SVG, PDF or PNG alike.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/document.h"
#include "model/territories.h"
#include "view/label_placement.h"

namespace orvane {

inline constexpr float kPointsPerMm = 72.0f / 25.4f;

struct PaperSize {
    std::string_view name;
    float widthMm, heightMm;  // portrait
};
inline constexpr PaperSize kPaperSizes[] = {
    {"A4", 210, 297},  {"A3", 297, 420},           {"A2", 420, 594},           {"A1", 594, 841},
    {"A0", 841, 1189}, {"Letter", 215.9f, 279.4f}, {"Tabloid", 279.4f, 431.8f}};
// The paper of that name, whatever its case.
std::optional<PaperSize> PaperNamed(std::string_view name);

// The largest custom side: a poster wider than a roll of print-shop paper is a mistake.
inline constexpr float kMaxPaperMm = 5000;
inline constexpr float kMinPaperMm = 50;

enum class PosterTheme : std::uint8_t { Dark, Light };

// A territory of a controlling entity, drawn under the systems: its pieces (polygons in light
// years in the plane z = 0) tinted, its borders ({x0, y0, x1, y1}, light years) in its colour;
// its name placed with the labels at the centre of its systems, and a line of the legend.
struct PosterTerritory {
    std::vector<std::vector<std::array<float, 2>>> pieces;
    std::vector<std::array<float, 4>> borders;
    std::array<std::uint8_t, 3> colour{};
    std::string name;  // as the map holds it
    std::size_t systems = 0;
    std::array<double, 3> centre{};  // light years
    bool placed = false;             // whether any of its systems has a place to be drawn at
};

// The map's territories as a poster draws them: cut through the plane z = 0, or on the flat map.
std::vector<PosterTerritory> PosterTerritories(const std::vector<CStarSystem>& systems,
                                               const TerritoryMap& territories, bool flat);

// The tilt a 3D poster is seen at unless told: the map's plane leaning back, its north away.
inline constexpr float kPosterDefaultTilt = -60;

struct PosterOptions {
    float paperWidthMm = 420, paperHeightMm = 594;  // landscape puts the longer across
    bool landscape = false;
    float marginMm = 12;
    PosterTheme theme = PosterTheme::Dark;
    // The top-down map, or the map seen along the camera's pitch and turn (degrees), drawn in
    // parallel projection so that the scale bar holds for lengths across the picture.
    bool flat = true;
    float pitch = 0, turn = 0;
    std::string title;     // UTF-8; the map's name when empty
    std::string subtitle;  // UTF-8; counts of the map when empty
    std::string date;      // as printed
    bool labels = true, routes = true;
    std::string font = "Liberation Sans";
    std::vector<PosterTerritory> territories;
};

// Paper size in points, width first: as given, or with the longer side across in landscape;
// sides kept within kMinPaperMm..kMaxPaperMm.
std::array<float, 2> PosterPaperPoints(const PosterOptions& options);

struct PosterColour {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const PosterColour&) const = default;
};

// What an item shows: writers group by it, tests look items up by it.
enum class PosterPart : std::uint8_t {
    Background,
    Territory,
    Grid,
    DropLine,
    Route,
    System,
    Dot,  // systems too small to print, merged by place
    Label,
    RouteLabel,
    TerritoryLabel,
    Frame,
    Legend,
    ScaleBar,
    Compass,
    TitleBlock,
};

struct PosterRect {
    float x = 0, y = 0, width = 0, height = 0;
    std::optional<PosterColour> fill;
    float stroke = 0;  // width; none when 0
    PosterColour strokeColour;
};
struct PosterLine {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width = 0;
    PosterColour colour;
};
struct PosterDisc {
    float x = 0, y = 0, radius = 0;
    std::optional<PosterColour> fill;  // a ring when none
    float stroke = 0;
    PosterColour strokeColour;
    int system = -1;  // the map's index of the system it marks
};
enum class TextAnchor : std::uint8_t { Start, Middle, End };
struct PosterText {
    std::string text;    // UTF-8
    float x = 0, y = 0;  // the baseline at the anchor
    float size = 0;      // em in points
    bool bold = false;
    TextAnchor anchor = TextAnchor::Start;
    PosterColour colour;
    LabelBox box;     // the ink box it was measured to, in paper points
    int system = -1;  // the system it names, if any
};
struct PosterPolygon {
    std::vector<std::array<float, 2>> points;
    PosterColour fill;
    float opacity = 1;
};
using PosterShape = std::variant<PosterRect, PosterLine, PosterDisc, PosterText, PosterPolygon>;

struct PosterItem {
    PosterPart part;
    PosterShape shape;
};

// One kind of mark the legend explains.
struct LegendEntry {
    std::string key;   // "G", "neutron", "outstation", ..., "territory", "more territories"
    std::string text;  // as printed
    PosterColour colour;
};

struct Poster {
    float width = 0, height = 0;  // points
    std::string font;
    PosterColour background;
    std::vector<PosterItem> items;  // in drawing order
    // The map's rectangle on the paper, its scale and what the legend and scale bar say.
    LabelBox frame;
    double pointsPerLightYear = 0;
    float scaleBarLightYears = 0, scaleBarPoints = 0;
    float gridStepLightYears = 0;
    std::vector<LegendEntry> legend;
    int systemsDrawn = 0;  // as discs or within a dot
    int dots = 0;
};

// Width in points of a UTF-8 text at `size` points.
using PosterTextWidth = std::function<float(std::string_view text, float size, bool bold)>;
// Liberation Sans (Arial's metrics) by a table of its advance widths: close enough to place
// labels with, and free of any font machinery.
float ApproximateTextWidth(std::string_view text, float size, bool bold);

// The poster of the map in `doc` (systems and routes) with `options`. `mapName` names the map
// when the options hold no title.
Poster BuildPoster(const CTeskDoc& doc, const PosterOptions& options, const std::string& mapName,
                   const PosterTextWidth& textWidth = ApproximateTextWidth);

}  // namespace orvane
