// route: the guide's path finder without a window.

#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "guide/path_finder.h"
#include "model/routes.h"
#include "model/star_map_file.h"
#include "model/text_fields.h"

namespace orvane::cli {

namespace {

constexpr const char* kUsage =
    "usage: orvane-cli route MAP.str --from NAME --to NAME --jump LY [--only FILTER]...\n"
    "Prints the shortest chain of systems from one system to another in which no jump is\n"
    "longer than LY light years: one line per stop, NAME<TAB>JUMP (light years from the\n"
    "stop before, 0.00 for the start), then \"total D ly, K jumps\". A name is a system's\n"
    "display name (the first in name order when two share it). With --only, the systems\n"
    "between the two must pass each FILTER: main-sequence, class-g, planets, earthlike,\n"
    "inhabited, interstellar, mineral-rich. Exit status 1 when there is no such chain.\n";

int Fail(const std::string& text) {
    std::fprintf(stderr, "orvane-cli route: %s\n", text.c_str());
    return 1;
}

int FindByName(const CTeskDoc& doc, const std::string& name) {
    for (int i = 0; i < static_cast<int>(doc.systems.size()); ++i)
        if (doc.systems[i].DisplayName() == name) return i;
    return -1;
}

}  // namespace

int Route(const Args& args) {
    std::string map, from, to, jump;
    bool haveFrom = false, haveTo = false, haveJump = false;
    GuideFilters filters;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        const bool valued = a == "--from" || a == "--to" || a == "--jump" || a == "--only";
        if (valued && k + 1 >= args.size()) {
            std::fprintf(stderr, "orvane-cli route: %s needs a value\n", a.c_str());
            return 2;
        }
        if (a == "--from") {
            from = args[++k], haveFrom = true;
        } else if (a == "--to") {
            to = args[++k], haveTo = true;
        } else if (a == "--jump") {
            jump = args[++k], haveJump = true;
        } else if (a == "--only") {
            const std::string& name = args[++k];
            bool known = false;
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
    if (!whole || !(range > 0)) {
        std::fprintf(stderr, "orvane-cli route: --jump needs a number of light years above 0\n");
        return 2;
    }

    CTeskDoc doc;
    const FileResult read = ReadStarMap(doc, map);
    if (!read.ok) return Fail(read.error);
    const int start = FindByName(doc, from);
    if (start < 0) return Fail("no system named \"" + from + "\"");
    const int destination = FindByName(doc, to);
    if (destination < 0) return Fail("no system named \"" + to + "\"");

    const FoundPath path = FindPath(doc, start, destination, range, filters, filters.Any());
    if (!path.Found())
        return Fail("no chain of jumps of at most " + FixedText(range, 2) + " ly leads from \"" +
                    from + "\" to \"" + to + "\"");
    for (const PathStop& stop : path.stops)
        std::printf("%s\t%s\n", doc.systems[stop.system].DisplayName().c_str(),
                    FixedText(stop.jump, 2).c_str());
    std::printf("total %s ly, %d jumps\n", FixedText(path.total, 2).c_str(), path.Jumps());
    return 0;
}

}  // namespace orvane::cli
