/*
 * Turns a star map document into a Poster, a list of drawing items in paper points. Builder::Build
 * first sets the paper, the size scale and the map frame. Fit then works out the projection
 * centre, the points per light year, the grid step and the disc size. The Add steps then append
 * items in drawing order: territories, grid, routes, systems, labels, frame, and the band below
 * the frame. Territories, routes and systems only propose label candidates; AddLabels places them
 * all at once. Every mark drawn records its kind in m_marks, which AddLegend reads to list only
 * the kinds that appear.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

#include "model/text_encoding.h"
#include "poster/poster.h"
#include "view/materials.h"
#include "view/star_map_layout.h"

namespace orvane {

namespace {

// Sizes at the A4 short side; larger paper, seen from farther, grows them by the square root of
// its short side's ratio to A4's.
constexpr float kA4ShortPoints = 210 * kPointsPerMm;
// Em of a system label in points on A4; other label sizes are derived from it.
constexpr float kLabelEm = 6.5f;
// Height in points at A4 of the band below the frame that holds the title, legend, scale bar and
// compass.
constexpr float kBandHeight = 60;
// A main-sequence star's disc: at most this radius, and drawn as a disc only from the smallest
// radius a printer keeps round; below, every system is a dot, one per cell of the dot grid.
constexpr float kLargestDisc = 4.5f;
// These three are in points and are compared or drawn without m_scale, so dots are the same size
// on every paper.
constexpr float kSmallestDisc = 0.9f;
constexpr float kDotRadius = 0.6f;
// Side in points of the square cells that merge systems into dots: all systems whose centres fall
// in one cell share one dot.
constexpr float kDotCell = 1.6f;
// The map's radius of a yellow main-sequence star, the disc sizes are set against.
const float kMainSequenceRadius = MapStarRadius(kMainSequence, 'G');
// A label's box: the em times these, the baseline this far below the box's top.
constexpr float kLabelHeight = 1.2f, kLabelBaseline = 0.95f;
// Width at A4 of the band's right part kept for the compass and scale bar; the legend ends to its
// left.
constexpr float kScaleRegion = 160;

// Colours by role. `light` selects darkened inks in Ink, outlines on discs, and a fainter
// territory tint.
struct Palette {
    PosterColour background, frame, grid, text, faint, outline, station, construct;
    bool light = false;
};

Palette PaletteFor(PosterTheme theme) {
    if (theme == PosterTheme::Light)
        return {{255, 255, 255}, {90, 90, 110},   {214, 220, 240}, {20, 20, 28}, {95, 95, 110},
                {40, 40, 48},    {120, 120, 130}, {150, 110, 20},  true};
    return {{6, 8, 20},      {60, 70, 110},   {20, 28, 70},
            {214, 216, 230}, {140, 146, 170}, {200, 200, 215},
            {190, 190, 200}, {230, 200, 110}, false};
}

// Clamps each channel to 0..1 and rounds it onto 0..255; for example 0.5 gives lround(127.5) =
// 128.
PosterColour FromUnit(float r, float g, float b) {
    const auto c = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {c(r), c(g), c(b)};
}

// The colour a lit sphere of this material shows on screen: ambient and diffuse light
// together, scaled down so that its brightest part is full.
PosterColour ScreenColour(const Material& m) {
    // For example, ambient (0.2, 0.2, 0.1) plus diffuse (0.9, 0.8, 0.3) sums to (1.1, 1.0, 0.4).
    // Dividing by the top value 1.1 and scaling gives (255, 232, 93). Sums that all stay below 1
    // are not brightened, because the top value is at least 1.
    float c[3];
    for (int k = 0; k < 3; ++k) c[k] = m.ambient[k] + m.diffuse[k];
    const float top = std::max({c[0], c[1], c[2], 1.0f});
    return FromUnit(c[0] / top, c[1] / top, c[2] / top);
}

// On white paper pale colours vanish: they are darkened, as the printed map does.
PosterColour Ink(PosterColour c, const Palette& palette, float share = 0.8f) {
    // Dark paper keeps colours as they are. On light paper each channel is scaled by `share`; for
    // example 200 at 0.8 becomes 160.
    if (!palette.light) return c;
    const auto d = [share](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::lround(v * share));
    };
    return {d(c.r), d(c.g), d(c.b)};
}

PosterColour RouteColour(int color, const Palette& palette) {
    // Only the ambient colour of the route material is used, darkened to 70% on light paper.
    const Material m = RouteMaterial(color);
    return Ink(FromUnit(m.ambient[0], m.ambient[1], m.ambient[2]), palette, 0.7f);
}

// The legend's kinds of mark, in the legend's order.
struct MarkKind {
    std::string_view key, text;
};
// The first nine keys must stay in "OBAFGKMNS" order, because StarKey indexes this table by a
// letter's position in that string. Keys are also the values stored in m_marks and looked up again
// in AddLegend.
constexpr MarkKind kMarkKinds[] = {
    {"O", "O  blue"},
    {"B", "B  blue-white"},
    {"A", "A  white-blue"},
    {"F", "F  white"},
    {"G", "G  yellow"},
    {"K", "K  orange"},
    {"M", "M  red"},
    {"N", "N  carbon"},
    {"S", "S  zirconium"},
    {"other", "other class"},
    {"neutron", "neutron star"},
    {"blackhole", "black hole"},
    {"nosun", "no central sun"},
    {"outstation", "outstation"},
    {"construct", "giant construct"},
};

// Neutron stars, black holes and systems with no sun are keyed by their stellar type before their
// spectral letter is looked at. Any letter outside OBAFGKMNS is keyed "other".
std::string_view StarKey(const CStar& star) {
    if (star.stellarType == kNeutron) return "neutron";
    if (star.stellarType == kBlackHole) return "blackhole";
    if (star.stellarType == kNoSun) return "nosun";
    for (const char letter : std::string_view("OBAFGKMNS"))
        if (star.spectralClass == letter)
            return kMarkKinds[std::string_view("OBAFGKMNS").find(letter)].key;
    return "other";
}

// Parallel projection along the camera: x to the right, y up the paper, and depth towards
// the eye, turned about z by the turn and then about x by the pitch as the view turns the map.
struct Projector {
    // The defaults are the identity rotation, which a flat projector keeps.
    double cosT = 1, sinT = 0, cosP = 1, sinP = 0;
    bool flat = true;

    Projector(const PosterOptions& o) : flat(o.flat) {
        if (flat) return;
        const double degrees = std::numbers::pi / 180;
        cosT = std::cos(o.turn * degrees);
        sinT = std::sin(o.turn * degrees);
        cosP = std::cos(o.pitch * degrees);
        sinP = std::sin(o.pitch * degrees);
    }
    // Turns by the turn angle about z and then by the pitch about x. For example, at pitch -60 and
    // turn 0, (0, 10, 0) maps to y 5 and depth -8.66, and (0, 0, 10) maps to y 8.66 and depth 5. A
    // flat projector drops z and returns depth 0.
    std::array<double, 3> operator()(double x, double y, double z) const {
        if (flat) return {x, y, 0};
        const double x1 = x * cosT - y * sinT, y1 = x * sinT + y * cosT;
        return {x1, y1 * cosP - z * sinP, y1 * sinP + z * cosP};
    }
};

// The least of 1, 2 and 5 times a power of ten that is at least `v`.
double NiceStep(double v) {
    // For example, v = 37 gives power 10; 10 and 20 are too small, so the result is 50. Zero,
    // negative or non-finite input gives 1. The relative tolerance lets a value that is already
    // round, computed as 19.999999999, return 20 instead of 50.
    if (!std::isfinite(v) || v <= 0) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(v)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= v * (1 - 1e-9)) return m * power;
    return 10 * power;
}

// The largest of 1, 2 and 5 times a power of ten that is at most `v`.
double NiceBelow(double v) {
    // Starts from the step at or above `v` and, when that is larger, drops to the next smaller
    // round value. For example, 37 gives 50 (m = 5), so the result is 20. 9.5 gives 10 (m = 1), so
    // the result is 5. The small addition to log10 keeps an exact power of ten from flooring one
    // decade too low.
    const double step = NiceStep(v);
    if (step <= v * (1 + 1e-9)) return step;
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = step / power;
    return m > 4 ? 2 * power : m > 1.5 ? power : 0.5 * power;
}

// From 1 up to 1e15, whole light years are printed, for example "50 ly". Smaller or larger values
// use %g, for example "0.5 ly", which keeps the text short.
std::string FormatLightYears(double ly) {
    char text[64];
    if (ly >= 1 && ly < 1e15)
        std::snprintf(text, sizeof text, "%.0f ly", ly);
    else
        std::snprintf(text, sizeof text, "%g ly", ly);
    return text;
}

// Holds references to the document, the options and the width function, so these must outlive it.
// Build moves the poster out, so one Builder serves a single Build call.
class Builder {
public:
    Builder(const CTeskDoc& doc, const PosterOptions& options, const PosterTextWidth& textWidth)
        : m_doc(doc),
          m_options(options),
          m_textWidth(textWidth),
          m_palette(PaletteFor(options.theme)),
          m_project(options) {}

    Poster Build(const std::string& mapName);

private:
    void Add(PosterPart part, PosterShape shape) {
        m_poster.items.push_back({part, std::move(shape)});
    }
    PosterText Text(std::string text, float x, float y, float size, bool bold, TextAnchor anchor,
                    PosterColour colour) const;
    std::array<float, 2> ToPaper(double x, double y, double z) const;

    void Fit();
    void AddGrid();
    void AddTerritories();
    PosterColour TerritoryInk(const PosterTerritory& territory) const;
    void AddRoutes();
    void AddSystems();
    void AddLabels();
    void AddBand(const std::string& mapName);
    float AddLegend(float right, float top);
    void AddScaleAndCompass(float right, float top);

    const CTeskDoc& m_doc;
    const PosterOptions& m_options;
    const PosterTextWidth& m_textWidth;
    Palette m_palette;
    Projector m_project;
    Poster m_poster;
    float m_scale = 1;  // paper sizes relative to A4
    // The projected map: the centre that lands on the frame's centre.
    double m_centreX = 0, m_centreY = 0;
    float m_frameCentreX = 0, m_frameCentreY = 0;
    double m_gridX0 = 0, m_gridX1 = 0, m_gridY0 = 0, m_gridY1 = 0;
    float m_discFactor = 0;  // points of disc radius per unit of MapStarRadius
    bool m_dots = false;
    // What each label candidate names: a system, a route or a territory, by its index.
    enum class Names : std::uint8_t { System, Route, Territory };
    struct Source {
        Names names;
        int index;
        std::string text;  // UTF-8
    };
    void Propose(const LabelCandidate& candidate, Source source) {
        m_candidates.push_back(candidate);
        m_sources.push_back(std::move(source));
    }
    std::vector<LabelCandidate> m_candidates;
    std::vector<Source> m_sources;
    std::set<std::string_view> m_marks;
};

// The box is the one PlaceLabels-style boxes use. For example, a Middle anchor at x = 100 with
// width 40 gives left 80; at size 10 the box top is 9.5 above the baseline and the box is 12 high.
PosterText Builder::Text(std::string text, float x, float y, float size, bool bold,
                         TextAnchor anchor, PosterColour colour) const {
    const float width = m_textWidth(text, size, bold);
    const float left = anchor == TextAnchor::Start    ? x
                       : anchor == TextAnchor::Middle ? x - width / 2
                                                      : x - width;
    PosterText t{std::move(text), x, y, size, bold, anchor, colour, {}, -1};
    t.box = {left, y - kLabelBaseline * size, width, kLabelHeight * size};
    return t;
}

// Centres the projected map on the frame's centre and flips y, because paper y runs down. For
// example, at 2 points per light year, with map centre (5, 5) and frame centre (300, 400), the
// point (5, 10) lands at (300, 390).
std::array<float, 2> Builder::ToPaper(double x, double y, double z) const {
    const auto p = m_project(x, y, z);
    const double ppl = m_poster.pointsPerLightYear;
    return {static_cast<float>(m_frameCentreX + (p[0] - m_centreX) * ppl),
            static_cast<float>(m_frameCentreY - (p[1] - m_centreY) * ppl)};
}

// Only the main star's coordinates decide whether a system takes part; a system whose main star is
// not finite is left out of fitting, drawing and labelling.
bool Finite(const CStar& s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z);
}

// Must run before every Add step, since ToPaper depends on the centre, the frame centre and the
// scale set here.
void Builder::Fit() {
    // The grid's square around the systems, a tenth or so of the map's extent a step, and the
    // map fitted to the systems, the routes' ends and the grid's corners.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    // The first point seeds all four bounds, so a map of one system has zero extent and not one
    // reaching to the origin.
    const auto extend = [&](double x, double y) {
        if (!any) {
            minX = maxX = x;
            minY = maxY = y;
            any = true;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (const CStarSystem& s : m_doc.systems)
        if (Finite(s.stars[0])) extend(s.stars[0].x, s.stars[0].y);
    // A map with no drawable system still gets a one-step grid around the origin.
    if (!any) extend(0, 0);
    // For example, systems spanning x 0..370 and y 0..120 give NiceStep(37) = 50, so the grid runs
    // 0..400 by 0..150.
    const double step = NiceStep(std::max(maxX - minX, maxY - minY) / 10);
    m_poster.gridStepLightYears = static_cast<float>(step);
    m_gridX0 = std::floor(minX / step) * step;
    // When all systems share one x, floor and ceil meet; the max keeps at least one step, for
    // example 0..50 for a lone system at x = 0.
    m_gridX1 = std::max(std::ceil(maxX / step) * step, m_gridX0 + step);
    m_gridY0 = std::floor(minY / step) * step;
    m_gridY1 = std::max(std::ceil(maxY / step) * step, m_gridY0 + step);

    double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    const auto include = [&](double x, double y, double z) {
        const auto p = m_project(x, y, m_options.flat ? 0 : z);
        for (int k = 0; k < 2; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    };
    // Seen from above the grid fills whatever frame; tilted, its square is part of the map.
    if (!m_options.flat)
        for (const double x : {m_gridX0, m_gridX1})
            for (const double y : {m_gridY0, m_gridY1}) include(x, y, 0);
    // lo above hi means nothing was included, which happens only on a flat map without drawable
    // systems; the origin then gives the map a centre.
    if (lo[0] > hi[0]) include(0, 0, 0);
    for (const CStarSystem& s : m_doc.systems)
        if (Finite(s.stars[0])) include(s.stars[0].x, s.stars[0].y, s.stars[0].z);
    if (m_options.routes)
        for (const CRoute& r : m_doc.routes)
            if (RouteDrawable(r)) {
                include(r.fromX, r.fromY, r.fromZ);
                include(r.toX, r.toY, r.toZ);
            }
    m_centreX = (lo[0] + hi[0]) / 2;
    m_centreY = (lo[1] + hi[1]) / 2;
    const LabelBox& f = m_poster.frame;
    m_frameCentreX = f.x + f.width / 2;
    m_frameCentreY = f.y + f.height / 2;
    // Room inside the frame for the largest disc and its companions.
    const float pad = (kLargestDisc / kMainSequenceRadius) * 0.6f * m_scale + 4 * m_scale;
    // At least a grid step each way, so that a lone system or a row of them keeps a scale.
    const double spanX = std::max(hi[0] - lo[0], step);
    const double spanY = std::max(hi[1] - lo[1], step);
    // The smaller of the two ratios fits both ways. For example, a 1000 by 600 frame with pad 10
    // and spans 400 by 150 gives min(980/400, 580/150) = 2.45. A pad larger than the frame would
    // make the ratio negative, so it is held at 0.
    m_poster.pointsPerLightYear =
        std::max(0.0, std::min((f.width - 2 * pad) / spanX, (f.height - 2 * pad) / spanY));
    // Seen from above the grid covers the frame, which routes reaching far beyond the systems
    // may widen: its step follows the frame, so that about sixteen lines cross it whatever
    // the map holds.
    if (m_options.flat && m_poster.pointsPerLightYear > 0)
        m_poster.gridStepLightYears = static_cast<float>(
            NiceStep(std::max(f.width, f.height) / m_poster.pointsPerLightYear / 16));

    // A scene unit is two light years: a sphere's radius in points at this scale, half as
    // large again so that a disc reads on paper as a lit sphere does on screen, within the
    // largest disc.
    const double natural = 3 * m_poster.pointsPerLightYear;
    // The cap keeps a main-sequence G disc at most kLargestDisc times m_scale in radius, however
    // large the scale.
    double factor =
        std::min(natural, static_cast<double>(kLargestDisc / kMainSequenceRadius * m_scale));
    // Where discs of that size would cover more than a tenth of the frame they hide each other:
    // they shrink until they cover no more, and become dots when that is too small to print.
    long long drawable = 0;
    for (const CStarSystem& s : m_doc.systems) drawable += Finite(s.stars[0]);
    const double mainDisc = factor * kMainSequenceRadius;
    // For example, 10,000 systems with a main disc of radius 2 cover about 125,664 square points.
    // In a 1000 by 600 frame the limit is 60,000, so the factor shrinks by sqrt(60000/125664) ≈
    // 0.69. The main disc then has radius 1.38, still a disc because that is at least
    // kSmallestDisc.
    const double covered = static_cast<double>(drawable) * std::numbers::pi * mainDisc * mainDisc;
    constexpr double kMostCovered = 0.1;
    const double frameArea = static_cast<double>(f.width) * f.height;
    if (covered > kMostCovered * frameArea) factor *= std::sqrt(kMostCovered * frameArea / covered);
    m_discFactor = static_cast<float>(factor);
    m_dots = m_discFactor * kMainSequenceRadius < kSmallestDisc;
}

// On tilted maps the lines span the grid square from Fit and are projected with it. On flat maps
// they span the whole frame.
void Builder::AddGrid() {
    const double step = m_poster.gridStepLightYears;
    // The negated comparison also rejects a NaN step.
    if (!(step > 0) || !std::isfinite(step)) return;
    double x0 = m_gridX0, x1 = m_gridX1, y0 = m_gridY0, y1 = m_gridY1;
    // Seen from above the grid fills the frame, on the same lines.
    const auto lines = [step](double& from, double& to) {
        from = std::ceil(from / step - 1e-9) * step;
        return std::max(-1LL, static_cast<long long>(std::floor((to - from) / step + 1e-9)));
    };
    const double ppl = m_poster.pointsPerLightYear;
    if (m_options.flat && ppl > 0) {
        const LabelBox& f = m_poster.frame;
        x0 = m_centreX - f.width / 2 / ppl;
        x1 = m_centreX + f.width / 2 / ppl;
        y0 = m_centreY - f.height / 2 / ppl;
        y1 = m_centreY + f.height / 2 / ppl;
    }
    // Counted in integers: about ten steps across the map, a few more where the frame is longer.
    const double left = x0, bottom = y0;
    const long long nx = lines(x0, x1), ny = lines(y0, y1);
    const float width = 0.4f * m_scale;
    for (long long k = 0; k <= nx; ++k) {
        const double x = x0 + static_cast<double>(k) * step;
        const auto a = ToPaper(x, bottom, 0), b = ToPaper(x, y1, 0);
        Add(PosterPart::Grid, PosterLine{a[0], a[1], b[0], b[1], width, m_palette.grid});
    }
    for (long long k = 0; k <= ny; ++k) {
        const double y = y0 + static_cast<double>(k) * step;
        const auto a = ToPaper(left, y, 0), b = ToPaper(x1, y, 0);
        Add(PosterPart::Grid, PosterLine{a[0], a[1], b[0], b[1], width, m_palette.grid});
    }
}

// The part of a polygon inside a box, cut by one side of the box at a time; fewer than three
// points when none of it is inside. Territory pieces reach past the systems by their reach and
// must not tint the paper's margin.
std::vector<std::array<float, 2>> ClipToBox(std::vector<std::array<float, 2>> points,
                                            const LabelBox& box) {
    // Each side as the axis it bounds, its value and whether the inside lies above it.
    const std::tuple<int, float, bool> sides[] = {{0, box.x, true},
                                                  {0, box.x + box.width, false},
                                                  {1, box.y, true},
                                                  {1, box.y + box.height, false}};
    // Sutherland–Hodgman clipping against one side at a time. An empty or collapsed polygon simply
    // stays empty.
    for (const auto& [axis, edge, above] : sides) {
        auto inside = [&](const std::array<float, 2>& p) {
            return above ? p[axis] >= edge : p[axis] <= edge;
        };
        std::vector<std::array<float, 2>> kept;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const auto& a = points[k];
            const auto& b = points[(k + 1) % points.size()];
            if (inside(a)) kept.push_back(a);
            if (inside(a) != inside(b)) {
                // a and b lie on opposite sides of the edge here, so the denominator is never
                // zero. The cut's coordinate on the axis is set exactly to the edge to avoid
                // rounding just outside it.
                const float t = (edge - a[axis]) / (b[axis] - a[axis]);
                std::array<float, 2> cut{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
                cut[axis] = edge;
                kept.push_back(cut);
            }
        }
        points = std::move(kept);
    }
    return points;
}

// The part of the line from a to b inside a box, none when it misses the box.
std::optional<std::array<float, 4>> ClipToBox(std::array<float, 2> a, std::array<float, 2> b,
                                              const LabelBox& box) {
    // Parametric clipping: `from` and `to` narrow the segment's 0..1 range by each axis's slab.
    // For example, (0, 50) to (200, 50) in a box with x 20..120 gives t 0.1..0.6, which is (20,
    // 50) to (120, 50).
    float from = 0, to = 1;
    const float low[] = {box.x, box.y}, high[] = {box.x + box.width, box.y + box.height};
    for (int axis = 0; axis < 2; ++axis) {
        const float d = b[axis] - a[axis];
        // A segment parallel to this axis is either wholly inside the slab or misses the box.
        if (d == 0) {
            if (a[axis] < low[axis] || a[axis] > high[axis]) return std::nullopt;
            continue;
        }
        float t0 = (low[axis] - a[axis]) / d, t1 = (high[axis] - a[axis]) / d;
        if (t0 > t1) std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
    }
    if (from > to) return std::nullopt;
    return std::array<float, 4>{a[0] + from * (b[0] - a[0]), a[1] + from * (b[1] - a[1]),
                                a[0] + to * (b[0] - a[0]), a[1] + to * (b[1] - a[1])};
}

PosterColour Builder::TerritoryInk(const PosterTerritory& t) const {
    return Ink({t.colour[0], t.colour[1], t.colour[2]}, m_palette, 0.7f);
}

// Each piece is tinted in the territory's own colour at low opacity, and its borders are drawn at
// full opacity. Only its name uses the darkened TerritoryInk. Pieces and borders are drawn at z =
// 0 on flat and tilted maps alike.
void Builder::AddTerritories() {
    const float width = 0.8f * m_scale;
    const LabelBox& f = m_poster.frame;
    for (std::size_t k = 0; k < m_options.territories.size(); ++k) {
        const PosterTerritory& t = m_options.territories[k];
        const PosterColour colour{t.colour[0], t.colour[1], t.colour[2]};
        for (const auto& piece : t.pieces) {
            PosterPolygon polygon;
            polygon.fill = colour;
            polygon.opacity = m_palette.light ? 0.18f : 0.25f;
            // Non-finite corners are dropped one by one, and fewer than three remaining points
            // leave nothing to fill.
            for (const auto& [x, y] : piece)
                if (std::isfinite(x) && std::isfinite(y))
                    polygon.points.push_back(ToPaper(x, y, 0));
            if (polygon.points.size() < 3) continue;
            // Clipped to the frame so that pieces reaching past it do not tint the margin or the
            // band.
            polygon.points = ClipToBox(std::move(polygon.points), f);
            if (polygon.points.size() >= 3) Add(PosterPart::Territory, std::move(polygon));
        }
        for (const auto& [x0, y0, x1, y1] : t.borders) {
            if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
                continue;
            if (const auto line = ClipToBox(ToPaper(x0, y0, 0), ToPaper(x1, y1, 0), f))
                Add(PosterPart::Territory,
                    PosterLine{(*line)[0], (*line)[1], (*line)[2], (*line)[3], width, colour});
        }
        // The name centred on the centre of its systems, placed before any system's.
        if (!m_options.labels || !t.placed) continue;
        const auto& [x, y, z] = t.centre;
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) continue;
        std::string text = DisplayUtf8(t.name);
        const auto p = ToPaper(x, y, m_options.flat ? 0 : z);
        // Territory names are a quarter larger than system labels and are measured in bold, as
        // AddLabels draws them.
        const float em = 1.25f * kLabelEm * m_scale;
        LabelCandidate c;
        c.width = m_textWidth(text, em, true);
        c.height = kLabelHeight * em;
        // Candidate positions are relative to the frame's top-left, the space PlaceLabels works
        // in; AddLabels adds the frame's origin back. Subtracting half the width centres the name
        // on its point.
        c.x = p[0] - f.x - c.width / 2;
        c.y = p[1] - f.y;
        c.priority = LabelPriority(LabelRole::Territory, 0);
        c.rank = static_cast<std::uint32_t>(k);
        Propose(c, {Names::Territory, static_cast<int>(k), std::move(text)});
    }
}

// Each drawable route is one straight line; on tilted maps its ends keep their z. A route with a
// name also proposes its name at the midpoint, in a slightly smaller em.
void Builder::AddRoutes() {
    if (!m_options.routes) return;
    const float width = 0.9f * m_scale;
    for (std::size_t k = 0; k < m_doc.routes.size(); ++k) {
        const CRoute& r = m_doc.routes[k];
        if (!RouteDrawable(r)) continue;
        const auto a = ToPaper(r.fromX, r.fromY, m_options.flat ? 0 : r.fromZ);
        const auto b = ToPaper(r.toX, r.toY, m_options.flat ? 0 : r.toZ);
        Add(PosterPart::Route,
            PosterLine{a[0], a[1], b[0], b[1], width, RouteColour(r.color, m_palette)});
        if (r.name.empty() || !m_options.labels) continue;
        const LabelBox& f = m_poster.frame;
        const float em = kLabelEm * 0.9f * m_scale;
        std::string text = DisplayUtf8(r.name);
        LabelCandidate c;
        c.x = (a[0] + b[0]) / 2 - f.x;
        c.y = (a[1] + b[1]) / 2 - f.y;
        c.width = m_textWidth(text, em, false);
        c.height = kLabelHeight * em;
        c.gap = 1.5f * m_scale;
        c.priority = LabelPriority(LabelRole::RouteName, 0);
        c.rank = static_cast<std::uint32_t>(k);
        Propose(c, {Names::Route, static_cast<int>(k), std::move(text)});
    }
}

// Draws each system as a disc group, a diamond or a merged dot, and proposes its label. Systems
// are taken in depth order, so the nearest ones end up on top and take over dot cells.
void Builder::AddSystems() {
    const int count = static_cast<int>(m_doc.systems.size());
    // Far systems first, so that nearer ones are drawn over them.
    std::vector<std::pair<double, int>> order;
    order.reserve(m_doc.systems.size());
    for (int i = 0; i < count; ++i) {
        const CStar& main = m_doc.systems[i].stars[0];
        if (!Finite(main)) continue;
        // The projected depth grows towards the eye, so an ascending sort puts far systems first.
        order.emplace_back(m_project(main.x, main.y, main.z)[2], i);
    }
    // Pairs compare by depth and then by index, so ties keep map order; on a flat map every depth
    // is 0.
    std::stable_sort(order.begin(), order.end());
    m_poster.systemsDrawn = static_cast<int>(order.size());

    // A system counts as a route end only when its main star's coordinates equal a route end's
    // coordinates exactly.
    std::set<std::tuple<float, float, float>> routeEnds;
    if (m_options.routes)
        for (const CRoute& r : m_doc.routes) {
            routeEnds.insert({r.fromX, r.fromY, r.fromZ});
            routeEnds.insert({r.toX, r.toY, r.toZ});
        }
    const auto colourOf = [&](const CStar& star) {
        return Ink(ScreenColour(StarMaterial(star.stellarType, star.spectralClass)), m_palette);
    };

    // Drop lines run from each star down to the plane z = 0. They are added before any disc, so
    // discs cover their tops. A share of 1.0 leaves their colour undarkened even on light paper.
    if (!m_options.flat) {
        for (const auto& [depth, i] : order) {
            const CStar& main = m_doc.systems[i].stars[0];
            const auto top = ToPaper(main.x, main.y, main.z), foot = ToPaper(main.x, main.y, 0);
            const Material m = DropLineMaterial(main.stellarType, main.spectralClass);
            Add(PosterPart::DropLine,
                PosterLine{
                    top[0], top[1], foot[0], foot[1], 0.3f * m_scale,
                    Ink(FromUnit(m.diffuse[0] * 0.6f, m.diffuse[1] * 0.6f, m.diffuse[2] * 0.6f),
                        m_palette, 1.0f)});
        }
    }

    // Outlines only on light paper, where pale discs would otherwise fade into the white.
    const float outline = m_palette.light ? 0.3f * m_scale : 0;
    // Dots: one per cell, in the colour of the nearest system in it.
    struct Dot {
        float x, y;
        PosterColour colour;
        std::string_view mark;
        int system;
    };
    std::vector<Dot> dots;
    std::unordered_map<std::uint64_t, std::size_t> dotInCell;
    const LabelBox& f = m_poster.frame;
    for (const auto& [depth, i] : order) {
        const CStarSystem& s = m_doc.systems[i];
        const CStar& main = s.stars[0];
        const auto p = ToPaper(main.x, main.y, main.z);
        float labelGap = 0;
        if (m_dots) {
            // Cells are counted from the frame's top-left. Positions left of or above the frame
            // are clamped into the first row or column. For example, x 30.5 with the frame at x 12
            // falls in cell (30.5 - 12) / 1.6 = 11.
            const auto cell = [&](float v, float origin) {
                return static_cast<std::uint32_t>(std::max(0.0f, (v - origin) / kDotCell));
            };
            // The x cell goes in the high 32 bits and the y cell in the low 32, so each cell has
            // one key.
            const std::uint64_t key = std::uint64_t{cell(p[0], f.x)} << 32 | cell(p[1], f.y);
            const Dot dot{p[0], p[1], s.IsOutstation() ? m_palette.station : colourOf(main),
                          s.IsOutstation() ? std::string_view("outstation") : StarKey(main), i};
            // The first system in a cell fixes the dot's place. Each later, nearer system replaces
            // its colour, mark and system, so the dot shows the nearest system. Only that last
            // mark reaches the legend.
            const auto [at, added] = dotInCell.try_emplace(key, dots.size());
            if (added)
                dots.push_back(dot);
            else
                dots[at->second] = {dots[at->second].x, dots[at->second].y, dot.colour, dot.mark,
                                    i};
            labelGap = kDotRadius + 1;
        } else if (s.IsOutstation()) {
            // `r` is half the diamond's diagonal, so the diamond spans 2r each way around the
            // point.
            const float r = kStationMapRadius * m_discFactor * 1.3f;
            PosterPolygon diamond;
            diamond.points = {
                {p[0], p[1] - r}, {p[0] + r, p[1]}, {p[0], p[1] + r}, {p[0] - r, p[1]}};
            diamond.fill = m_palette.station;
            Add(PosterPart::System, std::move(diamond));
            m_marks.insert("outstation");
            labelGap = r;
        } else {
            const float r = MapStarRadius(main.stellarType, main.spectralClass) * m_discFactor;
            // A black hole's disc always gets a stroke, even on dark paper, so that its dark fill
            // shows against the background.
            const bool dark = main.stellarType == kBlackHole;
            Add(PosterPart::System,
                PosterDisc{p[0], p[1], r, colourOf(main), dark ? 0.4f * m_scale : outline,
                           dark ? m_palette.outline : m_palette.outline, i});
            m_marks.insert(StarKey(main));
            labelGap = r;
            // The first companion sits to the right and the second to the left. Both are raised by
            // 0.8 r and set r + 0.7 cr from the centre, so they overlap the main disc slightly.
            for (int c = 1; c <= 2; ++c) {
                const CStar& companion = s.stars[c];
                if (!CompanionPresent(companion)) continue;
                const float cr = kCompanionRadius * m_discFactor * 1.4f;
                const float dx = (c == 1 ? 1.0f : -1.0f) * (r + cr * 0.7f);
                Add(PosterPart::System,
                    PosterDisc{p[0] + dx, p[1] - r * 0.8f, cr, colourOf(companion), outline,
                               m_palette.outline, i});
                m_marks.insert(StarKey(companion));
                labelGap = r + cr;
            }
            // A ring with no fill, 1.7 times the main radius plus one scale unit, drawn when any
            // of the three stars has a construct.
            if (main.HasConstruct() || s.stars[1].HasConstruct() || s.stars[2].HasConstruct()) {
                Add(PosterPart::System, PosterDisc{p[0], p[1], r * 1.7f + m_scale, std::nullopt,
                                                   0.5f * m_scale, m_palette.construct, i});
                m_marks.insert("construct");
                labelGap = r * 1.7f + m_scale;
            }
        }
        if (!m_options.labels) continue;
        // Checked in this order: an outstation or an inhabited system first, then a route end,
        // then any other system.
        const LabelRole role = s.IsOutstation() || Inhabited(s)            ? LabelRole::Inhabited
                               : routeEnds.count({main.x, main.y, main.z}) ? LabelRole::RouteEnd
                                                                           : LabelRole::Plain;
        std::string text = DisplayUtf8(s.DisplayName());
        if (text.empty()) continue;
        const float em = kLabelEm * m_scale;
        LabelCandidate c;
        c.x = p[0] - f.x;
        c.y = p[1] - f.y;
        c.width = m_textWidth(text, em, false);
        c.height = kLabelHeight * em;
        // The gap keeps the label clear of the largest mark drawn for the system, plus a little
        // space.
        c.gap = labelGap + 1.5f * m_scale;
        c.priority = LabelPriority(role, labelGap);
        c.rank = static_cast<std::uint32_t>(i);
        Propose(c, {Names::System, i, std::move(text)});
    }
    // Dots are added only after the loop, once each cell holds its final, nearest system.
    for (const Dot& dot : dots) {
        Add(PosterPart::Dot, PosterDisc{dot.x, dot.y, kDotRadius, dot.colour, 0, {}, dot.system});
        m_marks.insert(dot.mark);
    }
    m_poster.dots = static_cast<int>(dots.size());
}

// PlaceLabels returns indices into m_candidates; Propose keeps m_sources at the same indices.
// Positions come back in frame space and are moved onto the paper.
void Builder::AddLabels() {
    const LabelBox& f = m_poster.frame;
    const std::vector<PlacedLabel> placed = PlaceLabels(m_candidates, f.width, f.height);
    for (const PlacedLabel& p : placed) {
        const LabelCandidate& c = m_candidates[p.candidate];
        Source& source = m_sources[p.candidate];
        // The inverse of height = kLabelHeight × em used when proposing. The baseline then sits at
        // 0.95 em below the box top, matching Text.
        const float em = c.height / kLabelHeight;
        const LabelBox box{p.box.x + f.x, p.box.y + f.y, p.box.width, p.box.height};
        PosterText text{std::move(source.text),
                        box.x,
                        box.y + kLabelBaseline * em,
                        em,
                        false,
                        TextAnchor::Start,
                        m_palette.text,
                        box,
                        -1};
        PosterPart part = PosterPart::Label;
        switch (source.names) {
            case Names::System:
                text.system = source.index;
                break;
            case Names::Route:
                text.colour = RouteColour(m_doc.routes[source.index].color, m_palette);
                part = PosterPart::RouteLabel;
                break;
            case Names::Territory:
                text.colour = TerritoryInk(m_options.territories[source.index]);
                text.bold = true;
                part = PosterPart::TerritoryLabel;
                break;
        }
        Add(part, std::move(text));
    }
}

// Lays the entries out in columns of four rows, from `right` leftwards, and returns the legend's
// left edge. For example, 10 entries make 3 columns of 4, 4 and 2. Each column is as wide as its
// widest text plus room for the sample mark.
float Builder::AddLegend(float right, float top) {
    constexpr int kRows = 4;
    const float rowHeight = 11 * m_scale, em = 7.5f * m_scale, sample = 3 * m_scale;
    // Only the kinds recorded in m_marks are listed, in table order.
    for (const MarkKind& kind : kMarkKinds)
        if (m_marks.count(kind.key)) {
            PosterColour colour = m_palette.station;
            if (kind.key == "construct") {
                colour = m_palette.construct;
            } else if (kind.key != "outstation") {
                // A star with the kind's type and class gets its colour the same way colourOf
                // coloured the map's discs. Multi-letter keys such as "other" use class 'X'.
                CStar star;
                star.stellarType = kind.key == "neutron"     ? kNeutron
                                   : kind.key == "blackhole" ? kBlackHole
                                   : kind.key == "nosun"     ? kNoSun
                                                             : kMainSequence;
                star.spectralClass = kind.key.size() == 1 ? kind.key[0] : 'X';
                colour = Ink(ScreenColour(StarMaterial(star.stellarType, star.spectralClass)),
                             m_palette);
            }
            m_poster.legend.push_back({std::string(kind.key), std::string(kind.text), colour});
        }
    // The territories after the marks, as many lines as the view's legend shows.
    const std::size_t territories = m_options.territories.size();
    // At most kTerritoryLegendLines lines are used. When the territories exceed that limit, one
    // line fewer names territories and the last line counts the rest.
    const std::size_t named =
        territories > kTerritoryLegendLines ? kTerritoryLegendLines - 1 : territories;
    for (std::size_t k = 0; k < named; ++k) {
        const PosterTerritory& t = m_options.territories[k];
        m_poster.legend.push_back({"territory",
                                   DisplayUtf8(t.name) + "  (" + std::to_string(t.systems) + ")",
                                   TerritoryInk(t)});
    }
    if (named < territories)
        m_poster.legend.push_back({"more territories",
                                   "and " + std::to_string(territories - named) + " more",
                                   m_palette.faint});
    const int n = static_cast<int>(m_poster.legend.size());
    const int columns = (n + kRows - 1) / kRows;
    std::vector<float> widths(static_cast<std::size_t>(columns), 0);
    for (int k = 0; k < n; ++k)
        widths[k / kRows] =
            std::max(widths[k / kRows], m_textWidth(m_poster.legend[k].text, em, false));
    float left = right;
    for (const float w : widths) left -= w + 4 * sample + 10 * m_scale;
    float x = left;
    for (int col = 0; col < columns; ++col) {
        for (int row = 0; row < kRows && col * kRows + row < n; ++row) {
            const LegendEntry& e = m_poster.legend[col * kRows + row];
            const float cy = top + (row + 0.5f) * rowHeight;
            const float cx = x + sample;
            // Each key gets the sample shape its marks have on the map. The "more territories"
            // line gets text only.
            if (e.key == "territory") {
                Add(PosterPart::Legend, PosterRect{cx - sample,
                                                   cy - 0.7f * sample,
                                                   2 * sample,
                                                   1.4f * sample,
                                                   e.colour,
                                                   0,
                                                   {}});
            } else if (e.key == "outstation") {
                PosterPolygon diamond;
                diamond.points = {
                    {cx, cy - sample}, {cx + sample, cy}, {cx, cy + sample}, {cx - sample, cy}};
                diamond.fill = e.colour;
                Add(PosterPart::Legend, std::move(diamond));
            } else if (e.key == "construct") {
                Add(PosterPart::Legend,
                    PosterDisc{cx, cy, sample, std::nullopt, 0.6f * m_scale, e.colour});
            } else if (e.key != "more territories") {
                const bool outlined = m_palette.light || e.key == "blackhole";
                Add(PosterPart::Legend,
                    PosterDisc{cx, cy, sample, e.colour, outlined ? 0.3f * m_scale : 0,
                               m_palette.outline});
            }
            // The text starts right of the sample. Dropping the baseline 0.35 em below the row's
            // centre sets the letters about level with the mark.
            Add(PosterPart::Legend, Text(e.text, x + 3 * sample, cy + 0.35f * em, em, false,
                                         TextAnchor::Start, m_palette.text));
        }
        x += widths[col] + 4 * sample + 10 * m_scale;
    }
    return left;
}

// The compass sits at the band's right end, with the scale bar to its left.
void Builder::AddScaleAndCompass(float right, float top) {
    const float s = m_scale;
    // The compass: the map's axes as the projection turns them.
    const float arm = 14 * s, cx = right - arm - 6 * s, cy = top + 24 * s;
    const char* names[] = {"x", "y", "z"};
    for (int axis = 0; axis < (m_options.flat ? 2 : 3); ++axis) {
        // Projects the unit vector of each axis. On a flat map x points right and y points up the
        // paper.
        const auto d = m_project(axis == 0, axis == 1, axis == 2);
        // For example, at pitch 0 on a tilted map z projects to length 0 and is left out. At pitch
        // -60 it has length 0.87 and is drawn.
        if (std::hypot(d[0], d[1]) < 0.15) continue;  // along the line of sight
        const float ex = cx + static_cast<float>(d[0]) * arm,
                    ey = cy - static_cast<float>(d[1]) * arm;
        Add(PosterPart::Compass, PosterLine{cx, cy, ex, ey, 0.7f * s, m_palette.faint});
        Add(PosterPart::Compass, PosterDisc{ex, ey, 1.1f * s, m_palette.faint, 0, {}, -1});
        const float tx = cx + static_cast<float>(d[0]) * (arm + 6 * s);
        const float ty = cy - static_cast<float>(d[1]) * (arm + 6 * s) + 2.5f * s;
        Add(PosterPart::Compass,
            Text(names[axis], tx, ty, 7 * s, true, TextAnchor::Middle, m_palette.text));
    }
    // The scale bar: the longest round number of light years that fits its room.
    const float room = kScaleRegion * s - 2 * arm - 24 * s;
    const double ppl = m_poster.pointsPerLightYear;
    // Without a usable scale no bar is drawn, and the scale bar fields stay 0.
    if (ppl <= 0 || !std::isfinite(ppl)) return;
    const double ly = NiceBelow(room / ppl);
    const float length = static_cast<float>(ly * ppl);
    m_poster.scaleBarLightYears = static_cast<float>(ly);
    m_poster.scaleBarPoints = length;
    const float x1 = cx - arm - 16 * s, x0 = x1 - length, y = top + 26 * s;
    const float tick = 3 * s, w = 0.9f * s;
    // The left half is filled and the whole bar is outlined, so the half mark can be read.
    Add(PosterPart::ScaleBar,
        PosterRect{x0, y - 1.2f * s, length / 2, 2.4f * s, m_palette.text, 0, {}});
    Add(PosterPart::ScaleBar,
        PosterRect{x0, y - 1.2f * s, length, 2.4f * s, std::nullopt, 0.5f * s, m_palette.text});
    for (const float x : {x0, x1})
        Add(PosterPart::ScaleBar, PosterLine{x, y - tick, x, y + tick, w, m_palette.text});
    Add(PosterPart::ScaleBar, Text(FormatLightYears(ly), (x0 + x1) / 2, y - 5 * s, 8 * s, false,
                                   TextAnchor::Middle, m_palette.text));
    Add(PosterPart::ScaleBar,
        Text("grid " + FormatLightYears(m_poster.gridStepLightYears), (x0 + x1) / 2, y + 12 * s,
             6.5f * s, false, TextAnchor::Middle, m_palette.faint));
}

void Builder::AddBand(const std::string& mapName) {
    const float s = m_scale;
    const LabelBox& f = m_poster.frame;
    // The band starts 8 scale units below the frame. The compass and scale take the right end; the
    // legend ends kScaleRegion to their left.
    const float top = f.y + f.height + 8 * s, left = f.x, right = f.x + f.width;
    AddScaleAndCompass(right, top);
    const float legendLeft = AddLegend(right - kScaleRegion * s, top);

    std::string title = m_options.title.empty() ? mapName : m_options.title;
    std::string subtitle = m_options.subtitle;
    if (subtitle.empty()) {
        const auto count = [](std::size_t n, const char* what) {
            return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
        };
        subtitle = count(m_doc.systems.size(), "system") + "  \xc2\xb7  " +
                   count(m_doc.routes.size(), "route");
        char text[160];
        if (!m_options.flat) {
            std::snprintf(text, sizeof text,
                          "  \xc2\xb7  seen at tilt %.0f\xc2\xb0, turn %.0f\xc2\xb0",
                          m_options.pitch, m_options.turn);
            subtitle += text;
        }
    }
    std::string footer = m_options.date.empty() ? std::string("made with Orvane")
                                                : m_options.date + "  \xc2\xb7  made with Orvane";
    // The title shrinks to leave the legend its room.
    const float room = std::max(legendLeft - left - 12 * s, 10 * s);
    float titleSize = 20 * s;
    const float titleWidth = m_textWidth(title, titleSize, true);
    if (titleWidth > room) titleSize *= room / titleWidth;
    Add(PosterPart::TitleBlock,
        Text(title, left, top + 18 * s, titleSize, true, TextAnchor::Start, m_palette.text));
    float subSize = 8.5f * s;
    const float subWidth = m_textWidth(subtitle, subSize, false);
    if (subWidth > room) subSize *= room / subWidth;
    Add(PosterPart::TitleBlock,
        Text(subtitle, left, top + 31 * s, subSize, false, TextAnchor::Start, m_palette.faint));
    Add(PosterPart::TitleBlock,
        Text(footer, left, top + 42 * s, 7 * s, false, TextAnchor::Start, m_palette.faint));
}

Poster Builder::Build(const std::string& mapName) {
    const auto [width, height] = PosterPaperPoints(m_options);
    m_poster.width = width;
    m_poster.height = height;
    m_poster.font = m_options.font.empty() ? "Liberation Sans" : m_options.font;
    m_poster.background = m_palette.background;
    // Sizes grow with the square root of the short side's ratio to A4. For example, A2 (420 mm
    // short side) gives sqrt(2) ≈ 1.41.
    m_scale = std::sqrt(std::min(width, height) / kA4ShortPoints);
    // The margin is held to at most a quarter of the short side, and the frame keeps at least a
    // quarter of the height whatever the band takes.
    const float margin =
        std::clamp(m_options.marginMm * kPointsPerMm, 0.0f, std::min(width, height) / 4);
    const float band = kBandHeight * m_scale;
    m_poster.frame = {margin, margin, width - 2 * margin,
                      std::max(height - 2 * margin - band, height / 4)};

    // The order of the items is the drawing order. Fit must come first, and AddLabels must come
    // after every step that proposes candidates.
    Add(PosterPart::Background, PosterRect{0, 0, width, height, m_palette.background, 0, {}});
    Fit();
    AddTerritories();
    AddGrid();
    AddRoutes();
    AddSystems();
    AddLabels();
    const LabelBox& f = m_poster.frame;
    Add(PosterPart::Frame,
        PosterRect{f.x, f.y, f.width, f.height, std::nullopt, 0.6f * m_scale, m_palette.frame});
    AddBand(mapName);
    return std::move(m_poster);
}

}  // namespace

// Matches the whole name with case ignored, so "a4" and "LETTER" are found. The length check comes
// first so std::equal never reads past the paper's name.
std::optional<PaperSize> PaperNamed(std::string_view name) {
    for (const PaperSize& paper : kPaperSizes) {
        if (paper.name.size() != name.size()) continue;
        if (std::equal(name.begin(), name.end(), paper.name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return paper;
    }
    return std::nullopt;
}

// A non-finite side becomes the smallest side. For example, A3 in landscape turns 297 by 420 mm
// into 420 by 297 mm, which is about 1190.6 by 841.9 points.
std::array<float, 2> PosterPaperPoints(const PosterOptions& o) {
    const auto side = [](float mm) {
        return std::isfinite(mm) ? std::clamp(mm, kMinPaperMm, kMaxPaperMm) : kMinPaperMm;
    };
    float w = side(o.paperWidthMm), h = side(o.paperHeightMm);
    // Landscape puts the longer side across; otherwise the sheet stands as given (the named
    // papers are given upright).
    if (o.landscape && w < h) std::swap(w, h);
    return {w * kPointsPerMm, h * kPointsPerMm};
}

Poster BuildPoster(const CTeskDoc& doc, const PosterOptions& options, const std::string& mapName,
                   const PosterTextWidth& textWidth) {
    return Builder(doc, options, textWidth).Build(mapName);
}

// Returns one entry per territory at the territory's own index. Each piece from TerritorySlice is
// added to its territory's entry, along with the piece's edges that IsBorderEdge marks as borders.
std::vector<PosterTerritory> PosterTerritories(const std::vector<CStarSystem>& systems,
                                               const TerritoryMap& territories, bool flat) {
    std::vector<PosterTerritory> out(territories.territories.size());
    for (std::size_t t = 0; t < out.size(); ++t) {
        const Rgb rgb = territories.territories[t].colour;
        // The colour is unpacked as red from bits 16 to 23, green from bits 8 to 15 and blue from
        // bits 0 to 7; each cast keeps the low byte.
        out[t].colour = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                         static_cast<std::uint8_t>(rgb)};
        const Territory& territory = territories.territories[t];
        out[t].name = territory.name;
        out[t].systems = territory.systems.size();
        out[t].centre = territory.centre;
        out[t].placed = territory.placed;
    }
    for (TerritoryPiece& piece : TerritorySlice(systems, territories, flat)) {
        PosterTerritory& territory = out[static_cast<std::size_t>(piece.territory)];
        const auto& p = piece.points;
        // Edge k runs from point k to point k + 1, and the last edge wraps round to the first
        // point.
        for (std::size_t k = 0; k < p.size(); ++k)
            if (IsBorderEdge(territories, piece, k)) {
                const auto& q = p[(k + 1) % p.size()];
                territory.borders.push_back({p[k][0], p[k][1], q[0], q[1]});
            }
        // The points are moved only after the borders have been read from them.
        territory.pieces.push_back(std::move(piece.points));
    }
    return out;
}

}  // namespace orvane
