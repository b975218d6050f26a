/*
 * Checks the random sources and the letter and name helpers built on them. Draw reduces Full to
 * 0..999, a scripted source throws once emptied, a seeded source repeats per seed, and letters and
 * names come from fixed bands of draws.
 */
#include "generators/random_source.h"

#include <gtest/gtest.h>

#include <map>

namespace orvane {
namespace {

TEST(RandomSourceTest, DrawIsTheFullValueModThousand) {
    // 32767 and 1000 reduce mod 1000 to 767 and 0; the fourth value is read raw by Full, which
    // empties the script for the throw.
    ScriptedRandomSource random{32767, 1000, 999, 0};
    EXPECT_EQ(random.Draw(), 767);
    EXPECT_EQ(random.Draw(), 0);
    EXPECT_EQ(random.Draw(), 999);
    EXPECT_EQ(random.Full(), 0);
    EXPECT_THROW(random.Draw(), std::logic_error);
}

TEST(RandomSourceTest, SeededSourceRepeatsItsSequenceAndStaysInRange) {
    SeededRandomSource a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        const int va = a.Full();
        ASSERT_EQ(va, b.Full());
        ASSERT_GE(va, 0);
        ASSERT_LE(va, 32767);
        // At least one of the 10000 values must differ between seeds 42 and 43.
        differs |= va != c.Full();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomSourceTest, CLibrarySourceStaysInTheFullRange) {
    CRandomSource random;
    for (int i = 0; i < 10000; ++i) {
        const int v = random.Full();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
    }
}

TEST(RandomLetterTest, LetterTable) {
    const struct {
        int r;
        char letter;
    } cases[] = {{0, 'a'},   {29, 'a'},  {30, 'b'},  {119, 'd'}, {120, 'e'}, {779, 'z'}, {780, 'e'},
                 {809, 'e'}, {810, 'i'}, {840, 'o'}, {869, 'o'}, {870, 'a'}, {999, 'a'}};
    for (const auto& c : cases) {
        ScriptedRandomSource random{c.r};
        EXPECT_EQ(RandomLetter(random), c.letter) << "r = " << c.r;
    }
}

TEST(RandomLetterTest, EveryDrawGivesTheStatedOdds) {
    std::map<char, int> chances;
    for (int r = 0; r < 1000; ++r) {
        ScriptedRandomSource random{r};
        ++chances[RandomLetter(random)];
    }
    EXPECT_EQ(chances.size(), 26u);
    for (const auto& [letter, count] : chances) {
        // Over the 1000 draws, 'a' has 160, 'e', 'i' and 'o' have 60 each and the other 22 letters
        // 30 each: 160 + 180 + 660 = 1000.
        const int expected = letter == 'a'                                       ? 160
                             : (letter == 'e' || letter == 'i' || letter == 'o') ? 60
                                                                                 : 30;
        EXPECT_EQ(count, expected) << letter;
    }
}

TEST(RandomNameTest, LengthIsDrawnFirstThenCapitalAndLetters) {
    // n = 2: a capital and three more letters.
    ScriptedRandomSource random{250, 60, 0, 120, 999};
    EXPECT_EQ(RandomName(random), "Caea");
    EXPECT_EQ(random.Remaining(), 0u);

    // A length draw of 99 gives the two-letter minimum, and 999 below gives the eleven-letter
    // maximum.
    ScriptedRandomSource shortest{99, 500, 30};
    EXPECT_EQ(RandomName(shortest), "Qb");

    ScriptedRandomSource longest{999};
    for (int i = 0; i < 11; ++i) longest.Push(0);
    EXPECT_EQ(RandomName(longest), "Aaaaaaaaaaa");
    EXPECT_EQ(longest.Remaining(), 0u);
}

}  // namespace
}  // namespace orvane
