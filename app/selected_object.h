#pragma once

// What the view's selection names in the document: a system, one of its companion stars, a
// construct slot or a body of a kind. Removing, editing and copying all start from it. Qt-free.

#include "model/document.h"
#include "view/view_state.h"

namespace orvane {

// The order matters: every kind from Field on is a body of the system.
enum class SelectedKind {
    None,
    System,  // on the map, or the main star inside a system; outstations too
    Companion,
    Construct,
    Field,
    Station,      // a habitat in orbit around the star
    Planet,       // any other top-level body, giant constructs among them
    MoonStation,  // a habitat in orbit around a planet
    Moon,
};

struct SelectedObject {
    SelectedKind kind = SelectedKind::None;
    int system = -1;
    int index = -1;  // companion star, construct slot or body index
};

// A selection that no longer names an object of the document names nothing.
SelectedObject ResolveSelection(const CTeskDoc& doc, const ViewState& state);

}  // namespace orvane
