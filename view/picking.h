#pragma once

// Picking by projecting the scene's objects on the CPU. It gives the names a selection-mode
// pass would give: every object under a 5 x 5 pixel square around the cursor is a hit with
// the depth of its nearest part there, and the nearest hit wins; at equal depth the hit that
// was drawn first wins.

#include <QMatrix4x4>
#include <optional>
#include <vector>

#include "model/document.h"
#include "view/label_placement.h"
#include "view/star_map_layout.h"
#include "view/text_3d.h"
#include "view/view_state.h"

namespace orvane {

struct PickHit {
    int name;
    double depth;  // window depth, 0 at the near plane, 1 at the far plane
};

// Nearest hit first; a later hit replaces an earlier one only when strictly nearer.
// PICK_NONE when there is no hit.
int NearestPick(const std::vector<PickHit>& hits);

inline constexpr float kFieldOfView = 50.0f;
inline constexpr float kNearPlane = 0.1f;
inline constexpr float kFarPlane = 1000.0f;
inline constexpr double kPickSize = 5.0;

QMatrix4x4 ViewProjection(int width, int height);
// The model-view transform of the star map for the current camera.
QMatrix4x4 MapModelView(const ViewState& state, const CTeskDoc& doc);

// The square of the pick, in the widget's pixels (y grows downwards).
struct PickWindow {
    int width, height;
    double x, y;
};

// One sphere under the pick square: its hit, or nothing.
bool PickSphere(const QMatrix4x4& modelView, const QMatrix4x4& projection, const PickWindow& w,
                const QVector3D& centre, float radius, double& depth);
// One line segment under the pick square.
bool PickSegment(const QMatrix4x4& modelView, const QMatrix4x4& projection, const PickWindow& w,
                 const QVector3D& a, const QVector3D& b, double& depth);

// A flat rectangle facing the viewer at an eye-space point, `extent` in units of `scale`.
bool PickFacingRect(const QMatrix4x4& projection, const PickWindow& w, const QVector3D& eye,
                    const QRectF& extent, float scale, double& depth);

// How far from its system a classic label may reach, in scene units: the widest name or z label
// the layout holds, at the settings' text size and `text`'s font (infinite when the size is).
float ClassicLabelReach(const StarMapLayout& layout, const DisplaySettings& s, const CText3D& text);

// The nearest hit of the star map, or nothing: a system's companions, station model and labels
// are part of its hit, and at equal depth the system of lower index (drawn first) wins, as
// NearestPick would choose among the hits of every system. Routes and their labels are left
// out: a route starts at the centre of its system's star and may run towards the viewer, and a
// click there means the star. Labels count when `text` is given: those `drawn` by the last
// frame (in the pick window's pixels) where it placed them, else where the classic labels are,
// measured with `text`.
std::optional<PickHit> PickMapNearest(const StarMapLayout& layout, const CTeskDoc& doc,
                                      const ViewState& state, const PickWindow& window,
                                      CText3D* text,
                                      const std::vector<DrawnLabel>* drawn = nullptr);

// Where a scene point lands in the widget (y down), and its window depth.
QVector3D ProjectToWindow(const QMatrix4x4& modelView, const QMatrix4x4& projection, int width,
                          int height, const QVector3D& point);

}  // namespace orvane
