/*
 * Tests the star-catalogue import. ReadCsvHeader yields the column names, MapColumnsByName or a
 * hand-built ColumnMapping picks the columns, and ReadStarCatalogue turns the rows into
 * CStarSystems with counts of rows read, skipped and joined as companions. Most cases use the HYG
 * sample from test support. Bad input either stops the whole import with a message naming the line
 * and column, or, with skipBadRows, is counted and listed while the import continues.
 */
#include "exchange/star_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tests/support/hyg_sample.h"

namespace orvane {
namespace {

using test::HygCsv;
using test::HygSampleStars;
using test::HygStar;

// A mapping that is passed in replaces the name-based one. Either way the header must read without
// error.
StarCatalogue Read(const std::string& text, const CatalogueOptions& options = {},
                   std::optional<ColumnMapping> mapping = std::nullopt) {
    std::string error;
    const std::vector<std::string> header = ReadCsvHeader(text, error);
    EXPECT_EQ(error, "");
    return ReadStarCatalogue(text, mapping ? *mapping : MapColumnsByName(header), options);
}

// Systems are keyed by DisplayName, so a repeated name keeps only the last such system. The tests
// rely on names being unique.
std::map<std::string, const CStarSystem*> ByName(const StarCatalogue& c) {
    std::map<std::string, const CStarSystem*> systems;
    for (const CStarSystem& s : c.systems) systems[s.DisplayName()] = &s;
    return systems;
}

double Distance(const CStar& s) { return std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z); }

TEST(StarCatalogue, FindsHygAndAtHygColumnsByName) {
    // Names are matched ignoring case and surrounding spaces, so "X" and " y " map to X and Y. A
    // column that is not found maps to -1.
    const ColumnMapping hyg = MapColumnsByName({"id", "hip", "proper", "X", " y ", "z", "dist"});
    EXPECT_EQ(hyg[StarColumn::Id], 0);
    EXPECT_EQ(hyg[StarColumn::Proper], 2);
    EXPECT_EQ(hyg[StarColumn::X], 3);
    EXPECT_EQ(hyg[StarColumn::Y], 4);
    EXPECT_EQ(hyg[StarColumn::Dist], 6);
    EXPECT_EQ(hyg[StarColumn::Mag], -1);
    // AT-HYG's x0, y0 and z0 are accepted as position columns. The empty result of MissingColumns
    // shows that every column needed with default options was found.
    const ColumnMapping atHyg = MapColumnsByName(
        {"id", "tyc", "gaia", "proper", "ra", "dec", "dist", "x0", "y0", "z0", "mag", "spect"});
    EXPECT_EQ(atHyg[StarColumn::X], 7);
    EXPECT_EQ(atHyg[StarColumn::Z], 9);
    EXPECT_EQ(atHyg[StarColumn::Spect], 11);
    EXPECT_EQ(MissingColumns(atHyg, {}), "");
}

TEST(StarCatalogue, HygSampleBecomesSystemsInLightYears) {
    const StarCatalogue c = Read(HygCsv(HygSampleStars()));
    ASSERT_EQ(c.error, "");
    // 15 rows = 12 systems + 2 companions + 1 row skipped for unknown distance.
    EXPECT_EQ(c.rowsRead, 15);
    EXPECT_EQ(c.skipped.unknownDistance, 1);  // "Nowhere"
    EXPECT_EQ(c.skipped.Total(), 1);
    EXPECT_EQ(c.companions, 2);  // Alpha Centauri B and Proxima
    const auto systems = ByName(c);
    EXPECT_EQ(systems.size(), 12u);
    for (const char* name :
         {"Sol", "Rigil Kentaurus", "Barnard's Star", "Sirius", "Gl 244B", "Eps Eri", "61 Cyg",
          "Gl 411", "HIP 36208", "HD 12345", "HYG 119500", "Betelgeuse"})
        EXPECT_TRUE(systems.count(name)) << name;

    // 1 pc = 3.261564 ly, and the direction kept: Sirius lies south (z < 0) near RA 6.75 h.
    const CStar& sirius = systems.at("Sirius")->stars[0];
    // 2.6371 pc × 3.261564 ly/pc ≈ 8.601 ly.
    EXPECT_NEAR(Distance(sirius), 2.6371 * 3.261564, 1e-3);
    EXPECT_LT(sirius.z, 0);
    EXPECT_GT(sirius.y, 0);
    EXPECT_EQ(sirius.constellation, "CMa");
    EXPECT_EQ(sirius.spectralClass, 'A');
    EXPECT_EQ(sirius.stellarType, kMainSequence);
    EXPECT_EQ(sirius.starName, "Sirius");
    // The expected mass is 2.0 scaled by 1.989, i.e. 3.978.
    EXPECT_NEAR(sirius.mass, 2.0 * 1.989, 1e-5);

    const CStar& sol = systems.at("Sol")->stars[0];
    // An exact comparison: Sol must sit at the origin with no rounding.
    EXPECT_EQ(Distance(sol), 0);
    EXPECT_EQ(sol.spectralClass, 'G');
    EXPECT_EQ(systems.at("Barnard's Star")->stars[0].stellarType, kSubDwarf);
    EXPECT_EQ(systems.at("Betelgeuse")->stars[0].stellarType, kSuperGiant);
    // Imported systems are like new ones: the three construct slots and nothing else.
    EXPECT_EQ(systems.at("Sol")->bodies.size(), 3u);
    EXPECT_EQ(systems.at("Sol")->bodies[2].type, kGiantConstructType);
}

TEST(StarCatalogue, CompanionsJoinTheirPrimaryWithTheirDistanceInAu) {
    const StarCatalogue c = Read(HygCsv(HygSampleStars()));
    const auto systems = ByName(c);
    const CStarSystem& alpha = *systems.at("Rigil Kentaurus");
    EXPECT_EQ(alpha.stars[1].starName, "Alp-2 Cen");
    EXPECT_EQ(alpha.stars[1].spectralClass, 'K');
    EXPECT_EQ(alpha.stars[1].stellarType, kMainSequence);
    EXPECT_NEAR(alpha.stars[1].mass, 0.7 * 1.989, 1e-5);
    EXPECT_EQ(alpha.stars[2].starName, "Proxima Centauri");
    // Proxima sits some 13,000 AU from its primary (0.21 ly); Alpha Centauri B, in this
    // sample's rounded coordinates, within a few hundred.
    EXPECT_NEAR(alpha.stars[2].distanceAU, 13000, 2500);
    EXPECT_LT(alpha.stars[1].distanceAU, 1000);
    // A joined companion gets no system of its own.
    EXPECT_FALSE(systems.count("Proxima Centauri"));
    // A white dwarf has no class letter, and a companion without one would be dropped when the
    // map is read back: Sirius B stays a system of its own.
    EXPECT_FALSE(CompanionPresent(systems.at("Sirius")->stars[1]));
    EXPECT_EQ(systems.at("Gl 244B")->stars[0].stellarType, kDwarf);
}

TEST(StarCatalogue, AtMostTwoCompanionsAndOnlyToAStarOfTheImport) {
    // B, C and D carry 1, Main's id, in their last field. Orphan carries 77, which matches no
    // row's id. With two companion slots, D stays a system of its own, as does Orphan, so 3
    // systems result.
    std::vector<HygStar> stars = {
        {"1", "", "", "", "Main", 1, 1, 5, 1, "G2V", "", "", "", "1"},
        {"2", "", "", "", "B", 1, 1, 5.001, 1, "K2V", "", "", "", "1"},
        {"3", "", "", "", "C", 1, 1, 5.002, 1, "M2V", "", "", "", "1"},
        {"4", "", "", "", "D", 1, 1, 5.003, 1, "M3V", "", "", "", "1"},
        {"5", "", "", "", "Orphan", 2, 2, 6, 1, "M3V", "", "", "", "77"},
    };
    const StarCatalogue c = Read(HygCsv(stars));
    const auto systems = ByName(c);
    ASSERT_EQ(c.systems.size(), 3u);
    EXPECT_EQ(systems.at("Main")->stars[1].starName, "B");
    EXPECT_EQ(systems.at("Main")->stars[2].starName, "C");
    EXPECT_TRUE(systems.count("D"));
    EXPECT_TRUE(systems.count("Orphan"));
}

TEST(StarCatalogue, DistanceAndMagnitudeFilters) {
    CatalogueOptions options;
    options.withinLy = 10;
    StarCatalogue c = Read(HygCsv(HygSampleStars()), options);
    ASSERT_EQ(c.error, "");
    for (const CStarSystem& s : c.systems) EXPECT_LE(Distance(s.stars[0]), 10) << s.DisplayName();
    // Within 10 ly: Sol, Alpha Centauri (with Proxima), Barnard's Star, Sirius and Sirius B,
    // Gl 411; Eps Eri (10.5), 61 Cyg, HIP 36208, HD 12345, HYG 119500, Betelgeuse are farther.
    EXPECT_EQ(c.systems.size(), 6u);
    EXPECT_EQ(c.skipped.farther, 6);
    EXPECT_EQ(c.skipped.unknownDistance, 1);

    // Reset so that withinLy does not carry over into the magnitude run.
    options = {};
    options.maxMagnitude = 4;
    c = Read(HygCsv(HygSampleStars()), options);
    const auto systems = ByName(c);
    EXPECT_EQ(c.skipped.fainter, 8);
    EXPECT_TRUE(systems.count("Sol") && systems.count("Sirius") && systems.count("Eps Eri") &&
                systems.count("Betelgeuse"));
    // Proxima (11.0) is left out, Alpha Centauri B (1.35) still joins its primary.
    EXPECT_EQ(systems.at("Rigil Kentaurus")->stars[1].starName, "Alp-2 Cen");
    // The magnitude filter applies to companions too: Proxima's slot stays empty, not filled by a
    // later star.
    EXPECT_FALSE(CompanionPresent(systems.at("Rigil Kentaurus")->stars[2]));
}

TEST(StarCatalogue, PositionFromRightAscensionDeclinationAndDistance) {
    // Right ascension is in hours (6 h points along +y) and declination in degrees (90 points
    // along +z).
    const std::string text =
        "name,ra,dec,dist\n"
        "East,6,0,2\n"     // RA 6 h: +y
        "North,0,90,3\n"   // the pole: +z
        "Origin,0,0,1\n";  // RA 0: +x
    ColumnMapping m;
    m[StarColumn::Proper] = 0, m[StarColumn::Ra] = 1, m[StarColumn::Dec] = 2,
    m[StarColumn::Dist] = 3;
    // With LightYears, dist is used as it stands and is not converted from parsecs.
    m.unit = CoordinateUnit::LightYears;
    const StarCatalogue c = Read(text, {}, m);
    ASSERT_EQ(c.error, "");
    const auto systems = ByName(c);
    const CStar& east = systems.at("East")->stars[0];
    EXPECT_NEAR(east.x, 0, 1e-5);
    EXPECT_NEAR(east.y, 2, 1e-5);
    EXPECT_NEAR(systems.at("North")->stars[0].z, 3, 1e-5);
    EXPECT_NEAR(systems.at("Origin")->stars[0].x, 1, 1e-5);
    // The HYG sample read both ways puts every star at the same place.
    std::string hyg = HygCsv(HygSampleStars());
    std::string error;
    ColumnMapping spherical = MapColumnsByName(ReadCsvHeader(hyg, error));
    // Dropping the mapping of x, y and z makes the reader compute positions from ra, dec and dist
    // instead.
    spherical[StarColumn::X] = spherical[StarColumn::Y] = spherical[StarColumn::Z] = -1;
    const StarCatalogue cartesian = Read(hyg), fromAngles = Read(hyg, {}, spherical);
    const auto a = ByName(cartesian), b = ByName(fromAngles);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, system] : a) {
        EXPECT_NEAR(system->stars[0].x, b.at(name)->stars[0].x, 1e-3) << name;
        EXPECT_NEAR(system->stars[0].z, b.at(name)->stars[0].z, 1e-3) << name;
    }
}

// A row with x, y and z all empty takes its position from its ra, dec and dist; the other rows
// keep theirs, and a row with only some of them empty is malformed.
TEST(StarCatalogue, RowWithEmptyXyzTakesItsPositionFromTheAngles) {
    struct Case {
        const char* name;
        const char* position;  // x, y, z, ra, dec, dist
        double x, y, z;
    };
    const Case cases[] = {
        {"Given", "1,2,3,6,0,2", 1, 2, 3},
        {"East", ",,,6,0,2", 0, 2, 0},
        {"North", " , ,\t,0,90,3", 0, 0, 3},
        {"Origin", ",,,0,0,1", 1, 0, 0},
    };
    std::string text = "name,x,y,z,ra,dec,dist\n";
    for (const Case& c : cases) text += std::string(c.name) + "," + c.position + "\n";
    std::string error;
    ColumnMapping m = MapColumnsByName(ReadCsvHeader(text, error));
    // Proper is set to column 0 by hand so that "name" supplies the display names.
    m[StarColumn::Proper] = 0;
    m.unit = CoordinateUnit::LightYears;
    const StarCatalogue c = Read(text, {}, m);
    ASSERT_EQ(c.error, "");
    const auto systems = ByName(c);
    for (const Case& expected : cases) {
        ASSERT_TRUE(systems.count(expected.name)) << expected.name;
        const CStar& star = systems.at(expected.name)->stars[0];
        EXPECT_NEAR(star.x, expected.x, 1e-5) << expected.name;
        EXPECT_NEAR(star.y, expected.y, 1e-5) << expected.name;
        EXPECT_NEAR(star.z, expected.z, 1e-5) << expected.name;
    }

    // A HYG row whose x, y, z are blanked lands where the full row puts it.
    const HygStar sirius = HygSampleStars()[5];
    std::string row = test::HygRow(sirius);
    std::vector<std::string> fields;
    // A plain split on every comma, which the loop below rejoins the same way.
    for (std::size_t start = 0;;) {
        const std::size_t comma = row.find(',', start);
        fields.push_back(row.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    fields[17] = fields[18] = fields[19] = "";  // x, y, z
    std::string blanked;
    for (const std::string& f : fields) blanked += (blanked.empty() ? "" : ",") + f;
    const std::string header = std::string(test::kHygHeader) + "\n";
    const StarCatalogue full = Read(header + row + "\n"),
                        fromAngles = Read(header + blanked + "\n");
    ASSERT_EQ(fromAngles.error, "");
    ASSERT_EQ(fromAngles.systems.size(), 1u);
    EXPECT_NEAR(fromAngles.systems[0].stars[0].x, full.systems[0].stars[0].x, 1e-3);
    EXPECT_NEAR(fromAngles.systems[0].stars[0].y, full.systems[0].stars[0].y, 1e-3);
    EXPECT_NEAR(fromAngles.systems[0].stars[0].z, full.systems[0].stars[0].z, 1e-3);

    // Only some of x, y, z given, or no dist to work from: the row is malformed.
    const std::pair<std::string, std::string> bad[] = {
        {"name,x,y,z,ra,dec,dist\nHalf,1,,3,6,0,2\n", "line 2, column \"y\": no value"},
        {"name,x,y,z,ra,dec\nNoDist,,,,6,0\n", "line 2, column \"x\": no value"},
    };
    for (const auto& [csv, message] : bad) {
        ColumnMapping mapping = MapColumnsByName(ReadCsvHeader(csv, error));
        mapping[StarColumn::Proper] = 0;
        const StarCatalogue read = ReadStarCatalogue(csv, mapping, {});
        EXPECT_EQ(read.error, message);
        EXPECT_TRUE(read.badRow) << message;
    }
}

// badRow is true when one data row is at fault, and false when the file or its header as a whole
// cannot be used.
TEST(StarCatalogue, BadInputNamesLineAndColumnAndImportsNothing) {
    const std::string header = std::string(test::kHygHeader) + "\n";
    const std::string good = test::HygRow(HygSampleStars()[1]) + "\n";
    std::string badNumber = test::HygRow(HygSampleStars()[3]);
    // Replaces the sample star's dist, comma-delimited so as to match only that field, with a
    // value that does not parse.
    badNumber.replace(badNumber.find(",1.2959,"), 8, ",1.2x59,");
    struct Case {
        const char* name;
        std::string text;
        std::string error;  // a part of the message
        bool badRow;
    };
    const Case cases[] = {
        {"number", header + good + badNumber + "\n",
         "line 3, column \"dist\": \"1.2x59\" is not a number", true},
        {"too few fields", header + good + "1,2,3\n",
         "line 3: the row has 3 of 37 fields; column \"hr\" is missing", true},
        {"missing column", "id,proper,mag\n1,Sol,0\n", "There is no column \"x\"", false},
        {"no names", "x,y,z\n1,2,3\n", "There is no column \"proper\"", false},
        {"not CSV", header + good + "\"unclosed,1\n", "line 3: a quoted field is not closed",
         false},
        {"binary", std::string("x,y,z\n1,2,\0\n", 12), "not a CSV text file", false},
        {"empty", "", "The file is empty", false},
    };
    // ReadCsvHeader alone: on failure it returns no names, and the error starts with the given
    // message.
    const std::pair<std::string, std::string> notTables[] = {
        {"\n\n3/G/0.000000/0.000000/Sol/\n", "line 3: this is not a CSV table"},
        {"\"open\n", "line 1: a quoted field is not closed"},
        {"", "The file is empty"},
    };
    for (const auto& [text, message] : notTables) {
        std::string error;
        EXPECT_TRUE(ReadCsvHeader(text, error).empty());
        // rfind(message, 0) returning 0 means the error starts with the message.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
    for (const Case& c : cases) {
        std::string headerError;
        const auto names = ReadCsvHeader(c.text, headerError);
        const StarCatalogue read = ReadStarCatalogue(c.text, MapColumnsByName(names), {});
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
        EXPECT_EQ(read.badRow, c.badRow) << c.name;
        // Nothing is imported on any error, even when a good row came before the bad one.
        EXPECT_TRUE(read.systems.empty()) << c.name;
    }
}

TEST(StarCatalogue, BadRowsSkippedWhenAskedAndReported) {
    std::string text = HygCsv(HygSampleStars());
    // Appends a row with too few fields, followed by a full row whose dist is made non-numeric.
    text += "1,2,3\n";
    text += test::HygRow({"500", "", "", "", "Odd", 1, 1, 1, 1, "G2V", "", "", "", ""}) + "\n";
    text.replace(text.find(",Odd,1,1,1,"), 11, ",Odd,1,1,x,");
    CatalogueOptions options;
    options.skipBadRows = true;
    const StarCatalogue c = Read(text, options);
    ASSERT_EQ(c.error, "");
    // 17 = 15 sample rows + 2 bad rows. The bad rows are counted as read, but they add no systems,
    // which stay at 12.
    EXPECT_EQ(c.rowsRead, 17);
    EXPECT_EQ(c.skipped.bad, 2);
    ASSERT_EQ(c.skipped.badReasons.size(), 2u);
    EXPECT_EQ(c.skipped.badReasons[0].rfind("line 17:", 0), 0u) << c.skipped.badReasons[0];
    EXPECT_EQ(c.skipped.badReasons[1], "line 18, column \"dist\": \"x\" is not a number");
    EXPECT_EQ(c.systems.size(), 12u);
}

}  // namespace
}  // namespace orvane
