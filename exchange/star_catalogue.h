#pragma once

// Reading a star catalogue in CSV (the HYG and AT-HYG databases, or any table whose columns
// the user maps) into star systems: coordinates in light years, names, classes, masses,
// companions. Rows the options leave out are counted with their reason.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

namespace orvane {

// What a catalogue column tells about a star. The keys are the HYG database's column names.
enum class StarColumn {
    Id,
    Proper,
    Bayer,
    Flam,
    Bf,
    Con,
    Gl,
    Hip,
    Hd,
    X,
    Y,
    Z,
    Ra,
    Dec,
    Dist,
    Mag,
    Spect,
    CompPrimary,
};
inline constexpr int kStarColumnCount = static_cast<int>(StarColumn::CompPrimary) + 1;

struct StarColumnInfo {
    StarColumn column;
    std::string_view key;    // the HYG name; also the name orvane-cli's --column takes
    std::string_view label;  // what the column-mapping dialog calls it
};
extern const std::array<StarColumnInfo, kStarColumnCount> kStarColumns;

// Parsecs are the catalogues' unit; the map's is the light year.
enum class CoordinateUnit { Parsecs, LightYears };
inline constexpr double kLightYearsPerParsec = 3.261564;
inline constexpr double kAuPerLightYear = 63241.077;
// A distance of this many parsecs or more marks an unknown distance in the HYG database.
inline constexpr double kUnknownDistance = 100000;

// Which field of a row gives each column (-1: none), and the unit of x, y, z and dist.
struct ColumnMapping {
    std::array<int, kStarColumnCount> field;
    CoordinateUnit unit = CoordinateUnit::Parsecs;

    ColumnMapping() { field.fill(-1); }
    int& operator[](StarColumn c) { return field[static_cast<int>(c)]; }
    int operator[](StarColumn c) const { return field[static_cast<int>(c)]; }
};

// The columns found by their HYG or AT-HYG names (case and surrounding spaces ignored).
ColumnMapping MapColumnsByName(const std::vector<std::string>& header);

struct CatalogueOptions {
    std::optional<double> withinLy;      // keep stars no farther than this from the origin
    std::optional<double> maxMagnitude;  // keep stars no fainter than this
    bool skipBadRows = false;            // a malformed row is counted and left out
};

// What the mapping lacks for these options, naming the column; empty when nothing is missing.
std::string MissingColumns(const ColumnMapping& mapping, const CatalogueOptions& options);

// Why rows were left out.
struct SkippedRows {
    int unknownDistance = 0;
    int farther = 0;                      // beyond --within
    int fainter = 0;                      // fainter than --max-magnitude, or without a magnitude
    int bad = 0;                          // malformed, when bad rows are skipped
    int unnamed = 0;                      // no column of the row gives a name
    std::vector<std::string> badReasons;  // the first few, "line N, column "c": ..."

    int Total() const { return unknownDistance + farther + fainter + bad + unnamed; }
};

struct StarCatalogue {
    // Set when the file cannot be imported; nothing is imported then. `badRow` tells that the
    // reason is a malformed row, which the user may choose to skip.
    std::string error;
    bool badRow = false;

    std::vector<std::string> header;
    int rowsRead = 0;                  // data rows, the header and blank lines not counted
    std::vector<CStarSystem> systems;  // in file order, companions inside their primaries
    int companions = 0;
    SkippedRows skipped;
};

// The header of a CSV text; `error` is set when the text is not CSV, has no header, or its
// header names a single column.
std::vector<std::string> ReadCsvHeader(std::string_view text, std::string& error);

// Reads the catalogue's rows with the given mapping.
StarCatalogue ReadStarCatalogue(std::string_view text, const ColumnMapping& mapping,
                                const CatalogueOptions& options);

}  // namespace orvane
