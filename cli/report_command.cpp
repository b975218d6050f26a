// report: the printed reports into a PDF file, laid out exactly as "&Print..." lays them out.

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "cli/render_options.h"
#include "model/selection.h"
#include "model/star_map_file.h"
#include "model/text_fields.h"
#include "print/print_painter.h"

namespace orvane::cli {

namespace {

// Writes the usage text to standard output when help was asked for and to standard error
// otherwise, and returns the exit status (0 or 2), so callers can return its result directly.
int ReportUsage(bool help) {
    std::fprintf(
        help ? stdout : stderr,
        "usage: orvane-cli report MODE FILE.str -o OUT.pdf [options]\n"
        "MODE: simple | complete   the star map listings, with the filters:\n"
        "        --box X0 X1 Y0 Y1 Z0 Z1   only systems inside the box (bounds included)\n"
        "        --exclude-classes LETTERS  leave out these spectral classes (of OBAFGKM)\n"
        "        --exclude-types LIST       leave out these stellar types, comma-separated\n"
        "                                   numbers 0-9 and the word 'outstations'\n"
        "        --no-companions            no companion stars\n"
        "        --constructs-only          only systems with Dyson spheres or ring worlds\n"
        "      object    the data of --system NAME, or of its --body NAME\n"
        "      system    the sheet of --system NAME\n"
        "      picture   the view's picture; takes the options of 'render' (needs a display)\n"
        "--page a4|letter (default a4). --system takes the first system of that name.\n");
    return help ? 0 : 2;
}

// Fills the one %s in `format` with `what`, writes it to standard error and returns false, so a
// parser can report and stop in one statement.
bool Fail(const char* format, const std::string& what) {
    std::fprintf(stderr, format, what.c_str());
    return false;
}

// Reads the six numbers after --box in the order minX maxX minY maxY minZ maxZ, moving i past each
// one. Equal bounds pass, so "--box 0 10 -5 5 0 0" keeps only the plane z = 0.
bool ParseBox(const Args& args, std::size_t& i, PrintBox& box) {
    float* values[6] = {&box.minX, &box.maxX, &box.minY, &box.maxY, &box.minZ, &box.maxZ};
    for (float* v : values) {
        if (++i >= args.size()) return Fail("orvane-cli: --box needs six numbers%s\n", "");
        bool whole = false;
        const double value = ParseDecimal(args[i], &whole);
        // An empty argument is refused here, whatever ParseDecimal reports for it.
        if (!whole || args[i].empty())
            return Fail("orvane-cli: bad number '%s' for --box\n", args[i]);
        *v = static_cast<float>(value);
    }
    if (box.minX > box.maxX || box.minY > box.maxY || box.minZ > box.maxZ)
        return Fail("orvane-cli: %s\n", kPrintBoxOrderMessage);
    return true;
}

// Each letter's position in "OBAFGKM" is its index in classExcluded, so 'G' sets index 4.
// Lower-case letters are refused, a repeated letter sets the same flag again, and an empty string
// excludes nothing. The c == 0 test is needed because strchr also finds the string's terminating
// zero.
bool ParseClasses(const std::string& letters, PrintSettings& settings) {
    for (char c : letters) {
        const char* at = std::strchr("OBAFGKM", c);
        if (!at || c == 0) return Fail("orvane-cli: unknown spectral class in '%s'\n", letters);
        settings.classExcluded[at - "OBAFGKM"] = true;
    }
    return true;
}

bool ParseTypes(const std::string& list, PrintSettings& settings) {
    std::size_t start = 0;
    // Using <= also reads the piece after the last comma. So "1," and an empty list each yield an
    // empty item, which is refused.
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        const std::string item = list.substr(start, end - start);
        bool whole = false;
        const int type = ParseInteger(item, &whole);
        // The word is tried first, so "outstations" never reaches the number test. For
        // "3,outstations", item "3" sets typeExcluded[3] and the word sets kOutstationExclusion.
        if (item == "outstations")
            settings.typeExcluded[kOutstationExclusion] = true;
        else if (whole && !item.empty() && type >= 0 && type <= 9)
            settings.typeExcluded[type] = true;
        else
            return Fail("orvane-cli: unknown stellar type '%s'\n", item);
        // When the last item ended at the string's end, start becomes size + 1 and the loop stops.
        start = end + 1;
    }
    return true;
}

// The index of the first body whose name matches byte for byte, or -1.
int FindBody(const CStarSystem& system, const std::string& name) {
    for (std::size_t b = 0; b < system.bodies.size(); ++b)
        if (system.bodies[b].name == name) return static_cast<int>(b);
    return -1;
}

}  // namespace

// Parses the mode and options, reads the map, turns --system and --body into a selection, then
// prints the job to a PDF. Argument errors exit with 2; an unreadable map, a missing name or a
// failed print exits with 1.
int Report(const Args& args) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) return ReportUsage(true);
    if (args.size() < 2) return ReportUsage(false);
    // A mode's index here is cast directly to PrintMode, so this order follows that enum.
    static constexpr const char* kModes[] = {"simple", "complete", "object", "system", "picture"};
    PrintSettings settings;
    int mode = -1;
    for (int m = 0; m < 5; ++m)
        if (args[0] == kModes[m]) mode = m;
    if (mode < 0) {
        std::fprintf(stderr, "orvane-cli: unknown report mode '%s'\n", args[0].c_str());
        return ReportUsage(false);
    }
    settings.m_nPrintMode = static_cast<PrintMode>(mode);
    const bool picture = settings.m_nPrintMode == PrintMode::Graphics;
    // simple and complete are the modes whose index is no higher than CompleteStarmap's.
    const bool listing = mode <= static_cast<int>(PrintMode::CompleteStarmap);

    std::string input, output, bodyName;
    RenderOptions render;
    // On paper the picture is drawn at a print resolution unless --size asks otherwise.
    if (picture) render.width = kPictureSide, render.height = kPictureSide * 3 / 4;
    QPageSize::PageSizeId page = QPageSize::A4;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but comes last fails hasValue and falls to the later
        // branches, where it is refused as unexpected (or offered to ReadRenderOption for
        // picture).
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") return ReportUsage(true);
        if (a == "-o" && hasValue) {
            output = args[++i];
        } else if (a == "--page" && hasValue) {
            const std::string& name = args[++i];
            if (name != "a4" && name != "letter") {
                std::fprintf(stderr, "orvane-cli: unknown page '%s' (a4 or letter)\n",
                             name.c_str());
                return 2;
            }
            page = name == "a4" ? QPageSize::A4 : QPageSize::Letter;
        } else if (listing && a == "--box") {
            if (!ParseBox(args, i, settings.box)) return 2;
            settings.m_bPrintBoxOnly = true;
        } else if (listing && a == "--exclude-classes" && hasValue) {
            if (!ParseClasses(args[++i], settings)) return 2;
        } else if (listing && a == "--exclude-types" && hasValue) {
            if (!ParseTypes(args[++i], settings)) return 2;
        } else if (listing && a == "--no-companions") {
            settings.m_bNoCompanions = true;
        } else if (listing && a == "--constructs-only") {
            settings.m_bDysonOnly = true;
        } else if (!listing && !picture && a == "--system" && hasValue) {
            render.systemName = args[++i];
        } else if (mode == static_cast<int>(PrintMode::SelectedObject) && a == "--body" &&
                   hasValue) {
            bodyName = args[++i];
        } else if (picture) {
            // `continue` inside the switch moves on to the next argument. NotMine falls through,
            // so the argument can still be taken as the input file.
            switch (ReadRenderOption(args, i, render)) {
                case OptionRead::Taken:
                    continue;
                case OptionRead::Bad:
                    return 2;
                case OptionRead::NotMine:
                    break;
            }
            // Only one input file is allowed; a second bare word is refused.
            if (a.empty() || a[0] == '-' || !input.empty()) {
                std::fprintf(stderr, "orvane-cli: unexpected argument '%s'\n", a.c_str());
                return ReportUsage(false);
            }
            input = a;
        } else if (!a.empty() && a[0] != '-' && input.empty()) {
            input = a;
        } else {
            std::fprintf(stderr, "orvane-cli: unexpected argument '%s' for %s\n", a.c_str(),
                         kModes[mode]);
            return ReportUsage(false);
        }
    }
    if (input.empty() || output.empty()) return ReportUsage(false);
    if (picture && !RenderOptionsAgree(render)) return 2;
    // --body is read only in object mode, and it names a body inside the --system system.
    if (!bodyName.empty() && render.systemName.empty()) {
        std::fprintf(stderr, "orvane-cli: --body needs --system\n");
        return 2;
    }

    CTeskDoc doc;
    const FileResult read = ReadStarMap(doc, input);
    if (!read.ok) {
        std::fprintf(stderr, "orvane-cli: %s\n", read.error.c_str());
        return 1;
    }

    Selection where;
    // Picture mode skips this lookup, because RenderPicture finds its own system.
    if (!picture && !render.systemName.empty()) {
        const int system = FindSystem(doc, render.systemName);
        if (system < 0) {
            std::fprintf(stderr, "orvane-cli: no system named '%s' in %s\n",
                         render.systemName.c_str(), input.c_str());
            return 1;
        }
        where = Selection::OnMap(system);
        if (settings.m_nPrintMode == PrintMode::CurrentSystem)
            where = Selection::InSystem(system, PICK_NONE);
        if (!bodyName.empty()) {
            const int body = FindBody(doc.systems[system], bodyName);
            if (body < 0) {
                std::fprintf(stderr, "orvane-cli: no body named '%s' in %s\n", bodyName.c_str(),
                             render.systemName.c_str());
                return 1;
            }
            where = Selection::InSystem(system, BodyPickName(body));
        }
    }

    // OpenGL and a display are needed only for picture. The application object is created here,
    // before the printer and any painting.
    const auto app = StartGui(picture);
    if (!app) return 1;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(output));
    printer.setPageSize(QPageSize(page));
    printer.setPageOrientation(QPageLayout::Portrait);
    UseReportMargins(printer);
    // The picture is made by a lambda that holds render, doc and input by reference, so the job
    // must not outlive this function. The last part is the file stem: "maps/home.str" gives
    // "home".
    const PrintJob job{doc, settings, where,
                       [&] { return RenderPicture(render, doc, input, true); },
                       std::filesystem::path(input).stem().string()};
    // PrintPrecondition and PrintTo both return an empty string on success, and the text of the
    // problem otherwise.
    if (const std::string missing = PrintPrecondition(job); !missing.empty()) {
        std::fprintf(stderr, "orvane-cli: %s\n", missing.c_str());
        return 1;
    }
    if (const std::string failed = PrintTo(printer, job); !failed.empty()) {
        std::fprintf(stderr, "orvane-cli: %s (%s)\n", failed.c_str(), output.c_str());
        return 1;
    }
    return 0;
}

}  // namespace orvane::cli
