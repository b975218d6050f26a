#include "view/label_placement.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// The boxes placed so far, each listed in the cells of the grid it covers.
class BoxGrid {
public:
    BoxGrid(float width, float height) {
        // Cells of 32 pixels, larger on a view so large that there would be more than 256 in a
        // row or a column: the grid costs the same on a poster as on a screen.
        constexpr float kCell = 32, kMaxCellsPerSide = 256;
        m_cell = std::max({kCell, width / kMaxCellsPerSide, height / kMaxCellsPerSide});
        m_columns = std::max(1, static_cast<int>(std::ceil(width / m_cell)));
        m_rows = std::max(1, static_cast<int>(std::ceil(height / m_cell)));
        m_cells.resize(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows));
    }

    bool Free(const LabelBox& box) const {
        return ForEachCell(box, [&](std::size_t cell) {
            for (const std::uint32_t placed : m_cells[cell])
                if (m_boxes[placed].Overlaps(box)) return false;
            return true;
        });
    }

    void Add(const LabelBox& box) {
        const auto index = static_cast<std::uint32_t>(m_boxes.size());
        m_boxes.push_back(box);
        ForEachCell(box, [&](std::size_t cell) {
            m_cells[cell].push_back(index);
            return true;
        });
    }

private:
    // Calls `visit` with the index of each cell the box covers while it returns true; whether
    // it always did.
    template <class Visit>
    bool ForEachCell(const LabelBox& box, Visit visit) const {
        const auto [c0, c1] = Span(box.x, box.width, m_columns);
        const auto [r0, r1] = Span(box.y, box.height, m_rows);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                if (!visit(static_cast<std::size_t>(r) * m_columns + c)) return false;
        return true;
    }

    // The first and last cell a stretch from `start` of `length` covers, within the grid.
    std::pair<int, int> Span(float start, float length, int cells) const {
        const auto cell = [&](float at) {
            return std::clamp(static_cast<int>(std::floor(at / m_cell)), 0, cells - 1);
        };
        return {cell(start), cell(start + length)};
    }

    float m_cell = 32;
    int m_columns = 1, m_rows = 1;
    std::vector<std::vector<std::uint32_t>> m_cells;
    std::vector<LabelBox> m_boxes;
};

bool Finite(const LabelCandidate& l) {
    return std::isfinite(l.x) && std::isfinite(l.y) && std::isfinite(l.width) &&
           std::isfinite(l.height) && std::isfinite(l.gap) && l.width >= 0 && l.height >= 0;
}

// Half the spacing on each side: two boxes grown so that do not overlap are kLabelSpacing apart.
LabelBox Grown(const LabelBox& box) {
    constexpr float half = kLabelSpacing / 2;
    return {box.x - half, box.y - half, box.width + kLabelSpacing, box.height + kLabelSpacing};
}

bool Inside(const LabelBox& box, float width, float height) {
    return box.x >= 0 && box.y >= 0 && box.x + box.width <= width && box.y + box.height <= height;
}

}  // namespace

LabelBox LabelBoxAt(const LabelCandidate& label, LabelAnchor anchor) {
    const float w = label.width, h = label.height, gap = label.gap;
    // Above and below clear the labels at the sides too, so that four fit around one point.
    const float rise = std::max(gap, h / 2 + kLabelSpacing);
    switch (anchor) {
        case LabelAnchor::Right:
            return {label.x + gap, label.y - h / 2, w, h};
        case LabelAnchor::Left:
            return {label.x - gap - w, label.y - h / 2, w, h};
        case LabelAnchor::Above:
            return {label.x - w / 2, label.y - rise - h, w, h};
        case LabelAnchor::Below:
            break;
    }
    return {label.x - w / 2, label.y + rise, w, h};
}

int LabelPriority(LabelRole role, float sizeOnScreen) {
    // A size in thousandths of a pixel, below a million so that it never reaches the next role.
    constexpr float kMaxSize = 999.999f;
    const float size = std::isfinite(sizeOnScreen) ? std::clamp(sizeOnScreen, 0.0f, kMaxSize) : 0;
    return static_cast<int>(role) * 1'000'000 + static_cast<int>(size * 1000);
}

float LabelEmPixels(float textSize, float distance) {
    if (!std::isfinite(textSize) || !std::isfinite(distance) || textSize <= 0 || distance <= 0)
        return 0;
    // Finite and above 0 both, the numbers make no NaN; a denormal distance makes infinity,
    // which the largest size holds.
    const float nominal = textSize * kLabelPixelsAtDefaultZoom * kDefaultLabelDistance / distance;
    return std::clamp(nominal, kMinLabelPixels,
                      std::max(kMinLabelPixels, kMaxLabelPixels * textSize));
}

std::optional<std::array<float, 2>> VisibleMidpoint(float ax, float ay, float bx, float by,
                                                    float width, float height) {
    // The segment a + t (b - a), t in [0, 1], cut to each side of the view in turn.
    const double dx = static_cast<double>(bx) - ax, dy = static_cast<double>(by) - ay;
    double t0 = 0, t1 = 1;
    const auto cut = [&](double towards, double room) {
        // Points with towards * t <= room are inside this side.
        if (towards == 0) return room >= 0;
        const double t = room / towards;
        if (towards < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!std::isfinite(dx) || !std::isfinite(dy) || !cut(-dx, ax) || !cut(dx, width - ax) ||
        !cut(-dy, ay) || !cut(dy, height - ay))
        return std::nullopt;
    const double t = (t0 + t1) / 2;
    return std::array<float, 2>{static_cast<float>(ax + t * dx), static_cast<float>(ay + t * dy)};
}

std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelCandidate>& labels, float width,
                                     float height) {
    return PlaceLabels(labels, width, height,
                       [&labels](int k) { return labels[static_cast<std::size_t>(k)].width; });
}

std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelCandidate>& labels, float width,
                                     float height, const std::function<float(int)>& measure) {
    std::vector<PlacedLabel> placed;
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 0 || height <= 0) return placed;
    // Highest priority first, then lowest rank, then first given: one key per label, so that
    // the sort moves small pairs and never looks into the labels.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> order;
    order.reserve(labels.size());
    for (std::size_t k = 0; k < labels.size(); ++k) {
        const auto ascending = static_cast<std::uint32_t>(labels[k].priority) ^ 0x8000'0000u;
        order.emplace_back(std::uint64_t{~ascending} << 32 | labels[k].rank,
                           static_cast<std::uint32_t>(k));
    }
    std::sort(order.begin(), order.end());
    BoxGrid grid(width, height);
    const auto fits = [&](const LabelBox& box) {
        return Inside(box, width, height) && grid.Free(Grown(box));
    };
    for (const auto& [key, index] : order) {
        const int k = static_cast<int>(index);
        LabelCandidate label = labels[index];
        label.width = 0;
        if (!Finite(label)) continue;
        // The box at an anchor holds the box of no width there: where none of those fits, the
        // label does not either, and it need not be measured.
        if (std::none_of(std::begin(kLabelAnchors), std::end(kLabelAnchors),
                         [&](LabelAnchor anchor) { return fits(LabelBoxAt(label, anchor)); }))
            continue;
        label.width = measure(k);
        if (!Finite(label)) continue;
        for (const LabelAnchor anchor : kLabelAnchors) {
            const LabelBox box = LabelBoxAt(label, anchor);
            if (!fits(box)) continue;
            grid.Add(Grown(box));
            placed.push_back({k, anchor, box});
            break;
        }
    }
    return placed;
}

}  // namespace orvane
