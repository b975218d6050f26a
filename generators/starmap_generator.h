#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generators/system_generator.h"
#include "model/records.h"

namespace orvane {

// The texts of the star map generator's fields, with the values the dialog opens with.
struct StarmapFieldTexts {
    std::string minStars = "20";
    std::string maxStars = "50";
    std::string minX = "-50.0", maxX = "50.0";
    std::string minY = "-50.0", maxY = "50.0";
    std::string minZ = "-50.0", maxZ = "50.0";
    std::string powers = "0";
};

struct StarmapParameters {
    int minStars = 20;
    int maxStars = 50;
    CoordinateBox box;
    int powers = 0;  // powers founded on the map (SeedPowers); none leaves every entity blank
};

// The most systems one generation makes. A map of this many already takes gigabytes; more
// would run out of memory part way.
inline constexpr int kMaxStarmapSystems = 1000000;

// Error codes of the field checks; when several checks fail, the last one is reported.
enum StarmapFieldError : int {
    kStarmapFieldsOk = 0,
    kStarmapNotDecimal = 1,
    kStarmapTooManyDots = 2,
    kStarmapMaxBelowMin = 3,
    kStarmapMinBelowOne = 4,
    kStarmapEmptyAxis = 5,
    kStarmapTooMany = 6,        // a maximum above kMaxStarmapSystems
    kStarmapTooManyPowers = 7,  // more than kMaxPowers
};

struct StarmapFieldCheck {
    int code = kStarmapFieldsOk;
    StarmapParameters parameters;  // meaningful only when code is kStarmapFieldsOk
    bool Ok() const { return code == kStarmapFieldsOk; }
};

// Checks the fields in order. A field's value is read only while no earlier check has failed,
// and a range check is made only on values that were read, so a character fault is never
// replaced by a range message about a number that was not read.
StarmapFieldCheck CheckStarmapFields(const StarmapFieldTexts& texts);
// The message shown for an error code (empty for kStarmapFieldsOk).
std::string_view StarmapErrorMessage(int code);

// Told after each system how many of how many are made; returns false to stop.
using StarmapProgress = std::function<bool(int made, int total)>;

// A new map of between minStars and maxStars - 1 random systems (exactly minStars when the two
// are equal), in alphabetical order with their bodies sorted, with `powers` powers grown over
// it once every system is made. Nothing when `progress` stopped it. No document is touched: the
// caller puts the systems in place of its map, so that a generation that is stopped or runs out of
// memory (std::bad_alloc) leaves the map as it was.
std::optional<std::vector<CStarSystem>> GenerateStarmap(const StarmapParameters& parameters,
                                                        GenerationContext& ctx,
                                                        const StarmapProgress& progress = {});

}  // namespace orvane
