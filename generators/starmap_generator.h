#pragma once

#include <string>
#include <string_view>

#include "generators/system_generator.h"
#include "model/document.h"

namespace orvane {

// The texts of the star map generator's fields, with the values the dialog opens with.
struct StarmapFieldTexts {
    std::string minStars = "20";
    std::string maxStars = "50";
    std::string minX = "-50.0", maxX = "50.0";
    std::string minY = "-50.0", maxY = "50.0";
    std::string minZ = "-50.0", maxZ = "50.0";
};

struct StarmapParameters {
    int minStars = 20;
    int maxStars = 50;
    CoordinateBox box;
};

// Error codes of the field checks; when several checks fail, the last one is reported.
enum StarmapFieldError : int {
    kStarmapFieldsOk = 0,
    kStarmapNotDecimal = 1,
    kStarmapTooManyDots = 2,
    kStarmapMaxBelowMin = 3,
    kStarmapMinBelowOne = 4,
    kStarmapEmptyAxis = 5,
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

// Replaces the whole map with between minStars and maxStars - 1 random systems (exactly
// minStars when the two are equal), each in its alphabetical place, and marks the document
// modified. Returns the number of systems made.
int GenerateStarmap(CTeskDoc& doc, const StarmapParameters& parameters, GenerationContext& ctx);

}  // namespace orvane
