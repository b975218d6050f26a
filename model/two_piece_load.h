#pragma once

// A star map file's systems, read in two pieces at once when the file is large: the later half
// on a thread of its own while the caller reads the first.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "model/records.h"
#include "model/star_map_file.h"

namespace orvane {

// A map of this size or more is read in two pieces when the machine has a second core; the
// result is the one reading it in one piece gives.
inline constexpr std::uintmax_t kTwoPieceLoadBytes = 1024 * 1024;

// Reads the systems of the map at `path`, placed in display-name order with their bodies
// sorted, into `systems`, and the problems found into `result.problems`. `progress` hears the
// bytes read of the file's size; when it stops the read, the result is cancelled. On failure
// or cancel `systems` holds nothing to be used.
FileResult LoadSystems(const std::filesystem::path& path, const FileProgress& progress,
                       std::vector<CStarSystem>& systems);

}  // namespace orvane
