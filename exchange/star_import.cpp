#include "exchange/star_import.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Eight bytes of a name from `from` on, as one number ordered as the bytes are; past the end,
// zeros (a tie with a name that goes on with zero bytes is settled by the whole names).
std::uint64_t NameWord(std::string_view name, std::size_t from) {
    std::uint64_t word = 0;
    for (std::size_t i = from; i < from + 8; ++i)
        word = word << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return word;
}

// A system to add, by its index in the import, with its name: first by its first sixteen bytes
// as two numbers, since a catalogue's names mostly share their first bytes ("HIP 1..", "HD 2..")
// and comparing those byte by byte is most of sorting them.
struct ToAdd {
    ToAdd(std::string_view systemName, int systemIndex)
        : first(NameWord(systemName, 0)),
          second(NameWord(systemName, 8)),
          name(systemName),
          index(systemIndex) {}
    std::uint64_t first, second;
    std::string_view name;
    int index;
};

// By name; equal names in the import's order.
bool ToAddBefore(const ToAdd& a, const ToAdd& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second != b.second) return a.second < b.second;
    if (const int c = a.name.compare(b.name); c != 0) return c < 0;
    return a.index < b.index;
}

// Reorders `items` so that item i is the one that was at from[i], and keeps only those: each
// item is moved once, following the cycles of the order.
template <class T>
void GatherInPlace(std::vector<T>& items, std::vector<int> from) {
    const std::size_t kept = from.size();
    std::vector<bool> taken(items.size(), false);
    for (const int f : from) taken[f] = true;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!taken[i]) from.push_back(static_cast<int>(i));
    std::vector<bool> done(items.size(), false);
    for (std::size_t start = 0; start < items.size(); ++start) {
        if (done[start]) continue;
        T first = std::move(items[start]);
        std::size_t at = start;
        while (static_cast<std::size_t>(from[at]) != start) {
            items[at] = std::move(items[from[at]]);
            done[at] = true;
            at = from[at];
        }
        items[at] = std::move(first);
        done[at] = true;
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
}

}  // namespace

ImportPlan PlanStarImport(const std::vector<CStarSystem>& map, std::vector<CStarSystem> imported) {
    ImportPlan plan;
    std::unordered_multimap<std::string_view, int> byName;
    byName.reserve(map.size());
    for (int i = 0; i < static_cast<int>(map.size()); ++i)
        if (!map[i].IsOutstation()) byName.emplace(map[i].DisplayName(), i);

    std::vector<std::unique_ptr<EditCommand>> parts;
    // Indexes of the systems to add, sorted by name with their names beside them: added in
    // name order, each lands after the ones before it, so placing costs no moves among them.
    std::vector<ToAdd> added;
    added.reserve(imported.size());
    for (int k = 0; k < static_cast<int>(imported.size()); ++k) {
        const CStarSystem& system = imported[k];
        const std::string& name = system.DisplayName();
        int match = -1;
        for (auto [it, end] = byName.equal_range(name); it != end && match < 0; ++it)
            if (SamePlace(map[it->second].stars[0], system.stars[0])) match = it->second;
        if (match < 0) {
            added.emplace_back(name, k);
            continue;
        }
        CStarSystem after = Updated(map[match], system);
        bool same = true;
        const SystemStars& afterStars = after.stars;  // read only: holds no companions for it
        for (int s = 0; s < 3; ++s) same &= SameStarData(afterStars[s], map[match].stars[s]);
        if (same) {
            ++plan.unchanged;
        } else {
            ++plan.updated;
            parts.push_back(SystemChange::Replace("", match, std::move(after),
                                                  SystemChange::Placement::InPlace));
        }
    }
    std::sort(added.begin(), added.end(), ToAddBefore);
    // A star a row before brought with the same name and place is not added twice; equal
    // names now stand together, in file order. Marked first, as the names are views into the
    // systems that are moved out after.
    std::vector<bool> repeated(added.size(), false);
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (added[i].name != added[runStart].name) runStart = i;
        const CStar& star = imported[added[i].index].stars[0];
        for (std::size_t j = runStart; j < i && !repeated[i]; ++j)
            repeated[i] = SamePlace(imported[added[j].index].stars[0], star);
    }
    // The systems to add, in name order, gathered in place at the front of the import: a
    // catalogue's worth of records is not copied into a second list.
    std::vector<int> from;  // from[i]: where the i-th system to add is now
    from.reserve(imported.size());
    for (std::size_t i = 0; i < added.size(); ++i)
        if (!repeated[i]) from.push_back(added[i].index);
    plan.repeated = static_cast<int>(added.size() - from.size());
    plan.added = static_cast<int>(from.size());
    GatherInPlace(imported, std::move(from));
    if (!imported.empty()) parts.push_back(std::make_unique<AddSystems>("", std::move(imported)));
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
