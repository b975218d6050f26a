/*
 * Checks the guide's search. FoldForSearch reduces text to a comparable form; BuildSearchIndex
 * turns a map into nodes that carry a system index and an item code; FilterSearchTree keeps the
 * nodes whose names contain the folded typed text, along with their parents, as rows linked by
 * parent and position. Doc builds the one small map that every tree test uses, and Outline prints
 * a tree as indented labels, checking each row's links as it goes, so an expected tree reads as
 * one string.
 */
#include "guide/search_index.h"

#include <gtest/gtest.h>

#include "tests/support/bodies.h"

namespace orvane {
namespace {

using test::Body;

// Alpha: a companion, a ring, a planet with two moons, a moonless planet; an outstation; a
// system whose name was written by the old Windows program (Windows-1252).
CTeskDoc Doc() {
    CTeskDoc doc;
    // MakeNew already supplies the two stars and the three construct slots used below, so the
    // pushed bodies start at index 3, as the trailing counts show.
    CStarSystem a = CStarSystem::MakeNew();
    a.stars[0].systemName = "Alpha";
    a.stars[0].starName = "Rigil";
    a.stars[1].stellarType = kMainSequence;
    a.stars[1].spectralClass = 'K';
    a.stars[1].starName = "Toliman";
    a.stars[0].ring = 1;
    // Of the construct slots only bodies[0] gets a name, and it is the only one that shows in the
    // outline, as Halo.
    a.bodies[0].name = "Halo";
    a.bodies.push_back(Body("Prime", "EARTHLIKE"));     // 3
    // The third argument marks a moon: Moonbase and Selene nest under Prime, the planet before
    // them, while Ultima, without it, is a planet of Alpha again.
    a.bodies.push_back(Body("Moonbase", "SPHERE", 1));  // 4
    a.bodies.push_back(Body("Selene", "BARREN", 1));    // 5
    a.bodies.push_back(Body("Ultima", "BARREN"));       // 6
    doc.systems.push_back(a);
    CStarSystem o = CStarSystem::MakeNew();
    // This type makes the system an outstation; it has no system name and is listed by its station
    // body, Kestrel Waypoint.
    o.stars[0].stellarType = kOutstationBase + 1;
    o.bodies[0] = Body("Kestrel Waypoint", "TORUS");
    doc.systems.push_back(o);
    CStarSystem c = CStarSystem::MakeNew();
    c.stars[0].systemName = "\xC9toile";  // "Étoile" in Windows-1252
    c.stars[0].starName = c.stars[0].systemName;
    doc.systems.push_back(c);
    return doc;
}

// The tree as indented labels, matches marked with '*'.
std::string Outline(const CTeskDoc& doc, const SearchIndex& index, const SearchTree& tree) {
    std::string out;
    // The lambda takes itself as an argument so it can recurse; parent -1 stands for the roots.
    auto add = [&](auto& self, int parent, int depth) -> void {
        for (int k = 0; k < tree.ChildCount(parent); ++k) {
            const int r = tree.ChildRow(parent, k);
            // Each row must record the parent it was reached from and its place among its
            // siblings, so every outline also checks the tree's links.
            EXPECT_EQ(tree.rows[r].parent, parent);
            EXPECT_EQ(tree.rows[r].position, k);
            out += std::string(2 * depth, ' ') + SearchLabel(doc, index.nodes[tree.rows[r].node]) +
                   (tree.rows[r].match ? "*" : "") + "\n";
            self(self, r, depth + 1);
        }
    };
    add(add, -1, 0);
    return out;
}

// Each case pairs an input with its folded form: capitals lowered, precomposed and combining
// accents removed, bytes that are not valid UTF-8 read as Windows-1252 first, and symbols and some
// letters such as Æ left as they are.
TEST(FoldForSearch, CapitalsBecomeSmallAccentsGoAndOldTextIsDecodedFirst) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Kestrel WAYPOINT 7-b", "kestrel waypoint 7-b"},
        {"\xC3\x89TOILE \xC3\x97", "etoile \xC3\x97"},  // É folds to e, × stays
        {"\xC9toile \x8A\x9F", "etoile sy"},            // Windows-1252 É, Š, Ÿ
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xC5\xB9",
         "lodz z"},                                                         // Łódź Ź
        {"\xC3\x86on \xC3\x98ster \xC3\x9F", "\xC3\xA6on oster \xC3\x9F"},  // Æ stays a letter
        {"E\xCC\x81psilon", "epsilon"},  // a combining accent goes
        {"\xCE\xA3\xCE\x99\xCE\xA1\xCE\x99\xCE\x9F\xCE\xA3",
         "\xCF\x83\xCE\xB9\xCF\x81\xCE\xB9\xCE\xBF\xCF\x83"},                      // ΣΙΡΙΟΣ
        {"\xCE\x86\xCF\x81\xCE\xB7\xCF\x82", "\xCE\xB1\xCF\x81\xCE\xB7\xCF\x83"},  // Άρης
        {"\xD0\x92\xD0\x95\xD0\x93\xD0\x90 \xD0\x81", "\xD0\xB2\xD0\xB5\xD0\xB3\xD0\xB0 \xD1\x91"},
        {"\xE2\x82\xAC \xF0\x9F\x9A\x80", "\xE2\x82\xAC \xF0\x9F\x9A\x80"},  // € and a rocket
    };
    for (const Case& c : cases) EXPECT_EQ(FoldForSearch(c.in), c.out) << c.in;
}

TEST(SearchTree, NothingTypedListsTheWholeMapAsTheGuideDoes) {
    const CTeskDoc doc = Doc();
    const SearchIndex index = BuildSearchIndex(doc);
    const SearchTree tree = FilterSearchTree(index, "");
    EXPECT_EQ(Outline(doc, index, tree),
              "Alpha\n"
              "  Toliman (companion star)\n"
              "  Halo\n"
              "  Prime\n"
              "    Moonbase\n"
              "    Selene\n"
              "  Ultima\n"
              "Kestrel Waypoint\n"
              "\xC9toile\n");
    // No row is a match when nothing is typed, so there is no first match.
    EXPECT_EQ(tree.firstMatch, -1);
    // What OK goes to: the system and the guide's item code.
    std::vector<std::pair<int, int>> codes;
    // Each system row carries code -1, the companion star 1, and body i code i + 4: Halo at
    // bodies[0] is 4, Prime at bodies[3] is 7 and Ultima at bodies[6] is 10.
    for (const SearchTree::Row& row : tree.rows)
        codes.push_back({index.nodes[row.node].system, index.nodes[row.node].code});
    EXPECT_EQ(codes,
              (std::vector<std::pair<int, int>>{
                  {0, -1}, {0, 1}, {0, 4}, {0, 7}, {0, 8}, {0, 9}, {0, 10}, {1, -1}, {2, -1}}));
}

TEST(SearchTree, TypedTextKeepsTheMatchesAndTheirParents) {
    const CTeskDoc doc = Doc();
    const SearchIndex index = BuildSearchIndex(doc);
    struct Case {
        const char* typed;
        const char* outline;
    } cases[] = {
        {"SEL", "Alpha\n  Prime\n    Selene*\n"},
        {"e",
         "Alpha\n  Prime*\n    Moonbase*\n    Selene*\n"
         "Kestrel Waypoint*\n\xC9toile*\n"},
        {"rigil", "Alpha*\n"},  // the main star's name finds its system
        {"toliman", "Alpha\n  Toliman (companion star)*\n"},
        {"companion", ""},  // the label's note is not a name
        {"waypoint", "Kestrel Waypoint*\n"},
        {"\xC3\xA9toi", "\xC9toile*\n"},  // typed as UTF-8, stored as Windows-1252
        {"eto", "\xC9toile*\n"},          // without its accent
        {"\xC3\x89TO", "\xC9toile*\n"},   // a capital with its accent
        {"ULTIMA", "Alpha\n  Ultima*\n"},
        {"zz", ""},
    };
    for (const Case& c : cases) {
        const SearchTree tree = FilterSearchTree(index, c.typed);
        EXPECT_EQ(Outline(doc, index, tree), c.outline) << c.typed;
        // firstMatch is the first matched row in row order, so every row before it is a kept
        // parent; for "SEL" the rows are Alpha, Prime and Selene, and firstMatch is 2.
        if (tree.rows.empty()) {
            EXPECT_EQ(tree.firstMatch, -1);
        } else {
            ASSERT_GE(tree.firstMatch, 0) << c.typed;
            EXPECT_TRUE(tree.rows[tree.firstMatch].match);
            for (int r = 0; r < tree.firstMatch; ++r) EXPECT_FALSE(tree.rows[r].match);
        }
    }
}

TEST(SearchTree, OnlyTheGivenSystemsAreSearched) {
    const CTeskDoc doc = Doc();
    const SearchIndex index = BuildSearchIndex(doc);
    struct Case {
        const char* typed;
        std::vector<int> systems;
        const char* outline;
    } cases[] = {
        {"", {2}, "\xC9toile\n"},
        {"",
         {0, 2},
         "Alpha\n  Toliman (companion star)\n  Halo\n  Prime\n    Moonbase\n    Selene\n"
         "  Ultima\n\xC9toile\n"},
        {"", {}, ""},
        {"e", {0}, "Alpha\n  Prime*\n    Moonbase*\n    Selene*\n"},
        {"e", {1, 2}, "Kestrel Waypoint*\n\xC9toile*\n"},
        {"e", {}, ""},
        {"ultima", {1, 2}, ""},
    };
    for (const Case& c : cases) {
        // A given list limits the search to those systems, and an empty list gives an empty tree
        // even for empty text, unlike passing no list, which searches the whole map.
        const SearchTree tree = FilterSearchTree(index, c.typed, &c.systems);
        EXPECT_EQ(Outline(doc, index, tree), c.outline)
            << "\"" << c.typed << "\" in " << c.systems.size() << " systems";
        if (tree.firstMatch >= 0) EXPECT_TRUE(tree.rows[tree.firstMatch].match);
    }
}

TEST(SearchTree, AMatchAcrossTwoNamesIsNoMatch) {
    const CTeskDoc doc = Doc();
    // Each of these strings appears only when neighbouring names are joined, as "Alpha" and
    // "Rigil" give "ar", so each must leave no rows.
    const SearchIndex index = BuildSearchIndex(doc);
    // "Alpha" and "Rigil" are one node's names; "Toliman" and "Halo" follow each other.
    for (const char* typed : {"ar", "har", "nh", "anha"})
        EXPECT_TRUE(FilterSearchTree(index, typed).rows.empty()) << typed;
}

}  // namespace
}  // namespace orvane
