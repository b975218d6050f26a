#pragma once

// What the guide knows without a window: the items of its two trees, the destination filters,
// the distance limit, the destination's data and the travel time of a civilization.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "guide/spatial_index.h"
#include "model/document.h"
#include "model/selection.h"

namespace orvane {

// The guide's seven filters, in the order of their check boxes.
enum class GuideFilter {
    MainSequence,
    ClassG,
    HasPlanets,
    Earthlike,
    Inhabited,
    Interstellar,
    MineralRich,
};
inline constexpr int kGuideFilterCount = 7;

struct GuideFilterInfo {
    GuideFilter filter;
    std::string_view label;    // the guide's check box
    std::string_view cliName;  // orvane-cli route --only
};
inline constexpr GuideFilterInfo kGuideFilters[kGuideFilterCount] = {
    {GuideFilter::MainSequence, "Main Sequence", "main-sequence"},
    {GuideFilter::ClassG, "Class G Stars", "class-g"},
    {GuideFilter::HasPlanets, "Must have Planets", "planets"},
    {GuideFilter::Earthlike, "Earthlike Planet / Moon", "earthlike"},
    {GuideFilter::Inhabited, "Inhabited Planet / Moon", "inhabited"},
    {GuideFilter::Interstellar, "Interstellar Civilizations", "interstellar"},
    {GuideFilter::MineralRich, "Mineral Rich Planet", "mineral-rich"},
};

// The active filters; a system is listed when it passes every one.
struct GuideFilters {
    std::array<bool, kGuideFilterCount> on{};
    // Only the systems of this entity (as SameEntity compares names); blank for any entity.
    std::string entity;

    bool& operator[](GuideFilter f) { return on[static_cast<int>(f)]; }
    bool operator[](GuideFilter f) const { return on[static_cast<int>(f)]; }
    bool Any() const;
};

bool PassesFilter(const CStarSystem& system, GuideFilter filter);
bool PassesFilters(const CStarSystem& system, const GuideFilters& filters);

// The distance radios: "All Stars" (no limit) and the light-year limits.
inline constexpr int kDistanceLimits[] = {0, 10, 20, 30, 50, 100};

// Whether a system `distance` light years away is within `limit` (0: no limit). The distance is
// compared as the guide shows it, to one decimal, so a system shown at "20.0" is within 20.
bool WithinLimit(double distance, double limit);

// A system index that names a system of the document, else -1.
int ValidSystem(const CTeskDoc& doc, int index);

// The systems the destination tree lists, in document order: those that pass the filters and,
// when there is a start and a limit, are within the limit of the start (found through `index`,
// so that no system beyond the limit is looked at).
std::vector<int> DestinationSystems(const CTeskDoc& doc, const DocumentSpatialIndex& index,
                                    int start, double limit, const GuideFilters& filters);
// The same, nearest to the start first (document order among equal distances); without a
// start, in document order.
std::vector<int> DestinationsNearestFirst(const CTeskDoc& doc, const DocumentSpatialIndex& index,
                                          int start, double limit, const GuideFilters& filters);

// One item under a system item: its label, its code (1, 2 companion stars; body index + 4)
// and the moons under it.
struct GuideItem {
    std::string label;
    int code = 0;
    std::vector<GuideItem> children;
};

// The label of the item with `code` under a system item: a companion star's name with
// " (companion star)", else the name of the construct slot or body.
std::string ItemLabel(const CStarSystem& system, int code);

// The children of a system item: companions, construct slots whose star has a construct, the
// top-level bodies with their moons under them. A moon with no planet before it sits under the
// system item itself.
std::vector<GuideItem> SystemItems(const CStarSystem& system);
// Whether SystemItems lists anything, found without making the items.
bool SystemHasItems(const CStarSystem& system);

// The gravity well factor of a main star; 0 for codes and letters the table has no entry for.
double GravityWellFactor(int stellarType, char spectralClass);
// The guide's text for a stellar type 0 to 9; empty for any other code.
std::string_view GuideStellarTypeText(int stellarType);

// The destination's facts as the guide's fields show them.
struct DestinationData {
    std::string system, sun, stellarType, spectralClass, planetaryBodies, gravityWell;
    std::string object;                // "Sun / Planet / Station :"
    std::string civilization;          // "Civilization :"
    bool civilizationEnabled = false;  // the "Civilization" button
    bool planetDataEnabled = false;    // the "Planet Data" button
};

// `code` is the destination item code (-1 for the system item, 1 or 2 a companion, body + 4);
// a code that names nothing in the system counts as the system item.
DestinationData DescribeDestination(const CTeskDoc& doc, int system, int code);

// A code that names a star or a body of `system`, else -1.
int ValidItemCode(const CStarSystem& system, int code);

// The fastest space travel speed (1 = light) of the civilizations present in the system, or
// nothing when none is present.
std::optional<double> FastestTravelSpeed(const CStarSystem& system);
// The time to go `distance` light years at `speed`: "Y years D days" from a year on,
// "D days H hours" from a day on, "H hours M minutes" or "M minutes" below; "no interstellar
// travel" for 0; "unknown" when the time is not a finite number.
std::string TravelTimeText(double distance, double speed);

}  // namespace orvane
