#include "model/settings_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// Put and Get write and read a file's exact bytes inside the test folder.
class SettingsFilesTest : public test::TempFolderTest {
protected:
    void Put(const char* name, const std::string& bytes) { test::Spit(m_dir / name, bytes); }
    std::string Get(const char* name) const { return test::Slurp(m_dir / name); }
};

// Every flag off, so that one flag set alone stands out.
DisplaySettings AllOff() {
    DisplaySettings s;
    for (bool DisplaySettings::*flag :
         {&DisplaySettings::m_bTextures, &DisplaySettings::m_bAnimation,
          &DisplaySettings::m_bDrawRings, &DisplaySettings::m_bNoAsteroidRocks,
          &DisplaySettings::m_bGrid, &DisplaySettings::m_bSoundFX, &DisplaySettings::m_bOverview,
          &DisplaySettings::m_bCentricView, &DisplaySettings::m_bText,
          &DisplaySettings::m_bLargeGrid, &DisplaySettings::m_bDisplayRoutes,
          &DisplaySettings::m_bRouteText, &DisplaySettings::m_bHighQuality,
          &DisplaySettings::m_b2DMap, &DisplaySettings::m_bLabelAll, &DisplaySettings::m_bViewZAxis,
          &DisplaySettings::m_bBlackAndWhite})
        s.*flag = false;
    return s;
}

TEST_F(SettingsFilesTest, WritesKnownSettingsByteForByte) {
    DisplaySettings s = AllOff();
    s.m_bTextures = true;
    s.m_bGrid = true;
    s.m_bText = true;
    s.m_bBlackAndWhite = true;
    s.m_fTextSize = 1.23f;
    s.m_fGasGiantScale = 0.33f;
    ASSERT_TRUE(WriteSettings(m_dir, s).ok);
    ASSERT_TRUE(WriteSpecial(m_dir, s).ok);
    // Line 4 is '1' because rocks are shown; no line end after the label size.
    EXPECT_EQ(
        Get("setting.ini"),
        "1\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n"
        "1.2");
    EXPECT_EQ(Get("special.ini"), "0.3\r\n");
}

struct FlagCase {
    const char* name;
    bool DisplaySettings::*flag;
    int line;  // 1-based line of "setting.ini"
};
// gtest prints a parameter through PrintTo, so failures name the flag instead of dumping its
// bytes.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class EachFlagAlone : public SettingsFilesTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(EachFlagAlone, IsWrittenOnItsOwnLineAndReadBack) {
    const FlagCase& c = GetParam();
    DisplaySettings s = AllOff();
    s.*c.flag = true;
    s.m_fTextSize = 0.5f;
    ASSERT_TRUE(WriteSettings(m_dir, s).ok);

    std::string expected;
    for (int line = 1; line <= 17; ++line) {
        const bool set = line == c.line;
        // Line 4 holds the asteroid flag inverted.
        expected += (line == 4 ? !set : set) ? "1\r\n" : "0\r\n";
    }
    expected += "0.5";
    EXPECT_EQ(Get("setting.ini"), expected);

    DisplaySettings back;
    ASSERT_TRUE(ReadSettings(m_dir, back).ok);
    // Only setting.ini was written here, so the gas giant scale is left out of the comparison.
    back.m_fGasGiantScale = s.m_fGasGiantScale;
    EXPECT_EQ(back, s);
}

// The last argument names each test instance after its case, for example Grid.
INSTANTIATE_TEST_SUITE_P(
    Flags, EachFlagAlone,
    ::testing::Values(FlagCase{"Textures", &DisplaySettings::m_bTextures, 1},
                      FlagCase{"Animation", &DisplaySettings::m_bAnimation, 2},
                      FlagCase{"DrawRings", &DisplaySettings::m_bDrawRings, 3},
                      FlagCase{"NoAsteroidRocks", &DisplaySettings::m_bNoAsteroidRocks, 4},
                      FlagCase{"Grid", &DisplaySettings::m_bGrid, 5},
                      FlagCase{"SoundFX", &DisplaySettings::m_bSoundFX, 6},
                      FlagCase{"Overview", &DisplaySettings::m_bOverview, 7},
                      FlagCase{"CentricView", &DisplaySettings::m_bCentricView, 8},
                      FlagCase{"Text", &DisplaySettings::m_bText, 9},
                      FlagCase{"LargeGrid", &DisplaySettings::m_bLargeGrid, 10},
                      FlagCase{"DisplayRoutes", &DisplaySettings::m_bDisplayRoutes, 11},
                      FlagCase{"RouteText", &DisplaySettings::m_bRouteText, 12},
                      FlagCase{"HighQuality", &DisplaySettings::m_bHighQuality, 13},
                      FlagCase{"Map2D", &DisplaySettings::m_b2DMap, 14},
                      FlagCase{"LabelAll", &DisplaySettings::m_bLabelAll, 15},
                      FlagCase{"ViewZAxis", &DisplaySettings::m_bViewZAxis, 16},
                      FlagCase{"BlackAndWhite", &DisplaySettings::m_bBlackAndWhite, 17}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
    const char* name;
    std::string settingText;
    std::function<void(DisplaySettings&)> expect;  // changes from AllOff() with rocks off
};
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadsSettingText : public SettingsFilesTest,
                         public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadsSettingText, AsTheLayoutSays) {
    const ReadCase& c = GetParam();
    Put("setting.ini", c.settingText);
    Put("special.ini", "0.7\n");
    // The expected result starts from what a file of all '0' lines gives: every flag off, rocks
    // off and label size 0. Each case then applies its own changes.
    DisplaySettings expected = AllOff();
    expected.m_bNoAsteroidRocks = true;  // what a line 4 other than "1" means
    expected.m_fTextSize = 0;
    expected.m_fGasGiantScale = 0.7f;
    c.expect(expected);

    DisplaySettings read;
    // A readable file, however short or odd, is read without any problem reported.
    const FileResult result = ReadSettings(m_dir, read);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(read, expected);
}

// Seventeen two-character lines, 34 characters in all: substr(8) drops the first four lines and
// substr(2) drops the first one.
const std::string k17Zeros = "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsSettingText,
    ::testing::Values(ReadCase{"LastLineWithoutLineFeed", k17Zeros + "1.5",
                               [](DisplaySettings& s) { s.m_fTextSize = 1.5f; }},
                      ReadCase{"LastLineWithLineFeed", k17Zeros + "2.5\r\n",
                               [](DisplaySettings& s) { s.m_fTextSize = 2.5f; }},
                      ReadCase{"OnlyFirstCharacterCounts",
                               "1x\n10\n0\n1junk\n" + k17Zeros.substr(8) + "3.25abc",
                               [](DisplaySettings& s) {
                                   s.m_bTextures = s.m_bAnimation = true;
                                   s.m_bNoAsteroidRocks = false;
                                   s.m_fTextSize = 3.25f;
                               }},
                      ReadCase{"LeadingSpaceIsNotOne", " 1\n" + k17Zeros.substr(2) + "1",
                               [](DisplaySettings& s) { s.m_fTextSize = 1; }},
                      ReadCase{"EmptyFlagLinesReadAsZero", "\n\n\n\n1\n\n\n\n\n\n\n\n\n\n\n\n\n1.0",
                               [](DisplaySettings& s) {
                                   s.m_bGrid = true;
                                   s.m_fTextSize = 1;
                               }},
                      ReadCase{"CrLfLines",
                               "1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1\r\n1"
                               "\r\n1\r\n1\r\n1\r\n0.8",
                               [](DisplaySettings& s) {
                                   s = DisplaySettings{true, true, true, false, true, true,
                                                       true, true, true, true,  true, true,
                                                       true, true, true, true,  true};
                                   s.m_fTextSize = 0.8f;
                                   s.m_fGasGiantScale = 0.7f;
                               }},
                      ReadCase{"ShortFileGivesEmptyLines", "1\n1\n1\n",
                               [](DisplaySettings& s) {
                                   // Lines past the third are missing and read as empty, which
                                   // gives flags off, rocks off and label size 0.
                                   s.m_bTextures = s.m_bAnimation = s.m_bDrawRings = true;
                               }},
                      ReadCase{"EmptyFile", "", [](DisplaySettings&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScaleCase {
    const char* name;
    float value;
    const char* written;
    float readBack;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class KeepsOneDecimal : public SettingsFilesTest,
                        public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(KeepsOneDecimal, LabelSizeAndGasGiantScale) {
    const ScaleCase& c = GetParam();
    DisplaySettings s;
    s.m_fTextSize = c.value;
    s.m_fGasGiantScale = c.value;
    ASSERT_TRUE(WriteSettings(m_dir, s).ok);
    ASSERT_TRUE(WriteSpecial(m_dir, s).ok);
    const std::string settingText = Get("setting.ini");
    // The label size is the text after the last line feed, since it has no line end of its own.
    EXPECT_EQ(settingText.substr(settingText.rfind('\n') + 1), c.written);
    EXPECT_EQ(Get("special.ini"), std::string(c.written) + "\r\n");

    DisplaySettings back;
    ASSERT_TRUE(ReadSettings(m_dir, back).ok);
    EXPECT_EQ(back.m_fTextSize, c.readBack);
    EXPECT_EQ(back.m_fGasGiantScale, c.readBack);
}

// Each value is written with one decimal and read back as written: 0.26 gives 0.3, 2.0 keeps its
// '.0', and -1.25 gives -1.2.
INSTANTIATE_TEST_SUITE_P(Values, KeepsOneDecimal,
                         ::testing::Values(ScaleCase{"Label123", 1.23f, "1.2", 1.2f},
                                           ScaleCase{"GasGiant33Percent", 0.33f, "0.3", 0.3f},
                                           ScaleCase{"RoundsHalfUp", 0.26f, "0.3", 0.3f},
                                           ScaleCase{"Whole", 2.0f, "2.0", 2.0f},
                                           ScaleCase{"Negative", -1.25f, "-1.2", -1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFilesTest, ShippedDefaultsAreTheBuiltInDefaults) {
    // The shipped files in the defaults folder must read exactly as a default DisplaySettings,
    // whatever the output held before.
    const fs::path shipped = fs::path(ORVANE_RES_DIR) / "defaults";
    DisplaySettings read = AllOff();
    ASSERT_TRUE(ReadSettings(shipped, read).ok);
    EXPECT_EQ(read, DisplaySettings{});

    // A folder without the files gets them recreated, byte for byte as shipped.
    DisplaySettings recreated = AllOff();
    // m_dir starts empty, so both files are missing. The defaults are used, no problem is
    // reported, and the files written must equal the shipped ones.
    const FileResult result = ReadSettings(m_dir, recreated);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.problems.empty());
    EXPECT_EQ(recreated, DisplaySettings{});
    EXPECT_EQ(Get("setting.ini"), test::Slurp(shipped / "setting.ini"));
    EXPECT_EQ(Get("special.ini"), test::Slurp(shipped / "special.ini"));
}

TEST_F(SettingsFilesTest, MissingSpecialAloneIsRecreatedAndFlagsComeFromTheFile) {
    // Only setting.ini exists. The flags and the 4.0 label size come from it, while the scale
    // takes its default and special.ini is written with that default.
    Put("setting.ini", k17Zeros + "4.0");
    DisplaySettings read;
    ASSERT_TRUE(ReadSettings(m_dir, read).ok);
    EXPECT_FALSE(read.m_bTextures);
    EXPECT_EQ(read.m_fTextSize, 4.0f);
    EXPECT_EQ(read.m_fGasGiantScale, DisplaySettings{}.m_fGasGiantScale);
    EXPECT_EQ(Get("special.ini"), "0.3\r\n");
}

TEST_F(SettingsFilesTest, MissingSettingAloneIsRecreatedAndScaleComesFromTheFile) {
    // Only special.ini exists. Its 0.9 is kept and the file is left as it was, while flags and
    // label size take their defaults and setting.ini is written.
    Put("special.ini", "0.9\r\n");
    DisplaySettings read = AllOff();
    ASSERT_TRUE(ReadSettings(m_dir, read).ok);
    DisplaySettings expected;
    expected.m_fGasGiantScale = 0.9f;
    EXPECT_EQ(read, expected);
    EXPECT_EQ(Get("special.ini"), "0.9\r\n");
    EXPECT_FALSE(Get("setting.ini").empty());
}

TEST_F(SettingsFilesTest, DefaultsThatCannotBeRecreatedAreStillUsedAndReported) {
    DisplaySettings read = AllOff();
    // Neither file can be written into a missing folder. The read still succeeds with the defaults
    // and reports one problem per file, setting.ini first.
    const FileResult result = ReadSettings(m_dir / "no such folder", read);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(read, DisplaySettings{});
    ASSERT_EQ(result.problems.size(), 2u);
    EXPECT_NE(result.problems[0].reason.find("setting.ini"), std::string::npos);
    EXPECT_NE(result.problems[1].reason.find("special.ini"), std::string::npos);
}

TEST_F(SettingsFilesTest, UnreadableSettingFileFailsAndChangesNothing) {
    // A folder named setting.ini exists but cannot be read as a file. The read fails, names it and
    // leaves the settings as AllOff, even though special.ini is readable.
    fs::create_directory(m_dir / "setting.ini");
    Put("special.ini", "0.9\n");
    DisplaySettings read = AllOff();
    const FileResult result = ReadSettings(m_dir, read);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("setting.ini"), std::string::npos);
    EXPECT_EQ(read, AllOff());
}

TEST_F(SettingsFilesTest, FailedWriteReportsAndKeepsTheOldFile) {
    // A missing folder fails the write, with an error naming setting.ini.
    const FileResult missingFolder = WriteSettings(m_dir / "no such folder", DisplaySettings{});
    EXPECT_FALSE(missingFolder.ok);
    EXPECT_NE(missingFolder.error.find("setting.ini"), std::string::npos);

    Put("setting.ini", "old");
    Put("special.ini", "old");
    Put("civ.ini", "old");
    bool settingsFailed, specialFailed, civFailed;
    {
        // While the 2-byte limit holds, each of the three writes fails and each file keeps its old
        // three bytes. The results are kept and checked after the block, once the limit is lifted.
        const test::FileSizeLimit limit(2);
        settingsFailed = !WriteSettings(m_dir, DisplaySettings{}).ok;
        specialFailed = !WriteSpecial(m_dir, DisplaySettings{}).ok;
        civFailed = !WriteCivPrototype(m_dir, CCivilization{}).ok;
    }
    EXPECT_TRUE(settingsFailed);
    EXPECT_TRUE(specialFailed);
    EXPECT_TRUE(civFailed);
    EXPECT_EQ(Get("setting.ini"), "old");
    EXPECT_EQ(Get("special.ini"), "old");
    EXPECT_EQ(Get("civ.ini"), "old");
}

// Every field gets a distinct value, so a value read into the wrong field shows up.
CCivilization SampleCiv() {
    CCivilization c;
    c.present = 1;
    c.appearance = "Tall";
    c.language = 2;
    c.age = 12345.678;
    c.founderRace = "Vaeli";
    c.shortHistory = "Came from afar";
    c.lifeSpan = 140;
    c.militaryStructure = 16;
    c.name = "Concord";
    c.notes = "Friendly";
    c.politicalStructure = 10;
    c.populationPlanet = 2.5e9;
    c.populationSystem = 3e9;
    c.racialOrigin = "Unknown";
    c.religion = 4;
    c.socialStructure = 1;
    c.techLevel = 11;
    c.mentalCapacity = 7;
    c.spaceTravelSpeed = 0.5f;
    c.values = 13;
    c.xenoTolerance = 8;
    return c;
}

// Compares field by field so that a failure names the field that differs.
void ExpectSameCiv(const CCivilization& a, const CCivilization& b) {
    EXPECT_EQ(a.present, b.present);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.founderRace, b.founderRace);
    EXPECT_EQ(a.populationPlanet, b.populationPlanet);
    EXPECT_EQ(a.populationSystem, b.populationSystem);
    EXPECT_EQ(a.appearance, b.appearance);
    EXPECT_EQ(a.racialOrigin, b.racialOrigin);
    EXPECT_EQ(a.age, b.age);
    EXPECT_EQ(a.lifeSpan, b.lifeSpan);
    EXPECT_EQ(a.religion, b.religion);
    EXPECT_EQ(a.socialStructure, b.socialStructure);
    EXPECT_EQ(a.militaryStructure, b.militaryStructure);
    EXPECT_EQ(a.politicalStructure, b.politicalStructure);
    EXPECT_EQ(a.values, b.values);
    EXPECT_EQ(a.techLevel, b.techLevel);
    EXPECT_EQ(a.mentalCapacity, b.mentalCapacity);
    EXPECT_EQ(a.language, b.language);
    EXPECT_EQ(a.xenoTolerance, b.xenoTolerance);
    EXPECT_EQ(a.shortHistory, b.shortHistory);
    EXPECT_EQ(a.notes, b.notes);
    EXPECT_EQ(a.spaceTravelSpeed, b.spaceTravelSpeed);
}

TEST_F(SettingsFilesTest, CivPrototypeIsWrittenInItsLineOrder) {
    ASSERT_TRUE(WriteCivPrototype(m_dir, SampleCiv()).ok);
    // Each value takes one line, with CRLF after each one, the last included. Whole-number fields
    // are written plain, while age, life span, the populations and travel speed get six decimals,
    // so 140 is written 140.000000.
    EXPECT_EQ(Get("civ.ini"),
              "1\r\nTall\r\n2\r\n12345.678000\r\nVaeli\r\nCame from afar\r\n140.000000\r\n16\r\n"
              "Concord\r\nFriendly\r\n10\r\n2500000000.000000\r\n3000000000.000000\r\n"
              "Unknown\r\n4\r\n1\r\n11\r\n7\r\n0.500000\r\n13\r\n8\r\n");
}

TEST_F(SettingsFilesTest, CivPrototypeRoundTripsWithLineBreaksInTextsAsSpaces) {
    // Line breaks inside a text are written as spaces, so only name and shortHistory change on the
    // way back.
    CCivilization civ = SampleCiv();
    civ.name = "Two\nLines";
    civ.shortHistory = "First\nSecond\nThird";
    civ.notes = "A/B \xC3\xA9";  // '/' and non-ASCII bytes are kept as they are
    ASSERT_TRUE(WriteCivPrototype(m_dir, civ).ok);

    CCivilization back;
    const FileResult result = ReadCivPrototype(m_dir, back);
    ASSERT_TRUE(result.ok) << result.error;
    CCivilization expected = civ;
    expected.name = "Two Lines";
    expected.shortHistory = "First Second Third";
    ExpectSameCiv(back, expected);
}

TEST_F(SettingsFilesTest, ShortCivFileGivesEmptyFieldsAndPresentFromItsFirstCharacter) {
    // '1x' gives present 1 from its first character, and '5' gives the language. The lines the
    // file lacks give the fields of a default CCivilization and replace every value SampleCiv put
    // there.
    Put("civ.ini", "1x\nLooks\n5\n");
    CCivilization read = SampleCiv();
    ASSERT_TRUE(ReadCivPrototype(m_dir, read).ok);
    CCivilization expected;
    expected.present = 1;
    expected.appearance = "Looks";
    expected.language = 5;
    ExpectSameCiv(read, expected);
}

TEST_F(SettingsFilesTest, NotPresentPrototypeComesThroughWhole) {
    // With present 0, every other field is still written and read back.
    CCivilization civ = SampleCiv();
    civ.present = 0;
    ASSERT_TRUE(WriteCivPrototype(m_dir, civ).ok);
    CCivilization read = SampleCiv();
    ASSERT_TRUE(ReadCivPrototype(m_dir, read).ok);
    ExpectSameCiv(read, civ);
}

TEST_F(SettingsFilesTest, MissingCivPrototypeFailsNamingTheFileAndChangesNothing) {
    // Unlike the settings files, a missing civ.ini is not recreated: the read fails and the
    // civilization keeps every value it had.
    CCivilization civ = SampleCiv();
    const FileResult result = ReadCivPrototype(m_dir, civ);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("civ.ini"), std::string::npos);
    ExpectSameCiv(civ, SampleCiv());
    EXPECT_FALSE(fs::exists(m_dir / "civ.ini"));
}

TEST_F(SettingsFilesTest, ShippedCivPrototypeReads) {
    // The shipped prototype is present, has a name and has a travel speed above zero.
    CCivilization civ;
    ASSERT_TRUE(ReadCivPrototype(fs::path(ORVANE_RES_DIR) / "defaults", civ).ok);
    EXPECT_EQ(civ.present, 1);
    EXPECT_FALSE(civ.name.empty());
    EXPECT_GT(civ.spaceTravelSpeed, 0);
}

TEST_F(SettingsFilesTest, RouteLengthSwitchIsASecondSpecialLineOnlyWhileOn) {
    // special.ini gets a second line '1' only while route length is on. A file with only the scale
    // line reads as off.
    DisplaySettings s;
    s.m_bRouteLength = true;
    ASSERT_TRUE(WriteSpecial(m_dir, s).ok);
    EXPECT_EQ(Get("special.ini"), "0.3\r\n1\r\n");
    ASSERT_TRUE(WriteSettings(m_dir, s).ok);
    DisplaySettings read;
    ASSERT_TRUE(ReadSettings(m_dir, read).ok);
    EXPECT_TRUE(read.m_bRouteLength);
    Put("special.ini", "0.3\r\n");  // a file from before the switch
    ASSERT_TRUE(ReadSettings(m_dir, read).ok);
    EXPECT_FALSE(read.m_bRouteLength);
}

}  // namespace
}  // namespace orvane
