#pragma once

// The texts of the editors' fixed lists, by the position a record stores: the wildlife danger
// ratings of the biology dialog and the civilization editor's classifications. Whatever shows a
// stored position (panel, reports, the dialogs themselves) looks it up here.

#include <span>
#include <string_view>

namespace orvane {

// The wildlife danger rating texts, positions 0 to 9; empty for any other value.
std::string_view WildlifeDangerText(int position);
std::span<const std::string_view> WildlifeDangerTexts();

// The standard racial origins the civilization editor offers after the stored text (the
// record keeps the text, not a position).
std::span<const std::string_view> RacialOriginTexts();

// The civilization editor's classification lists, in the order of CCivilization's fields.
enum class CivilizationList {
    Religion,
    Social,
    Military,
    Political,
    Values,
    TechLevel,
    MentalCapacity,
    Language,
    XenoTolerance,
};

std::span<const std::string_view> CivilizationListTexts(CivilizationList list);
// The text at a stored position; empty when the position is not in the list.
std::string_view CivilizationListText(CivilizationList list, int position);
// Whether the list's texts line their two parts up with runs of spaces, which only a
// fixed-width font shows as columns.
bool IsSpacePadded(CivilizationList list);

}  // namespace orvane
