#pragma once

// Where labels go on the screen so that none lies over another: placed one after another by
// priority, each at the first of a few anchors around its point where it fits, or else left
// out. Qt-free, with the projected points as its input, so that the window, pictures and prints
// can place their labels alike.

#include <cstdint>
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
// first, none over another; the result is in the order placed. A label whose numbers are not
// finite is left out. The placed boxes are kept in a grid of cells, so that each label costs
// about the same however many there are.
std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelCandidate>& labels, float width,
                                     float height);

}  // namespace orvane
