#pragma once

#include <QWidget>
#include <optional>

#include "editors/editor_context.h"
#include "model/records.h"

namespace orvane {

// Opens the editor that body `index` of `system` is edited in: the Planetoid Maker (planets,
// moons, construct slots), the Asteroid Field Design or the Space Habitat. Returns where the
// edited body is after an OK; nothing on Cancel.
std::optional<int> EditBodyOfSystem(CStarSystem& system, int index, EditorContext& context,
                                    QWidget* parent);

}  // namespace orvane
