// Labels placed on the screen: none over another, all inside the view, the more important
// first, and the same places for the same picture whatever order the labels come in.

#include "view/label_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace orvane {
namespace {

constexpr float kWidth = 800, kHeight = 600;

std::string Show(const LabelBox& b) {
    std::ostringstream out;
    out << "(" << b.x << ", " << b.y << ", " << b.width << " x " << b.height << ")";
    return out.str();
}

// Whether two boxes are nearer each other than the spacing placed labels keep.
bool TooClose(const LabelBox& a, const LabelBox& b) {
    const auto grown = [](const LabelBox& box) {
        return LabelBox{box.x - kLabelSpacing / 2, box.y - kLabelSpacing / 2,
                        box.width + kLabelSpacing, box.height + kLabelSpacing};
    };
    return grown(a).Overlaps(grown(b));
}

// What every placement must hold, whatever the labels: no two boxes come within the spacing
// of each other (so none overlaps another), each is inside
// the view, each is its label's box at its anchor, and no label is placed twice.
void ExpectSound(const std::vector<LabelCandidate>& labels, const std::vector<PlacedLabel>& placed,
                 float width = kWidth, float height = kHeight) {
    std::vector<bool> seen(labels.size());
    for (std::size_t a = 0; a < placed.size(); ++a) {
        const PlacedLabel& p = placed[a];
        ASSERT_LT(static_cast<std::size_t>(p.candidate), labels.size());
        EXPECT_FALSE(seen[static_cast<std::size_t>(p.candidate)]) << "placed twice: " << p.candidate;
        seen[static_cast<std::size_t>(p.candidate)] = true;
        const LabelBox want = LabelBoxAt(labels[static_cast<std::size_t>(p.candidate)], p.anchor);
        EXPECT_EQ(Show(p.box), Show(want)) << "label " << p.candidate;
        EXPECT_TRUE(p.box.x >= 0 && p.box.y >= 0 && p.box.x + p.box.width <= width &&
                    p.box.y + p.box.height <= height)
            << "label " << p.candidate << " leaves the view: " << Show(p.box);
        for (std::size_t b = a + 1; b < placed.size(); ++b)
            EXPECT_FALSE(TooClose(p.box, placed[b].box))
                << "label " << p.candidate << " " << Show(p.box) << " is too close to label "
                << placed[b].candidate << " " << Show(placed[b].box);
    }
}

// The candidate index and anchor of each placed label, by index.
std::map<int, LabelAnchor> Anchors(const std::vector<PlacedLabel>& placed) {
    std::map<int, LabelAnchor> anchors;
    for (const PlacedLabel& p : placed) anchors[p.candidate] = p.anchor;
    return anchors;
}

LabelCandidate Label(float x, float y, int priority, std::uint32_t rank, float width = 60,
                     float height = 12) {
    return {x, y, width, height, 3, priority, rank};
}

TEST(LabelPlacement, SmallCasesPlaceWhatFitsWhereItFits) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        const char* label;
        std::vector<LabelCandidate> labels;
        std::map<int, LabelAnchor> want;  // candidate -> anchor; the others are left out
    } cases[] = {
        {"one point", {Label(100, 100, 0, 0)}, {{0, LabelAnchor::Right}}},
        {"two points on top of each other: the more important keeps the right",
         {Label(100, 100, 0, 1), Label(100, 100, 5, 0)},
         {{1, LabelAnchor::Right}, {0, LabelAnchor::Left}}},
        {"at the right edge the label goes left",
         {Label(kWidth - 10, 100, 0, 0)},
         {{0, LabelAnchor::Left}}},
        {"in the top right corner the label goes below",
         {Label(kWidth - 40, 5, 0, 0)},
         {{0, LabelAnchor::Below}}},
        {"five on one point: four anchors, the least important left out",
         {Label(400, 300, 1, 1), Label(400, 300, 1, 0), Label(400, 300, 0, 3),
          Label(400, 300, 1, 2), Label(400, 300, 2, 4)},
         {{4, LabelAnchor::Right}, {1, LabelAnchor::Left}, {0, LabelAnchor::Above},
          {3, LabelAnchor::Below}}},
        {"a label wider than the view is left out", {Label(400, 300, 0, 0, 900)}, {}},
        {"numbers that are not finite are left out",
         {Label(kNaN, 100, 9, 0), Label(100, kInf, 9, 1),
          Label(100, 100, 9, 2, kInf), Label(300, 100, 0, 3)},
         {{3, LabelAnchor::Right}}},
        {"a point just off the screen with its label inside is placed",
         {Label(-2, 100, 0, 0, 60, 12)},
         {{0, LabelAnchor::Right}}},
    };
    for (const auto& c : cases) {
        const std::vector<PlacedLabel> placed = PlaceLabels(c.labels, kWidth, kHeight);
        ExpectSound(c.labels, placed);
        EXPECT_EQ(Anchors(placed), c.want) << c.label;
    }
}

// A narrow view: neither side fits, so the label goes above its point.
TEST(LabelPlacement, AboveWhenNeitherSideFits) {
    const std::vector<LabelCandidate> labels = {Label(40, 50, 0, 0, 60, 12)};
    const std::vector<PlacedLabel> placed = PlaceLabels(labels, 80, 100);
    ExpectSound(labels, placed, 80, 100);
    EXPECT_EQ(Anchors(placed), (std::map<int, LabelAnchor>{{0, LabelAnchor::Above}}));
}

// A dense cluster and a spread of random labels: sound, and greedy in priority order — a label
// left out could not go at any anchor without leaving the view or covering a label placed
// before it, and every label placed before it is at least as important.
TEST(LabelPlacement, RandomLabelsArePlacedGreedilyByPriority) {
    std::mt19937 random(7);
    for (const float spread : {60.0f, 400.0f}) {
        std::normal_distribution<float> at(0, spread);
        std::uniform_int_distribution<int> priority(0, 5), width(10, 120);
        std::vector<LabelCandidate> labels;
        for (std::uint32_t rank = 0; rank < 3000; ++rank)
            labels.push_back({kWidth / 2 + at(random), kHeight / 2 + at(random),
                              static_cast<float>(width(random)), 12, 2, priority(random), rank});
        const std::vector<PlacedLabel> placed = PlaceLabels(labels, kWidth, kHeight);
        ExpectSound(labels, placed);
        ASSERT_GT(placed.size(), 20u) << spread;
        ASSERT_LT(placed.size(), labels.size()) << spread;
        for (std::size_t k = 1; k < placed.size(); ++k)
            EXPECT_GE(labels[placed[k - 1].candidate].priority, labels[placed[k].candidate].priority);
        const std::map<int, LabelAnchor> anchors = Anchors(placed);
        for (int k = 0; k < static_cast<int>(labels.size()); ++k) {
            if (anchors.count(k)) continue;
            for (const LabelAnchor anchor : kLabelAnchors) {
                const LabelBox box = LabelBoxAt(labels[k], anchor);
                const bool inside = box.x >= 0 && box.y >= 0 && box.x + box.width <= kWidth &&
                                    box.y + box.height <= kHeight;
                const bool covers = std::any_of(placed.begin(), placed.end(), [&](const auto& p) {
                    return TooClose(p.box, box) &&
                           labels[p.candidate].priority >= labels[k].priority;
                });
                EXPECT_TRUE(!inside || covers)
                    << "label " << k << " was left out but fits at " << static_cast<int>(anchor);
            }
        }
    }
}

// The same labels in another order are placed at the same anchors; a camera that moves by
// half a pixel keeps nearly every label where it was.
TEST(LabelPlacement, StableAcrossOrderAndSmallMoves) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight);
    std::uniform_int_distribution<int> priority(0, 3);
    std::vector<LabelCandidate> labels;
    for (std::uint32_t rank = 0; rank < 800; ++rank)
        labels.push_back({x(random), y(random), 50, 12, 2, priority(random), rank});
    const std::map<int, LabelAnchor> first = Anchors(PlaceLabels(labels, kWidth, kHeight));

    std::vector<int> order(labels.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    std::shuffle(order.begin(), order.end(), random);
    std::vector<LabelCandidate> shuffled;
    for (const int k : order) shuffled.push_back(labels[static_cast<std::size_t>(k)]);
    std::map<int, LabelAnchor> again;
    for (const auto& [k, anchor] : Anchors(PlaceLabels(shuffled, kWidth, kHeight)))
        again[order[static_cast<std::size_t>(k)]] = anchor;
    EXPECT_EQ(again, first);

    for (LabelCandidate& l : labels) l.x += 0.5f;
    const std::map<int, LabelAnchor> moved = Anchors(PlaceLabels(labels, kWidth, kHeight));
    int kept = 0;
    for (const auto& [k, anchor] : first) {
        const auto it = moved.find(k);
        kept += it != moved.end() && it->second == anchor;
    }
    EXPECT_GE(kept * 10, static_cast<int>(first.size()) * 9)
        << kept << " of " << first.size() << " labels kept their place";
}

// Labels measured only when they may be placed land where the measured labels land, each
// measured once at most; in a crowd most are never measured.
TEST(LabelPlacement, MeasuringOnlyWhatMayBePlacedPlacesTheSame) {
    std::mt19937 random(5);
    for (const float spread : {30.0f, 150.0f, 600.0f}) {
        std::normal_distribution<float> at(0, spread);
        std::uniform_int_distribution<int> priority(0, 5), width(0, 150), gap(0, 9);
        std::vector<LabelCandidate> labels;
        for (std::uint32_t rank = 0; rank < 4000; ++rank)
            labels.push_back({kWidth / 2 + at(random), kHeight / 2 + at(random),
                              static_cast<float>(width(random)), 12 + rank % 3 * 11.0f,
                              static_cast<float>(gap(random)), priority(random), rank});
        labels[7].width = std::numeric_limits<float>::quiet_NaN();
        labels[8].width = -1;
        std::vector<LabelCandidate> unmeasured = labels;
        for (LabelCandidate& l : unmeasured) l.width = 12345;  // not to be read
        std::vector<int> measured(labels.size());
        const std::vector<PlacedLabel> lazily =
            PlaceLabels(unmeasured, kWidth, kHeight, [&](int k) {
                ++measured[static_cast<std::size_t>(k)];
                return labels[static_cast<std::size_t>(k)].width;
            });
        const std::vector<PlacedLabel> eagerly = PlaceLabels(labels, kWidth, kHeight);
        ASSERT_EQ(lazily.size(), eagerly.size()) << spread;
        for (std::size_t k = 0; k < eagerly.size(); ++k) {
            EXPECT_EQ(lazily[k].candidate, eagerly[k].candidate) << spread << " #" << k;
            EXPECT_EQ(Show(lazily[k].box), Show(eagerly[k].box)) << spread << " #" << k;
        }
        EXPECT_LE(*std::max_element(measured.begin(), measured.end()), 1) << spread;
        const int count = static_cast<int>(std::count(measured.begin(), measured.end(), 1));
        if (spread < 100)
            EXPECT_LT(count, static_cast<int>(labels.size()) / 4)
                << "measured " << count << " of " << labels.size() << " crowded labels";
    }
}

// A poster-sized view and one of absurd size cost a grid of bounded size and still place.
TEST(LabelPlacement, HugeViewsPlaceInABoundedGrid) {
    const std::vector<LabelCandidate> labels = {Label(1000, 1000, 0, 0),
                                                Label(1000, 1000, 0, 1)};
    for (const float side : {20000.0f, 1e9f, std::numeric_limits<float>::max()}) {
        const std::vector<PlacedLabel> placed = PlaceLabels(labels, side, side);
        ExpectSound(labels, placed, side, side);
        EXPECT_EQ(placed.size(), 2u) << side;
    }
    EXPECT_TRUE(PlaceLabels(labels, 0, 600).empty());
    EXPECT_TRUE(PlaceLabels(labels, std::numeric_limits<float>::infinity(), 600).empty());
}

// A label's size follows nearness and the text size, within the readable range.
TEST(LabelSize, ReadableWhateverTheZoom) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct {
        const char* label;
        float textSize, distance, want;
    } cases[] = {
        {"default zoom", 1, kDefaultLabelDistance, kLabelPixelsAtDefaultZoom},
        {"a little nearer: larger", 1, 12, kLabelPixelsAtDefaultZoom * 16 / 12},
        {"very near: the largest, not 40 pixels", 1, 0.5f, kMaxLabelPixels},
        {"a little farther: the smallest readable", 1, 30, kMinLabelPixels},
        {"far away: still the smallest readable, not a speck", 1, 900, kMinLabelPixels},
        {"a denormal distance: the largest", 1, 1e-40f, kMaxLabelPixels},
        {"a larger text size has a larger largest", 2, 0.5f, 2 * kMaxLabelPixels},
        {"a tiny text size is still readable near", 0.1f, 2, kMinLabelPixels},
        {"text size 0", 0, 16, 0},
        {"behind the eye", 1, -1, 0},
        {"an infinite text size", kInf, 16, 0},
        {"an infinite distance", 1, kInf, 0},
        {"no number", 1, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(LabelEmPixels(c.textSize, c.distance), c.want) << c.label;
}

// A route's name sits on the middle of the part of its line that is on the screen.
TEST(RouteLabelPoint, MiddleOfTheVisiblePart) {
    const struct {
        const char* label;
        float ax, ay, bx, by;
        bool visible;
        float x, y;
    } cases[] = {
        {"all inside", 100, 100, 300, 200, true, 200, 150},
        {"the middle off the right edge", 700, 300, 1700, 300, true, 750, 300},
        {"the middle off the top, crossing the view", 400, -1000, 400, 100, true, 400, 50},
        {"crossing the whole view", -800, 300, 1600, 300, true, 400, 300},
        {"wholly outside", -100, -100, -10, -50, false, 0, 0},
        {"passing by a corner outside", 700, -200, 1000, 100, false, 0, 0},
        {"a point", 50, 60, 50, 60, true, 50, 60},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0, 10, 10, false, 0, 0},
    };
    for (const auto& c : cases) {
        const auto point = VisibleMidpoint(c.ax, c.ay, c.bx, c.by, kWidth, kHeight);
        ASSERT_EQ(point.has_value(), c.visible) << c.label;
        if (!point) continue;
        EXPECT_NEAR((*point)[0], c.x, 1e-3) << c.label;
        EXPECT_NEAR((*point)[1], c.y, 1e-3) << c.label;
    }
}

// The role comes first, then the size on screen, whatever the sizes.
TEST(LabelPriority, RoleBeforeSize) {
    const LabelRole roles[] = {LabelRole::Plain, LabelRole::RouteName, LabelRole::Inhabited,
                               LabelRole::RouteEnd, LabelRole::Selected};
    for (std::size_t k = 0; k + 1 < std::size(roles); ++k) {
        EXPECT_LT(LabelPriority(roles[k], 1e9f), LabelPriority(roles[k + 1], 0)) << k;
        EXPECT_LT(LabelPriority(roles[k], 1), LabelPriority(roles[k], 2)) << k;
    }
    EXPECT_EQ(LabelPriority(LabelRole::Plain, std::numeric_limits<float>::quiet_NaN()),
              LabelPriority(LabelRole::Plain, 0));
}

}  // namespace
}  // namespace orvane
