#pragma once

// The texts of the printed reports, before they meet a page: the rows of the simple star map
// listing and the labelled blocks of the complete listing and of a selected object. Qt-free;
// texts are UTF-8 (record texts go through DisplayUtf8).

#include <optional>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/selection.h"
#include "print/print_settings.h"

namespace orvane {

// One printed line of a block: a label with its value, or, with no value, a heading or a
// sentence ("Planet has rings.") that runs across the whole line.
struct PrintLine {
    std::string label;
    std::string value;
    bool operator==(const PrintLine&) const = default;
};
using PrintBlock = std::vector<PrintLine>;

// One row of "Simple Starmap Data": a system, or a companion under its system.
struct SimpleRow {
    std::string name, x, y, z, spectralClass, type;
    bool operator==(const SimpleRow&) const = default;
};

std::vector<SimpleRow> SimpleRows(const CTeskDoc& doc, const PrintSettings& settings);
// One block per listed system, its listed companions' lines at its end.
std::vector<PrintBlock> CompleteBlocks(const CTeskDoc& doc, const PrintSettings& settings);

// A star system with its main star, or an outstation with its station.
PrintBlock SystemBlock(const CStarSystem& system);
// Companion `star` (1 or 2).
PrintBlock CompanionBlock(const CStarSystem& system, int star);
// A planet, moon, asteroid field or construct slot.
PrintBlock BodyBlock(const CStarSystem& system, int body);
// A space habitat in orbit, or an outstation's station.
PrintBlock HabitatBlock(const CStarSystem& system, int body);

// The block of the selected object; nothing when nothing (that still exists) is selected.
std::optional<PrintBlock> SelectedObjectBlock(const CTeskDoc& doc, const Selection& where);

// A number as the reports show it, with `decimals` decimals and '.' whatever the locale.
std::string Fixed(double value, int decimals);

}  // namespace orvane
