// route: the guide's path finder without a window.

#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "guide/path_finder.h"
#include "model/routes.h"
#include "model/star_map_file.h"
#include "model/text_encoding.h"
#include "model/text_fields.h"

namespace orvane::cli {

namespace {

// Printed to standard output for --help, and to standard error after a wrong or missing argument.
constexpr const char* kUsage =
    "usage: orvane-cli route MAP.str --from NAME --to NAME --jump LY [--only FILTER]...\n"
    "                        [--coordinates]\n"
    "Prints the shortest chain of systems from one system to another in which no jump is\n"
    "longer than LY light years: one line per stop, NAME<TAB>JUMP (light years from the\n"
    "stop before, 0.00 for the start), then \"total D ly, K jumps\". With --coordinates each\n"
    "stop line goes on with <TAB>X<TAB>Y<TAB>Z, the system's position in light years, which\n"
    "tells apart systems that share a name. Names are printed in UTF-8, whatever the map\n"
    "holds. A name is a system's display name (the first in name order when two share it).\n"
    "With --only, the systems between the two must pass each FILTER: main-sequence, class-g,\n"
    "planets, earthlike, inhabited, interstellar, mineral-rich.\n"
    "Exit status 1 when there is no such chain or the map cannot be read, 2 for a wrong\n"
    "argument or a name no system has.\n";

// Exit status 1 covers an unreadable map and a missing chain; a name that no system has goes
// through UnknownName and exits with 2.
int Fail(const std::string& text) {
    std::fprintf(stderr, "orvane-cli route: %s\n", text.c_str());
    return 1;
}

// A system's name as the terminal shows it: maps from before UTF-8 hold Windows-1252.
std::string NameOf(const CStarSystem& system) { return DisplayUtf8(system.DisplayName()); }

// Compares the UTF-8 display names, so a name typed in a UTF-8 terminal matches even on a
// Windows-1252 map. The lowest index wins when two systems share a name.
int FindByName(const CTeskDoc& doc, const std::string& name) {
    for (int i = 0; i < static_cast<int>(doc.systems.size()); ++i)
        if (NameOf(doc.systems[i]) == name) return i;
    return -1;
}

int UnknownName(const std::string& name) {
    std::fprintf(stderr, "orvane-cli route: no system named \"%s\"\n", name.c_str());
    return 2;
}

}  // namespace

// Parses the arguments, checks --jump, reads the map, resolves both names, runs the path finder,
// then prints one line per stop and a total.
int Route(const Args& args) {
    std::string map, from, to, jump;
    bool haveFrom = false, haveTo = false, haveJump = false, coordinates = false;
    GuideFilters filters;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Every option that takes a value is checked for one before any branch reads args[++k], so
        // "--to" as the last argument exits with 2.
        const bool valued = a == "--from" || a == "--to" || a == "--jump" || a == "--only";
        if (valued && k + 1 >= args.size()) {
            std::fprintf(stderr, "orvane-cli route: %s needs a value\n", a.c_str());
            return 2;
        }
        if (a == "--from") {
            // A repeated --from, --to or --jump keeps the last value.
            from = args[++k], haveFrom = true;
        } else if (a == "--to") {
            to = args[++k], haveTo = true;
        } else if (a == "--jump") {
            jump = args[++k], haveJump = true;
        } else if (a == "--coordinates") {
            coordinates = true;
        } else if (a == "--only") {
            const std::string& name = args[++k];
            bool known = false;
            // Each --only sets the flag of the filter whose command-line name matches. Repeating a
            // filter is harmless, and different filters combine.
            for (const GuideFilterInfo& f : kGuideFilters)
                if (name == f.cliName) filters[f.filter] = known = true;
            if (!known) {
                std::fprintf(stderr, "orvane-cli route: unknown filter \"%s\"\n", name.c_str());
                return 2;
            }
        } else if (map.empty() && (a.empty() || a[0] != '-')) {
            map = a;
        } else {
            std::fprintf(stderr, "orvane-cli route: unexpected argument \"%s\"\n", a.c_str());
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (map.empty() || !haveFrom || !haveTo || !haveJump) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    bool whole = false;
    const double range = ParseDecimal(jump, &whole);
    // The whole text must be a number. The !(range > 0) form also refuses NaN: "12.5" passes,
    // while "0", "-3" and "12ly" exit with 2.
    if (!whole || !(range > 0)) {
        std::fprintf(stderr, "orvane-cli route: --jump needs a number of light years above 0\n");
        return 2;
    }

    CTeskDoc doc;
    const FileResult read = ReadStarMap(doc, map);
    if (!read.ok) return Fail(read.error);
    const int start = FindByName(doc, from);
    if (start < 0) return UnknownName(from);
    const int destination = FindByName(doc, to);
    if (destination < 0) return UnknownName(to);

    const FoundPath path = FindPath(doc, start, destination, range, filters, filters.Any());
    if (!path.Found())
        return Fail("no chain of jumps of at most " + FixedText(range, 2) + " ly leads from \"" +
                    from + "\" to \"" + to + "\"");
    // Each stop prints its UTF-8 name and the jump length to two decimals.
    for (const PathStop& stop : path.stops) {
        const CStarSystem& system = doc.systems[stop.system];
        std::printf("%s\t%s", NameOf(system).c_str(), FixedText(stop.jump, 2).c_str());
        if (coordinates) {
            // The position printed is the system's first star, to one decimal.
            const CStar& star = system.stars[0];
            std::printf("\t%s\t%s\t%s", FixedText(star.x, 1).c_str(), FixedText(star.y, 1).c_str(),
                        FixedText(star.z, 1).c_str());
        }
        std::printf("\n");
    }
    // The word is singular only when there is exactly one jump.
    std::printf("total %s ly, %d %s\n", FixedText(path.total, 2).c_str(), path.Jumps(),
                path.Jumps() == 1 ? "jump" : "jumps");
    return 0;
}

}  // namespace orvane::cli
