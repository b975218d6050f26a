#pragma once

// What "Print Settings" and "Advanced Printer Settings" choose, and the rules by which the two
// star map listings pick their systems and companions. Qt-free. Like the view's other print
// state, it lives for the run and starts all clear: every mode's settings are kept in memory,
// never in the settings files.

#include <optional>
#include <string>

#include "forms/field_rules.h"
#include "model/records.h"

namespace orvane {

enum class PrintMode : int {
    SimpleStarmap = 0,    // "Simple Starmap Data"
    CompleteStarmap = 1,  // "Complete Starmap Data"
    SelectedObject = 2,   // "Print Selected Object"
    CurrentSystem = 3,    // "Print Current System"
    Graphics = 4,         // "Print Graphics"
};

// The modes' names as "Print Settings" lists them.
inline constexpr const char* kPrintModeTexts[] = {"Simple Starmap Data", "Complete Starmap Data",
                                                  "Print Selected Object", "Print Current System",
                                                  "Print Graphics"};
inline const char* PrintModeText(PrintMode mode) { return kPrintModeTexts[static_cast<int>(mode)]; }

// The spectral classes the class exclusions stand for, in their check boxes' order.
inline constexpr char kPrintClasses[] = {'O', 'B', 'A', 'F', 'G', 'K', 'M'};
inline constexpr int kPrintClassCount = 7;
// Type exclusions: stellar types 0 to 9, then the outstations.
inline constexpr int kPrintTypeCount = 11;
inline constexpr int kOutstationExclusion = 10;

struct PrintBox {
    float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
    bool operator==(const PrintBox&) const = default;
};

struct PrintSettings {
    PrintMode m_nPrintMode = PrintMode::SimpleStarmap;
    bool m_bPrintBoxOnly = false;
    PrintBox box;
    bool classExcluded[kPrintClassCount] = {};  // true: the class's box was cleared
    bool typeExcluded[kPrintTypeCount] = {};
    bool m_bNoCompanions = false;
    bool m_bDysonOnly = false;

    bool operator==(const PrintSettings&) const = default;
};

// Whether a system gets a row or block in the star map listings. A Dyson/Ringworld-only
// listing takes a system when any of its present stars carries a construct.
bool SystemPasses(const PrintSettings& settings, const CStarSystem& system);
// Whether companion `star` (1 or 2) gets its own row, by its own type, class and constructs
// and the system's coordinates. Only meaningful under a system that passed.
bool CompanionPasses(const PrintSettings& settings, const CStarSystem& system, int star);
// The companions listed under a system that passed: present, passing, and not switched off.
bool CompanionListed(const PrintSettings& settings, const CStarSystem& system, int star);

// The coordinate box fields are PrintBoxFields() of the editors' field tables.
inline constexpr const char* kPrintBoxOrderMessage =
    "The smallest coordinate of an axis cannot be larger than the largest.";

// Checks the six texts (in PrintBoxFields order) and gives the box, or the message to show.
struct PrintBoxCheck {
    std::optional<PrintBox> box;
    std::string message;
};
PrintBoxCheck CheckPrintBox(const FieldTextSource& textOf);

}  // namespace orvane
