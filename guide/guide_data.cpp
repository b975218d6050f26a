/*
 * Computes what the guide shows without any widgets: filter tests on a star system,
 * distance-limited destination lists, the item tree under a system, a destination's description
 * fields and travel time text. Bodies from index kConstructSlots on are the system proper. Lower
 * body indices are construct slots tied to stars, reached through pick codes with HasObject and
 * ResolvePick. DestinationsNearestFirst builds on DestinationSystems, and DescribeDestination
 * draws on GravityWellFactor and GuideStellarTypeText.
 */
#include "guide/guide_data.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/entities.h"
#include "model/routes.h"

namespace orvane {

namespace {

// The companions and construct slots a system item may list, in order.
constexpr std::array<int, 5> kStarItemCodes = {StarPickName(1), StarPickName(2), BodyPickName(0),
                                               BodyPickName(1), BodyPickName(2)};

// Bodies below this index are construct slots; counting, AnyBody and SystemItems all start here.
constexpr int kFirstBody = kConstructSlots;
constexpr double kInterstellarTechLevel = 9;  // tech level indexes above this travel between stars
// The test is strictly greater, so a density of exactly 5000 is not mineral rich.
constexpr double kMineralRichDensity = 5000;
// DescribeDestination multiplies the table factor by this and shows the result with two decimals.
constexpr double kGravityWellAU = 3.74;
constexpr double kDaysPerYear = 365.25;

int BodyCount(const CStarSystem& system) { return static_cast<int>(system.bodies.size()); }

// A body of the system proper (index 3 on) for which `test` holds.
template <class Test>
bool AnyBody(const CStarSystem& system, Test&& test) {
    for (int k = kFirstBody; k < BodyCount(system); ++k)
        if (test(k, system.bodies[k])) return true;
    return false;
}

// Dereferences `civilization`, so every body passed here must have one.
bool Inhabited(const CPlanet& body) { return body.civilization->present == 1; }

bool Interstellar(const CPlanet& body) {
    // Strictly greater, so tech level 9 itself is not interstellar.
    return Inhabited(body) && body.civilization->techLevel > kInterstellarTechLevel;
}

bool IsPlanetProper(const CStarSystem& system, int k) {
    return BodyKindOf(system, k) == ObjectKind::Planet;
}

}  // namespace

bool GuideFilters::Any() const {
    // The filters are active when any check box is on or the entity name is not blank after
    // trimming.
    return std::find(on.begin(), on.end(), true) != on.end() || !TrimmedEntityName(entity).empty();
}

bool PassesFilter(const CStarSystem& system, GuideFilter filter) {
    // Every filter reads stars[0], so the system must have at least one star.
    const CStar& sun = system.stars[0];
    const bool outstation = system.IsOutstation();
    switch (filter) {
        // MainSequence, Earthlike and Inhabited do not exclude outstations; ClassG, HasPlanets and
        // MineralRich do.
        case GuideFilter::MainSequence:
            return sun.stellarType == kMainSequence;
        case GuideFilter::ClassG:
            return sun.spectralClass == 'G' && !outstation;
        case GuideFilter::HasPlanets:
            // Only bodies whose BodyKindOf is Planet count here and for MineralRich.
            return !outstation && AnyBody(system, [&](int k, const CPlanet&) {
                return IsPlanetProper(system, k);
            });
        case GuideFilter::Earthlike:
            // Earthlike and Inhabited accept any body from kFirstBody on, including moons.
            return AnyBody(system, [](int, const CPlanet& b) { return b.type == "EARTHLIKE"; });
        case GuideFilter::Inhabited:
            return AnyBody(system, [](int, const CPlanet& b) { return Inhabited(b); });
        case GuideFilter::MineralRich:
            return !outstation && AnyBody(system, [&](int k, const CPlanet& b) {
                return IsPlanetProper(system, k) && b.meanDensity > kMineralRichDensity;
            });
        case GuideFilter::Interstellar:
            // An outstation passes outright. Otherwise a body of the system proper or a present
            // construct slot must hold an interstellar civilization.
            if (outstation) return true;
            if (AnyBody(system, [](int, const CPlanet& b) { return Interstellar(b); })) return true;
            // Construct slots need their own loop because AnyBody starts at kFirstBody.
            for (int j = 0; j < kConstructSlots; ++j)
                if (HasObject(system, BodyPickName(j)) && Interstellar(system.bodies[j]))
                    return true;
            return false;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

bool PassesFilters(const CStarSystem& system, const GuideFilters& filters) {
    // The entity test runs first. Then each active filter is tried in kGuideFilters order,
    // stopping at the first failure; with nothing active every system passes.
    if (!TrimmedEntityName(filters.entity).empty() && !SameEntity(EntityOf(system), filters.entity))
        return false;
    for (const GuideFilterInfo& f : kGuideFilters)
        if (filters[f.filter] && !PassesFilter(system, f.filter)) return false;
    return true;
}

bool WithinLimit(double distance, double limit) {
    // A limit of zero or below means "All Stars".
    if (limit <= 0) return true;
    // The shown value is the distance rounded to tenths; compare that, in tenths.
    return std::round(distance * 10) <= std::round(limit * 10);
}

int ValidSystem(const CTeskDoc& doc, int index) {
    return index >= 0 && index < static_cast<int>(doc.systems.size()) ? index : -1;
}

std::vector<int> DestinationSystems(const CTeskDoc& doc, const DocumentSpatialIndex& index,
                                    int start, double limit, const GuideFilters& filters) {
    start = ValidSystem(doc, start);
    std::vector<int> listed;
    // Without a start or a limit, every system is scanned in document order.
    if (start < 0 || limit <= 0) {
        for (int i = 0; i < static_cast<int>(doc.systems.size()); ++i)
            if (PassesFilters(doc.systems[i], filters)) listed.push_back(i);
        return listed;
    }
    // Every distance that shows as the limit or less, and a little more for the rounding.
    const double reach = (std::round(limit * 10) + 1) / 10;
    index.Get().ForWithin(doc.systems[start], reach, [&](int i, double distance) {
        if (WithinLimit(distance, limit) && PassesFilters(doc.systems[i], filters))
            listed.push_back(i);
    });
    // The order of ForWithin's callbacks is not relied on; sorting restores document order.
    std::sort(listed.begin(), listed.end());
    return listed;
}

std::vector<int> DestinationsNearestFirst(const CTeskDoc& doc, const DocumentSpatialIndex& index,
                                          int start, double limit, const GuideFilters& filters) {
    std::vector<int> listed = DestinationSystems(doc, index, start, limit, filters);
    start = ValidSystem(doc, start);
    // With a valid start but no limit, every listed system is still ordered by distance.
    if (start < 0) return listed;
    std::vector<std::pair<double, int>> keyed;
    keyed.reserve(listed.size());
    for (int i : listed) keyed.push_back({SystemDistance(doc.systems[start], doc.systems[i]), i});
    // The input is in document order, so the stable sort keeps document order among equal
    // distances.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < keyed.size(); ++k) listed[k] = keyed[k].second;
    return listed;
}

std::string ItemLabel(const CStarSystem& system, int code) {
    // Codes 1 and 2 index the star array directly; every other code maps to a body by subtracting
    // kBodyPickOffset.
    if (code == 1 || code == 2) return system.stars[code].starName + " (companion star)";
    return system.bodies[code - kBodyPickOffset].name;
}

std::vector<GuideItem> SystemItems(const CStarSystem& system) {
    std::vector<GuideItem> items;
    // Companions and construct slots come first, in kStarItemCodes order, and only when HasObject
    // reports them.
    for (int code : kStarItemCodes)
        if (HasObject(system, code)) items.push_back({ItemLabel(system, code), code, {}});
    int planet = -1;  // the item of the last top-level body
    for (int k = kFirstBody; k < BodyCount(system); ++k) {
        const CPlanet& b = system.bodies[k];
        GuideItem item{b.name, BodyPickName(k), {}};
        // E.g. bodies [moon A, planet B, moon C] give top-level A and B, with C under B. A comes
        // first because it has no planet before it. Its own item never becomes `planet`, because
        // its isMoon is 1.
        if (b.isMoon == 1 && planet >= 0) {
            items[planet].children.push_back(std::move(item));
        } else {
            items.push_back(std::move(item));
            if (b.isMoon != 1) planet = static_cast<int>(items.size()) - 1;
        }
    }
    return items;
}

bool SystemHasItems(const CStarSystem& system) {
    // Any body of the system proper always yields an item, so the count is checked before the star
    // codes.
    return BodyCount(system) > kFirstBody ||
           std::any_of(kStarItemCodes.begin(), kStarItemCodes.end(),
                       [&system](int code) { return HasObject(system, code); });
}

double GravityWellFactor(int stellarType, char spectralClass) {
    static constexpr char kClasses[] = {'O', 'B', 'A', 'F', 'G', 'K', 'M'};
    // Rows are stellar types 0 to 9; columns follow kClasses.
    static constexpr double kTable[10][7] = {
        {0, 0, 0, 0, 0, 0, 0},
        {2.0, 1.5, 1.0, 0.8, 0.5, 0.3, 0.1},
        {2.5, 2.0, 1.1, 0.9, 0.6, 0.4, 0.2},
        {5.0, 3.0, 1.6, 1.2, 1.0, 0.5, 0.2},
        {10, 5, 3, 3, 10, 10, 10},
        {10, 5, 10, 10, 30, 100, 500},
        {10, 10, 10, 30, 50, 200, 1000},
        {30, 30, 65, 30, 300, 500, 1000},
        {2, 2, 2, 2, 2, 2, 2},
        {30, 30, 30, 30, 30, 30, 30},
    };
    // Checked before indexing, so an out-of-range type never reads the table.
    if (stellarType < 0 || stellarType > 9) return 0;
    const auto* c = std::find(std::begin(kClasses), std::end(kClasses), spectralClass);
    if (c == std::end(kClasses)) {
        // Neutron stars and black holes do not depend on the class.
        return stellarType >= kNeutron ? kTable[stellarType][0] : 0;
    }
    return kTable[stellarType][c - std::begin(kClasses)];
}

std::string_view GuideStellarTypeText(int stellarType) {
    static constexpr std::string_view kTexts[] = {
        "No central sun", "White Dwarf",  "Sub Dwarf",   "Main Sequence", "Sub Giant",
        "Giant",          "Bright Giant", "Super Giant", "Neutron Star",  "Black Hole"};
    return stellarType >= 0 && stellarType <= 9 ? kTexts[stellarType] : std::string_view{};
}

int ValidItemCode(const CStarSystem& system, int code) {
    return HasObject(system, code) ? code : -1;
}

DestinationData DescribeDestination(const CTeskDoc& doc, int index, int code) {
    DestinationData d;
    // For an invalid system every field stays empty and both buttons stay disabled.
    if (ValidSystem(doc, index) < 0) return d;
    const CStarSystem& s = doc.systems[index];
    // ValidItemCode turns a code that names nothing into -1 before resolving the pick.
    const SelectedObject item = ResolvePick(s, ValidItemCode(s, code));
    const CPlanet* body = item.IsBody() ? &s.bodies[item.index] : nullptr;
    d.planetDataEnabled = body != nullptr;
    d.civilizationEnabled = body && Inhabited(*body);
    // For an outstation, only the object and civilization come from bodies[0]. The system, sun and
    // star fields stay empty.
    if (s.IsOutstation()) {
        if (!s.bodies.empty()) {
            d.object = s.bodies[0].name;
            if (Inhabited(s.bodies[0])) d.civilization = s.bodies[0].civilization->name;
        }
        return d;
    }
    const CStar& sun = s.stars[0];
    d.system = sun.systemName;
    d.sun = sun.starName;
    d.stellarType = GuideStellarTypeText(sun.stellarType);
    d.spectralClass = std::string(1, sun.spectralClass);
    int planets = 0;
    // Adding the bool counts one for each planet proper.
    for (int k = kFirstBody; k < BodyCount(s); ++k) planets += IsPlanetProper(s, k);
    d.planetaryBodies = std::to_string(planets);
    d.gravityWell =
        FixedText(GravityWellFactor(sun.stellarType, sun.spectralClass) * kGravityWellAU, 2);
    if (item.kind == ObjectKind::Companion) {
        d.object = s.stars[item.index].starName;
    } else if (body) {
        d.object = body->name;
        // A habitat names its operators even without a civilization of its own.
        if (Inhabited(*body) || IsHabitatShape(body->type))
            d.civilization = body->civilization->name;
    }
    return d;
}

std::optional<double> FastestTravelSpeed(const CStarSystem& system) {
    std::optional<double> fastest;
    // Starts at 0 so that construct slots count. ResolvePick drops slots whose object is absent.
    for (int k = 0; k < BodyCount(system); ++k) {
        const CPlanet& b = system.bodies[k];
        if (!ResolvePick(system, BodyPickName(k)) || !Inhabited(b)) continue;
        // A non-finite speed counts as 0 and a negative one is clamped to 0. A present
        // civilization therefore still yields a value, which TravelTimeText shows as no
        // interstellar travel.
        const double speed = std::isfinite(b.civilization->spaceTravelSpeed)
                                 ? std::max(0.0, double(b.civilization->spaceTravelSpeed))
                                 : 0.0;
        if (!fastest || speed > *fastest) fastest = speed;
    }
    return fastest;
}

namespace {

// "1 day", "2 days".
std::string Count(double n, const char* unit) {
    // The plural is left off only when n is exactly 1.
    return FixedText(n, 0) + " " + unit + (n == 1 ? "" : "s");
}

// `total` of a small unit as whole large and small units, the small ones rounded.
std::string TwoUnits(double total, double perLarge, const char* large, const char* small) {
    double whole = std::floor(total / perLarge);
    double rest = std::round(total - whole * perLarge);
    // Carries a rest that rounds up to a full large unit. E.g. 47.6 hours per 24: whole 1, rest
    // round(23.6) = 24, which becomes "2 days 0 hours".
    if (rest >= perLarge) {
        whole += 1;
        rest = 0;
    }
    return Count(whole, large) + " " + Count(rest, small);
}

}  // namespace

std::string TravelTimeText(double distance, double speed) {
    // Written as a negation so that 0, negative speeds and NaN all land here.
    if (!(speed > 0)) return "no interstellar travel";
    const double years = distance / speed;
    // A system at coordinates beyond a float's range is at no distance one can travel.
    if (!std::isfinite(years)) return "unknown";
    // Works in days; kDaysPerYear is both the scale and the unit size.
    if (years >= 1) return TwoUnits(years * kDaysPerYear, kDaysPerYear, "year", "day");
    constexpr double kMinutesPerDay = 24 * 60;
    // The time is rounded to whole minutes once, and the day and hour branches split that same
    // count. E.g. 0.001 light years at speed 1 gives round(525.96) = 526 minutes, shown as "8
    // hours 46 minutes".
    const double minutes = std::round(years * kDaysPerYear * kMinutesPerDay);
    if (minutes >= kMinutesPerDay) return TwoUnits(minutes / 60, 24, "day", "hour");
    if (minutes >= 60) return TwoUnits(minutes, 60, "hour", "minute");
    // A positive time below half a minute rounds to 0; a distance of exactly 0 gives "0 minutes".
    if (minutes == 0 && years > 0) return "less than a minute";
    return Count(minutes, "minute");
}

}  // namespace orvane
