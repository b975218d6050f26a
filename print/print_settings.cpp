/*
 * Applies the print filters to star systems and companions. SystemPasses and CompanionPasses both
 * run StarPasses, which tests one star against the Dyson-only, box, type and class rules in turn,
 * always using the main star's coordinates. CheckPrintBox reads the six coordinate texts through
 * the shared field checks, then requires each axis's minimum not to exceed its maximum.
 */
#include "print/print_settings.h"

#include "forms/field_tables.h"

namespace orvane {

namespace {

bool InBox(const PrintBox& box, const CStar& main) {
    // Bounds are inclusive, so a box with equal minimum and maximum on every axis admits only that
    // one point.
    return main.x >= box.minX && main.x <= box.maxX && main.y >= box.minY && main.y <= box.maxY &&
           main.z >= box.minZ && main.z <= box.maxZ;
}

// The class rule knows only the seven letters: '0' (no class) and anything else stay listed.
bool ClassExcluded(const PrintSettings& settings, char spectralClass) {
    for (int i = 0; i < kPrintClassCount; ++i)
        if (kPrintClasses[i] == spectralClass) return settings.classExcluded[i];
    return false;
}

// The type rule: types 0 to 9 by their own box, the five station codes by the outstation box,
// any other code never.
bool TypeExcluded(const PrintSettings& settings, int stellarType) {
    if (stellarType >= kNoSun && stellarType <= kBlackHole)
        return settings.typeExcluded[stellarType];
    if (stellarType >= kOutstationBase && stellarType <= kOutstationLast)
        return settings.typeExcluded[kOutstationExclusion];
    return false;
}

bool StarPasses(const PrintSettings& settings, const CStar& star, const CStar& main,
                bool constructs) {
    // A system without constructs fails at once under Dyson-only, before any other rule. The class
    // rule is skipped for outstation codes and above, so stations are filtered by their type box
    // alone.
    if (settings.m_bDysonOnly && !constructs) return false;
    if (settings.m_bPrintBoxOnly && !InBox(settings.box, main)) return false;
    if (TypeExcluded(settings, star.stellarType)) return false;
    if (star.stellarType < kOutstationBase && ClassExcluded(settings, star.spectralClass))
        return false;
    return true;
}

}  // namespace

bool SystemPasses(const PrintSettings& settings, const CStarSystem& system) {
    // The main star's construct always counts. A companion's counts only when it is present and
    // the system is not an outstation.
    bool constructs = system.stars[0].HasConstruct();
    if (!system.IsOutstation())
        for (int k = 1; k < 3; ++k)
            if (CompanionPresent(system.stars[k]) && system.stars[k].HasConstruct())
                constructs = true;
    return StarPasses(settings, system.stars[0], system.stars[0], constructs);
}

bool CompanionPasses(const PrintSettings& settings, const CStarSystem& system, int star) {
    const CStar& companion = system.stars[star];
    // The box is tested against the main star's coordinates, while type, class and constructs are
    // the companion's own.
    return StarPasses(settings, companion, system.stars[0], companion.HasConstruct());
}

bool CompanionListed(const PrintSettings& settings, const CStarSystem& system, int star) {
    // The checks short-circuit in order, so the companion filters run only for a present companion
    // of a non-outstation system.
    return !settings.m_bNoCompanions && !system.IsOutstation() &&
           CompanionPresent(system.stars[star]) && CompanionPasses(settings, system, star);
}

PrintBoxCheck CheckPrintBox(const FieldTextSource& textOf) {
    const FieldCheckResult checked = CheckFields(PrintBoxFields(), textOf);
    // A field's own error message comes first; the order check runs only on six valid numbers.
    if (checked.error) return {std::nullopt, std::string(checked.error->message)};
    const auto fields = PrintBoxFields();
    auto value = [&](std::size_t i) { return static_cast<float>(checked.Value(fields[i].id)); };
    // Relies on PrintBoxFields listing the fields in the order PrintBox declares its members.
    const PrintBox box{value(0), value(1), value(2), value(3), value(4), value(5)};
    if (box.minX > box.maxX || box.minY > box.maxY || box.minZ > box.maxZ)
        return {std::nullopt, kPrintBoxOrderMessage};
    return {box, {}};
}

}  // namespace orvane
