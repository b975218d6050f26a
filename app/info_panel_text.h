#pragma once

// What the information panel shows for a star, a body or a habitat, as plain text lines, so
// that the choice of lines and their formats can be checked without widgets. Texts are the
// bytes of the records; the panel decides how to display them.

#include <string>
#include <vector>

#include "model/records.h"

namespace orvane {

// One label/value/unit line. A heading ("Planet has : ") or a feature line ("- Rings") has a
// label only; a race or notes line may have a value only.
struct InfoLine {
    std::string label;
    std::string value;
    std::string unit;

    bool operator==(const InfoLine&) const = default;
};

struct InfoGroup {
    std::string title;  // the group frame's text; empty for the title group
    std::vector<InfoLine> lines;
};

// Group frame texts, in the order the panel shows them.
inline constexpr const char* kCoordinatesGroup = "Coordinates :";
inline constexpr const char* kBodyDataGroup = "Body Data";
inline constexpr const char* kNotesGroup = "Notes :";
inline constexpr const char* kHydrosphereGroup = "Hydrosphere";
inline constexpr const char* kStationInhabitantsGroup = "Station Inhabitants";
inline constexpr const char* kClimateGroup = "Climate";
inline constexpr const char* kAtmosphereGroup = "Atmosphere";
inline constexpr const char* kBiosphereGroup = "Biosphere";

struct InfoPanelContent {
    std::string title;              // the object's name
    std::string subtitle;           // "<system> - system", or empty
    std::vector<InfoGroup> groups;  // only the groups shown, in panel order
    // Both "Civilization" buttons (in "Body Data" and "Biosphere") are shown.
    bool civilizationButtons = false;

    // The group with this title, or nullptr when it is not shown.
    const InfoGroup* Group(const std::string& title) const;
};

// A star system (star 0) or one of its stars; an outstation shows its station instead.
InfoPanelContent StarInfoText(const CStarSystem& system, int star);
// A planet, moon, asteroid field or construct slot; a habitat shows as a habitat.
InfoPanelContent BodyInfoText(const CStarSystem& system, int body);
// A space habitat in orbit, or an outstation's station (body 0).
InfoPanelContent HabitatInfoText(const CStarSystem& system, int body);

}  // namespace orvane
