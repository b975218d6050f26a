#include "view/picking.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <queue>

namespace orvane {

namespace {

// Window depth of a point at eye distance d in front of the camera.
double WindowDepth(double d) {
    const double n = kNearPlane, f = kFarPlane;
    const double ndc = (f + n) / (f - n) - 2 * f * n / ((f - n) * d);
    return (ndc + 1) / 2;
}

}  // namespace

int NearestPick(const std::vector<PickHit>& hits) {
    if (hits.empty()) return PICK_NONE;
    const PickHit* best = &hits.front();
    for (const PickHit& h : hits)
        if (h.depth < best->depth) best = &h;
    return best->name;
}

QMatrix4x4 ViewProjection(int width, int height) {
    QMatrix4x4 m;
    m.perspective(kFieldOfView, static_cast<float>(width) / static_cast<float>(std::max(height, 1)),
                  kNearPlane, kFarPlane);
    return m;
}

QMatrix4x4 MapModelView(const ViewState& state, const CTeskDoc& doc) {
    QMatrix4x4 m;
    m.translate(state.m_fPanX, state.m_fPanY, state.m_fZoom);
    m.rotate(state.m_fPitch, 1, 0, 0);
    m.rotate(state.m_fTurn, 0, 0, 1);
    if (state.CentredOnSelection(doc)) {
        const CStar& c = state.CurrentSystem(doc).stars[0];
        m.translate(-0.5f * c.x, -0.5f * c.y, -0.5f * c.z);
    }
    return m;
}

QVector3D ProjectToWindow(const QMatrix4x4& modelView, const QMatrix4x4& projection, int width,
                          int height, const QVector3D& point) {
    const QVector4D clip = projection * (modelView * QVector4D(point, 1));
    const QVector3D ndc = clip.toVector3DAffine();
    return {static_cast<float>(width * (ndc.x() + 1) / 2),
            static_cast<float>(height * (1 - ndc.y()) / 2), (ndc.z() + 1) / 2};
}

bool PickSphere(const QMatrix4x4& modelView, const QMatrix4x4& projection, const PickWindow& w,
                const QVector3D& centre, float radius, double& depth) {
    const QVector3D eye = modelView.map(centre);
    const double d = -eye.z();
    if (d <= kNearPlane || d - radius > kFarPlane) return false;
    const QVector3D at = ProjectToWindow(QMatrix4x4(), projection, w.width, w.height, eye);
    // Radius on screen of the sphere's outline: the tangent of its angular radius.
    const double f = 1.0 / std::tan(kFieldOfView / 2 * std::numbers::pi / 180);
    const double r = radius;
    const double tangent = r < d ? r / std::sqrt(d * d - r * r) : 1e9;
    const double pixels = tangent * f * w.height / 2;
    const double half = kPickSize / 2;
    const double dx = std::max(std::abs(at.x() - w.x) - half, 0.0);
    const double dy = std::max(std::abs(at.y() - w.y) - half, 0.0);
    const double off = std::hypot(dx, dy);
    if (off > pixels) return false;
    // The nearest visible point of the sphere inside the square.
    const double rho = pixels > 0 ? off / pixels : 0;
    const double nearest =
        std::max(d - r * std::sqrt(std::max(0.0, 1 - rho * rho)), static_cast<double>(kNearPlane));
    depth = WindowDepth(nearest);
    return true;
}

bool PickSegment(const QMatrix4x4& modelView, const QMatrix4x4& projection, const PickWindow& w,
                 const QVector3D& a, const QVector3D& b, double& depth) {
    QVector3D ea = modelView.map(a), eb = modelView.map(b);
    // Cut the part behind the near plane.
    const float zn = -kNearPlane;
    if (ea.z() > zn && eb.z() > zn) return false;
    if (ea.z() > zn) std::swap(ea, eb);
    if (eb.z() > zn) eb = ea + (eb - ea) * ((zn - ea.z()) / (eb.z() - ea.z()));
    const QVector3D pa = ProjectToWindow(QMatrix4x4(), projection, w.width, w.height, ea);
    const QVector3D pb = ProjectToWindow(QMatrix4x4(), projection, w.width, w.height, eb);
    // Liang-Barsky against the square; window depth is linear along the projected line.
    const double half = kPickSize / 2;
    double t0 = 0, t1 = 1;
    const double ddx = pb.x() - pa.x(), ddy = pb.y() - pa.y();
    const double p[4] = {-ddx, ddx, -ddy, ddy};
    const double q[4] = {pa.x() - (w.x - half), (w.x + half) - pa.x(), pa.y() - (w.y - half),
                         (w.y + half) - pa.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const double za = pa.z(), zb = pb.z();
    depth = std::max(0.0, std::min(za + (zb - za) * t0, za + (zb - za) * t1));
    return depth <= 1;
}

bool PickFacingRect(const QMatrix4x4& projection, const PickWindow& w, const QVector3D& eye,
                    const QRectF& extent, float scale, double& depth) {
    if (extent.isEmpty() || -eye.z() <= kNearPlane || -eye.z() > kFarPlane) return false;
    const QVector3D a =
        ProjectToWindow(QMatrix4x4(), projection, w.width, w.height,
                        eye + QVector3D(scale * extent.left(), scale * extent.top(), 0));
    const QVector3D b =
        ProjectToWindow(QMatrix4x4(), projection, w.width, w.height,
                        eye + QVector3D(scale * extent.right(), scale * extent.bottom(), 0));
    const double half = kPickSize / 2;
    const QRectF onScreen = QRectF(QPointF(a.x(), a.y()), QPointF(b.x(), b.y())).normalized();
    if (!onScreen.intersects(QRectF(w.x - half, w.y - half, kPickSize, kPickSize))) return false;
    depth = a.z();
    return true;
}

float ClassicLabelReach(const StarMapLayout& layout, const DisplaySettings& s,
                        const CText3D& text) {
    // The farthest a label's centre stands from its system, beyond the system's radius.
    constexpr float kLabelOffset = 0.8f;
    // As DrawTextAt bounds a label, for the largest of them.
    const bool names = s.m_bText;
    const auto bytes = static_cast<float>(
        std::max(names ? layout.longestName : 0, s.m_bViewZAxis ? layout.longestZText : 0));
    const auto lines =
        static_cast<float>(std::max<std::size_t>(names ? layout.mostNameLines : 0, s.m_bViewZAxis));
    return std::abs(s.m_fTextSize) *
               (bytes * text.WidestByte() + 2 * text.LineHeight() * lines + 1) +
           kLabelOffset;
}

namespace {

// What the pick square sees, a pixel wider all round, as a selection pass's pick matrix narrows
// the view to it.
ViewVolume PickVolume(const QMatrix4x4& modelView, const QMatrix4x4& projection,
                      const PickWindow& w) {
    const double side = kPickSize + 2;
    const double width = std::max(w.width, 1), height = std::max(w.height, 1);
    QMatrix4x4 pick;
    pick.scale(static_cast<float>(width / side), static_cast<float>(height / side), 1);
    pick.translate(static_cast<float>(1 - 2 * w.x / width),
                   static_cast<float>(2 * w.y / height - 1), 0);
    const QMatrix4x4 clip = pick * projection * modelView;
    float columns[16];
    std::copy(clip.constData(), clip.constData() + 16, columns);
    return ViewVolume(columns);
}

}  // namespace

std::optional<PickHit> PickMapNearest(const StarMapLayout& layout, const CTeskDoc& doc,
                                      const ViewState& state, const PickWindow& window,
                                      CText3D* text, const std::vector<DrawnLabel>* drawn) {
    const QMatrix4x4 mv = MapModelView(state, doc);
    const QMatrix4x4 proj = ViewProjection(window.width, window.height);
    const DisplaySettings& settings = state.m_settings;
    const bool labels = text && (settings.m_bText || settings.m_bViewZAxis);
    // The drawn labels under the pick square, by system.
    std::vector<int> drawnUnder;
    if (labels && drawn) {
        const double half = kPickSize / 2;
        const LabelBox square{static_cast<float>(window.x - half),
                              static_cast<float>(window.y - half), static_cast<float>(kPickSize),
                              static_cast<float>(kPickSize)};
        for (const DrawnLabel& label : *drawn)
            if (label.system >= 0 && label.box.Overlaps(square)) drawnUnder.push_back(label.system);
        std::sort(drawnUnder.begin(), drawnUnder.end());
    }
    // Nearer wins; at equal depth the system drawn first, the one of lower index.
    std::optional<PickHit> nearest;
    auto offer = [&nearest](int system, double depth) {
        if (!nearest || depth < nearest->depth ||
            (depth == nearest->depth && system < nearest->name))
            nearest = PickHit{system, depth};
    };
    auto trySystem = [&](int i) {
        double depth = 0;
        const auto [first, end] = layout.Spheres(i);
        for (std::uint32_t k = first; k < end; ++k) {
            const MapSphere& s = layout.spheres[k];
            if (PickSphere(mv, proj, window, {s.x, s.y, s.z}, s.radius, depth)) offer(i, depth);
        }
        const auto station =
            std::lower_bound(layout.stations.begin(), layout.stations.end(), i,
                             [](const MapStation& s, int system) { return s.system < system; });
        if (station != layout.stations.end() && station->system == i) {
            // A station model counts by a sphere around it.
            const StationBounds b = StationModelBounds(station->shape);
            if (PickSphere(mv, proj, window, {station->x + b.x, station->y + b.y, station->z + b.z},
                           b.radius, depth))
                offer(i, depth);
        }
        if (!labels) return;
        const auto& p = layout.position[i];
        const QVector3D eye = mv.map(QVector3D(p[0], p[1], p[2]));
        const float r = layout.labelRadius[i];
        if (drawn) {
            if (std::binary_search(drawnUnder.begin(), drawnUnder.end(), i))
                offer(i, ProjectToWindow(QMatrix4x4(), proj, window.width, window.height,
                                         eye + QVector3D(0, 0, r + 0.1f))
                             .z());
            return;
        }
        if (settings.m_bText && (settings.m_bLabelAll || i == state.m_nSelection)) {
            text->SetText(doc.systems[i].DisplayName());
            if (PickFacingRect(proj, window, eye + QVector3D(0, 0, r + 0.1f), text->Extent(),
                               settings.m_fTextSize, depth))
                offer(i, depth);
        }
        if (settings.m_bViewZAxis) {
            text->SetText(ZLabelText(doc.systems[i].stars[0].z));
            if (PickFacingRect(proj, window, eye + QVector3D(0, -0.7f, r - 0.1f), text->Extent(),
                               settings.m_fTextSize, depth))
                offer(i, depth);
        }
    };
    // A drawn label stands in front of its system, perhaps nearer than its cell's box.
    for (const int i : drawnUnder) trySystem(i);
    // Then the cells the pick square may see, front to back by the nearest depth their box can
    // have, until the next one cannot come before the nearest hit. A hit at that very depth may
    // still win on its system's index. A classic label stands beside its system, in front of it
    // or not: where they are measured, a box counts grown by the widest label's reach (labels of
    // no finite size are not drawn).
    const float reach = labels && !drawn ? ClassicLabelReach(layout, settings, *text) : 0;
    const float margin = std::isfinite(reach) ? reach : 0;
    const ViewVolume volume = PickVolume(mv, proj, window);
    const QVector4D towardsEye = mv.row(2);
    auto nearestDepth = [&towardsEye](const std::array<float, 3>& min,
                                      const std::array<float, 3>& max) {
        double z = towardsEye.w(), magnitude = std::abs(z);
        for (int a = 0; a < 3; ++a) {
            const double term =
                towardsEye[a] * static_cast<double>(towardsEye[a] >= 0 ? max[a] : min[a]);
            z += term;
            magnitude += std::abs(term);
        }
        // Made a little nearer than the box for the rounding of the float transforms.
        return WindowDepth(std::max(-z - 1e-5 * magnitude, static_cast<double>(kNearPlane)));
    };
    struct Seen {
        double depth;  // the nearest its box can have
        bool block;
        std::uint32_t index;  // in the grid's blocks or cells
        bool operator>(const Seen& other) const { return depth > other.depth; }
    };
    std::priority_queue<Seen, std::vector<Seen>, std::greater<>> queue;
    auto offerBox = [&](const std::array<float, 3>& boxMin, const std::array<float, 3>& boxMax,
                        bool block, std::uint32_t index) {
        const auto [min, max] = GrownBox(boxMin, boxMax, margin);
        if (volume.Box(min, max)) queue.push({nearestDepth(min, max), block, index});
    };
    const MapGrid& grid = layout.grid;
    for (std::uint32_t b = 0; b < grid.blocks.size(); ++b)
        offerBox(grid.blocks[b].min, grid.blocks[b].max, true, b);
    while (!queue.empty()) {
        const Seen next = queue.top();
        if (nearest && next.depth > nearest->depth) break;
        queue.pop();
        if (next.block) {
            const MapGrid::Block& block = grid.blocks[next.index];
            for (std::uint32_t c = block.first; c < block.first + block.count; ++c)
                offerBox(grid.cells[c].min, grid.cells[c].max, false, c);
            continue;
        }
        const MapGrid::Cell& cell = grid.cells[next.index];
        for (std::uint32_t k = cell.first; k < cell.first + cell.count; ++k)
            trySystem(static_cast<int>(grid.systems[k]));
    }
    return nearest;
}

}  // namespace orvane
