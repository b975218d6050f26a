// orvane-cli: the star map tools without a window.

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "cli/commands.h"

namespace {

// Binds a command name to its handler and to the usage line shown in the overall help.
struct Command {
    const char* name;
    int (*run)(const orvane::cli::Args&);
    const char* summary;
};

// Usage lists the commands in table order, and main picks the first entry whose name matches
// argv[1] exactly.
const Command kCommands[] = {
    {"resave", orvane::cli::Resave,
     "resave IN.str OUT.str   load as Orvane loads, save as it saves"},
    {"check", orvane::cli::Check,
     "check FILE.str          report each problem with its line number"},
    {"stats", orvane::cli::Stats, "stats FILE.str          count systems, stars, bodies, routes"},
    {"generate", orvane::cli::Generate,
     "generate -o OUT.str     make a random star map (see generate --help)"},
    {"render", orvane::cli::Render,
     "render FILE.str -o OUT.png  draw the star map into a picture (needs a display)"},
    {"report", orvane::cli::Report,
     "report MODE FILE.str -o OUT.pdf  print a report into a PDF (see report --help)"},
    {"export-csv", orvane::cli::ExportCsv,
     "export-csv MAP.str -o SYSTEMS.csv [--bodies BODIES.csv]  the map as tables"},
    {"import-csv", orvane::cli::ImportCsv,
     "import-csv IN.csv -o OUT.str [--into MAP.str]  stars from a catalogue (see --help)"},
    {"route", orvane::cli::Route,
     "route FILE.str --from NAME --to NAME --jump LY  shortest chain of jumps"},
    {"poster", orvane::cli::MakePoster,
     "poster FILE.str -o OUT.svg|pdf|png  the whole map as a poster (see poster --help)"},
    {"territories", orvane::cli::Territories,
     "territories FILE.str    each controlling entity: systems, colour, neighbours"},
};

// Returns 0 when the list was asked for and printed to stdout, and 2 when it is printed to stderr
// after a wrong call.
int Usage(std::FILE* out) {
    std::fprintf(out, "usage: orvane-cli COMMAND [ARGS]   (COMMAND --help for details)\n\n");
    for (const Command& c : kCommands) std::fprintf(out, "  %s\n", c.summary);
    return out == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    // With no command, the usage goes to stderr and the status is 2.
    if (argc < 2) return Usage(stderr);
    // Only a help flag in the command position is handled here. In "orvane-cli check --help", the
    // flag is passed on to the command.
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) return Usage(stdout);
    for (const Command& c : kCommands) {
        if (std::strcmp(argv[1], c.name) != 0) continue;
        // Memory that runs out while drawing, printing or exporting ends the command with a
        // message; the input file is only ever read.
        try {
            // The handler receives only the arguments after the command name. For "orvane-cli
            // check a.str", that is {"a.str"}.
            return c.run(orvane::cli::Args(argv + 2, argv + argc));
        } catch (const std::bad_alloc&) {
            std::fprintf(stderr, "orvane-cli: %s: out of memory\n", c.name);
            return 1;
        }
    }
    // An unknown name reports the name, then lists the commands on stderr with status 2.
    std::fprintf(stderr, "orvane-cli: unknown command \"%s\"\n", argv[1]);
    return Usage(stderr);
}
