// resave, check and stats: the star map file commands.

#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "model/star_map_file.h"

namespace orvane::cli {

namespace {

// Scans every argument, so a help flag anywhere wins, even among arguments that would otherwise be
// wrong.
bool WantsHelp(const Args& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

// When the arguments ask for help or do not fit, prints the usage and gives the exit status
// to return: 0 for --help, 2 for a wrong call.
std::optional<int> UsageExit(const Args& args, std::size_t count, const char* usage) {
    const bool help = WantsHelp(args);
    // The argument count must be exact. "check a.str b.str" prints the usage to stderr and exits
    // with 2.
    if (!help && args.size() == count) return std::nullopt;
    std::fputs(usage, help ? stdout : stderr);
    return help ? 0 : 2;
}

// Loads a map as the program does; prints the error and returns false when it cannot be read.
bool Load(CTeskDoc& doc, const std::string& path, FileResult& result) {
    result = ReadStarMap(doc, path);
    // A file that cannot be read at all is an error. Problems found while reading are returned in
    // result.problems with ok still true.
    if (!result.ok) std::fprintf(stderr, "orvane-cli: %s\n", result.error.c_str());
    return result.ok;
}

// Each problem is printed to stderr as FILE:LINE: reason, using the path as the user gave it.
void PrintProblems(const std::string& path, const FileResult& result) {
    for (const FileProblem& p : result.problems)
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), p.line, p.reason.c_str());
}

}  // namespace

// Problems in the input are reported, but the map is still written and they do not change the
// status. Only a failed read or write returns 1.
int Resave(const Args& args) {
    if (const auto exit = UsageExit(
            args, 2,
            "usage: orvane-cli resave IN.str OUT.str\n"
            "Loads IN as Orvane opens a map (systems and bodies placed in name order, routes\n"
            "from beside IN) and writes exactly what Orvane's Save writes (routes beside OUT).\n"))
        return *exit;
    CTeskDoc doc;
    FileResult result;
    // UsageExit has already made sure there are exactly two arguments, so args[0] and args[1]
    // exist.
    if (!Load(doc, args[0], result)) return 1;
    PrintProblems(args[0], result);
    const FileResult written = WriteStarMap(doc, args[1]);
    if (!written.ok) {
        std::fprintf(stderr, "orvane-cli: %s\n", written.error.c_str());
        return 1;
    }
    return 0;
}

// Unlike resave and stats, problems alone make the exit status 1, so a script can test a map's
// cleanliness by the status.
int Check(const Args& args) {
    if (const auto exit = UsageExit(
            args, 1,
            "usage: orvane-cli check FILE.str\n"
            "Reads the map and its routes file and prints each problem as FILE:LINE: reason.\n"
            "Exit status 1 when there is a problem or the file cannot be read.\n"))
        return *exit;
    CTeskDoc doc;
    FileResult result;
    if (!Load(doc, args[0], result)) return 1;
    PrintProblems(args[0], result);
    if (result.problems.empty()) std::printf("%s: no problems\n", args[0].c_str());
    return result.problems.empty() ? 0 : 1;
}

int Stats(const Args& args) {
    if (const auto exit = UsageExit(
            args, 1,
            "usage: orvane-cli stats FILE.str\n"
            "Prints the counts of systems, outstations, stars, bodies by kind, civilizations\n"
            "and routes of the map.\n"))
        return *exit;
    CTeskDoc doc;
    FileResult result;
    if (!Load(doc, args[0], result)) return 1;

    // Stars and giant constructs are counted only for systems that are not outstations. Bodies are
    // counted for both kinds.
    int outstations = 0, stars = 0, constructs = 0, civilizations = 0;
    std::map<ObjectKind, int> kinds;
    for (const CStarSystem& system : doc.systems) {
        if (system.IsOutstation()) {
            ++outstations;
        } else {
            // Each present star adds 1 through the bool-to-int conversion; a system with a primary
            // and one companion adds 2. A primary of kNoSun adds nothing. The code reads stars[0]
            // to stars[2], so every non-outstation system is expected to have at least three
            // entries.
            stars += system.stars[0].stellarType != kNoSun;
            stars += CompanionPresent(system.stars[1]) + CompanionPresent(system.stars[2]);
            for (const CStar& star : system.stars) constructs += star.HasConstruct();
        }
        // Bodies are walked by index because BodyKindOf needs the system and the position.
        // Construct slots are skipped, so they count neither as a kind nor as a civilization.
        for (int k = 0; k < static_cast<int>(system.bodies.size()); ++k) {
            const ObjectKind kind = BodyKindOf(system, k);
            if (kind == ObjectKind::ConstructSlot) continue;
            ++kinds[kind];
            // A body counts as a civilization only when its present field is exactly 1.
            civilizations += system.bodies[k].civilization->present == 1;
        }
    }
    // doc.systems holds outstations too, so they are subtracted to count only star systems.
    std::printf("systems:          %zu\n", doc.systems.size() - outstations);
    std::printf("outstations:      %d\n", outstations);
    std::printf("stars:            %d\n", stars);
    std::printf("giant constructs: %d\n", constructs);
    // map::operator[] inserts a zero for a kind that never occurred, so an absent kind prints 0.
    std::printf("planets:          %d\n", kinds[ObjectKind::Planet]);
    std::printf("moons:            %d\n", kinds[ObjectKind::Moon]);
    std::printf("asteroid fields:  %d\n", kinds[ObjectKind::AsteroidField]);
    std::printf("habitats:         %d\n", kinds[ObjectKind::Habitat]);
    std::printf("civilizations:    %d\n", civilizations);
    std::printf("routes:           %zu\n", doc.routes.size());
    // Problems are only counted here; the status stays 0, and the details are left to check.
    if (!result.problems.empty())
        std::printf("problems:         %zu (run \"orvane-cli check\" for details)\n",
                    result.problems.size());
    return 0;
}

}  // namespace orvane::cli
