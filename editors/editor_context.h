#pragma once

// What the body and civilization editors need besides the system they edit: the platform for
// messages and sounds, the random source of the random prototypes, the working folder that
// holds "civ.ini", the view's civilization density, which a world prototype sets, and the map's
// systems, whose controlling entities the System Editor offers.

#include <filesystem>
#include <vector>

#include "generators/random_source.h"
#include "model/records.h"
#include "model/ui.h"

namespace orvane {

// Whether a dialog makes something new or changes what is there.
enum class EditorMode { Add, Edit };

struct EditorContext {
    Ui& ui;
    RandomSource& random;
    std::filesystem::path folder;
    int* civDensity = nullptr;  // may be null: nothing to set
    const std::vector<CStarSystem>* mapSystems = nullptr;  // may be null: no entities to offer
};

}  // namespace orvane
