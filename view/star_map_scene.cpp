#include "view/star_map_scene.h"

#include <QMatrix4x4>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <tuple>

#include "model/routes.h"
#include "view/picking.h"
#include "view/station_models.h"

namespace orvane {

namespace {

// A sphere less than this many pixels in radius on the screen lights a few pixels, about as a
// square point of one to three pixels does: it is drawn as one, a mesh of sub-pixel triangles
// costing the renderer far more for the same look.
constexpr float kLargestPointRadius = 1.5f;
// From this radius in pixels a sphere lights whole pixels rather than a share of one.
constexpr float kWholePixelRadius = 0.5f;

// A software renderer keeps all it is sent in its bins until the frame is drawn, memory in
// proportion to the frame's primitives (150 MB for a million points and drop lines): large
// draws go in pieces of about this many vertices, each flushed to be drawn before the next is
// sent. A hardware driver takes a flush as a hint. A multiple of 6, so that pieces hold whole
// points, lines and triangles.
constexpr std::size_t kVerticesPerFlush = 98304;

// Draws in pieces of at most kVerticesPerFlush vertices, flushed as they add up to that.
class PiecewiseDraw {
public:
    // Vertices first..first+count of the current arrays.
    void Arrays(GLenum mode, std::size_t first, std::size_t count) {
        for (std::size_t done = 0; done < count; done += kVerticesPerFlush) {
            const std::size_t piece = std::min(count - done, kVerticesPerFlush);
            glDrawArrays(mode, static_cast<GLint>(first + done), static_cast<GLsizei>(piece));
            Sent(piece);
        }
    }
    // Triangles by `count` indices.
    void Triangles(const std::uint32_t* indices, std::size_t count) {
        for (std::size_t done = 0; done < count; done += kVerticesPerFlush) {
            const std::size_t piece = std::min(count - done, kVerticesPerFlush);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(piece), GL_UNSIGNED_INT,
                           indices + done);
            Sent(piece);
        }
    }

private:
    void Sent(std::size_t vertices) {
        m_unflushed += vertices;
        if (m_unflushed < kVerticesPerFlush) return;
        glFlush();
        m_unflushed = 0;
    }

    std::size_t m_unflushed = 0;
};

// The side in pixels of the point that covers about what a sphere `pixels` in radius covers.
int PointSide(float pixels) {
    return std::clamp(static_cast<int>(std::lround(std::sqrt(std::numbers::pi_v<float>) * pixels)),
                      1, CStarMapScene::kPointSides);
}

Material Shown(const Material& m, const ViewState& state, bool paper) {
    return Shown(m, ColouringOf(state.m_settings.m_bBlackAndWhite, paper));
}

bool Finite(const QVector3D& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// The sides of the view's pyramid, worked out once a frame: a frame asks about every sphere
// and label, and the angles cost more than the test.
class Frustum {
public:
    explicit Frustum(float aspect) {
        const double ay = kFieldOfView / 2 * std::numbers::pi / 180;
        const double ax = std::atan(std::tan(ay) * aspect);
        m_cosX = std::cos(ax);
        m_sinX = std::sin(ax);
        m_cosY = std::cos(ay);
        m_sinY = std::sin(ay);
    }

    // Whether anything within `bound` of an eye-space point can be in the view: labels and
    // spheres far outside are skipped without changing the picture.
    bool Contains(const QVector3D& eye, float bound) const {
        if (!Finite(eye)) return false;
        const double x = eye.x(), y = eye.y(), z = eye.z();
        if (-z + bound < kNearPlane || -z - bound > kFarPlane) return false;
        if (-x * m_cosX - z * m_sinX < -bound) return false;
        if (x * m_cosX - z * m_sinX < -bound) return false;
        if (-y * m_cosY - z * m_sinY < -bound) return false;
        if (y * m_cosY - z * m_sinY < -bound) return false;
        return true;
    }

private:
    double m_cosX = 1, m_sinX = 0, m_cosY = 1, m_sinY = 0;
};

// The viewport's size and shape, and how many pixels one eye-space unit covers at distance one.
struct Viewport {
    float width = 1, height = 1;
    float aspect = 1;
    float pixelsAtOne = 1;
    Frustum frustum{1};

    // Where an eye-space point in front of the eye lands, in pixels from the top left.
    std::array<float, 2> Project(const QVector3D& eye) const {
        const float at = pixelsAtOne / -eye.z();
        return {width / 2 + eye.x() * at, height / 2 - eye.y() * at};
    }
    // The eye-space point at depth `z` (negative) that lands on pixel (x, y).
    QVector3D Unproject(float x, float y, float z) const {
        const float per = -z / pixelsAtOne;
        return {(x - width / 2) * per, (height / 2 - y) * per, z};
    }
};

// The volume the current matrices show, in the map's own units.
ViewVolume CurrentViewVolume() {
    GLfloat projection[16], modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    const QMatrix4x4 clip =
        QMatrix4x4(projection).transposed() * QMatrix4x4(modelView).transposed();
    float columns[16];
    std::copy(clip.constData(), clip.constData() + 16, columns);
    return ViewVolume(columns);
}

Viewport CurrentViewport() {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    Viewport v;
    v.width = static_cast<float>(std::max(vp[2], 1));
    v.height = static_cast<float>(std::max(vp[3], 1));
    if (vp[3] > 0) v.aspect = static_cast<float>(vp[2]) / static_cast<float>(vp[3]);
    v.pixelsAtOne =
        static_cast<float>(vp[3] / 2.0 / std::tan(kFieldOfView / 2 * std::numbers::pi / 180));
    v.frustum = Frustum(v.aspect);
    return v;
}

// Queues the current text facing the viewer at an eye-space point; the caller flushes the
// text. The labels' counter-rotations undo the map's rotation exactly, so only the eye-space
// position is left.
void DrawTextAt(CText3D& text, const QVector3D& eye, float scale, const Viewport& viewport) {
    const float bound = scale * (text.BlockWidth() + 2 * text.LineHeight() * text.LineCount() + 1);
    // A label size that is no finite number (a settings file may hold one) draws no label.
    if (!std::isfinite(bound) || !viewport.frustum.Contains(eye, bound)) return;
    const float distance = std::max(-eye.z(), kNearPlane);
    text.Append(eye, scale, scale * viewport.pixelsAtOne / distance);
}

// A route's ends in the scene; on the 2D map at z = 0.
std::pair<QVector3D, QVector3D> RouteEnds(const CRoute& r, bool flat) {
    const float z = flat ? 0.0f : kMapScale;
    return {QVector3D(kMapScale * r.fromX, kMapScale * r.fromY, z * r.fromZ),
            QVector3D(kMapScale * r.toX, kMapScale * r.toY, z * r.toZ)};
}

// How much a label's plate hides of what lies behind it.
constexpr float kLabelPlateOpacity = 0.75f;
// A label fades in or out over four frames; at most this many fade out at once, the others
// vanish (turning Label All off on a large map would otherwise check thousands against each
// other).
constexpr float kLabelFadeStep = 0.25f;
constexpr std::size_t kMaxFadingOut = 256;

QMatrix4x4 CurrentModelView() {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    return QMatrix4x4(m).transposed();
}

// What the placed labels of one frame are worked out with: the map's transform, the viewport,
// whether it is for paper, and how much larger than on a screen its labels are.
struct LabelFrame {
    LabelFrame(const QMatrix4x4& modelView, const Viewport& view, bool forPaper)
        : mv(modelView), viewport(view), paper(forPaper) {
        // A picture for paper is drawn far wider than a screen: its labels keep the share of
        // the picture they have on a screen this wide, or they would print as specks.
        constexpr float kScreenWidth = 1000;
        if (paper) scale = std::max(1.0f, viewport.width / kScreenWidth);
    }
    QMatrix4x4 mv;
    Viewport viewport;
    bool paper = false;
    float scale = 1;
};

// The labels a frame proposes and, index for index, their candidates for the placement. A
// system's label may be proposed before its text is made and measured: only the few the
// placement may place are, and a view of many thousands of systems need not read them all,
// nor hold a whole label for each.
class LabelProposals {
public:
    std::vector<LabelCandidate> candidates;

    // Measures the label's text and proposes it at pixel (x, y).
    void Propose(ShownLabel label, CText3D& text, float x, float y, float gap, LabelRole role,
                 float size, std::uint32_t rank) {
        Measure(label, text);
        candidates.push_back({x, y, static_cast<float>(label.extent.width()) * label.em,
                              static_cast<float>(label.extent.height()) * label.em, gap,
                              LabelPriority(role, size), rank});
        m_labelOf.push_back(static_cast<std::int32_t>(m_labels.size()));
        m_labels.push_back(std::move(label));
    }
    // Proposes the label of `lines` lines of a system, its text to be made and measured when it
    // may be placed.
    void ProposeUnmeasured(int system, float em, float depth, const CText3D& text, int lines,
                           float x, float y, float gap, LabelRole role, float size,
                           std::uint32_t rank) {
        candidates.push_back(
            {x, y, 0, text.ExtentHeight(lines) * em, gap, LabelPriority(role, size), rank});
        m_labelOf.push_back(-1 - static_cast<std::int32_t>(m_unmeasured.size()));
        m_unmeasured.push_back({system, em, depth});
    }
    // Candidate k's label, its text made by `textOf(system)` and measured now if it was not.
    template <class TextOf>
    const ShownLabel& Measured(int k, CText3D& text, TextOf textOf) {
        std::int32_t& at = m_labelOf[static_cast<std::size_t>(k)];
        if (at < 0) {
            const Unmeasured& u = m_unmeasured[static_cast<std::size_t>(-1 - at)];
            ShownLabel label = SystemLabel(u.system, u.em, u.depth, textOf(u.system));
            Measure(label, text);
            at = static_cast<std::int32_t>(m_labels.size());
            m_labels.push_back(std::move(label));
        }
        return m_labels[static_cast<std::size_t>(at)];
    }

    static ShownLabel SystemLabel(int system, float em, float depth, std::string text) {
        ShownLabel label;
        label.text = std::move(text);
        label.em = em;
        label.depth = depth;
        label.key = system;
        return label;
    }

private:
    static void Measure(ShownLabel& label, CText3D& text) {
        text.SetText(label.text);
        label.extent = text.Extent();
    }

    struct Unmeasured {
        int system;
        float em, depth;
    };
    // Per candidate, its label in m_labels, or -1 less its place in m_unmeasured.
    std::vector<std::int32_t> m_labelOf;
    std::vector<ShownLabel> m_labels;
    std::vector<Unmeasured> m_unmeasured;
};

// Whether a system's label names it: all do with "Label All", else the selected one's.
bool SystemNamed(const ViewState& state, int system) {
    const DisplaySettings& s = state.m_settings;
    return s.m_bText && (s.m_bLabelAll || system == state.m_nSelection);
}

// A system's label: its name when `named`, its z value as a line of its own when the z-axis
// is shown.
std::string SystemLabelText(const DisplaySettings& s, const CStarSystem& system, bool named) {
    std::string text;
    if (named) text = system.DisplayName();
    if (s.m_bViewZAxis) {
        if (!text.empty()) text += '\r';
        text += ZLabelText(system.stars[0].z);
    }
    return text;
}

// The name of every system that is labelled (all with "Label All", else the selected one), with
// its z value as a second line when the z-axis is shown, or the z value alone; of the systems
// `inView` only, unless it is the selected one's name alone.
void ProposeSystemLabels(const ViewState& state, const CTeskDoc& doc, const StarMapLayout& layout,
                         const std::vector<std::uint32_t>& inView, const LabelFrame& frame,
                         CText3D& text, LabelProposals& proposals) {
    const DisplaySettings& s = state.m_settings;
    const bool names = s.m_bText;
    if (!names && !s.m_bViewZAxis) return;
    // The systems routes start and end at, by position.
    std::set<std::array<float, 3>> routeEnds;
    if (s.m_bDisplayRoutes) {
        for (const CRoute& r : doc.routes) {
            routeEnds.insert({r.fromX, r.fromY, r.fromZ});
            routeEnds.insert({r.toX, r.toY, r.toZ});
        }
    }
    const Viewport& viewport = frame.viewport;
    auto propose = [&](int i) {
        const bool selected = i == state.m_nSelection;
        const bool named = SystemNamed(state, i);
        if ((!named && !s.m_bViewZAxis) || !layout.Drawable(i)) return;
        const auto& p = layout.position[i];
        const float r = layout.labelRadius[i];
        const QVector3D centre = frame.mv.map(QVector3D(p[0], p[1], p[2]));
        if (!viewport.frustum.Contains(centre, r) || -centre.z() < kNearPlane) return;
        const float distance = -centre.z();
        const float em = frame.scale * LabelEmPixels(s.m_fTextSize, distance);
        if (em == 0) return;
        const std::uint8_t traits = layout.labelTraits[i];
        LabelRole role = LabelRole::Plain;
        if (named && selected) {
            role = LabelRole::Selected;
        } else if (named && !routeEnds.empty()) {
            const CStar& main = doc.systems[i].stars[0];
            if (routeEnds.count({main.x, main.y, main.z})) role = LabelRole::RouteEnd;
        }
        if (role == LabelRole::Plain && named && (traits & kLabelInhabited))
            role = LabelRole::Inhabited;
        const float radius = r * viewport.pixelsAtOne / distance;
        const auto [x, y] = viewport.Project(centre);
        // Systems are kept in name order, so their index ranks them by name.
        const auto rank = static_cast<std::uint32_t>(i);
        if (!named || (traits & kLabelOneLine)) {
            const int lines = int{named} + int{s.m_bViewZAxis};
            proposals.ProposeUnmeasured(i, em, -distance, text, lines, x, y, radius + 2, role,
                                        radius, rank);
        } else {
            proposals.Propose(LabelProposals::SystemLabel(
                                  i, em, -distance, SystemLabelText(s, doc.systems[i], named)),
                              text, x, y, radius + 2, role, radius, rank);
        }
    };
    if (s.m_bLabelAll || s.m_bViewZAxis) {
        for (const std::uint32_t i : inView) propose(static_cast<int>(i));
    } else if (state.m_nSelection >= 0 &&
               state.m_nSelection < static_cast<int>(doc.systems.size())) {
        propose(state.m_nSelection);
    }
}

// The name of every route, on the middle of the part of its line that is on the screen.
void ProposeRouteLabels(const ViewState& state, const CTeskDoc& doc, const LabelFrame& frame,
                        CText3D& text, LabelProposals& proposals) {
    const DisplaySettings& s = state.m_settings;
    if (!s.m_bDisplayRoutes || !s.m_bRouteText) return;
    const Viewport& viewport = frame.viewport;
    for (int k = 0; k < static_cast<int>(doc.routes.size()); ++k) {
        const CRoute& r = doc.routes[k];
        if (!RouteDrawable(r)) continue;
        const auto [from, to] = RouteEnds(r, s.m_b2DMap);
        QVector3D a = frame.mv.map(from), b = frame.mv.map(to);
        // Only the part in front of the eye is on the screen.
        const float front = -kNearPlane;
        if (a.z() > front && b.z() > front) continue;
        if (a.z() > front) a = b + (a - b) * ((front - b.z()) / (a.z() - b.z()));
        if (b.z() > front) b = a + (b - a) * ((front - a.z()) / (b.z() - a.z()));
        const auto pa = viewport.Project(a), pb = viewport.Project(b);
        const auto middle =
            VisibleMidpoint(pa[0], pa[1], pb[0], pb[1], viewport.width, viewport.height);
        if (!middle) continue;
        // The label's depth: that of the eye-space point on the line nearest the middle.
        const float along = std::hypot(pb[0] - pa[0], pb[1] - pa[1]);
        const float t =
            along > 0 ? std::hypot((*middle)[0] - pa[0], (*middle)[1] - pa[1]) / along : 0;
        ShownLabel label;
        label.depth = a.z() + (b.z() - a.z()) * t;
        label.em = frame.scale * LabelEmPixels(s.m_fTextSize, -label.depth);
        if (label.em == 0) continue;
        label.text = RouteLabel(r, s.m_bRouteLength);
        label.colour = r.color;
        label.key = -1 - static_cast<std::int64_t>(k);
        // Ranked after every system.
        proposals.Propose(std::move(label), text, (*middle)[0], (*middle)[1], 0,
                          LabelRole::RouteName, 0,
                          static_cast<std::uint32_t>(doc.systems.size() + k));
    }
}

// Keys of territory names and legend lines, below every route's.
constexpr std::int64_t kTerritoryKeys = -(std::int64_t{1} << 40);

// Each territory's name at the centre of its systems, a little larger than a system's, and the
// legend: a line per entity in its colour with its count of systems, down the top left corner.
void ProposeTerritoryLabels(const ViewState& state, const TerritoryMap& territories,
                            const LabelFrame& frame, CText3D& text, LabelProposals& proposals) {
    const DisplaySettings& s = state.m_settings;
    const Viewport& viewport = frame.viewport;
    const auto rank = [&](std::size_t t) { return static_cast<std::uint32_t>(-1) / 2 + t; };
    const auto centred = [&](float x) {
        // Placed to the right of a point half its width to the left: centred on the point.
        LabelCandidate& c = proposals.candidates.back();
        c.x = x - c.width / 2;
    };
    for (std::size_t t = 0; t < territories.territories.size(); ++t) {
        const Territory& territory = territories.territories[t];
        if (!territory.placed) continue;
        const QVector3D eye = frame.mv.map(
            QVector3D(static_cast<float>(0.5 * territory.centre[0]),
                      static_cast<float>(0.5 * territory.centre[1]),
                      s.m_b2DMap ? 0.0f : static_cast<float>(0.5 * territory.centre[2])));
        if (eye.z() > -kNearPlane) continue;
        ShownLabel label;
        label.depth = eye.z();
        label.em = 1.25f * frame.scale * LabelEmPixels(s.m_fTextSize, -label.depth);
        if (label.em == 0) continue;
        label.text = territory.name;
        label.colour = kTerritoryLabel;
        label.rgb = territory.colour;
        label.key = kTerritoryKeys - static_cast<std::int64_t>(t);
        const auto at = viewport.Project(eye);
        proposals.Propose(std::move(label), text, 0, at[1], 0, LabelRole::Territory, 0, rank(t));
        centred(at[0]);
    }
    const float em = frame.scale * LabelEmPixels(s.m_fTextSize, kDefaultLabelDistance);
    if (em == 0) return;
    const std::size_t count = territories.territories.size();
    const std::size_t lines = count > kTerritoryLegendLines ? kTerritoryLegendLines - 1 : count;
    const float margin = 0.6f * em, step = 1.4f * em;
    for (std::size_t k = 0; k <= lines && k < count; ++k) {
        ShownLabel label;
        label.depth = -2 * kNearPlane;
        label.em = em;
        label.colour = kTerritoryLabel;
        if (k < lines) {
            const Territory& territory = territories.territories[k];
            label.text = territory.name + "  (" + std::to_string(territory.systems.size()) + ")";
            label.rgb = territory.colour;
        } else {
            label.text = "and " + std::to_string(count - lines) + " more";
            label.rgb = frame.paper ? 0x000000 : 0xCCCCCC;
        }
        label.key = kTerritoryKeys - static_cast<std::int64_t>(count + k);
        proposals.Propose(std::move(label), text, margin, margin + step * (0.5f + k), 0,
                          LabelRole::Legend, 0, static_cast<std::uint32_t>(k));
    }
}

// Draws labels over everything drawn so far, so that no sphere hides one, each on a plate of
// the background's colour that dims the lines and stars behind it, so that a route's name
// reads across its own line; a fading label's plate and colour go towards the background's.
void DrawShownLabels(const std::vector<ShownLabel>& shown, const ViewState& state,
                     const LabelFrame& frame, CText3D& text) {
    const Viewport& viewport = frame.viewport;
    glDisable(GL_DEPTH_TEST);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glPushMatrix();
    glLoadIdentity();  // the plates' corners are in eye space
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float background = frame.paper ? 1.0f : 0.0f;
    glBegin(GL_QUADS);
    for (const ShownLabel& label : shown) {
        glColor4f(background, background, background, kLabelPlateOpacity * label.opacity);
        const LabelBox& b = label.box;
        const float x0 = b.x, x1 = b.x + b.width, top = b.y, bottom = b.y + b.height;
        for (const auto& [x, y] : {std::pair{x0, bottom}, std::pair{x1, bottom}, std::pair{x1, top},
                                   std::pair{x0, top}}) {
            const QVector3D corner = viewport.Unproject(x, y, label.depth);
            glVertex3f(corner.x(), corner.y(), corner.z());
        }
    }
    glEnd();
    glPopMatrix();
    glPopAttrib();
    // A colour at a time: the system labels, then the routes' names by route colour.
    std::map<std::tuple<int, Rgb, float>, std::vector<const ShownLabel*>> byColour;
    for (const ShownLabel& label : shown)
        byColour[{label.colour, label.rgb, label.opacity}].push_back(&label);
    for (const auto& [key, labels] : byColour) {
        const auto [colour, rgb, opacity] = key;
        Material m = colour >= 0 ? Shown(RouteMaterial(colour), state, frame.paper)
                                 : LabelMaterial(frame.paper);
        if (colour == kTerritoryLabel && !state.m_settings.m_bBlackAndWhite) {
            const std::array<float, 3> c = {((rgb >> 16) & 0xFF) / 255.0f,
                                            ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
            m = {c, c, {0, 0, 0}, 0};
        }
        for (auto* part : {&m.ambient, &m.diffuse, &m.specular})
            for (float& c : *part) c = background + (c - background) * opacity;
        SetMaterial(m);
        for (const ShownLabel* label : labels) {
            // The text's origin is where its ink box's top left corner is the placed box's, on
            // a whole pixel so that a label's strokes light the same pixels wherever it stands.
            const float ox =
                std::round(label->box.x - static_cast<float>(label->extent.left()) * label->em);
            const float oy =
                std::round(label->box.y + static_cast<float>(label->extent.bottom()) * label->em);
            text.SetText(label->text);
            text.Append(viewport.Unproject(ox, oy, label->depth),
                        label->em * -label->depth / viewport.pixelsAtOne, label->em);
        }
        text.Flush();
    }
    glEnable(GL_DEPTH_TEST);
}

}  // namespace

void SetMaterial(const Material& m) {
    const GLfloat ambient[4] = {m.ambient[0], m.ambient[1], m.ambient[2], 1};
    const GLfloat diffuse[4] = {m.diffuse[0], m.diffuse[1], m.diffuse[2], 1};
    const GLfloat specular[4] = {m.specular[0], m.specular[1], m.specular[2], 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
}

const StarMapLayout& CStarMapScene::Layout(const CTeskDoc& doc, bool flat) {
    const std::pair layoutFor{doc.Revision(), flat};
    if (m_layoutFor == layoutFor) return m_layout;
    m_layout = LayoutStarMap(doc.systems, flat);
    m_layoutFor = layoutFor;
    m_frameBatches.clear();
    // Spheres and drop lines by material, in the grid's order, so that what a cell holds
    // lies together in each batch.
    m_batchMaterials.clear();
    m_batchOfMaterial.assign(m_layout.materials.size(), kNoBatch);
    m_dropLines.clear();
    m_dropLineOf.assign(flat ? 0 : m_layout.grid.systems.size(), {0, 0});
    std::vector<std::uint32_t> linesIn;  // per drop line batch
    for (const MapSphere& s : m_layout.spheres) {
        if (m_batchOfMaterial[s.material] != kNoBatch) continue;
        m_batchOfMaterial[s.material] = static_cast<std::uint32_t>(m_batchMaterials.size());
        m_batchMaterials.push_back(m_layout.materials[s.material]);
    }
    if (!flat) {
        // Each system's drop line material, read in the map's order, one record after another:
        // read in the grid's order, every record would be a miss of the cache.
        std::vector<Material> materials;  // each once: a main star's class gives one of a few
        std::vector<std::uint8_t> materialOf(doc.systems.size());
        for (std::size_t i = 0; i < doc.systems.size(); ++i) {
            const CStar& main = doc.systems[i].stars[0];
            const Material m = DropLineMaterial(main.stellarType, main.spectralClass);
            auto at = std::find(materials.begin(), materials.end(), m);
            if (at == materials.end()) at = materials.insert(at, m);
            materialOf[i] = static_cast<std::uint8_t>(at - materials.begin());
        }
        std::vector<std::uint32_t> batchOf(materials.size(), kNoBatch);
        for (std::size_t slot = 0; slot < m_layout.grid.systems.size(); ++slot) {
            const std::uint8_t material = materialOf[m_layout.grid.systems[slot]];
            if (batchOf[material] == kNoBatch) {
                batchOf[material] = static_cast<std::uint32_t>(m_dropLines.size());
                m_dropLines.emplace_back().material = materials[material];
                linesIn.push_back(0);
            }
            const std::uint32_t batch = batchOf[material];
            m_dropLineOf[slot] = {batch, 2 * linesIn[batch]++};
        }
    }
    // The lines' vertices once each batch knows its count, so that no array grows to twice
    // what it holds.
    for (std::size_t b = 0; b < m_dropLines.size(); ++b)
        m_dropLines[b].vertices.reserve(6 * static_cast<std::size_t>(linesIn[b]));
    if (!flat)
        for (std::size_t slot = 0; slot < m_layout.grid.systems.size(); ++slot) {
            const auto& p = m_layout.position[m_layout.grid.systems[slot]];
            std::vector<float>& vertices = m_dropLines[m_dropLineOf[slot].first].vertices;
            vertices.insert(vertices.end(), {p[0], p[1], p[2], p[0], p[1], 0});
        }
    m_dropLineRuns.assign(m_dropLines.size(), {});
    return m_layout;
}

const StarMapLayout& CStarMapScene::BeginFrame(const CTeskDoc& doc, bool flat) {
    Layout(doc, flat);
    m_cellsInView.clear();
    m_layout.grid.CellsInView(CurrentViewVolume(), m_cellsInView);
    m_inView.clear();
    m_layout.grid.SystemsOf(m_cellsInView, m_inView);
    return m_layout;
}

void CStarMapScene::AddRun(std::vector<Run>& runs, std::uint32_t first, std::uint32_t count) {
    if (!runs.empty() && runs.back().first + runs.back().count == first)
        runs.back().count += count;
    else
        runs.push_back({first, count});
}

const SphereMesh& CStarMapScene::Mesh(int tessellation) {
    auto it = m_meshes.find(tessellation);
    if (it == m_meshes.end())
        it = m_meshes.emplace(tessellation, MakeSphereMesh(tessellation, tessellation)).first;
    return it->second;
}

void CStarMapScene::DrawSpheres(const ViewState& state, bool paper) {
    const int finest = Tessellation(state.m_settings.m_bHighQuality);
    const QMatrix4x4 mv = CurrentModelView();
    const Viewport viewport = CurrentViewport();
    for (auto& points : m_points) points.clear();
    m_pointColours.clear();
    for (const Material& material : m_batchMaterials) {
        const Material shown = Shown(material, state, paper);
        m_pointColours.push_back({PointColour(shown, false), PointColour(shown, true)});
    }
    for (auto& [key, built] : m_frameBatches) {
        built.vertices.clear();
        built.indices.clear();
    }
    for (const std::uint32_t c : m_cellsInView) {
        const MapGrid::Cell& cell = m_layout.grid.cells[c];
        for (std::uint32_t k = cell.firstSphere; k < cell.endSphere; ++k) {
            const MapSphere& s = m_layout.spheres[k];
            const QVector3D eye = mv.map(QVector3D(s.x, s.y, s.z));
            if (!viewport.frustum.Contains(eye, s.radius)) continue;
            const float pixels = s.radius * viewport.pixelsAtOne / std::max(-eye.z(), kNearPlane);
            const std::uint32_t b = m_batchOfMaterial[s.material];
            if (pixels < kLargestPointRadius) {
                // Lit in proportion to the share of the point the sphere would cover, so that
                // many such points are as bright as the spheres would be.
                const int side = PointSide(pixels);
                const float cover = std::min(
                    1.0f, std::numbers::pi_v<float> * pixels * pixels / float(side * side));
                const auto& [r, g, blue] = m_pointColours[b][pixels >= kWholePixelRadius];
                m_points[side - 1].insert(m_points[side - 1].end(),
                                          {s.x, s.y, s.z, r * cover, g * cover, blue * cover});
                continue;
            }
            const int n = SphereTessellationFor(pixels, finest);
            const SphereMesh& mesh = Mesh(n);
            FrameBatch& built = m_frameBatches[{b, n}];
            const auto base = static_cast<std::uint32_t>(built.vertices.size() / 6);
            for (std::size_t v = 0; v < mesh.points.size() / 3; ++v) {
                const float* p = &mesh.points[3 * v];
                built.vertices.insert(built.vertices.end(),
                                      {p[0], p[1], p[2], s.x + s.radius * p[0],
                                       s.y + s.radius * p[1], s.z + s.radius * p[2]});
            }
            for (std::uint32_t i : mesh.indices) built.indices.push_back(base + i);
        }
    }

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    PiecewiseDraw pieces;
    for (std::size_t b = 0; b < m_batchMaterials.size(); ++b) {
        SetMaterial(Shown(m_batchMaterials[b], state, paper));
        for (auto it = m_frameBatches.lower_bound({b, 0});
             it != m_frameBatches.end() && it->first.first == b; ++it) {
            const FrameBatch& built = it->second;
            if (built.indices.empty()) continue;
            glNormalPointer(GL_FLOAT, 6 * sizeof(float), built.vertices.data());
            glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), built.vertices.data() + 3);
            pieces.Triangles(built.indices.data(), built.indices.size());
        }
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_POINT_SMOOTH);  // square points, whose area is their side squared
    glEnableClientState(GL_COLOR_ARRAY);
    for (int side = 1; side <= CStarMapScene::kPointSides; ++side) {
        const std::vector<float>& points = m_points[side - 1];
        if (points.empty()) continue;
        glPointSize(static_cast<GLfloat>(side));
        glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), points.data());
        glColorPointer(3, GL_FLOAT, 6 * sizeof(float), points.data() + 3);
        pieces.Arrays(GL_POINTS, 0, points.size() / 6);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glPopAttrib();
    glDisableClientState(GL_VERTEX_ARRAY);
}

void CStarMapScene::DrawLabels(const ViewState& state, const CTeskDoc& doc, CText3D& text,
                               bool paper) {
    const DisplaySettings& s = state.m_settings;
    const bool names = s.m_bText;
    if (!names && !s.m_bViewZAxis) return;
    SetMaterial(LabelMaterial(paper));
    const QMatrix4x4 mv = CurrentModelView();
    const Viewport viewport = CurrentViewport();
    auto drawLabel = [&](int i) {
        const auto& p = m_layout.position[i];
        const float r = m_layout.labelRadius[i];
        const QVector3D eye = mv.map(QVector3D(p[0], p[1], p[2]));
        if (names) {
            text.SetText(doc.systems[i].DisplayName());
            DrawTextAt(text, eye + QVector3D(0, 0, r + 0.1f), s.m_fTextSize, viewport);
        }
        if (s.m_bViewZAxis) {
            text.SetText(ZLabelText(doc.systems[i].stars[0].z));
            DrawTextAt(text, eye + QVector3D(0, -0.7f, r - 0.1f), s.m_fTextSize, viewport);
        }
    };
    if (s.m_bLabelAll || s.m_bViewZAxis) {
        // A label stands beside its system and may reach into the view from a system outside
        // it: the systems of the cells within the widest label's reach of the view, in the
        // map's order, as labels that overlap were always drawn.
        const float reach = ClassicLabelReach(m_layout, s, text);
        m_labelCells.clear();
        if (std::isfinite(reach))
            m_layout.grid.CellsInView(CurrentViewVolume(), m_labelCells, false, reach);
        m_labelSystems.clear();
        m_layout.grid.SystemsOf(m_labelCells, m_labelSystems);
        std::sort(m_labelSystems.begin(), m_labelSystems.end());
        for (const std::uint32_t system : m_labelSystems) {
            const int i = static_cast<int>(system);
            if (s.m_bLabelAll || i == state.m_nSelection) {
                drawLabel(i);
            } else if (s.m_bViewZAxis) {
                // Only the z label of the systems without a name label.
                text.SetText(ZLabelText(doc.systems[i].stars[0].z));
                const auto& p = m_layout.position[i];
                const QVector3D eye = mv.map(QVector3D(p[0], p[1], p[2]));
                DrawTextAt(text, eye + QVector3D(0, -0.7f, m_layout.labelRadius[i] - 0.1f),
                           s.m_fTextSize, viewport);
            }
        }
    } else if (state.m_nSelection >= 0 &&
               state.m_nSelection < static_cast<int>(doc.systems.size())) {
        drawLabel(state.m_nSelection);
    }
    text.Flush();
}

void CStarMapScene::DrawRoutes(const ViewState& state, const CTeskDoc& doc, CText3D& text,
                               bool paper) {
    const DisplaySettings& s = state.m_settings;
    if (!s.m_bDisplayRoutes) return;
    const bool labels = s.m_bRouteText && !s.m_bDeclutterLabels;
    const QMatrix4x4 mv = CurrentModelView();
    const Viewport viewport = CurrentViewport();
    glNormal3f(0, 0, 1);
    for (const CRoute& r : doc.routes) {
        if (!RouteDrawable(r)) continue;
        const auto [from, to] = RouteEnds(r, s.m_b2DMap);
        Material m = RouteMaterial(r.color);
        SetMaterial(Shown(m, state, paper));
        glBegin(GL_LINES);
        glVertex3f(from.x(), from.y(), from.z());
        glVertex3f(to.x(), to.y(), to.z());
        glEnd();
        if (labels) {
            text.SetText(RouteLabel(r, s.m_bRouteLength));
            DrawTextAt(text, mv.map((from + to) / 2), s.m_fTextSize, viewport);
            text.Flush();  // in the route's colour
        }
    }
}

void CStarMapScene::DrawPlacedLabels(const ViewState& state, const CTeskDoc& doc, CText3D& text,
                                     bool paper, const TerritoryMap* territories) {
    if (!state.m_settings.m_bDeclutterLabels) {
        m_fading.clear();
        m_bLabelsFading = false;
        return;
    }
    const LabelFrame frame(CurrentModelView(), CurrentViewport(), paper);
    LabelProposals proposals;
    ProposeSystemLabels(state, doc, m_layout, m_inView, frame, text, proposals);
    ProposeRouteLabels(state, doc, frame, text, proposals);
    if (territories) ProposeTerritoryLabels(state, *territories, frame, text, proposals);
    const auto textOf = [&](int i) {
        return SystemLabelText(state.m_settings, doc.systems[i], SystemNamed(state, i));
    };
    const auto measure = [&](int k) {
        const ShownLabel& label = proposals.Measured(k, text, textOf);
        return static_cast<float>(label.extent.width()) * label.em;
    };
    const std::vector<PlacedLabel> placed =
        PlaceLabels(proposals.candidates, frame.viewport.width, frame.viewport.height, measure);
    // What this frame shows: the placed labels, fading in where the window fades them, and
    // the window's labels of the frames before that are no longer placed, fading out where
    // they stood while nothing placed lies there.
    std::vector<ShownLabel> shown;
    shown.reserve(placed.size());
    m_drawnLabels.clear();
    for (const PlacedLabel& p : placed) {
        ShownLabel& label = shown.emplace_back(proposals.Measured(p.candidate, text, textOf));
        label.box = p.box;
        m_drawnLabels.push_back(
            {label.text, label.key >= 0 ? static_cast<int>(label.key) : -1, p.box});
    }
    if (m_bFadeLabels) FadeLabels(shown, doc);
    DrawShownLabels(shown, state, frame, text);
}

void CStarMapScene::FadeLabels(std::vector<ShownLabel>& shown, const CTeskDoc& doc) {
    // Labels are known by their system's or route's index: when the map changes, the indices
    // may name others, and every label starts afresh.
    if (doc.Revision() != m_fadeRevision) m_fading.clear();
    m_fadeRevision = doc.Revision();
    std::map<std::int64_t, ShownLabel> next;
    for (ShownLabel& label : shown) {
        const auto before = m_fading.find(label.key);
        label.opacity = std::min(
            1.0f, (before == m_fading.end() ? 0 : before->second.opacity) + kLabelFadeStep);
        next.emplace(label.key, label);
    }
    const std::size_t placed = shown.size();
    for (auto& [key, label] : m_fading) {
        if (next.count(key) || label.opacity <= kLabelFadeStep) continue;
        const bool free = std::none_of(shown.begin(), shown.end(), [&](const ShownLabel& other) {
            return other.box.Overlaps(label.box);
        });
        if (!free || shown.size() - placed >= kMaxFadingOut) continue;
        label.opacity -= kLabelFadeStep;
        shown.push_back(label);
        next.emplace(key, label);
    }
    m_fading = std::move(next);
    m_bLabelsFading = std::any_of(shown.begin(), shown.end(),
                                  [](const ShownLabel& label) { return label.opacity < 1; });
}

void CStarMapScene::DrawMap(const ViewState& state, const CTeskDoc& doc, CText3D& text,
                            bool paper) {
    DrawSpheres(state, paper);
    m_drawnLabels.clear();
    if (!state.m_settings.m_bDeclutterLabels) DrawLabels(state, doc, text, paper);
    DrawRoutes(state, doc, text, paper);
}

void CStarMapScene::DrawGrid(const ViewState& state, bool paper) {
    const MapBox& box = state.m_MapBox;
    const float step = state.m_settings.m_bLargeGrid ? 4.0f : 1.0f;
    SetMaterial(Shown(GridMaterial(), state, paper));
    glNormal3f(0, 0, 1);
    // Nothing farther from the eye than the far plane's corners can be seen.
    const double tanY = std::tan(kFieldOfView / 2 * std::numbers::pi / 180);
    const double tanX = tanY * CurrentViewport().aspect;
    const double reach = kFarPlane * std::sqrt(1 + tanX * tanX + tanY * tanY);
    const QVector3D eye = CurrentModelView().inverted().map(QVector3D(0, 0, 0));
    glBegin(GL_LINES);
    for (const auto& [xa, ya, xb, yb] : GridLines(0.5 * box.minX, 0.5 * box.maxX, 0.5 * box.minY,
                                                  0.5 * box.maxY, step, eye.x(), eye.y(), reach)) {
        glVertex3f(xa, ya, 0);
        glVertex3f(xb, yb, 0);
    }
    glEnd();
    if (state.m_settings.m_b2DMap) return;
    // The drop lines of the systems in the cells the view may see, stretched down to the plane:
    // a line may cross the view from a system above or below it.
    m_dropLineCellsInView.clear();
    m_layout.grid.CellsInView(CurrentViewVolume(), m_dropLineCellsInView, true);
    for (auto& runs : m_dropLineRuns) runs.clear();
    for (const std::uint32_t c : m_dropLineCellsInView) {
        const MapGrid::Cell& cell = m_layout.grid.cells[c];
        for (std::uint32_t slot = cell.first; slot < cell.first + cell.count; ++slot) {
            const auto [batch, first] = m_dropLineOf[slot];
            AddRun(m_dropLineRuns[batch], first, 2);
        }
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    PiecewiseDraw pieces;
    for (std::size_t b = 0; b < m_dropLines.size(); ++b) {
        if (m_dropLineRuns[b].empty()) continue;
        SetMaterial(Shown(m_dropLines[b].material, state, paper));
        glVertexPointer(3, GL_FLOAT, 0, m_dropLines[b].vertices.data());
        for (const Run& run : m_dropLineRuns[b]) pieces.Arrays(GL_LINES, run.first, run.count);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace orvane
