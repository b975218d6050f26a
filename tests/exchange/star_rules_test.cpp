/*
 * Table tests for the rules that turn catalogue fields into a map star. StarName picks a display
 * name from a StarDesignations record, ClassifySpectrum reads a class letter and a luminosity type
 * from a spectrum text, and EstimateStarMass gives a mass from the two. Each case feeds one input
 * and checks one outcome, naming the input when it fails.
 */
#include "exchange/star_rules.h"

#include <gtest/gtest.h>

#include "model/records.h"

namespace orvane {
namespace {

// The cases show the order of choice: the proper name, then Bayer or Flamsteed with the
// constellation, then Gliese, HIP, HD and last the HYG number; a Bayer letter with no
// constellation stands alone, and a blank record gives an empty name.
TEST(StarRules, NameTakesTheFirstDesignationTheCatalogueGives) {
    struct Case {
        StarDesignations d;
        const char* name;
    };
    const Case cases[] = {
        {{"Sirius", "Alp", "9", "CMa", "Gl 244A", "32349", "48915", "32263"}, "Sirius"},
        {{"", "Alp", "9", "CMa", "Gl 244A", "32349", "48915", "32263"}, "Alp CMa"},
        {{"", "", "61", "Cyg", "Gl 820A", "104214", "", "1"}, "61 Cyg"},
        {{"", "", "", "", "Gl 411", "54035", "95735", "2"}, "Gl 411"},
        {{"", "", "", "", "", "36208", "1", "3"}, "HIP 36208"},
        {{"", "", "", "", "", "", "12345", "4"}, "HD 12345"},
        {{"", "", "", "", "", "", "", "119500"}, "HYG 119500"},
        {{" ", "", "", "", "", "", "", ""}, ""},
        {{"", "Eps", "", "", "", "", "", ""}, "Eps"},  // no constellation given
    };
    for (const Case& c : cases) EXPECT_EQ(StarName(c.d), c.name) << c.name;
}

// HYG's combined designation stands in for the separate Bayer and Flamsteed fields when both are
// empty, and gives the name they would give.
TEST(StarRules, NameReadsTheCombinedDesignationWhenBayerAndFlamsteedAreEmpty) {
    struct Case {
        StarDesignations d;
        const char* name;
    };
    // The ninth field, bf, is read only after the proper name and the separate fields: a leading
    // Flamsteed number is dropped, a digit after the Bayer letters becomes a "-2" suffix, runs of
    // spaces shrink to one, and its own constellation is used even where the separate field is
    // empty.
    const Case cases[] = {
        {{"", "", "", "Eri", "Gl 144", "16537", "22049", "16496", "18Eps Eri"}, "Eps Eri"},
        {{"", "", "", "Cen", "Gl 559B", "71681", "128621", "71454", "Alp2Cen"}, "Alp-2 Cen"},
        {{"", "", "", "", "Gl 559B", "71681", "128621", "71454", "Alp2Cen"}, "Alp-2 Cen"},
        {{"", "", "", "Cyg", "Gl 820A", "104214", "", "1", "61    Cyg"}, "61 Cyg"},
        {{"", "", "", "CMa", "", "", "", "1", "  9Alp CMa "}, "Alp CMa"},
        // The separate fields and the proper name come first, as before.
        {{"", "", "61", "Cyg", "", "", "", "1", "18Eps Eri"}, "61 Cyg"},
        {{"Ran", "", "", "Eri", "Gl 144", "", "", "1", "18Eps Eri"}, "Ran"},
        // What does not read as a designation is passed over.
        {{"", "", "", "", "Gl 144", "", "", "1", "Eri"}, "Gl 144"},
        {{"", "", "", "", "Gl 144", "", "", "1", "Eps Er1"}, "Gl 144"},
        {{"", "", "", "", "Gl 144", "", "", "1", "Eps+ Eri"}, "Gl 144"},
        {{"", "", "", "", "", "", "", "7", "   "}, "HYG 7"},
    };
    for (const Case& c : cases) EXPECT_EQ(StarName(c.d), c.name) << "bf \"" << c.d.bf << '"';
}

TEST(StarRules, SpectrumGivesClassAndLuminosityType) {
    struct Case {
        const char* spect;
        char cls;
        int type;
    };
    // The class is the first letter after leading spaces, '0' for D, C or empty; the first numeral
    // of a range decides the type ("IV-V" gives subgiant), "sd" gives subdwarf, D dwarf, and no
    // numeral main sequence, whatever follows a '+'.
    const Case cases[] = {
        {"G2V", 'G', kMainSequence},    {"K1III", 'K', kGiant},
        {"M5.5Ve", 'M', kMainSequence}, {"F5IV-V", 'F', kSubGiant},
        {"B8Ia", 'B', kSuperGiant},     {"M1-2Ia-Iab", 'M', kSuperGiant},
        {"A0Ib", 'A', kSuperGiant},     {"G8II", 'G', kBrightGiant},
        {"K0VI", 'K', kSubDwarf},       {"sdM4", 'M', kSubDwarf},
        {"DA2", '0', kDwarf},           {"A1V+DA", 'A', kMainSequence},
        {"O9.5", 'O', kMainSequence},   {"", '0', kMainSequence},
        {"C5II", '0', kBrightGiant},    {"  K3V ", 'K', kMainSequence},
    };
    for (const Case& c : cases) {
        const StarClass result = ClassifySpectrum(c.spect);
        EXPECT_EQ(result.spectralClass, c.cls) << c.spect;
        EXPECT_EQ(result.stellarType, c.type) << c.spect;
    }
}

TEST(StarRules, MassFollowsClassAndType) {
    // Each mass is a factor times the Sun's 1.989: 0.3 for an M main-sequence star, 2.1 for a K
    // giant, 0.6 for a dwarf of class '0', 3.0 for an M supergiant.
    EXPECT_NEAR(EstimateStarMass('G', kMainSequence), 1.989f, 1e-6);  // the Sun
    EXPECT_NEAR(EstimateStarMass('M', kMainSequence), 0.3f * 1.989f, 1e-6);
    EXPECT_NEAR(EstimateStarMass('K', kGiant), 2.1f * 1.989f, 1e-5);
    EXPECT_NEAR(EstimateStarMass('0', kDwarf), 0.6f * 1.989f, 1e-6);
    EXPECT_NEAR(EstimateStarMass('M', kSuperGiant), 3.0f * 1.989f, 1e-5);
    // Hotter classes are heavier, and bigger types of one class heavier still.
    EXPECT_GT(EstimateStarMass('O', kMainSequence), EstimateStarMass('B', kMainSequence));
    EXPECT_GT(EstimateStarMass('G', kBrightGiant), EstimateStarMass('G', kGiant));
}

}  // namespace
}  // namespace orvane
