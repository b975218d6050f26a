// territories: who holds which stars, and who borders whom.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "model/star_map_file.h"
#include "model/territories.h"
#include "model/text_encoding.h"

namespace orvane::cli {

namespace {

// Printed to standard output for --help, and after the error message for a wrong call.
constexpr const char* kUsage =
    "usage: orvane-cli territories MAP.str [--reach LY]\n"
    "Prints one line per controlling entity of the map, sorted by name:\n"
    "NAME<TAB>SYSTEMS<TAB>#RRGGBB<TAB>NEIGHBOURS, where SYSTEMS is how many systems it holds,\n"
    "the colour is the one the map draws it in (the user's, kept in MAP.ter beside the map,\n"
    "or one of the palette's) and NEIGHBOURS names the entities whose territory touches its\n"
    "own, comma-separated. A territory is the room within the reach of an entity's systems\n"
    "(light years; --reach, else MAP.ter's, else the map's typical distance between\n"
    "neighbours), parted between entities by nearest system. Names are printed in UTF-8.\n"
    "Exit status 1 when the map cannot be read, 2 for a wrong argument.\n";

// Writes the error and then the usage text to standard error, and returns the wrong-argument
// status 2.
int WrongCall(const std::string& text) {
    std::fprintf(stderr, "orvane-cli territories: %s\n%s", text.c_str(), kUsage);
    return 2;
}

}  // namespace

int Territories(const Args& args) {
    std::string map;
    // 0 means no --reach was given; only values above 0 are accepted, so 0 leaves the map's own
    // reach in place.
    double reach = 0;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--reach") {
            // A --reach with nothing after it reads an empty value, which the check below refuses.
            const std::string value = k + 1 < args.size() ? args[++k] : std::string();
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), reach);
            // The whole text must parse: "12.5ly" fails the end check, "inf" fails isfinite, and
            // "nan" fails !(reach > 0).
            if (value.empty() || ec != std::errc() || end != value.data() + value.size() ||
                !(reach > 0) || !std::isfinite(reach))
                return WrongCall("--reach needs a number of light years above 0");
        } else if (map.empty() && !a.starts_with("--")) {
            map = a;
        } else {
            return WrongCall("unexpected argument \"" + a + "\"");
        }
    }
    if (map.empty()) return WrongCall("which map?");
    CTeskDoc doc;
    const FileResult result = ReadStarMap(doc, map);
    if (!result.ok) {
        std::fprintf(stderr, "orvane-cli territories: %s\n", result.error.c_str());
        return 1;
    }
    // A copy, so that --reach changes only this run's settings and not the document's.
    TerritorySettings settings = doc.territories;
    if (reach > 0) settings.reach = reach;
    const TerritoryMap territories = BuildTerritories(doc.systems, settings);
    for (const Territory& t : territories.territories) {
        std::string neighbours;
        // Neighbours are indices into the same territory list, and their names are joined with
        // commas.
        for (int n : t.neighbours) {
            if (!neighbours.empty()) neighbours += ',';
            neighbours += DisplayUtf8(territories.territories[n].name);
        }
        // Only the low 24 bits of the colour are printed: a value of 0xFF3366CC prints as #3366CC.
        std::printf("%s\t%zu\t#%06X\t%s\n", DisplayUtf8(t.name).c_str(), t.systems.size(),
                    static_cast<unsigned>(t.colour & 0xFFFFFF), neighbours.c_str());
    }
    return 0;
}

}  // namespace orvane::cli
