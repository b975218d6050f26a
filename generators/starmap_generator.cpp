/*
 * Turns the star map dialog's texts into checked parameters with an error code, maps codes to
 * messages, and generates the map. CheckStarmapFields runs every field through character checks
 * and parses a value only while the code is still clear. GenerateStarmap picks a system count,
 * clones one template system with ring constructs for each system, randomizes each clone, and
 * collects them through SystemPlacer. Powers are grown over the map only once the map is complete.
 * The progress callback can cancel between systems.
 */
#include "generators/starmap_generator.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "generators/powers.h"
#include "generators/sol_prototype.h"
#include "model/document.h"
#include "model/text_fields.h"

namespace orvane {

namespace {

// The character checks of one field; a failure sets its code.
void CheckCharacters(const std::string& text, bool signedField, int& code) {
    // Writes code only on failure, so a clear code stays clear and any later failure overwrites an
    // earlier one.
    switch (ValidateDecimal(text, signedField)) {
        case DecimalCheck::Valid:
            break;
        case DecimalCheck::BadCharacter:
            code = kStarmapNotDecimal;
            break;
        case DecimalCheck::TooManyPoints:
            code = kStarmapTooManyDots;
            break;
    }
}

// The text as a real number, or nothing when it does not fit in a coordinate.
bool ReadCoordinate(const std::string& text, float& value) {
    // A text that passes the character check can still be too large: a 40-digit number parses to
    // about 1e39, beyond FLT_MAX (about 3.4e38), and is rejected here instead of becoming infinity
    // in the cast.
    const double v = ParseDecimal(text);
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    value = static_cast<float>(v);
    return true;
}

}  // namespace

StarmapFieldCheck CheckStarmapFields(const StarmapFieldTexts& texts) {
    StarmapFieldCheck check;
    int& code = check.code;
    StarmapParameters& p = check.parameters;

    CheckCharacters(texts.minStars, false, code);
    // Remembered so that the max-versus-min check below compares only against a minimum that was
    // actually parsed.
    const bool minRead = code == kStarmapFieldsOk;
    if (minRead) {
        p.minStars = ParseInteger(texts.minStars);
        if (p.minStars < 1) code = kStarmapMinBelowOne;
    }
    CheckCharacters(texts.maxStars, false, code);
    if (code == kStarmapFieldsOk) {
        p.maxStars = ParseInteger(texts.maxStars);
        // The upper limit is tested first, so a maximum of 2000000 with a larger minimum reports
        // kStarmapTooMany.
        if (p.maxStars > kMaxStarmapSystems)
            code = kStarmapTooMany;
        else if (minRead && p.maxStars < p.minStars)
            code = kStarmapMaxBelowMin;
    }

    // References into the texts and into p.box, so one loop parses and stores all three axes in
    // place.
    struct Axis {
        const std::string& lowText;
        const std::string& highText;
        float& low;
        float& high;
    };
    const Axis axes[] = {{texts.minX, texts.maxX, p.box.minX, p.box.maxX},
                         {texts.minY, texts.maxY, p.box.minY, p.box.maxY},
                         {texts.minZ, texts.maxZ, p.box.minZ, p.box.maxZ}};
    for (const Axis& axis : axes) {
        CheckCharacters(axis.lowText, true, code);
        bool lowRead = false;
        if (code == kStarmapFieldsOk) {
            lowRead = ReadCoordinate(axis.lowText, axis.low);
            if (!lowRead) code = kStarmapNotDecimal;
        }
        CheckCharacters(axis.highText, true, code);
        if (code == kStarmapFieldsOk) {
            if (!ReadCoordinate(axis.highText, axis.high)) {
                code = kStarmapNotDecimal;
            } else if (lowRead && !(axis.high > axis.low)) {
                code = kStarmapEmptyAxis;
            }
        }
    }
    CheckCharacters(texts.powers, false, code);
    if (code == kStarmapFieldsOk) {
        p.powers = ParseInteger(texts.powers);
        // Only the upper bound is checked here; GenerateStarmap seeds powers only when the count
        // is above 0.
        if (p.powers > kMaxPowers) code = kStarmapTooManyPowers;
    }
    return check;
}

// The default branch covers kStarmapFieldsOk as well as any unknown code.
std::string_view StarmapErrorMessage(int code) {
    switch (code) {
        case kStarmapNotDecimal:
            return "Error in a field. Use only decimal values.";
        case kStarmapTooManyDots:
            return "Error in a field. Too many '.' were used.";
        case kStarmapMaxBelowMin:
            return "Max must be larger or equal to minimum.";
        case kStarmapMinBelowOne:
            return "Minimum must be larger than 0.";
        case kStarmapEmptyAxis:
            return "Largest x, y or z coordinate must be a greater than the smallest coordinate "
                   "of the same axis.";
        case kStarmapTooMany:
            return "Error in <maximum number of stars> field. Value must be <= 1000000.";
        case kStarmapTooManyPowers:
            return "Error in <number of powers> field. Value must be <= 100.";
        default:
            return "";
    }
}

std::optional<std::vector<CStarSystem>> GenerateStarmap(const StarmapParameters& parameters,
                                                        GenerationContext& ctx,
                                                        const StarmapProgress& progress) {
    // Draw() is 0 to 999, so p is 0 to 99 and n is p percent of maxStars. With maxStars 50, a draw
    // of 730 gives p = 73 and n = 36; a draw of 150 gives 7, which is raised to minStars, 20. At
    // most 99 × 50 / 100 = 49 systems are made.
    const std::int64_t p = ctx.random.Draw() / 10;
    int n = static_cast<int>(p * parameters.maxStars / 100);
    if (n < parameters.minStars) n = parameters.minStars;

    // Every system starts from one with ring constructs in its slots; the copies share the
    // slots' blocks until one is edited.
    CStarSystem withRings = CStarSystem::MakeNew();
    // Every slot of the template holds a ring construct, so each generated system starts with
    // them.
    for (int slot = 0; slot < kConstructSlots; ++slot)
        withRings.bodies[slot] = BuildRingConstruct();
    SystemPlacer placer;
    for (int i = 0; i < n; ++i) {
        CStarSystem system = withRings;
        GenerateRandomSystem(ctx, system, parameters.box);
        placer.Append(std::move(system));
        // A false return stops at once; the systems made so far are discarded with the placer and
        // nothing is returned.
        if (progress && !progress(i + 1, n)) return std::nullopt;
    }
    // The placer hands over its systems; SeedPowers then draws from the same source, after every
    // system's draws.
    std::vector<CStarSystem> systems = placer.Take();
    // After every system is made, so that a map without powers is the map it always was.
    if (parameters.powers > 0) SeedPowers(systems, parameters.powers, ctx.random);
    return systems;
}

}  // namespace orvane
