#include "fuzz/fuzz_inputs.h"

#include <vector>

#include "model/settings_files.h"
#include "model/star_map_file.h"
#include "model/text_fields.h"
#include "view/bitmap_file.h"
#include "view/texture_image.h"

namespace orvane::fuzz {

namespace {

std::string_view AsText(std::span<const std::uint8_t> input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

bool ProblemsCapped(const std::vector<FileProblem>& problems) {
    return problems.size() <= kMaxProblems + 1;
}

}  // namespace

// Whatever a file holds, the records read from it cost memory in proportion to its size; what
// was read saves to a text that reads back without a problem into as many systems and bodies,
// and saves again to as many bytes (systems of equal names may change places, nothing else).
std::string CheckStarMapInput(std::span<const std::uint8_t> input) {
    const std::string_view text = AsText(input);
    std::vector<FileProblem> problems;
    const std::vector<CStarSystem> systems = ParseStarMap(text, problems);
    if (!ProblemsCapped(problems)) return "more problems listed than the cap";

    std::size_t bodies = 0, recordBytes = 0;
    for (const CStarSystem& s : systems) {
        if (s.bodies.size() < static_cast<std::size_t>(kConstructSlots))
            return "a system lost its construct slots";
        bodies += s.bodies.size();
        recordBytes += sizeof(CStarSystem) + s.bodies.size() * sizeof(CPlanet);
    }
    if (recordBytes > kRecordBytesPerFileByte * text.size() + kRecordBytesForAnyFile)
        return "records beyond the file's budget";

    const std::string saved = FormatStarMap(systems);
    std::vector<FileProblem> again;
    const std::vector<CStarSystem> reread = ParseStarMap(saved, again);
    if (!again.empty())
        return "a saved map reads back with a problem at line " + std::to_string(again[0].line) +
               ": " + again[0].reason;
    if (reread.size() != systems.size()) return "a saved map reads back to another system count";
    std::size_t rereadBodies = 0;
    for (const CStarSystem& s : reread) rereadBodies += s.bodies.size();
    // Construct slots without a construct are not saved; they come back as fresh slots.
    if (rereadBodies != bodies) return "a saved map reads back to another body count";
    if (FormatStarMap(reread).size() != saved.size()) return "a second save differs in size";
    return {};
}

// Routes read, saved and read again save to the same bytes.
std::string CheckRoutesInput(std::span<const std::uint8_t> input) {
    std::vector<FileProblem> problems;
    const std::vector<CRoute> routes = ParseRoutes(AsText(input), problems);
    if (!ProblemsCapped(problems)) return "more problems listed than the cap";
    const std::string saved = FormatRoutes(routes);
    std::vector<FileProblem> again;
    const std::vector<CRoute> reread = ParseRoutes(saved, again);
    if (!again.empty()) return "saved routes read back with a problem: " + again[0].reason;
    if (reread.size() != routes.size()) return "saved routes read back to another count";
    if (FormatRoutes(reread) != saved) return "a second save of the routes differs";
    return {};
}

// The input read as each of the three settings files: what was read saves, and a second round
// through the file text changes nothing.
std::string CheckSettingsInput(std::span<const std::uint8_t> input) {
    const std::string_view text = AsText(input);
    DisplaySettings settings;
    ParseSettingsText(text, settings);
    ParseSpecialText(text, settings);
    const std::string savedSettings = FormatSettingsText(settings);
    const std::string savedSpecial = FormatSpecialText(settings);
    DisplaySettings reread;
    ParseSettingsText(savedSettings, reread);
    ParseSpecialText(savedSpecial, reread);
    if (FormatSettingsText(reread) != savedSettings) return "setting.ini changes on a second save";
    if (FormatSpecialText(reread) != savedSpecial) return "special.ini changes on a second save";

    const std::string savedCiv = FormatCivPrototypeText(ParseCivPrototypeText(text));
    if (FormatCivPrototypeText(ParseCivPrototypeText(savedCiv)) != savedCiv)
        return "civ.ini changes on a second save";
    return {};
}

// A bitmap that loads holds the pixel rows its header promises, and converts to a texture of
// its size or fails with a reason.
std::string CheckBitmapInput(std::span<const std::uint8_t> input) {
    CDIB dib;
    const BitmapResult loaded = dib.Load(input);
    if (!loaded) return loaded.reason.empty() ? "a failed load gave no reason" : std::string();
    if (dib.Header().compression == 0 &&
        dib.Bits().size() / dib.RowBytes() < static_cast<std::uint64_t>(dib.Height()))
        return "a loaded bitmap lacks pixel rows";
    if (dib.ColorTable().size() != static_cast<std::size_t>(ColorTableSize(dib.Header())))
        return "the colour table does not match the header";
    TextureImage image;
    const BitmapResult converted = image.Load(dib);
    if (converted && image.pixels.size() != static_cast<std::size_t>(image.width) *
                                                static_cast<std::size_t>(image.height) * 3)
        return "a texture does not hold width x height pixels";
    if (!converted && converted.reason.empty()) return "a failed conversion gave no reason";
    return {};
}

}  // namespace orvane::fuzz
