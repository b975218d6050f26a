#pragma once

// Systems on the clipboard travel as star map text: the same lines a map file holds, so that a
// user can keep systems in a text file, mail them, or move them between maps. Qt-free.

#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace orvane {

// The star map lines of one system.
std::string SystemClipboardText(const CStarSystem& system);

struct PastedSystems {
    std::vector<CStarSystem> systems;
    std::string error;  // why nothing can be pasted; empty when `systems` can be
};

// The systems in clipboard text. Text that is not star map lines from start to end pastes
// nothing: a half-read system would put garbage into the user's map.
PastedSystems ParsePastedSystems(std::string_view text);

}  // namespace orvane
