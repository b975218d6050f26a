#pragma once

// Picking inside a system, on the CPU: the objects of the system scene or the orbit scene in
// the order they are drawn, each hit under the name a selection pass would have loaded for
// it. A planet's rings and orbit line are part of its hit, as they are drawn under its name;
// a station model counts by a sphere around it.

#include <vector>

#include "view/picking.h"
#include "view/view_state.h"

namespace orvane {

std::vector<PickHit> PickSystemHits(const ViewState& state, const CTeskDoc& doc,
                                    const PickWindow& window);

// A flat ring from `inner` to `outer` about the origin of the plane z = 0 of `modelView`,
// tested along the ray through the centre of the pick square.
bool PickAnnulus(const QMatrix4x4& modelView, const QMatrix4x4& projection, const PickWindow& w,
                 float inner, float outer, double& depth);

}  // namespace orvane
