#include "exchange/star_import.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "exchange/csv.h"

namespace orvane {

namespace {

// The map file keeps coordinates to a tenth of a light year; a map read back from it still
// holds the catalogue's stars at their places.
bool SamePlace(const CStar& a, const CStar& b) {
    constexpr float kTolerance = 0.051f;
    return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance &&
           std::fabs(a.z - b.z) <= kTolerance;
}

// The catalogue's entries of a star written over a map star; the rest of the map star (its
// constructs, its companion's position angles) is kept.
void UpdateStar(CStar& star, const CStar& from) {
    if (star.starName.empty()) star.starName = from.starName;
    star.spectralClass = from.spectralClass;
    star.stellarType = from.stellarType;
    star.mass = from.mass;
    star.distanceAU = from.distanceAU;
    if (!from.constellation.empty()) star.constellation = from.constellation;
}

// The map file keeps masses and distances with six decimals: a value read back from it is the
// catalogue's value still.
bool SameAsKept(float a, float b) { return std::fabs(a - b) <= 1e-6f + 1e-6f * std::fabs(a); }

bool SameStarData(const CStar& a, const CStar& b) {
    return a.starName == b.starName && a.spectralClass == b.spectralClass &&
           a.stellarType == b.stellarType && SameAsKept(a.mass, b.mass) &&
           SameAsKept(a.distanceAU, b.distanceAU) && a.constellation == b.constellation;
}

CStarSystem Updated(const CStarSystem& existing, const CStarSystem& imported) {
    CStarSystem after = existing;
    UpdateStar(after.stars[0], imported.stars[0]);
    for (int k = 1; k < 3; ++k) {
        const CStar& from = imported.stars[k];
        if (!CompanionPresent(from)) continue;  // a companion the user added stays
        if (CompanionPresent(after.stars[k])) {
            after.stars[k].starName = from.starName;
            UpdateStar(after.stars[k], from);
        } else {
            after.stars[k] = from;
        }
    }
    return after;
}

void Line(std::string& out, const std::string& label, int count) {
    out += label + std::to_string(count) + "\n";
}

std::string Number(double value) { return CsvNumber(static_cast<float>(value)); }

}  // namespace

ImportPlan PlanStarImport(const std::vector<CStarSystem>& map, std::vector<CStarSystem> imported) {
    ImportPlan plan;
    std::unordered_multimap<std::string_view, int> byName;
    byName.reserve(map.size());
    for (int i = 0; i < static_cast<int>(map.size()); ++i)
        if (!map[i].IsOutstation()) byName.emplace(map[i].DisplayName(), i);

    std::vector<std::unique_ptr<EditCommand>> parts;
    std::vector<CStarSystem> added;
    std::unordered_multimap<std::string, std::size_t> addedByName;
    for (CStarSystem& system : imported) {
        const std::string& name = system.DisplayName();
        int match = -1;
        for (auto [it, end] = byName.equal_range(name); it != end && match < 0; ++it)
            if (SamePlace(map[it->second].stars[0], system.stars[0])) match = it->second;
        if (match >= 0) {
            CStarSystem after = Updated(map[match], system);
            bool same = true;
            for (int k = 0; k < 3; ++k) same &= SameStarData(after.stars[k], map[match].stars[k]);
            if (same) {
                ++plan.unchanged;
            } else {
                ++plan.updated;
                parts.push_back(SystemChange::Replace("", match, std::move(after),
                                                      SystemChange::Placement::InPlace));
            }
            continue;
        }
        bool repeated = false;
        for (auto [it, end] = addedByName.equal_range(name); it != end && !repeated; ++it)
            repeated = SamePlace(added[it->second].stars[0], system.stars[0]);
        if (repeated) {
            ++plan.repeated;
            continue;
        }
        addedByName.emplace(name, added.size());
        added.push_back(std::move(system));
    }
    // Added in name order, each lands after the ones before it: placing costs no moves among
    // them, however many there are.
    std::stable_sort(added.begin(), added.end(), [](const CStarSystem& a, const CStarSystem& b) {
        return a.DisplayName() < b.DisplayName();
    });
    plan.added = static_cast<int>(added.size());
    for (CStarSystem& system : added) parts.push_back(SystemChange::Add("", std::move(system)));
    if (!parts.empty())
        plan.command = std::make_unique<CompositeChange>(kImportStarsText, std::move(parts));
    return plan;
}

std::string ImportReport(const StarCatalogue& catalogue, const ImportPlan& plan,
                         const CatalogueOptions& options) {
    std::string out;
    const SkippedRows& s = catalogue.skipped;
    Line(out, "Rows read: ", catalogue.rowsRead);
    Line(out, "Systems added: ", plan.added);
    Line(out, "Systems updated: ", plan.updated);
    if (plan.unchanged) Line(out, "Systems already in the map, unchanged: ", plan.unchanged);
    if (catalogue.companions) Line(out, "Stars added as companions: ", catalogue.companions);
    Line(out, "Rows skipped: ", s.Total() + plan.repeated);
    if (s.unknownDistance) Line(out, "- unknown distance: ", s.unknownDistance);
    if (s.farther)
        Line(out, "- farther than " + Number(options.withinLy.value_or(0)) + " ly: ", s.farther);
    if (s.fainter)
        Line(out,
             "- fainter than magnitude " + Number(options.maxMagnitude.value_or(0)) +
                 " or without a magnitude: ",
             s.fainter);
    if (s.unnamed) Line(out, "- no name, catalogue number or designation: ", s.unnamed);
    if (plan.repeated) Line(out, "- the same star as an earlier row: ", plan.repeated);
    if (s.bad) {
        Line(out, "- malformed: ", s.bad);
        for (const std::string& reason : s.badReasons) out += "  " + reason + "\n";
        if (s.bad > static_cast<int>(s.badReasons.size())) out += "  ...\n";
    }
    return out;
}

}  // namespace orvane
