// The poster's primitives: the scale bar and the grid measure the map's light years on paper,
// every system lands inside the frame whatever the map, labels never overlap, the legend names
// exactly the marks drawn, and a map too dense to print disc by disc is merged into dots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "poster/poster.h"

namespace orvane {
namespace {

// Builds a one-star system whose name is set on both the system and its star. By default the star
// is a class-G main-sequence star.
CStarSystem Star(const std::string& name, float x, float y, float z, char spectralClass = 'G',
                 int stellarType = kMainSequence) {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    s.stars[0].starName = name;
    s.stars[0].x = x;
    s.stars[0].y = y;
    s.stars[0].z = z;
    s.stars[0].spectralClass = spectralClass;
    s.stars[0].stellarType = stellarType;
    return s;
}

// An outstation has an unnamed star with an outstation stellar type and one body. The poster
// labels it by that body's name.
CStarSystem Outstation(const std::string& name, float x, float y, float z) {
    CStarSystem s = Star("", x, y, z);
    s.stars[0].stellarType = kOutstationBase + 1;
    s.bodies.resize(1);
    s.bodies[0].name = name;
    return s;
}

// A small map: the systems of a few classes, one of them a pair, and two routes.
CTeskDoc SmallMap() {
    CTeskDoc doc;
    doc.systems = {Star("Ares", 0, 0, 0), Star("Bellona", 10, 0, 2, 'K'),
                   Star("Ceres", 10, 8, -3, 'M'), Star("Diana", -6, 5, 4, 'A', kGiant),
                   Outstation("Egeria Post", 3, -7, 0)};
    // Gives Bellona a second star, an M dwarf.
    doc.systems[1].stars[1].stellarType = kDwarf;
    doc.systems[1].stars[1].spectralClass = 'M';
    // Only the route's end and colour are set; its start keeps CRoute's defaults.
    CRoute route;
    route.toX = 10;
    route.toZ = 2;
    route.color = 1;
    route.name = "Spinward Run";
    doc.routes.push_back(route);
    return doc;
}

// The fixed seed makes every run produce the same map. Spectral classes cycle through the seven
// letters by index.
CTeskDoc RandomMap(int count, float extent, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> at(-extent, extent);
    const std::string classes = "OBAFGKM";
    CTeskDoc doc;
    for (int i = 0; i < count; ++i)
        doc.systems.push_back(Star("S" + std::to_string(i), at(random), at(random), at(random),
                                   classes[static_cast<std::size_t>(i) % classes.size()]));
    return doc;
}

// A tilted view gets the default pitch; a flat one keeps the top-down pitch. The date is fixed so
// title texts can be compared.
PosterOptions Options(std::string_view paper, bool landscape, bool flat) {
    PosterOptions o;
    const PaperSize size = PaperNamed(paper).value();
    o.paperWidthMm = size.widthMm;
    o.paperHeightMm = size.heightMm;
    o.landscape = landscape;
    o.flat = flat;
    if (!flat) o.pitch = kPosterDefaultTilt;
    o.date = "2026-12-13";
    return o;
}

// Returns the items of one part whose shape is the given type, in drawing order.
template <class Shape>
std::vector<Shape> ShapesOf(const Poster& poster, PosterPart part) {
    std::vector<Shape> shapes;
    for (const PosterItem& item : poster.items)
        if (item.part == part)
            if (const auto* shape = std::get_if<Shape>(&item.shape)) shapes.push_back(*shape);
    return shapes;
}

// The main disc of each system, by system index.
std::map<int, PosterDisc> MainDiscs(const Poster& poster) {
    std::map<int, PosterDisc> discs;
    for (const PosterDisc& d : ShapesOf<PosterDisc>(poster, PosterPart::System))
        if (d.fill) discs.try_emplace(d.system, d);  // the first is the main star's
    return discs;
}

std::string Show(const LabelBox& b) {
    std::ostringstream out;
    out << "(" << b.x << ", " << b.y << ", " << b.width << " x " << b.height << ")";
    return out.str();
}

// Containment counts edges touching the frame as inside.
bool Inside(const LabelBox& box, const LabelBox& frame) {
    return box.x >= frame.x && box.y >= frame.y && box.x + box.width <= frame.x + frame.width &&
           box.y + box.height <= frame.y + frame.height;
}

struct ScaleCase {
    std::string_view paper;
    bool landscape, flat;
};

class PosterScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(PosterScale, ScaleBarAndGridMeasureLightYearsOnPaper) {
    const ScaleCase c = GetParam();
    const CTeskDoc doc = SmallMap();
    const Poster poster = BuildPoster(doc, Options(c.paper, c.landscape, c.flat), "small");
    // Every paper-space check below is scaled by this points-per-light-year factor.
    const double ppl = poster.pointsPerLightYear;
    ASSERT_GT(ppl, 0);

    // Ares (0, 0, 0) and Bellona (10, 0, 2) are 10 ly apart along x: the tilt turns the map
    // about x, so on paper they are 10 ly across at every view (the 2 ly of z only move
    // Bellona up the tilted paper).
    const auto discs = MainDiscs(poster);
    ASSERT_TRUE(discs.count(0) && discs.count(1));
    const double across = discs.at(1).x - discs.at(0).x;
    if (c.flat) {
        // Seen from straight above, two stars with equal y must be drawn at equal heights.
        EXPECT_EQ(discs.at(1).y, discs.at(0).y);
    }
    // The 0.02-point tolerance allows for float rounding only.
    EXPECT_NEAR(across, 10 * ppl, 0.02) << "points per light year " << ppl;

    // The bar says as many light years as its length holds at that scale.
    EXPECT_GT(poster.scaleBarLightYears, 0);
    EXPECT_NEAR(poster.scaleBarPoints, poster.scaleBarLightYears * ppl, 0.01);
    const auto bars = ShapesOf<PosterRect>(poster, PosterPart::ScaleBar);
    // The first rectangle is the filled half of the bar; the second is its full outline.
    ASSERT_EQ(bars.size(), 2u) << "the bar's half filled and its outline";
    EXPECT_NEAR(bars[1].width, poster.scaleBarPoints, 0.01);
    EXPECT_NEAR(bars[0].width, poster.scaleBarPoints / 2, 0.01);
    const auto texts = ShapesOf<PosterText>(poster, PosterPart::ScaleBar);
    char said[32];
    // The bar's caption shows its length rounded to whole light years.
    std::snprintf(said, sizeof said, "%.0f ly", poster.scaleBarLightYears);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, said);

    // Neighbouring grid lines of one direction are a grid step apart.
    if (c.flat) {
        // Only vertical grid lines (x0 == x1) are collected, so every gap compares lines of one
        // direction.
        std::vector<float> xs;
        for (const PosterLine& l : ShapesOf<PosterLine>(poster, PosterPart::Grid))
            if (l.x0 == l.x1) xs.push_back(l.x0);
        ASSERT_GE(xs.size(), 2u);
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 1; k < xs.size(); ++k)
            EXPECT_NEAR(xs[k] - xs[k - 1], poster.gridStepLightYears * ppl, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Papers, PosterScale,
    ::testing::Values(ScaleCase{"A4", false, true}, ScaleCase{"A3", true, true},
                      ScaleCase{"A0", false, true}, ScaleCase{"Letter", true, true},
                      ScaleCase{"A2", false, false}, ScaleCase{"Tabloid", true, false}));

struct FrameCase {
    std::string name;
    CTeskDoc doc;
    bool flat;
};

std::vector<FrameCase> FrameCases() {
    std::vector<FrameCase> cases;
    cases.push_back({"small map, top down", SmallMap(), true});
    cases.push_back({"small map, tilted", SmallMap(), false});
    CTeskDoc lone;
    // A lone system a million light years out must still be fitted into the frame.
    lone.systems = {Star("Lone", 1e6f, -1e6f, 5)};
    cases.push_back({"one system far out", lone, true});
    CTeskDoc wide;
    // Spans of 1e8 light years test extreme coordinates. A NaN and an infinite x make two systems
    // undrawable.
    wide.systems = {Star("West", -1e8f, 0, 0), Star("East", 1e8f, 0, 1e8f), Star("Near", 0, 1, 0),
                    Star("Lost", std::numeric_limits<float>::quiet_NaN(), 0, 0),
                    Star("Gone", std::numeric_limits<float>::infinity(), 0, 0)};
    cases.push_back({"extreme and undrawable positions", wide, false});
    cases.push_back({"random, tilted", RandomMap(300, 40, 7), false});
    // 20,000 systems over ±5000 light years are dense enough that the poster switches to dots.
    cases.push_back({"dense enough for dots", RandomMap(20000, 5000, 3), true});
    return cases;
}

TEST(PosterFrame, EverySystemIsDrawnInsideTheFrame) {
    for (const FrameCase& c : FrameCases()) {
        SCOPED_TRACE(c.name);
        PosterOptions options = Options("A3", false, c.flat);
        // A 30-degree turn rotates the map, so the fitting cannot rely on the axes lining up.
        options.turn = 30;
        const Poster poster = BuildPoster(c.doc, options, "map");
        const LabelBox& f = poster.frame;
        std::set<int> drawn;
        for (const PosterItem& item : poster.items) {
            if (item.part != PosterPart::System && item.part != PosterPart::Dot) continue;
            if (const auto* d = std::get_if<PosterDisc>(&item.shape)) {
                // A disc's bounding box is its centre plus and minus its radius on each axis.
                const LabelBox box{d->x - d->radius, d->y - d->radius, 2 * d->radius,
                                   2 * d->radius};
                EXPECT_TRUE(Inside(box, f)) << "system " << d->system << " at " << Show(box)
                                            << " outside the frame " << Show(f);
                drawn.insert(d->system);
            } else if (const auto* p = std::get_if<PosterPolygon>(&item.shape)) {
                // Outstations are polygons: each of their corners must lie inside the frame.
                for (const auto& [x, y] : p->points)
                    EXPECT_TRUE(Inside({x, y, 0, 0}, f))
                        << "an outstation's corner (" << x << ", " << y << ") outside " << Show(f);
            }
        }
        // A system counts as drawable only if all three coordinates are finite. In the extreme
        // case that is 3 of 5.
        int finite = 0;
        for (const CStarSystem& s : c.doc.systems)
            finite += std::isfinite(s.stars[0].x) && std::isfinite(s.stars[0].y) &&
                      std::isfinite(s.stars[0].z);
        EXPECT_EQ(poster.systemsDrawn, finite);
        // Merged dots stand for several systems each, so the per-system count applies only when
        // discs are drawn.
        if (poster.dots == 0) {
            // Disc by disc, every drawable system has its mark (outstations theirs).
            int outstations = 0;
            for (const CStarSystem& s : c.doc.systems) outstations += s.IsOutstation();
            // Outstations have no disc, so they are added back before comparing with the drawable
            // count.
            EXPECT_EQ(static_cast<int>(drawn.size()) + outstations, finite);
        }
        // Every line and text must have finite coordinates. Summing them lets a single check catch
        // any NaN or infinity.
        for (const PosterItem& item : poster.items)
            std::visit(
                [&](const auto& shape) {
                    using T = std::decay_t<decltype(shape)>;
                    if constexpr (std::is_same_v<T, PosterLine>) {
                        EXPECT_TRUE(std::isfinite(shape.x0 + shape.y0 + shape.x1 + shape.y1));
                    } else if constexpr (std::is_same_v<T, PosterText>) {
                        EXPECT_TRUE(std::isfinite(shape.x + shape.y + shape.size));
                    }
                },
                item.shape);
    }
}

TEST(PosterDots, SystemsTooSmallToPrintAreMergedIntoDotsBoundedByThePaper) {
    const CTeskDoc doc = RandomMap(20000, 5000, 3);
    const Poster poster = BuildPoster(doc, Options("A4", false, true), "dense");
    // A map in dot mode draws no per-system discs.
    EXPECT_TRUE(MainDiscs(poster).empty()) << "discs on a map too dense to print them";
    EXPECT_GT(poster.dots, 0);
    // Fewer dots than systems shows that merging took place.
    EXPECT_LT(poster.dots, 20000) << "no two systems merged";
    // One dot to a cell of the dot grid at most: no two dots' centres in one cell.
    std::set<std::pair<int, int>> cells;
    for (const PosterDisc& d : ShapesOf<PosterDisc>(poster, PosterPart::Dot))
        EXPECT_TRUE(cells
                        .insert({static_cast<int>((d.x - poster.frame.x) / 1.6f),
                                 static_cast<int>((d.y - poster.frame.y) / 1.6f)})
                        .second)
            << "two dots in the cell of (" << d.x << ", " << d.y << ")";
}

TEST(PosterDots, DiscsOfACrowdedMapShrinkToCoverATenthOfTheFrame) {
    // 20,000 systems within 50 ly: at the map's scale their discs would bury the sheet.
    const CTeskDoc doc = RandomMap(20000, 50, 9);
    const Poster poster = BuildPoster(doc, Options("A2", false, true), "crowded");
    ASSERT_EQ(poster.dots, 0) << "discs this size still print";
    const auto discs = MainDiscs(poster);
    ASSERT_EQ(discs.size(), doc.systems.size());
    // Every system here is main sequence: a class-G disc has the main-sequence radius.
    double radius = 0;
    for (const auto& [system, disc] : discs)
        if (doc.systems[system].stars[0].spectralClass == 'G') radius = disc.radius;
    // 20,000 discs of that radius must together cover a tenth of the frame's area, to within one
    // square point.
    const double covered = 20000 * 3.14159265 * radius * radius;
    EXPECT_NEAR(covered, 0.1 * poster.frame.width * poster.frame.height, 1.0);
}

TEST(PosterLabels, NoLabelBoxOverlapsAnotherAndEachStaysInTheFrame) {
    struct Case {
        std::string name;
        CTeskDoc doc;
        std::string_view paper;
        bool flat;
    };
    CTeskDoc withRoutes = RandomMap(2000, 60, 11);
    // Forty named routes, each joining system k to system k + 40, add route labels that compete
    // with system labels for room.
    for (int k = 0; k < 40; ++k) {
        CRoute r;
        r.fromX = withRoutes.systems[k].stars[0].x;
        r.fromY = withRoutes.systems[k].stars[0].y;
        r.toX = withRoutes.systems[k + 40].stars[0].x;
        r.toY = withRoutes.systems[k + 40].stars[0].y;
        r.name = "Route " + std::to_string(k);
        withRoutes.routes.push_back(r);
    }
    const std::vector<Case> cases = {{"small", SmallMap(), "A2", true},
                                     {"crowded with routes", withRoutes, "A4", true},
                                     {"crowded, tilted", RandomMap(3000, 60, 5), "A3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Poster poster = BuildPoster(c.doc, Options(c.paper, false, c.flat), "map");
        std::vector<PosterText> labels = ShapesOf<PosterText>(poster, PosterPart::Label);
        const auto routeLabels = ShapesOf<PosterText>(poster, PosterPart::RouteLabel);
        labels.insert(labels.end(), routeLabels.begin(), routeLabels.end());
        ASSERT_FALSE(labels.empty());
        // With more than 1000 systems, not every system can be labelled, so some labels must be
        // dropped.
        if (c.doc.systems.size() > 1000) {
            EXPECT_LT(labels.size(), c.doc.systems.size()) << "a crowded map's labels thinned";
        }
        for (std::size_t a = 0; a < labels.size(); ++a) {
            EXPECT_TRUE(Inside(labels[a].box, poster.frame))
                << labels[a].text << " " << Show(labels[a].box);
            // A label's box width must equal the estimated width of its text at its size, not
            // bold.
            EXPECT_NEAR(labels[a].box.width,
                        ApproximateTextWidth(labels[a].text, labels[a].size, false), 1e-3);
            // Every pair is compared, so any two overlapping boxes fail the test.
            for (std::size_t b = a + 1; b < labels.size(); ++b)
                EXPECT_FALSE(labels[a].box.Overlaps(labels[b].box))
                    << labels[a].text << " " << Show(labels[a].box) << " overlaps "
                    << labels[b].text << " " << Show(labels[b].box);
        }
    }
    // On a map with room for all, every system is named and the route too.
    const Poster small = BuildPoster(SmallMap(), Options("A2", false, true), "map");
    std::set<std::string> named;
    for (const PosterText& t : ShapesOf<PosterText>(small, PosterPart::Label)) named.insert(t.text);
    EXPECT_EQ(named, (std::set<std::string>{"Ares", "Bellona", "Ceres", "Diana", "Egeria Post"}));
    const auto routeNames = ShapesOf<PosterText>(small, PosterPart::RouteLabel);
    ASSERT_EQ(routeNames.size(), 1u);
    EXPECT_EQ(routeNames[0].text, "Spinward Run");
}

TEST(PosterLegend, ListsExactlyTheMarksDrawn) {
    struct Case {
        std::string name;
        CTeskDoc doc;
        std::vector<std::string> keys;  // in the legend's order
    };
    CTeskDoc two;
    // K appears first in the map, yet the legend lists G before K: its order is not the map's
    // order.
    two.systems = {Star("a", 0, 0, 0, 'K'), Star("b", 5, 0, 0, 'G'), Star("c", 9, 1, 0, 'K')};
    CTeskDoc special;
    // Black hole, neutron star and sunless types take their own keys in place of their spectral
    // class. An unknown class 'Q' is listed as "other".
    special.systems = {Star("hole", 0, 0, 0, 'G', kBlackHole),
                       Star("pulsar", 4, 0, 0, 'O', kNeutron),
                       Star("dark", 0, 4, 0, 'M', kNoSun),
                       Star("odd", 3, 3, 0, 'Q'),
                       Outstation("post", 1, 1, 0),
                       Star("ring", 2, 5, 0, 'F')};
    // A ring on the F star adds a "construct" entry while F still appears.
    special.systems[5].stars[0].ring = 1;
    const std::vector<Case> cases = {
        {"two classes", two, {"G", "K"}},
        {"a companion's class counts", SmallMap(), {"A", "G", "K", "M", "outstation"}},
        {"special kinds",
         special,
         {"F", "other", "neutron", "blackhole", "nosun", "outstation", "construct"}},
        {"empty map", CTeskDoc{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Poster poster = BuildPoster(c.doc, Options("A3", false, true), "map");
        std::vector<std::string> keys;
        for (const LegendEntry& e : poster.legend) keys.push_back(e.key);
        EXPECT_EQ(keys, c.keys);
        std::vector<std::string> printed;
        for (const PosterText& t : ShapesOf<PosterText>(poster, PosterPart::Legend))
            printed.push_back(t.text);
        // Exactly one printed legend text per entry, in the same order.
        ASSERT_EQ(printed.size(), poster.legend.size());
        for (std::size_t k = 0; k < printed.size(); ++k)
            EXPECT_EQ(printed[k], poster.legend[k].text);
    }
}

TEST(PosterTitle, NamesTheMapDateAndMaker) {
    PosterOptions options = Options("A3", false, true);
    // Without a title, the map's name heads the block, followed by a line counting systems and
    // routes.
    const Poster byName = BuildPoster(SmallMap(), options, "frontier");
    options.title = "The Frontier";
    options.subtitle = "Campaign map";
    const Poster titled = BuildPoster(SmallMap(), options, "frontier");
    const auto texts = [](const Poster& p) {
        std::vector<std::string> out;
        for (const PosterText& t : ShapesOf<PosterText>(p, PosterPart::TitleBlock))
            out.push_back(t.text);
        return out;
    };
    const std::vector<std::string> want = {"frontier", "5 systems  \xc2\xb7  1 route",
                                           "2026-12-13  \xc2\xb7  made with Orvane"};
    EXPECT_EQ(texts(byName), want);
    // An explicit title and subtitle replace the first two lines; the footer stays the same.
    EXPECT_EQ(texts(titled), (std::vector<std::string>{"The Frontier", "Campaign map", want[2]}));
}

TEST(PosterOptionsTest, PaperThemeAndSwitches) {
    PosterOptions options = Options("A2", false, true);
    // A2 is 420 x 594 mm, converted to points.
    EXPECT_NEAR(PosterPaperPoints(options)[0], 420 * kPointsPerMm, 0.01);
    EXPECT_NEAR(PosterPaperPoints(options)[1], 594 * kPointsPerMm, 0.01);
    options.landscape = true;
    EXPECT_NEAR(PosterPaperPoints(options)[0], 594 * kPointsPerMm, 0.01);
    // An oversized width is clamped to kMaxPaperMm and a NaN height falls to kMinPaperMm. The
    // larger clamped side comes first in landscape.
    options.paperWidthMm = 1e9f;
    options.paperHeightMm = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(PosterPaperPoints(options)[0], kMaxPaperMm * kPointsPerMm);
    EXPECT_EQ(PosterPaperPoints(options)[1], kMinPaperMm * kPointsPerMm);
    // Paper names are matched case-insensitively. An unknown name such as B5 gives nothing.
    EXPECT_EQ(PaperNamed("a3")->widthMm, 297);
    EXPECT_FALSE(PaperNamed("B5"));

    options = Options("A3", false, true);
    options.labels = false;
    options.routes = false;
    options.theme = PosterTheme::Light;
    const Poster bare = BuildPoster(SmallMap(), options, "map");
    EXPECT_TRUE(ShapesOf<PosterText>(bare, PosterPart::Label).empty());
    EXPECT_TRUE(ShapesOf<PosterLine>(bare, PosterPart::Route).empty());
    // The light theme prints on white.
    EXPECT_EQ(bare.background, (PosterColour{255, 255, 255}));
    const Poster dark = BuildPoster(SmallMap(), Options("A3", false, true), "map");
    EXPECT_FALSE(ShapesOf<PosterLine>(dark, PosterPart::Route).empty());
    // The dark theme's background channels sum to under 60.
    EXPECT_LT(dark.background.r + dark.background.g + dark.background.b, 60);
    // The 3D view adds a drop line a system; the top-down map has none.
    EXPECT_TRUE(ShapesOf<PosterLine>(dark, PosterPart::DropLine).empty());
    const Poster tilted = BuildPoster(SmallMap(), Options("A3", false, false), "map");
    // The tilted view draws exactly one drop line per system.
    EXPECT_EQ(ShapesOf<PosterLine>(tilted, PosterPart::DropLine).size(), SmallMap().systems.size());
}

TEST(PosterTerritories, PiecesAndBordersAreDrawnUnderTheSystems) {
    PosterOptions options = Options("A3", false, true);
    // One territory: a triangle on Ares, Bellona and Ceres in x and y, a two-corner piece, one
    // border along x, a colour and a name.
    options.territories.push_back(
        {{{{0, 0}, {10, 0}, {10, 8}}, {{0, 0}, {1, 1}}}, {{0, 0, 10, 0}}, {200, 40, 40}, "Ares"});
    const Poster poster = BuildPoster(SmallMap(), options, "map");
    const auto polygons = ShapesOf<PosterPolygon>(poster, PosterPart::Territory);
    ASSERT_EQ(polygons.size(), 1u) << "a piece of too few corners is left out";
    const auto borders = ShapesOf<PosterLine>(poster, PosterPart::Territory);
    ASSERT_EQ(borders.size(), 1u);
    EXPECT_EQ(borders[0].colour, (PosterColour{200, 40, 40}));
    const auto discs = MainDiscs(poster);
    // Its corners are Ares, Bellona and Ceres seen from above.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(polygons[0].points[k][0], discs.at(k).x, 0.01);
        EXPECT_NEAR(polygons[0].points[k][1], discs.at(k).y, 0.01);
    }
    const auto first =
        std::find_if(poster.items.begin(), poster.items.end(),
                     [](const PosterItem& i) { return i.part == PosterPart::System; });
    const auto territory =
        std::find_if(poster.items.begin(), poster.items.end(),
                     [](const PosterItem& i) { return i.part == PosterPart::Territory; });
    // The territory's first item comes before the first system item, so it is drawn underneath.
    EXPECT_LT(territory, first);
}

// A territory reaches past its systems by its reach, which may be far past the frame: what
// crosses the frame is cut at it, what lies wholly outside is left out.
TEST(PosterTerritories, PiecesAndBordersStayInsideTheFrame) {
    PosterOptions options = Options("A3", false, true);
    // A square 1e4 points on each side of the origin covers the whole frame.
    const std::vector<std::array<float, 2>> covering = {
        {-1e4f, -1e4f}, {1e4f, -1e4f}, {1e4f, 1e4f}, {-1e4f, 1e4f}};
    // A small triangle lying entirely beyond the frame, which must be dropped.
    const std::vector<std::array<float, 2>> outside = {
        {1e4f, 1e4f}, {1e4f + 5, 1e4f}, {1e4f, 1e4f + 5}};
    options.territories.push_back({{covering, outside},
                                   {{-1e4f, 0, 1e4f, 0}, {1e4f, 1e4f, 1e4f + 5, 1e4f}},
                                   {200, 40, 40},
                                   "Ares"});
    const Poster poster = BuildPoster(SmallMap(), options, "map");
    const LabelBox& f = poster.frame;
    auto inFrame = [&f](float x, float y) {
        // The tolerance is a thousandth of the frame's width plus height, to allow for clipping
        // round-off.
        const float slack = 1e-3f * (f.width + f.height);
        return x >= f.x - slack && x <= f.x + f.width + slack && y >= f.y - slack &&
               y <= f.y + f.height + slack;
    };

    const auto polygons = ShapesOf<PosterPolygon>(poster, PosterPart::Territory);
    ASSERT_EQ(polygons.size(), 1u) << "the piece wholly outside the frame is left out";
    // By the shoelace formula, the clipped polygon's area must equal the frame's area.
    double area = 0;  // the shoelace formula
    const auto& points = polygons[0].points;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const auto& a = points[k];
        const auto& b = points[(k + 1) % points.size()];
        EXPECT_TRUE(inFrame(a[0], a[1])) << "corner " << a[0] << ", " << a[1] << " outside";
        area += double(a[0]) * b[1] - double(b[0]) * a[1];
    }
    EXPECT_NEAR(std::abs(area) / 2, double(f.width) * f.height, 1e-3 * f.width * f.height)
        << "a piece covering the frame tints all of it";

    const auto borders = ShapesOf<PosterLine>(poster, PosterPart::Territory);
    ASSERT_EQ(borders.size(), 1u) << "the border wholly outside the frame is left out";
    const PosterLine& b = borders[0];
    EXPECT_TRUE(inFrame(b.x0, b.y0) && inFrame(b.x1, b.y1))
        << "border from " << b.x0 << ", " << b.y0 << " to " << b.x1 << ", " << b.y1;
    // The border runs from x = -1e4 to 1e4, so once clipped it must span the full frame width.
    EXPECT_NEAR(std::abs(b.x1 - b.x0), f.width, 1e-3 * f.width)
        << "a border across the map crosses the whole frame";
}

TEST(PosterTerritories, FollowTheMapsTerritories) {
    CTeskDoc doc = SmallMap();
    for (std::size_t i = 0; i < doc.systems.size(); ++i)
        doc.systems[i].stars[0].controllingEntity = i % 2 ? "Vree" : "Humans";
    const TerritoryMap map = BuildTerritories(doc.systems, {});
    const auto territories = PosterTerritories(doc.systems, map, true);
    ASSERT_EQ(territories.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
        SCOPED_TRACE(territories[t].name);
        // Poster territories keep the order of the territory map.
        EXPECT_EQ(territories[t].name, map.territories[t].name);
        const Rgb rgb = map.territories[t].colour;
        // The packed Rgb value is unpacked by shifts into red, green and blue bytes.
        EXPECT_EQ(territories[t].colour, (std::array<std::uint8_t, 3>{
                                             static_cast<std::uint8_t>(rgb >> 16),
                                             static_cast<std::uint8_t>(rgb >> 8),
                                             static_cast<std::uint8_t>(rgb)}));
        // Each controlled system contributes exactly one piece.
        EXPECT_EQ(territories[t].pieces.size(), map.territories[t].systems.size())
            << "one piece per system, each within reach of the plane";
        EXPECT_FALSE(territories[t].borders.empty());
    }
}

TEST(PosterTerritories, NamedAtTheirCentresAndInTheLegend) {
    CTeskDoc doc = SmallMap();
    // Vree holds Ares, Bellona and Ceres, Humans Diana; the outstation is no one's.
    for (std::size_t i = 0; i < 4; ++i)
        doc.systems[i].stars[0].controllingEntity = i < 3 ? "Vree" : "Humans";
    PosterOptions options = Options("A3", false, true);
    options.territories = PosterTerritories(doc.systems, BuildTerritories(doc.systems, {}), true);
    const Poster poster = BuildPoster(doc, options, "map");

    const auto names = ShapesOf<PosterText>(poster, PosterPart::TerritoryLabel);
    ASSERT_EQ(names.size(), 2u);
    const auto discs = MainDiscs(poster);
    for (const PosterText& name : names) {
        SCOPED_TRACE(name.text);
        const bool vree = name.text == "Vree";
        ASSERT_TRUE(vree || name.text == "Humans");
        // A territory's expected centre is the mean of its systems' disc positions.
        const std::vector<int> held = vree ? std::vector<int>{0, 1, 2} : std::vector<int>{3};
        float x = 0, y = 0;
        for (int i : held) {
            x += discs.at(i).x / static_cast<float>(held.size());
            y += discs.at(i).y / static_cast<float>(held.size());
        }
        // Nothing is placed before a territory's name, so it stands centred where it belongs.
        EXPECT_NEAR(name.box.x + name.box.width / 2, x, 0.5f);
        // The vertical position may differ by up to one box height; the horizontal must be within
        // half a point.
        EXPECT_NEAR(name.box.y + name.box.height / 2, y, name.box.height);
        EXPECT_TRUE(name.bold);
        // Vree is expected at index 1, after Humans, in the territory list.
        const auto& rgb = options.territories[vree ? 1 : 0].colour;
        EXPECT_EQ(name.colour, (PosterColour{rgb[0], rgb[1], rgb[2]}))
            << "the dark theme prints its colour as it is";
    }

    std::vector<std::string> lines;
    for (const LegendEntry& e : poster.legend)
        if (e.key == "territory") lines.push_back(e.text);
    // The legend lists each territory with its system count, in the order shown.
    EXPECT_EQ(lines, (std::vector<std::string>{"Humans  (1)", "Vree  (3)"}));

    // Territory names count as labels, so turning labels off removes them too.
    options.labels = false;
    EXPECT_TRUE(
        ShapesOf<PosterText>(BuildPoster(doc, options, "map"), PosterPart::TerritoryLabel).empty())
        << "names are labels: none without labels";
}

TEST(PosterTerritories, LegendNamesAtMostAsManyAsTheView) {
    struct Case {
        std::size_t territories, named;
        bool more;
    };
    // Up to kTerritoryLegendLines territories, all are named. Above that, one line gives way to
    // "and N more". For example, kTerritoryLegendLines + 1 territories show kTerritoryLegendLines
    // - 1 names and "and 2 more".
    for (const Case& c :
         {Case{1, 1, false}, Case{kTerritoryLegendLines, kTerritoryLegendLines, false},
          Case{kTerritoryLegendLines + 1, kTerritoryLegendLines - 1, true},
          Case{40, kTerritoryLegendLines - 1, true}}) {
        SCOPED_TRACE(c.territories);
        PosterOptions options = Options("A2", true, true);
        for (std::size_t t = 0; t < c.territories; ++t)
            options.territories.push_back({{}, {}, {50, 90, 200}, "T" + std::to_string(t), 1});
        const Poster poster = BuildPoster(SmallMap(), options, "map");
        std::size_t named = 0;
        std::string more;
        for (const LegendEntry& e : poster.legend) {
            named += e.key == "territory";
            if (e.key == "more territories") more = e.text;
        }
        EXPECT_EQ(named, c.named);
        EXPECT_EQ(more, c.more ? "and " + std::to_string(c.territories - c.named) + " more" : "");
        // Each named territory gets exactly one colour swatch rectangle in the legend.
        EXPECT_EQ(ShapesOf<PosterRect>(poster, PosterPart::Legend).size(), c.named)
            << "a swatch for each territory named";
    }
}

}  // namespace
}  // namespace orvane
