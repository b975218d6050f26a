#pragma once

// "&Remove Selected Object": what the selection names, the question that confirms it, and the
// change. Qt-free so that every row of the table can be checked without a window.

#include <memory>
#include <optional>
#include <string>

#include "model/document.h"
#include "model/edit_commands.h"
#include "model/selection.h"

namespace orvane {

inline constexpr const char* kNothingToRemoveMessage =
    "You must select a system, star, planet or moon for removal.";

// The confirmation for the current selection ("Delete planet, Mars ?"), or nothing when no
// object is selected (or the selection no longer names one).
std::optional<std::string> RemovalQuestion(const CTeskDoc& doc, const Selection& selection);
// What goes with the selected body, shown beside the question; empty when nothing does.
std::string RemovalDetail(const CTeskDoc& doc, const Selection& selection);

// The change that removes the selected object, for the user's Yes; nothing when no object is
// selected. A system goes as a whole; any other object leaves its system where it is.
std::unique_ptr<EditCommand> RemovalCommand(const CTeskDoc& doc, const Selection& selection);

}  // namespace orvane
