/*
 * Converts the view's display settings and the civilization prototype to and from the
 * position-keyed line texts of three small files, and reads or writes those files whole. The
 * Format functions produce each text and the Parse functions read it back, so a file recreated
 * from the defaults and a file read from disk pass through the same parser. One table drives the
 * 17 flag lines in both directions, so their order is stated once. ReadSettings reads the settings
 * file before the special file, and skips the second when the first exists but cannot be read.
 */
#include "model/settings_files.h"

#include <array>
#include <string>
#include <string_view>
#include <system_error>

#include "model/text_fields.h"

namespace orvane {

namespace fs = std::filesystem;

namespace {

// The flags of "setting.ini" in line order. The asteroid line is stored inverted: '1' there
// means rocks are shown.
struct FlagLine {
    // Pointer to the DisplaySettings member that this line holds.
    bool DisplaySettings::*flag;
    // Both directions compare against this with !=, which flips the stored value only on lines
    // marked true.
    bool inverted;
};

// The array order is the file's line order, and parsing is purely positional: inserting or moving
// an entry would shift every later flag and the label size line, so existing files would load into
// the wrong members.
constexpr std::array<FlagLine, 17> kFlagLines{{
    {&DisplaySettings::m_bTextures, false},
    {&DisplaySettings::m_bAnimation, false},
    {&DisplaySettings::m_bDrawRings, false},
    {&DisplaySettings::m_bNoAsteroidRocks, true},
    {&DisplaySettings::m_bGrid, false},
    {&DisplaySettings::m_bSoundFX, false},
    {&DisplaySettings::m_bOverview, false},
    {&DisplaySettings::m_bCentricView, false},
    {&DisplaySettings::m_bText, false},
    {&DisplaySettings::m_bLargeGrid, false},
    {&DisplaySettings::m_bDisplayRoutes, false},
    {&DisplaySettings::m_bRouteText, false},
    {&DisplaySettings::m_bHighQuality, false},
    {&DisplaySettings::m_b2DMap, false},
    {&DisplaySettings::m_bLabelAll, false},
    {&DisplaySettings::m_bViewZAxis, false},
    {&DisplaySettings::m_bBlackAndWhite, false},
}};

// Only the first character of a flag line counts; anything but '1' (an empty line too) is 0.
bool FirstIsOne(std::string_view line) { return !line.empty() && line.front() == '1'; }

// Lines missing at the end of a short file read as empty.
std::string_view NextLine(LineReader& reader) {
    // Starts empty so that a Next that yields no line returns the empty view, which FirstIsOne
    // reads as false.
    std::string_view line;
    reader.Next(line);
    return line;
}

}  // namespace

std::string FormatSettingsText(const DisplaySettings& settings) {
    std::string out;
    LineWriter writer(out);
    // Each line is the member compared with `inverted`: m_bNoAsteroidRocks false gives false !=
    // true, written "1".
    for (const FlagLine& line : kFlagLines)
        writer.Raw((settings.*line.flag != line.inverted) ? "1" : "0").EndLine();
    // The label size is the last line and has no line end after it.
    writer.BareFixed(settings.m_fTextSize, 1);
    return out;
}

// Reads the 17 flag lines and then the size line, and ignores any lines after them. Every flag
// member is overwritten. A missing line reads as off, except on the inverted line: an empty
// asteroid line gives false != true, so m_bNoAsteroidRocks becomes true.
void ParseSettingsText(std::string_view text, DisplaySettings& settings) {
    LineReader reader(text);
    for (const FlagLine& line : kFlagLines)
        settings.*line.flag = FirstIsOne(NextLine(reader)) != line.inverted;
    settings.m_fTextSize = static_cast<float>(ParseDecimal(NextLine(reader)));
}

// The second line is written only while the switch is on, so with it off the text is one line.
// ParseSpecialText reads that missing line as empty, giving false, so both forms read back to the
// same value.
std::string FormatSpecialText(const DisplaySettings& settings) {
    std::string out;
    LineWriter writer(out);
    writer.BareFixed(settings.m_fGasGiantScale, 1).EndLine();
    if (settings.m_bRouteLength) writer.Raw("1").EndLine();
    return out;
}

// Sets only the two special members, so the flags already parsed from the settings file stay as
// they are.
void ParseSpecialText(std::string_view text, DisplaySettings& settings) {
    LineReader reader(text);
    settings.m_fGasGiantScale = static_cast<float>(ParseDecimal(NextLine(reader)));
    settings.m_bRouteLength = FirstIsOne(NextLine(reader));
}

namespace {

// True only when exists reports no file and no error. If the check itself fails, the file counts
// as present, so ReadOrRecreate tries to read it and reports that failure instead of writing over
// it.
bool IsMissing(const fs::path& path) {
    std::error_code ec;
    return !fs::exists(path, ec) && !ec;
}

// Reads one of the two settings files into `settings`; one that does not exist is written from
// the defaults first. False, with `result` the failure, when the file exists but cannot be read.
bool ReadOrRecreate(const fs::path& path, std::string (*format)(const DisplaySettings&),
                    void (*parse)(std::string_view, DisplaySettings&), DisplaySettings& settings,
                    FileResult& result) {
    std::string text;
    if (IsMissing(path)) {
        // The defaults go through their file text, so that only this file's values change.
        text = format(DisplaySettings{});
        // A failed write of the defaults is only a problem. The default text is still parsed and
        // true is returned, so the next file is still read.
        const FileResult written = WriteFileAtomically(path, text);
        if (!written.ok) result.problems.push_back({0, written.error});
    } else {
        FileResult read = ReadWholeFile(path, text);
        if (!read.ok) {
            // The read's result replaces whatever `result` held, including any problems an earlier
            // file added; `settings` is not parsed into.
            result = std::move(read);
            return false;
        }
    }
    parse(text, settings);
    return true;
}

}  // namespace

FileResult ReadSettings(const fs::path& folder, DisplaySettings& settings) {
    FileResult result;
    // The special file is read only after the settings file succeeded; both calls add their
    // problems to one result.
    if (ReadOrRecreate(folder / kSettingsFileName, FormatSettingsText, ParseSettingsText, settings,
                       result))
        ReadOrRecreate(folder / kSpecialFileName, FormatSpecialText, ParseSpecialText, settings,
                       result);
    return result;
}

FileResult WriteSettings(const fs::path& folder, const DisplaySettings& settings) {
    // Writes only the settings file; the special file has its own writer, so saving one never
    // rewrites the other.
    return WriteFileAtomically(folder / kSettingsFileName, FormatSettingsText(settings));
}

FileResult WriteSpecial(const fs::path& folder, const DisplaySettings& settings) {
    return WriteFileAtomically(folder / kSpecialFileName, FormatSpecialText(settings));
}

// Reads the 21 lines in the order FormatCivPrototypeText writes them. Each lambda call consumes
// one line, so the order of the statements below is the file's line order.
CCivilization ParseCivPrototypeText(std::string_view text) {
    LineReader reader(text);
    auto text_line = [&] { return std::string(NextLine(reader)); };
    auto int_line = [&] { return ParseInteger(NextLine(reader)); };
    auto real_line = [&] { return ParseDecimal(NextLine(reader)); };

    CCivilization loaded;
    // Only the first character counts, and present becomes exactly 1 or 0.
    loaded.present = FirstIsOne(NextLine(reader)) ? 1 : 0;
    loaded.appearance = text_line();
    loaded.language = int_line();
    loaded.age = real_line();
    loaded.founderRace = text_line();
    loaded.shortHistory = text_line();
    loaded.lifeSpan = real_line();
    loaded.militaryStructure = int_line();
    loaded.name = text_line();
    loaded.notes = text_line();
    loaded.politicalStructure = int_line();
    loaded.populationPlanet = real_line();
    loaded.populationSystem = real_line();
    loaded.racialOrigin = text_line();
    loaded.religion = int_line();
    loaded.socialStructure = int_line();
    loaded.techLevel = int_line();
    loaded.mentalCapacity = int_line();
    // The parsed double is narrowed to the member's float.
    loaded.spaceTravelSpeed = static_cast<float>(real_line());
    loaded.values = int_line();
    loaded.xenoTolerance = int_line();
    return loaded;
}

FileResult ReadCivPrototype(const fs::path& folder, CCivilization& civ) {
    std::string text;
    FileResult read = ReadWholeFile(folder / kCivPrototypeFileName, text);
    // On a failed read `civ` is not assigned. A file that was read replaces every field, and
    // missing lines read as empty.
    if (!read.ok) return read;
    civ = ParseCivPrototypeText(text);
    return read;
}

// Reals are written with six decimals and integers bare, one value per line, in the reading order
// of ParseCivPrototypeText.
std::string FormatCivPrototypeText(const CCivilization& civ) {
    std::string out;
    LineWriter w(out);
    auto text = [&](const std::string& value) { w.WholeLine(value).EndLine(); };
    auto whole = [&](int value) { w.BareInt(value).EndLine(); };
    auto real = [&](double value) { w.BareFixed(value, 6).EndLine(); };

    // Any present value other than 1 is written as "0".
    w.Raw(civ.present == 1 ? "1" : "0").EndLine();
    text(civ.appearance);
    whole(civ.language);
    real(civ.age);
    text(civ.founderRace);
    text(civ.shortHistory);
    real(civ.lifeSpan);
    whole(civ.militaryStructure);
    text(civ.name);
    text(civ.notes);
    whole(civ.politicalStructure);
    real(civ.populationPlanet);
    real(civ.populationSystem);
    text(civ.racialOrigin);
    whole(civ.religion);
    whole(civ.socialStructure);
    whole(civ.techLevel);
    whole(civ.mentalCapacity);
    real(civ.spaceTravelSpeed);
    whole(civ.values);
    whole(civ.xenoTolerance);
    return out;
}

FileResult WriteCivPrototype(const fs::path& folder, const CCivilization& civ) {
    return WriteFileAtomically(folder / kCivPrototypeFileName, FormatCivPrototypeText(civ));
}

}  // namespace orvane
