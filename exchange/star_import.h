#pragma once

// Putting a read catalogue into a map as one undo step, and the report of what was done.

#include <memory>
#include <string>
#include <vector>

#include "exchange/star_catalogue.h"
#include "model/edit_commands.h"

namespace orvane {

// The undo menu's name for an import.
inline constexpr const char* kImportStarsText = "Import Stars";

struct ImportPlan {
    std::unique_ptr<EditCommand> command;  // nullptr when the import changes nothing
    int added = 0;
    int updated = 0;
    int unchanged = 0;  // already in the map as the catalogue has them
    int repeated = 0;   // a star this import already brought (same name and place)
};

// A catalogue system with the name and coordinates of a map system (to the tenth of a light
// year the map file keeps) updates that system's stars and keeps its bodies; the others are
// added, in name order. The command holds every change as one step; applying it to `map`'s
// document is the import.
ImportPlan PlanStarImport(const std::vector<CStarSystem>& map, std::vector<CStarSystem> imported);


// What the import read, did and left out, line by line.
std::string ImportReport(const StarCatalogue& catalogue, const ImportPlan& plan,
                         const CatalogueOptions& options);

}  // namespace orvane
