#pragma once

// "&Remove Selected Object": what the selection names, the question that confirms it, and the
// change. Qt-free so that every row of the table can be checked without a window.

#include <optional>
#include <string>

#include "model/document.h"
#include "view/view_state.h"

namespace orvane {

inline constexpr const char* kNothingToRemoveMessage =
    "You must select a system, star, planet or moon for removal.";

// The confirmation for the current selection ("Delete planet, Mars ?"), or nothing when no
// object is selected (or the selection no longer names one).
std::optional<std::string> RemovalQuestion(const CTeskDoc& doc, const ViewState& state);

// Removes the selected object after the user confirmed. The document is marked modified and
// the selection is dropped, since what it named is gone; inside a system the view's copy is
// refreshed, and removing the current system returns the view to the star map.
void RemoveSelection(CTeskDoc& doc, ViewState& state);

}  // namespace orvane
