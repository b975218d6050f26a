#pragma once

// Where labels go on the screen so that none lies over another: placed one after another by
// priority, each at the first of a few anchors around its point where it fits, or else left
// out. Qt-free, with the projected points as its input, so that the window, pictures and prints
// can place their labels alike.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// A rectangle in pixels, origin at the view's top left, y downwards.
struct LabelBox {
    float x = 0, y = 0, width = 0, height = 0;

    // Boxes that only touch do not overlap.
    bool Overlaps(const LabelBox& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

// A label a frame drew: its text, the system it names (-1 for a route's name) and its ink box.
struct DrawnLabel {
    std::string text;
    int system = -1;
    LabelBox box;
};

// The least room between two placed labels, in pixels, so that neighbours read apart.
inline constexpr float kLabelSpacing = 2;

// Where a label sits around its point, tried in this order.
enum class LabelAnchor : std::uint8_t { Right, Left, Above, Below };
inline constexpr LabelAnchor kLabelAnchors[] = {LabelAnchor::Right, LabelAnchor::Left,
                                                LabelAnchor::Above, LabelAnchor::Below};

struct LabelCandidate {
    float x = 0, y = 0;           // the labelled point, in pixels
    float width = 0, height = 0;  // the label's ink box
    float gap = 0;                // the room kept around the point (a star's radius on screen)
    int priority = 0;             // higher is placed first
    // Labels of equal priority are placed by rank, lowest first (a system's place in name
    // order), so that a frame places them as the frame before did whatever order they come in.
    std::uint32_t rank = 0;
};

struct PlacedLabel {
    int candidate = 0;  // index in the candidates
    LabelAnchor anchor = LabelAnchor::Right;
    LabelBox box;
};

// The box of a label at `anchor`: beside the point at its height, or above or below it at its x.
LabelBox LabelBoxAt(const LabelCandidate& label, LabelAnchor anchor);

// Places the labels that fit wholly in a view of `width` x `height` pixels, highest priority
// first, none over another nor nearer to it than kLabelSpacing; the result is in the order
// placed. A label whose numbers are not finite is left out. The placed boxes are kept in a grid
// of cells, so that each label costs about the same however many there are.
std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelCandidate>& labels, float width,
                                     float height);
// The same for labels measured only when they may be placed, as measuring costs more than
// placing: the candidates' widths are not read, `measure(k)` gives candidate k's; it is asked at
// most once for each, and only for a label that a box of no width would fit beside (a label's
// box at an anchor holds the box of no width there, so no other could be placed).
std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelCandidate>& labels, float width,
                                     float height, const std::function<float(int)>& measure);

// What a label names, from the least to the most important: its place here is the first part
// of its priority.
enum class LabelRole : std::uint8_t {
    Plain,      // a system like any other
    RouteName,  // a route's name, on its line
    Inhabited,  // a system where a civilization lives, or an outstation
    RouteEnd,   // a system a route starts or ends at
    Territory,  // a controlling entity's name at its territory's centre
    Selected,   // the selected system
    Legend,     // a line of the legend, which stands where it always stands
};

// A label's priority: its role first, then its size on screen (a brighter or larger star's
// sphere), so that among systems of one role the larger are named first.
int LabelPriority(LabelRole role, float sizeOnScreen);

// Label sizes: the em of text size 1 at the default camera distance, and the smallest and
// largest em a label is drawn at whatever the zoom, so that no label is a speck too small to
// read nor a giant across the view. Where labels crowd, the placement thins them.
inline constexpr float kLabelPixelsAtDefaultZoom = 14;
inline constexpr float kDefaultLabelDistance = 16;
inline constexpr float kMinLabelPixels = 11;
inline constexpr float kMaxLabelPixels = 22;

// The em in pixels of a label `distance` from the eye with the user's text size: proportional
// to the text size and to nearness, within the smallest and largest (the largest grows with a
// text size above 1). 0, no label, when a number is not finite or not above 0.
float LabelEmPixels(float textSize, float distance);

// Where a route's label goes on the screen: the middle of the part of the segment a-b (in
// pixels) that lies within a view of `width` x `height`; nothing when no part does.
std::optional<std::array<float, 2>> VisibleMidpoint(float ax, float ay, float bx, float by,
                                                    float width, float height);

}  // namespace orvane
