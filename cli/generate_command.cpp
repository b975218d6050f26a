// generate: a random star map, made as the Starmap Generator makes it.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "generators/starmap_generator.h"
#include "model/star_map_file.h"

namespace orvane::cli {

namespace {

// The help text: printed to stdout with status 0 for --help or -h, and to stderr just before an
// unexpected argument or a missing -o is reported.
constexpr const char* kUsage =
    "usage: orvane-cli generate -o OUT.str [--min N] [--max N] [--box X0 X1 Y0 Y1 Z0 Z1]\n"
    "                           [--population none|low|medium|dense|crowded] [--powers N]\n"
    "                           [--seed N]\n"
    "Replaces OUT.str with a random star map of between --min (default 20) and --max - 1\n"
    "(default 50, at most 1000000) systems inside the box (default -50 50 on every axis), with\n"
    "civilizations spread as --population says (default low). --powers founds N powers (default\n"
    "0, none; at most 100), each with an invented name and a capital, and grows them over the\n"
    "systems near their capitals: those systems name their power as controlling entity. The\n"
    "same --seed gives the same map; without it the map differs on every run. The fields are\n"
    "checked as the generator dialog checks them.\n";

// Every argument and field error ends the command through here: the message goes to stderr with
// the command prefix, and the status is 2.
int Fail(const std::string& message) {
    std::fprintf(stderr, "orvane-cli generate: %s\n", message.c_str());
    return 2;
}

// The loop indexes kNames by the level itself, so the civ constants must run without gaps from
// kCivNone to kCivCrowded in this array's order. Matching is exact and case sensitive: "Low" fails
// and leaves density untouched.
bool ParseDensity(std::string_view text, int& density) {
    static constexpr std::string_view kNames[] = {"none", "low", "medium", "dense", "crowded"};
    for (int level = kCivNone; level <= kCivCrowded; ++level) {
        if (text == kNames[level]) {
            density = level;
            return true;
        }
    }
    return false;
}

// Only decimal digits pass the first test, so text that strtoull would otherwise accept, such as "
// 7", "+7" or "-1", is refused, and so is an empty seed. ERANGE catches values beyond unsigned
// long long, and the second test catches values beyond 32 bits. For example, "4294967295" is taken
// and "4294967296" is refused.
bool ParseSeed(const std::string& text, std::uint32_t& seed) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > 0xffffffffull) return false;
    seed = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace

int Generate(const Args& args) {
    std::string out;
    // Options are kept as their raw texts and checked together by CheckStarmapFields after the
    // whole command line is read. Options that are not given keep the texts StarmapFieldTexts
    // starts with.
    StarmapFieldTexts fields;
    int density = kCivLow;
    bool seeded = false;
    std::uint32_t seed = 0;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // value(n) is true when n more arguments follow. An option without enough values, such as
        // "--box 1 2 3", falls through to the unexpected-argument branch and is named there.
        auto value = [&](std::size_t count) { return i + count < args.size(); };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "-o" && value(1)) {
            // A repeated option overwrites the earlier one, so the last occurrence wins.
            out = args[++i];
        } else if (a == "--min" && value(1)) {
            fields.minStars = args[++i];
        } else if (a == "--max" && value(1)) {
            fields.maxStars = args[++i];
        } else if (a == "--box" && value(6)) {
            std::string* box[] = {&fields.minX, &fields.maxX, &fields.minY,
                                  &fields.maxY, &fields.minZ, &fields.maxZ};
            // The six values fill the fields in the order X0 X1 Y0 Y1 Z0 Z1, and i is advanced
            // once per value, so the loop resumes after the last of them.
            for (std::string* field : box) *field = args[++i];
        } else if (a == "--population" && value(1)) {
            // After ++i, args[i] is the population value, so the message quotes the rejected text
            // and not the option name.
            if (!ParseDensity(args[++i], density))
                return Fail("unknown population \"" + args[i] + "\"");
        } else if (a == "--powers" && value(1)) {
            fields.powers = args[++i];
        } else if (a == "--seed" && value(1)) {
            if (!ParseSeed(args[++i], seed))
                return Fail("the seed must be a whole number below 2^32");
            seeded = true;
        } else {
            std::fputs(kUsage, stderr);
            return Fail("unexpected argument \"" + a + "\"");
        }
    }
    // There is no default output path; the map is never written unless -o is given.
    if (out.empty()) {
        std::fputs(kUsage, stderr);
        return Fail("no output file (-o OUT.str)");
    }

    const StarmapFieldCheck check = CheckStarmapFields(fields);
    // check.parameters is read only after Ok(), so generation never starts from fields that failed
    // the check.
    if (!check.Ok()) return Fail(std::string(StarmapErrorMessage(check.code)));

    // With --seed, the seeded source makes runs repeatable; without it, CRandomSource is used.
    // random lives until the function returns, so it outlives the generation that ctx drives with
    // it.
    std::unique_ptr<RandomSource> random;
    if (seeded) {
        random = std::make_unique<SeededRandomSource>(seed);
    } else {
        random = std::make_unique<CRandomSource>();
    }
    GenerationContext ctx{*random, density};
    CTeskDoc doc;
    // Running out of memory is caught here, to give a message about the system count and status 1,
    // instead of the generic message main prints.
    try {
        doc.systems = *GenerateStarmap(check.parameters, ctx);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "orvane-cli generate: not enough memory for this many systems\n");
        return 1;
    }
    // The count is read before writing, and is printed only after a successful write.
    const auto systems = doc.systems.size();
    const FileResult written = WriteStarMap(doc, out);
    if (!written.ok) {
        std::fprintf(stderr, "orvane-cli: %s\n", written.error.c_str());
        return 1;
    }
    std::printf("%s: %zu systems\n", out.c_str(), systems);
    return 0;
}

}  // namespace orvane::cli
