// export-csv and import-csv: tables of the map out, star catalogues in.

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "exchange/csv_export.h"
#include "exchange/star_import.h"
#include "model/star_map_file.h"
#include "model/text_fields.h"

namespace orvane::cli {

namespace {

// export-csv and import-csv, two orvane-cli commands that turn a star map into CSV tables and a
// star catalogue into a star map. Each parses its arguments first, and --help prints the usage to
// standard output and returns 0. export-csv reads the map, then writes the systems table and, if
// asked, the bodies table. import-csv reads the catalogue text and its header, then finds columns
// by name and lets each --column override them. It reads the stars, merges them into an empty or
// --into map through an import plan, writes the result and prints a report. Both return 2 for bad
// arguments and 1 when reading, parsing or writing fails.
constexpr const char* kExportUsage =
    "usage: orvane-cli export-csv MAP.str -o SYSTEMS.csv [--bodies BODIES.csv]\n"
    "Writes one row per system of MAP (name, coordinates in light years, star, companions,\n"
    "numbers of bodies, inhabited, controlling entity, constellation, description) and, with\n"
    "--bodies, one row per body. UTF-8, '.' as the decimal point, a header row.\n";

constexpr const char* kImportUsage =
    "usage: orvane-cli import-csv IN.csv -o OUT.str [--into MAP.str] [--within LY]\n"
    "                             [--max-magnitude M] [--unit pc|ly] [--column KEY=HEADER]...\n"
    "                             [--skip-bad-rows]\n"
    "Reads a star catalogue (the HYG or AT-HYG database, or any table with --column) and writes\n"
    "its stars as systems: into a new map, or added to MAP (a system with the same name and\n"
    "coordinates is updated). --within keeps stars no farther than LY light years from the\n"
    "origin, --max-magnitude stars no fainter than M. Columns are found by their HYG names;\n"
    "--column KEY=HEADER takes KEY (id proper bayer flam bf con gl hip hd x y z ra dec dist\n"
    "mag spect comp_primary) from the column HEADER. --unit gives the unit of x, y, z and dist\n"
    "(default pc). A malformed row stops the import unless --skip-bad-rows is given.\n";

// Prints the message after the command name on standard error and returns `status`, so callers can
// `return Fail(...)` directly; callers pass 1 for file and data errors.
int Fail(const char* command, const std::string& message, int status = 2) {
    std::fprintf(stderr, "orvane-cli %s: %s\n", command, message.c_str());
    return status;
}

// A limit counts only when ParseDecimal reports that it took the whole text, the text is not empty
// and the value is finite; anything else gives nullopt, which the caller turns into a usage error.
std::optional<double> ParseLimit(const std::string& text) {
    bool whole = false;
    const double value = ParseDecimal(text, &whole);
    if (!whole || text.empty() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Applies one --column KEY=HEADER; false with `error` set when it does not fit the file.
bool MapColumn(const std::string& spec, const std::vector<std::string>& header,
               ColumnMapping& mapping, std::string& error) {
    // The split is at the first '=', so a header name may itself hold '=': "x=X=1" maps key "x" to
    // the column "X=1".
    const std::size_t eq = spec.find('=');
    if (eq == std::string::npos) {
        error = "--column takes KEY=HEADER, not \"" + spec + "\"";
        return false;
    }
    const std::string key = spec.substr(0, eq), name = spec.substr(eq + 1);
    // A known key whose header is absent gives a different error from an unknown key; when several
    // columns share the name, the first one is taken.
    for (const StarColumnInfo& info : kStarColumns) {
        if (info.key != key) continue;
        for (int i = 0; i < static_cast<int>(header.size()); ++i) {
            if (header[i] == name) {
                mapping[info.column] = i;
                return true;
            }
        }
        error = "the file has no column \"" + name + "\"";
        return false;
    }
    error = "unknown column key \"" + key + "\"";
    return false;
}

}  // namespace

int ExportCsv(const Args& args) {
    std::string map, systemsOut, bodiesOut;
    // An option that takes a value consumes the next argument through ++i only if one exists, so a
    // trailing "-o" falls through to "unexpected argument". The first argument not starting with
    // '-' is the map, and a second one is rejected.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kExportUsage, stdout);
            return 0;
        } else if (a == "-o" && i + 1 < args.size()) {
            systemsOut = args[++i];
        } else if (a == "--bodies" && i + 1 < args.size()) {
            bodiesOut = args[++i];
        } else if (map.empty() && !a.starts_with("-")) {
            map = a;
        } else {
            std::fputs(kExportUsage, stderr);
            return Fail("export-csv", "unexpected argument \"" + a + "\"");
        }
    }
    if (map.empty() || systemsOut.empty()) {
        std::fputs(kExportUsage, stderr);
        return Fail("export-csv", "a map and -o SYSTEMS.csv are needed");
    }
    // Problems reported by the reader are printed as warnings and do not stop the export; only a
    // failed read does.
    CTeskDoc doc;
    const FileResult read = ReadStarMap(doc, map);
    if (!read.ok) return Fail("export-csv", read.error, 1);
    for (const FileProblem& p : read.problems)
        std::fprintf(stderr, "%s:%d: %s\n", map.c_str(), p.line, p.reason.c_str());
    // The bodies table is written only when the systems table was, so a failure in either returns
    // 1, possibly with the systems file already in place.
    FileResult written = WriteFileAtomically(systemsOut, SystemsCsv(doc.systems));
    if (written.ok && !bodiesOut.empty())
        written = WriteFileAtomically(bodiesOut, BodiesCsv(doc.systems));
    if (!written.ok) return Fail("export-csv", written.error, 1);
    return 0;
}

int ImportCsv(const Args& args) {
    const char* const kName = "import-csv";
    std::string in, out, into;
    CatalogueOptions options;
    std::optional<CoordinateUnit> unit;
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Computed once, so every option that needs a value checks that one follows before ++i
        // reads it.
        const bool value = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            std::fputs(kImportUsage, stdout);
            return 0;
        } else if (a == "-o" && value) {
            out = args[++i];
        } else if (a == "--into" && value) {
            into = args[++i];
        } else if ((a == "--within" || a == "--max-magnitude") && value) {
            // --within must not be negative, while --max-magnitude accepts any finite number,
            // since magnitudes of bright stars are below zero.
            const auto limit = ParseLimit(args[++i]);
            if (!limit || (a == "--within" && *limit < 0))
                return Fail(kName, a + " takes a number, not \"" + args[i] + "\"");
            (a == "--within" ? options.withinLy : options.maxMagnitude) = limit;
        } else if (a == "--unit" && value) {
            const std::string& u = args[++i];
            if (u != "pc" && u != "ly") return Fail(kName, "--unit is pc or ly");
            // Held apart from the mapping and applied after it, so --unit overrides the unit
            // MapColumnsByName chose from the header.
            unit = u == "pc" ? CoordinateUnit::Parsecs : CoordinateUnit::LightYears;
        } else if (a == "--column" && value) {
            // The specs are kept until the header is read, because MapColumn needs the header's
            // names to resolve them.
            columns.push_back(args[++i]);
        } else if (a == "--skip-bad-rows") {
            options.skipBadRows = true;
        } else if (in.empty() && !a.starts_with("-")) {
            in = a;
        } else {
            std::fputs(kImportUsage, stderr);
            return Fail(kName, "unexpected argument \"" + a + "\"");
        }
    }
    if (in.empty() || out.empty()) {
        std::fputs(kImportUsage, stderr);
        return Fail(kName, "a catalogue and -o OUT.str are needed");
    }
    std::string text;
    if (FileResult r = ReadWholeFile(in, text); !r.ok) return Fail(kName, r.error, 1);
    std::string error;
    const std::vector<std::string> header = ReadCsvHeader(text, error);
    if (!error.empty()) return Fail(kName, in + ": " + error, 1);
    // Names found by HYG name come first and each --column then overrides its key; a bad spec
    // returns status 2, like other argument errors.
    ColumnMapping mapping = MapColumnsByName(header);
    for (const std::string& spec : columns)
        if (!MapColumn(spec, header, mapping, error)) return Fail(kName, error);
    if (unit) mapping.unit = *unit;
    StarCatalogue catalogue = ReadStarCatalogue(text, mapping, options);
    text = {};  // the systems hold their own copies of what they need
    if (!catalogue.error.empty()) {
        std::string message = in + ": " + catalogue.error;
        // Only one hint is added: the skip hint for a malformed row, otherwise the --column hint
        // when required columns are unmapped.
        if (catalogue.badRow)
            message += " (--skip-bad-rows leaves such rows out)";
        else if (MissingColumns(mapping, options).size())
            message += " (see --column)";
        return Fail(kName, message, 1);
    }
    CTeskDoc doc;
    // Without --into the document stays empty, so every catalogue star becomes a new system.
    if (!into.empty()) {
        const FileResult read = ReadStarMap(doc, into);
        if (!read.ok) return Fail(kName, read.error, 1);
        for (const FileProblem& p : read.problems)
            std::fprintf(stderr, "%s:%d: %s\n", into.c_str(), p.line, p.reason.c_str());
    }
    ImportPlan plan = PlanStarImport(doc.systems, std::move(catalogue.systems));
    // With no command in the plan, the map is written unchanged.
    if (plan.command) {
        plan.command->Apply(doc);
    }
    const FileResult written = WriteStarMap(doc, out);
    if (!written.ok) return Fail(kName, written.error, 1);
    // The report goes to standard output only after the map has been written successfully.
    std::fputs(ImportReport(catalogue, plan, options).c_str(), stdout);
    return 0;
}

}  // namespace orvane::cli
