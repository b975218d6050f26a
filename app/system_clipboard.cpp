/*
 * Turns one system into star map text, and reads pasted text back into systems, or into a one-line
 * reason when the text holds none.
 */
#include "app/system_clipboard.h"

#include "model/star_map_file.h"

namespace orvane {

std::string SystemClipboardText(const CStarSystem& system) { return FormatStarMap({system}); }

PastedSystems ParsePastedSystems(std::string_view text) {
    PastedSystems pasted;
    std::vector<FileProblem> problems;
    pasted.systems = ParseStarMap(text, problems);
    // Any problem discards every parsed system; the error names the first problem's line and
    // reason.
    if (!problems.empty()) {
        pasted.error = "The clipboard does not hold star systems (line " +
                       std::to_string(problems.front().line) + ": " + problems.front().reason +
                       "). Nothing was pasted.";
        pasted.systems.clear();
    } else if (pasted.systems.empty()) {
        pasted.error = "The clipboard does not hold star systems. Nothing was pasted.";
    }
    return pasted;
}

}  // namespace orvane
