/*
 * Imports stars from a CSV star catalogue as new star systems. ReadCsvHeader gives the header
 * names, which are matched to fields by MapColumnsByName or by other means into a ColumnMapping.
 * ReadStarCatalogue checks that mapping with MissingColumns and then passes each row through
 * ReadRow, which filters by distance, magnitude and name, fills a CStar and reports why a row was
 * dropped. A bad row ends the import unless skipBadRows is set, in which case the first few
 * reasons are kept. AttachCompanions then puts the stars that name another kept star as their
 * primary into that star's system, and each remaining star becomes a system of its own.
 */
#include "exchange/star_catalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "exchange/csv.h"
#include "exchange/star_rules.h"
#include "model/text_encoding.h"
#include "model/text_fields.h"

namespace orvane {

// Listed in StarColumn order, because MissingColumns indexes this array by a column's value to
// name it.
const std::array<StarColumnInfo, kStarColumnCount> kStarColumns = {{
    {StarColumn::Id, "id", "Catalogue number"},
    {StarColumn::Proper, "proper", "Name"},
    {StarColumn::Bayer, "bayer", "Bayer designation"},
    {StarColumn::Flam, "flam", "Flamsteed number"},
    {StarColumn::Bf, "bf", "Bayer/Flamsteed designation"},
    {StarColumn::Con, "con", "Constellation"},
    {StarColumn::Gl, "gl", "Gliese designation"},
    {StarColumn::Hip, "hip", "Hipparcos number"},
    {StarColumn::Hd, "hd", "Henry Draper number"},
    {StarColumn::X, "x", "X"},
    {StarColumn::Y, "y", "Y"},
    {StarColumn::Z, "z", "Z"},
    {StarColumn::Ra, "ra", "Right ascension (hours)"},
    {StarColumn::Dec, "dec", "Declination (degrees)"},
    {StarColumn::Dist, "dist", "Distance"},
    {StarColumn::Mag, "mag", "Magnitude"},
    {StarColumn::Spect, "spect", "Spectrum"},
    {StarColumn::CompPrimary, "comp_primary", "Companion of (catalogue number)"},
}};

namespace {

// How many malformed rows the report quotes.
constexpr std::size_t kBadReasonsKept = 5;

// Lowercases only the trimmed header name a, so b must already be lowercase, as every key compared
// here is.
bool SameName(std::string_view a, std::string_view b) {
    a = TrimField(a);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// AT-HYG names its Cartesian coordinates x0, y0, z0.
std::string_view OtherName(StarColumn c) {
    switch (c) {
        case StarColumn::X:
            return "x0";
        case StarColumn::Y:
            return "y0";
        case StarColumn::Z:
            return "z0";
        default:
            return {};
    }
}

// An unmapped column holds a negative index.
bool Has(const ColumnMapping& m, StarColumn c) { return m[c] >= 0; }

struct ParsedStar {
    CStar star;
    std::string id, primary;
    double x = 0, y = 0, z = 0;  // light years
};

// Reads one row; on a malformed field sets `bad` and returns nothing.
class RowReader {
public:
    RowReader(const ColumnMapping& mapping, const std::vector<std::string>& header,
              const std::vector<std::string_view>& fields, int line)
        : m_mapping(mapping), m_header(header), m_fields(fields), m_line(line) {}

    // An unmapped column reads as empty, just like an empty field.
    std::string_view Get(StarColumn c) const {
        const int i = m_mapping[c];
        return i < 0 ? std::string_view() : TrimField(m_fields[i]);
    }
    // False when the field is empty or absent; a field that is not a number makes the row bad.
    bool Number(StarColumn c, double& value) {
        const std::string_view text = Get(c);
        if (text.empty()) return false;
        bool whole = false;
        value = ParseDecimal(text, &whole);
        // The text counts as a number only when ParseDecimal sets whole and the value is finite.
        // Anything else makes the row bad.
        if (!whole || !std::isfinite(value)) {
            Bad(c, "\"" + DisplayUtf8(text) + "\" is not a number");
            return false;
        }
        return true;
    }
    void Bad(StarColumn c, const std::string& what) {
        // Only a row's first problem is kept, so later checks cannot overwrite its reason.
        if (!bad.empty()) return;
        bad = "line " + std::to_string(m_line) + ", column \"" +
              DisplayUtf8(m_header[m_mapping[c]]) + "\": " + what;
    }
    std::string bad;

private:
    const ColumnMapping& m_mapping;
    const std::vector<std::string>& m_header;
    const std::vector<std::string_view>& m_fields;
    int m_line;
};

enum class RowOutcome { Kept, UnknownDistance, Farther, Fainter, Unnamed, Bad };

RowOutcome ReadRow(RowReader& row, const ColumnMapping& mapping, const CatalogueOptions& options,
                   ParsedStar& out) {
    // Distances and coordinates are read in the mapping's unit and scaled to light years once, at
    // the end.
    const double toLy = mapping.unit == CoordinateUnit::Parsecs ? kLightYearsPerParsec : 1.0;
    double dist = 0;
    const bool hasDist = Has(mapping, StarColumn::Dist);
    if (hasDist) {
        // An empty dist field makes the row one of unknown distance, not a bad row. A field that
        // is not a number makes the row bad.
        if (!row.Number(StarColumn::Dist, dist))
            return row.bad.empty() ? RowOutcome::UnknownDistance : RowOutcome::Bad;
        // A distance at or above kUnknownDistance counts as unknown.
        if (dist >= kUnknownDistance) return RowOutcome::UnknownDistance;
        if (dist < 0) {
            row.Bad(StarColumn::Dist, "a distance cannot be negative");
            return RowOutcome::Bad;
        }
    }
    double p[3] = {};
    const StarColumn axes[] = {StarColumn::X, StarColumn::Y, StarColumn::Z};
    const bool cartesian =
        Has(mapping, StarColumn::X) && Has(mapping, StarColumn::Y) && Has(mapping, StarColumn::Z);
    // Catalogues leave x, y and z empty in some rows while giving ra, dec and dist, from which
    // the position follows as it does for a catalogue without x, y, z.
    const bool anglesGiven =
        hasDist && Has(mapping, StarColumn::Ra) && Has(mapping, StarColumn::Dec);
    // Only a row with all three of x, y and z empty falls back to the angles. A row with one or
    // two of them empty is bad.
    const bool rowWithoutXyz = cartesian && anglesGiven && row.Get(axes[0]).empty() &&
                               row.Get(axes[1]).empty() && row.Get(axes[2]).empty();
    if (cartesian && !rowWithoutXyz) {
        for (int k = 0; k < 3; ++k) {
            if (!row.Number(axes[k], p[k])) {
                if (row.bad.empty()) row.Bad(axes[k], "no value");
                return RowOutcome::Bad;
            }
        }
        // Without a dist column, the distance from the origin computed from x, y and z is checked
        // against the same limit.
        if (!hasDist && std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) >= kUnknownDistance)
            return RowOutcome::UnknownDistance;
    } else {
        double ra = 0, dec = 0;
        for (auto [column, value] : {std::pair{StarColumn::Ra, &ra}, {StarColumn::Dec, &dec}}) {
            if (!row.Number(column, *value)) {
                if (row.bad.empty()) row.Bad(column, "no value");
                return RowOutcome::Bad;
            }
        }
        // Right ascension in hours (15 degrees each), declination in degrees.
        const double a = ra * (M_PI / 12), d = dec * (M_PI / 180);
        p[0] = dist * std::cos(d) * std::cos(a);
        p[1] = dist * std::cos(d) * std::sin(a);
        p[2] = dist * std::sin(d);
    }
    out.x = p[0] * toLy, out.y = p[1] * toLy, out.z = p[2] * toLy;
    // The limit is checked against the converted position, so it is in light years whatever the
    // file's unit.
    if (options.withinLy &&
        std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z) > *options.withinLy)
        return RowOutcome::Farther;
    if (options.maxMagnitude) {
        double mag = 0;
        // With a magnitude limit set, a star without a magnitude is skipped as fainter.
        if (!row.Number(StarColumn::Mag, mag))
            return row.bad.empty() ? RowOutcome::Fainter : RowOutcome::Bad;
        if (mag > *options.maxMagnitude) return RowOutcome::Fainter;
    }
    // The candidate names go to StarName in this fixed order. An empty result skips the row as
    // unnamed.
    const std::string name = StarName(
        {row.Get(StarColumn::Proper), row.Get(StarColumn::Bayer), row.Get(StarColumn::Flam),
         row.Get(StarColumn::Con), row.Get(StarColumn::Gl), row.Get(StarColumn::Hip),
         row.Get(StarColumn::Hd), row.Get(StarColumn::Id), row.Get(StarColumn::Bf)});
    if (name.empty()) return RowOutcome::Unnamed;
    const StarClass cls = ClassifySpectrum(row.Get(StarColumn::Spect));
    CStar& s = out.star;
    s.starName = DisplayUtf8(name);
    s.constellation = DisplayUtf8(row.Get(StarColumn::Con));
    s.spectralClass = cls.spectralClass;
    s.stellarType = cls.stellarType;
    // The mass comes from the spectral class and stellar type alone.
    s.mass = EstimateStarMass(cls.spectralClass, cls.stellarType);
    s.x = static_cast<float>(out.x), s.y = static_cast<float>(out.y),
    s.z = static_cast<float>(out.z);
    // The id and comp_primary are kept as text, for AttachCompanions to match stars by.
    out.id = row.Get(StarColumn::Id);
    out.primary = row.Get(StarColumn::CompPrimary);
    return RowOutcome::Kept;
}

// A star whose comp_primary names another star of the import goes into that star's system as
// a companion, at most two to a system.
void AttachCompanions(std::vector<ParsedStar>& stars, StarCatalogue& catalogue) {
    // A star with no comp_primary, or with one that names itself, heads its own system.
    const auto isPrimary = [](const ParsedStar& s) {
        return s.primary.empty() || s.primary == s.id;
    };
    // Only the stars some other star names as its primary need to be found by id.
    std::unordered_set<std::string_view> named;
    for (const ParsedStar& s : stars)
        if (!isPrimary(s)) named.insert(s.primary);
    // The keys are views into the stars' id strings. Because emplace keeps an existing key, the
    // first row with a given id is the one found.
    std::unordered_map<std::string_view, int> byId;
    // When no star names a primary, the loop does not run and no index is built.
    for (int i = 0; i < static_cast<int>(stars.size()) && !named.empty(); ++i)
        if (named.count(stars[i].id)) byId.emplace(stars[i].id, i);
    std::vector<int> companionCount(stars.size(), 0);
    std::vector<bool> absorbed(stars.size(), false);
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        const ParsedStar& s = stars[i];
        if (isPrimary(s)) continue;
        const auto it = byId.find(s.primary);
        // A star naming an id outside the import, or a primary that is itself a companion, stays a
        // system of its own. Chains of primaries are not followed.
        if (it == byId.end() || !isPrimary(stars[it->second])) continue;
        const int j = it->second;
        // A companion without a spectral class is taken for an absent one when a map is read
        // back (neutron stars and black holes aside): such a star stays a system of its own.
        if (companionCount[j] >= 2 ||
            (s.star.spectralClass == kNoSpectralClass && s.star.stellarType < kNeutron))
            continue;
        absorbed[i] = true;
        ++companionCount[j];
    }
    // Companions are gathered per primary in row order, which decides which one goes into stars[1]
    // and which into stars[2].
    std::vector<std::vector<int>> companionsOf(stars.size());
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (absorbed[i]) companionsOf[byId.at(stars[i].primary)].push_back(i);
    catalogue.systems.reserve(stars.size());
    for (int j = 0; j < static_cast<int>(stars.size()); ++j) {
        if (absorbed[j]) continue;
        CStarSystem system = CStarSystem::MakeNew();
        const ParsedStar& p = stars[j];
        // Only the star record is moved out. p's coordinates are untouched, so the companion
        // distances below can still be read from them.
        system.stars[0] = std::move(stars[j].star);
        system.stars[0].systemName = system.stars[0].starName;
        int slot = 1;
        for (int i : companionsOf[j]) {
            const ParsedStar& c = stars[i];
            CStar companion;
            companion.starName = c.star.starName;
            companion.spectralClass = c.star.spectralClass;
            companion.stellarType = c.star.stellarType;
            companion.mass = c.star.mass;
            // The companion's distance is the straight-line gap between the two catalogue
            // positions, converted from light years to AU.
            const double dx = c.x - p.x, dy = c.y - p.y, dz = c.z - p.z;
            companion.distanceAU =
                static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz) * kAuPerLightYear);
            system.stars[slot++] = std::move(companion);
            ++catalogue.companions;
        }
        catalogue.systems.push_back(std::move(system));
    }
}

constexpr const char* kEmptyFile = "The file is empty: there is no header line naming the columns.";

// The next record that is not a blank line.
bool NextRecord(CsvReader& reader, std::vector<std::string_view>& fields) {
    // A record of one field that trims to empty is a blank line and is passed over, for the header
    // too.
    while (reader.Next(fields))
        if (fields.size() != 1 || !TrimField(fields[0]).empty()) return true;
    return false;
}

std::vector<std::string> HeaderOf(const std::vector<std::string_view>& fields) {
    std::vector<std::string> header;
    for (std::string_view f : fields) header.emplace_back(TrimField(f));
    return header;
}

std::string ErrorText(const CsvError& error) {
    return "line " + std::to_string(error.line) + ": " + error.reason;
}

}  // namespace

ColumnMapping MapColumnsByName(const std::vector<std::string>& header) {
    ColumnMapping mapping;
    for (const StarColumnInfo& info : kStarColumns) {
        for (int i = 0; i < static_cast<int>(header.size()); ++i) {
            if (SameName(header[i], info.key) ||
                (!OtherName(info.column).empty() && SameName(header[i], OtherName(info.column)))) {
                // For each field the first matching header column is taken. x also matches x0, and
                // likewise y and z.
                mapping[info.column] = i;
                break;
            }
        }
    }
    return mapping;
}

std::string MissingColumns(const ColumnMapping& m, const CatalogueOptions& options) {
    const bool xyz = Has(m, StarColumn::X) && Has(m, StarColumn::Y) && Has(m, StarColumn::Z);
    const bool spherical =
        Has(m, StarColumn::Ra) && Has(m, StarColumn::Dec) && Has(m, StarColumn::Dist);
    if (!xyz && !spherical) {
        // When both position sets are incomplete, the message names the first missing one of x, y
        // and z, even if ra, dec or dist is what the file lacks.
        for (StarColumn c : {StarColumn::X, StarColumn::Y, StarColumn::Z})
            if (!Has(m, c))
                return "There is no column \"" + std::string(kStarColumns[int(c)].key) +
                       "\": the position needs the columns x, y and z, or ra, dec and dist.";
    }
    bool named = false;
    // Con is not among these columns, so a constellation alone does not count as a way to name
    // stars.
    for (StarColumn c : {StarColumn::Proper, StarColumn::Bayer, StarColumn::Flam, StarColumn::Bf,
                         StarColumn::Gl, StarColumn::Hip, StarColumn::Hd, StarColumn::Id})
        named |= Has(m, c);
    if (!named)
        return "There is no column \"proper\": no column gives the stars' names "
               "(proper, bayer, flam, bf, gl, hip, hd or id).";
    if (options.maxMagnitude && !Has(m, StarColumn::Mag))
        return "There is no column \"mag\": the magnitude limit needs the stars' magnitudes.";
    // An empty string means the mapping has everything the rows need.
    return {};
}

std::vector<std::string> ReadCsvHeader(std::string_view text, std::string& error) {
    CsvReader reader(text);
    std::vector<std::string_view> fields;
    if (!NextRecord(reader, fields)) {
        error = reader.Error() ? ErrorText(*reader.Error()) : kEmptyFile;
        return {};
    }
    // A star map or any other text without commas would read as a table of one column.
    if (fields.size() < 2) {
        error = "line " + std::to_string(reader.Line()) +
                ": this is not a CSV table: the line naming the columns has no commas.";
        return {};
    }
    return HeaderOf(fields);
}

StarCatalogue ReadStarCatalogue(std::string_view text, const ColumnMapping& mapping,
                                const CatalogueOptions& options) {
    StarCatalogue catalogue;
    // Each failure returns a new catalogue holding only the error, the badRow flag and the header
    // read so far, so no systems or counts from before the failure are returned.
    const auto fail = [&](std::string error, bool badRow) {
        StarCatalogue failed;
        failed.error = std::move(error);
        failed.badRow = badRow;
        failed.header = std::move(catalogue.header);
        return failed;
    };
    CsvReader reader(text);
    std::vector<std::string_view> fields;
    if (!NextRecord(reader, fields))
        return fail(reader.Error() ? ErrorText(*reader.Error()) : kEmptyFile, false);
    catalogue.header = HeaderOf(fields);
    // Negative entries are unmapped and pass. Any index beyond the header is rejected before any
    // row is read.
    for (int i : mapping.field)
        if (i >= static_cast<int>(catalogue.header.size()))
            return fail("A column is mapped that the file does not have.", false);
    if (std::string missing = MissingColumns(mapping, options); !missing.empty())
        return fail(std::move(missing), false);
    std::vector<ParsedStar> stars;
    // Reserves about one entry per line so the vector does not keep regrowing.
    stars.reserve(std::count(text.begin(), text.end(), '\n'));
    while (NextRecord(reader, fields)) {
        // Counts every nonblank record after the header, whether kept or not.
        ++catalogue.rowsRead;
        std::string bad;
        ParsedStar star;
        RowOutcome outcome = RowOutcome::Bad;
        // A row shorter than the header is bad even if its missing fields are unmapped. A row of
        // 10 fields under a header of 12 names header[10] as missing. Longer rows are accepted.
        if (fields.size() < catalogue.header.size()) {
            bad = "line " + std::to_string(reader.Line()) + ": the row has " +
                  std::to_string(fields.size()) + " of " + std::to_string(catalogue.header.size()) +
                  " fields; column \"" + DisplayUtf8(catalogue.header[fields.size()]) +
                  "\" is missing";
        } else {
            RowReader row(mapping, catalogue.header, fields, reader.Line());
            outcome = ReadRow(row, mapping, options, star);
            bad = std::move(row.bad);
        }
        switch (outcome) {
            case RowOutcome::Kept:
                stars.push_back(std::move(star));
                break;
            case RowOutcome::UnknownDistance:
                ++catalogue.skipped.unknownDistance;
                break;
            case RowOutcome::Farther:
                ++catalogue.skipped.farther;
                break;
            case RowOutcome::Fainter:
                ++catalogue.skipped.fainter;
                break;
            case RowOutcome::Unnamed:
                ++catalogue.skipped.unnamed;
                break;
            case RowOutcome::Bad:
                // Without skipBadRows, the first bad row ends the import with its reason and
                // badRow set.
                if (!options.skipBadRows) return fail(std::move(bad), true);
                ++catalogue.skipped.bad;
                if (catalogue.skipped.badReasons.size() < kBadReasonsKept)
                    catalogue.skipped.badReasons.push_back(std::move(bad));
                break;
        }
    }
    // A CSV error ends Next just as the end of the text does, so it is checked after the loop. Any
    // stars kept before it are dropped.
    if (const auto& error = reader.Error()) return fail(ErrorText(*error), false);
    AttachCompanions(stars, catalogue);
    return catalogue;
}

}  // namespace orvane
