#pragma once

// Python scripts run on a copy of a map in an interpreter embedded in the program: the script
// sees the copy as orvane.current_map, and what it left there is handed back.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/records.h"

namespace orvane::python {

struct ScriptOutcome {
    enum class Status { Finished, Raised, Cancelled };
    Status status = Status::Finished;
    std::string error;  // the traceback, when the script raised
    // When the script finished and the map it left differs from the one it was given.
    bool changed = false;
    std::vector<CStarSystem> systems;
    std::vector<CRoute> routes;
};

// What a script writes to its standard output or errors, piece by piece as it writes.
using ScriptOutput = std::function<void(const std::string& text)>;

// Runs the script on any thread (one script at a time): orvane.current_map is a map of the
// given systems and routes, and `output` hears the script's prints on the same thread.
ScriptOutcome RunScript(const std::filesystem::path& script, std::vector<CStarSystem> systems,
                        std::vector<CRoute> routes, const ScriptOutput& output);

// Makes the running script raise KeyboardInterrupt at its next Python line; from any thread,
// without waiting for it. Does nothing when no script runs.
void CancelScript();

}  // namespace orvane::python
