/*
 * Tests how systems are grouped into territories by their main star's controlling entity, how
 * neighbouring territories are found and coloured, how a map is cut into pieces at a plane, and
 * how the territory settings file behaves. Maps are built from Held rows through MapOf, so system
 * numbers in the expectations are row indices. BuildTerritories is checked against listed cases
 * and against brute force, both over every pair of systems and over the nearest system to sample
 * points. TerritoryLayout is checked against a fresh BuildTerritories and TerritorySlice after
 * each edit, and the settings are parsed, formatted, read and written beside the map file.
 */
#include "model/territories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/star_map_file.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

// One system's main-star entity and position; an empty or blank entity holds no territory.
struct Held {
    const char* entity;
    float x, y, z;
};

// Each default-made system is written through its first star only, and row i becomes system i.
std::vector<CStarSystem> MapOf(const std::vector<Held>& held) {
    std::vector<CStarSystem> systems(held.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        CStar& main = systems[i].stars[0];
        main.controllingEntity = held[i].entity;
        main.x = held[i].x;
        main.y = held[i].y;
        main.z = held[i].z;
    }
    return systems;
}

// Only the reach is set; every other setting keeps its default.
TerritorySettings Reach(double reach) {
    TerritorySettings settings;
    settings.reach = reach;
    return settings;
}

// Each territory's name, its systems and its neighbours' names.
struct Expected {
    // With the defaulted == below, lists are compared whole, so the order of territories, of their
    // systems and of their neighbours all count.
    std::string name;
    std::vector<int> systems;
    std::vector<std::string> neighbours;
    bool operator==(const Expected&) const = default;
};

// Lets gtest print a mismatching territory as "A { 0 1 } touching { B }" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Expected& e) {
    os << e.name << " {";
    for (int s : e.systems) os << ' ' << s;
    os << " } touching {";
    for (const auto& n : e.neighbours) os << ' ' << n;
    return os << " }";
}

struct TerritoryCase {
    const char* what;
    std::vector<Held> map;
    double reach;
    std::vector<Expected> expected;
};

class BuildTerritoriesTest : public ::testing::TestWithParam<TerritoryCase> {};

TEST_P(BuildTerritoriesTest, FindsEachEntitysSystemsAndNeighbours) {
    const TerritoryCase& c = GetParam();
    const TerritoryMap map = BuildTerritories(MapOf(c.map), Reach(c.reach));
    std::vector<Expected> seen;
    for (const Territory& t : map.territories) {
        Expected e{t.name, t.systems, {}};
        // Neighbours are indices into map.territories; they are turned into names so the
        // expectations stay readable.
        for (int n : t.neighbours) e.neighbours.push_back(map.territories[n].name);
        seen.push_back(e);
    }
    EXPECT_EQ(seen, c.expected) << c.what;
}

// With reach 5, reaches meet when systems are under 10 apart: 9 touches and 10.5 misses. In the
// third case, B at 4 is the midpoint of A at 0 and C at 8, so A and C do not border. Tests are
// named "case" plus an index because gtest names may not hold the spaces in `what`.
INSTANTIATE_TEST_SUITE_P(
    Maps, BuildTerritoriesTest,
    ::testing::Values(
        TerritoryCase{"one entity", {{"A", 0, 0, 0}, {"A", 3, 0, 0}}, 5, {{"A", {0, 1}, {}}}},
        TerritoryCase{"two far apart",
                      {{"A", 0, 0, 0}, {"B", 100, 0, 0}},
                      5,
                      {{"A", {0}, {}}, {"B", {1}, {}}}},
        TerritoryCase{"two whose reaches meet",
                      {{"A", 0, 0, 0}, {"B", 0, 0, 9}},
                      5,
                      {{"A", {0}, {"B"}}, {"B", {1}, {"A"}}}},
        TerritoryCase{"reaches that just miss",
                      {{"A", 0, 0, 0}, {"B", 10.5f, 0, 0}},
                      5,
                      {{"A", {0}, {}}, {"B", {1}, {}}}},
        TerritoryCase{"a third between them parts them",
                      {{"A", 0, 0, 0}, {"B", 4, 0, 0}, {"C", 8, 0, 0}},
                      5,
                      {{"A", {0}, {"B"}}, {"B", {1}, {"A", "C"}}, {"C", {2}, {"B"}}}},
        TerritoryCase{"empty and blank names hold nothing and part no one",
                      {{"A", 0, 0, 0}, {"", 4, 0, 0}, {" \t", 5, 0, 0}, {"B", 8, 0, 0}},
                      5,
                      {{"A", {0}, {"B"}}, {"B", {3}, {"A"}}}},
        TerritoryCase{"names alike but for case and blanks are one",
                      {{"Terran Union", 0, 0, 0}, {" terran union", 1, 0, 0}},
                      5,
                      {{"Terran Union", {0, 1}, {}}}},
        TerritoryCase{"a system at an unusable place belongs but touches nothing",
                      {{"A", 0, 0, 0}, {"B", NAN, 0, 0}, {"B", INFINITY, 0, 0}},
                      5,
                      {{"A", {0}, {}}, {"B", {1, 2}, {}}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Random systems of a few entities in a box: borders found through the tree must be those
// found by trying every pair, and every piece of the plane must be where the nearest system
// says it is.
std::vector<CStarSystem> RandomMap(unsigned seed, int count, float side) {
    // A fixed seed gives the same map on each run. The braced list below evaluates its arguments
    // left to right, so the draws come in the same order everywhere.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> at(0, side);
    // The empty name makes about one system in five hold no territory.
    const char* entities[] = {"Aurel", "Brask", "Cyne", "Dorn", ""};
    std::vector<Held> held;
    for (int i = 0; i < count; ++i)
        held.push_back({entities[random() % 5], at(random), at(random), at(random) / 4});
    return MapOf(held);
}

// The main star's place, widened to double so the distance sums keep the floats' full precision.
std::array<double, 3> At(const CStarSystem& s) { return {s.stars[0].x, s.stars[0].y, s.stars[0].z}; }

// Squared distance is enough for comparisons and avoids a square root.
double Distance2(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
           (a[2] - b[2]) * (a[2] - b[2]);
}

// Two systems of different territories border when they are at most 2·reach apart and no system
// with an entity lies strictly nearer to their midpoint than they do. With reach 4 that allows
// pairs up to 8 apart, compared as squares against 64.
TEST(Territories, BordersEqualThoseFoundByTryingEveryPair) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const auto systems = RandomMap(seed, 300, 60);
        const TerritoryMap map = BuildTerritories(systems, Reach(4));
        std::set<std::pair<int, int>> brute;
        for (std::size_t a = 0; a < systems.size(); ++a)
            for (std::size_t b = 0; b < systems.size(); ++b) {
                const int ta = map.territoryOf[a], tb = map.territoryOf[b];
                // Systems without a territory neither border nor block.
                if (ta < 0 || tb < 0 || ta == tb) continue;
                const auto pa = At(systems[a]), pb = At(systems[b]);
                if (Distance2(pa, pb) > 4 * map.reach * map.reach) continue;
                const std::array<double, 3> mid = {(pa[0] + pb[0]) / 2, (pa[1] + pb[1]) / 2,
                                                   (pa[2] + pb[2]) / 2};
                bool blocked = false;
                for (std::size_t c = 0; c < systems.size() && !blocked; ++c)
                    blocked = c != a && c != b && map.territoryOf[c] >= 0 &&
                              Distance2(At(systems[c]), mid) < Distance2(pa, mid);
                // Pairs are stored smaller index first, so (a, b) and (b, a) count once.
                if (!blocked) brute.insert({std::min(ta, tb), std::max(ta, tb)});
            }
        std::set<std::pair<int, int>> found;
        for (int t = 0; t < static_cast<int>(map.territories.size()); ++t)
            for (int n : map.territories[t].neighbours) {
                // Each neighbour must list this territory back: borders are symmetric.
                const auto& back = map.territories[n].neighbours;
                EXPECT_TRUE(std::find(back.begin(), back.end(), t) != back.end())
                    << "seed " << seed << ": " << t << " touches " << n << " but not back";
                found.insert({std::min(t, n), std::max(t, n)});
            }
        EXPECT_EQ(found, brute) << "seed " << seed;
        // Neighbours must never share a colour.
        for (const Territory& t : map.territories)
            for (int n : t.neighbours)
                EXPECT_NE(t.colour, map.territories[n].colour)
                    << "seed " << seed << ": " << t.name << " and its neighbour "
                    << map.territories[n].name << " share a colour";
    }
}

// Returns true when the point lies left of or on every edge of a piece taken as convex with its
// points counterclockwise. A point on an edge counts as inside.
bool Inside(const TerritoryPiece& piece, double x, double y) {
    const std::size_t n = piece.points.size();
    for (std::size_t k = 0; k < n; ++k) {
        const auto& p = piece.points[k];
        const auto& q = piece.points[(k + 1) % n];
        if ((q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]) < 0) return false;
    }
    return true;
}

TEST(Territories, SlicePiecesAreWhereTheNearestSystemSays) {
    // When flat, systems are dropped to z = 0 and cut at plane 0; otherwise the cut is at z = 3
    // through the 3D map.
    for (const bool flat : {false, true}) {
        const auto systems = RandomMap(7, 150, 40);
        const TerritoryMap map = BuildTerritories(systems, Reach(5));
        const double planeZ = flat ? 0 : 3;
        const auto pieces = TerritorySlice(systems, map, flat, planeZ, 96);
        std::mt19937 random(11);
        // The samples span the 40-wide box plus the reach of 5 on each side, so points outside
        // every reach are asked too.
        std::uniform_real_distribution<double> at(-5, 45);
        int checked = 0;
        for (int k = 0; k < 4000; ++k) {
            const std::array<double, 3> p = {at(random), at(random), planeZ};
            // Brute force: the nearest system with an entity, and how clear the answer is.
            double best = INFINITY, second = INFINITY;
            int nearest = -1;
            for (std::size_t s = 0; s < systems.size(); ++s) {
                if (map.territoryOf[s] < 0) continue;
                auto q = At(systems[s]);
                if (flat) q[2] = 0;
                const double d = std::sqrt(Distance2(p, q));
                if (d < best) {
                    second = best;
                    best = d;
                    nearest = static_cast<int>(s);
                } else if (d < second) {
                    second = d;
                }
            }
            // Near a border or the reach's edge (the circle drawn as a polygon) the answer
            // hangs on rounding: only clear points are asked.
            if (second - best < 1e-3 || std::abs(best - map.reach) < 0.01 * map.reach) continue;
            // Beyond the reach of the nearest system, a point must belong to no territory (-1).
            const int expected = best < map.reach ? map.territoryOf[nearest] : -1;
            std::vector<int> holders;
            for (const TerritoryPiece& piece : pieces)
                if (Inside(piece, p[0], p[1])) holders.push_back(piece.territory);
            ASSERT_LE(holders.size(), 1u) << "pieces overlap at " << p[0] << ", " << p[1];
            EXPECT_EQ(holders.empty() ? -1 : holders[0], expected)
                << (flat ? "flat" : "3D") << " at " << p[0] << ", " << p[1];
            ++checked;
        }
        // The skipped near-tie points must not hollow out the check: over 3000 of the 4000 must be
        // asked.
        EXPECT_GT(checked, 3000);
        // Borders run only where territories part or the reach ends.
        for (const TerritoryPiece& piece : pieces)
            for (std::size_t k = 0; k < piece.points.size(); ++k) {
                // An edge with no system across it is where the reach ends; every other edge must
                // be a border exactly when the system across belongs to another territory.
                if (piece.across[k] < 0) continue;
                EXPECT_EQ(IsBorderEdge(map, piece, k),
                          map.territoryOf[piece.across[k]] != piece.territory);
            }
    }
}

// Twenty systems 3 apart on a line, alternating A and B, plus one A a million away. The default
// reach is expected to come from the typical spacing of 3, not from the outlier.
TEST(Territories, FarOutlierStretchesNoOnesReach) {
    std::vector<Held> held;
    for (int i = 0; i < 20; ++i) held.push_back({i % 2 ? "A" : "B", 3.0f * i, 0, 0});
    held.push_back({"A", 1e6f, 1e6f, 0});
    const auto systems = MapOf(held);
    const TerritoryMap map = BuildTerritories(systems, TerritorySettings{});
    EXPECT_NEAR(map.reach, 3.0, 1e-6) << "the map's typical spacing";
    for (const TerritoryPiece& piece : TerritorySlice(systems, map, true))
        for (const auto& [x, y] : piece.points) {
            const auto at = At(systems[piece.system]);
            // Points are kept as floats: far out, a float is a coarse number.
            const double rounding = 2.5e-7 * std::max(std::abs(at[0]), std::abs(at[1]));
            EXPECT_LE(std::hypot(x - at[0], y - at[1]), map.reach * 1.0001 + rounding)
                << "a piece of system " << piece.system << " reaches beyond its reach";
        }
    // Index 0 is expected to be A's territory; its x extent ends one reach past the outlier.
    const Territory& a = map.territories[0];
    EXPECT_DOUBLE_EQ(a.max[0], 1e6 + map.reach) << "its extent is its systems' reach";
}

// Humans and humans merge, leaving five territories. Reversing the rows must keep each index's
// colour, so colours come from names, not order.
TEST(Territories, ColoursFollowTheNamesNotTheOrderOfTheMapAndTheUserChoosesHisOwn) {
    const std::vector<Held> held = {{"Humans", 0, 0, 0},  {"Vree", 4, 0, 0},
                                    {"Kesh", 40, 0, 0},   {"Orl", 80, 0, 0},
                                    {"humans", 2, 1, 0},  {"Tarsk", 120, 0, 0}};
    const TerritoryMap map = BuildTerritories(MapOf(held), Reach(5));
    std::vector<Held> reversed(held.rbegin(), held.rend());
    const TerritoryMap again = BuildTerritories(MapOf(reversed), Reach(5));
    std::set<Rgb> colours;
    ASSERT_EQ(again.territories.size(), map.territories.size());
    for (std::size_t t = 0; t < map.territories.size(); ++t) {
        EXPECT_EQ(again.territories[t].colour, map.territories[t].colour)
            << map.territories[t].name;
        colours.insert(map.territories[t].colour);
    }
    EXPECT_EQ(colours.size(), map.territories.size()) << "while the palette lasts, each its own";

    TerritorySettings settings = Reach(5);
    settings.SetColour("  vree", 0x123456);
    const TerritoryMap chosen = BuildTerritories(MapOf(held), settings);
    // SetColour matches Vree despite the blanks and case. Index 4 follows from the territories
    // being listed as Humans, Kesh, Orl, Tarsk, Vree.
    EXPECT_EQ(chosen.territories[4].colour, 0x123456u) << chosen.territories[4].name;
}

// A layout kept up to date through a run of edits must hold, after each, what building the
// map's territories afresh gives, whether the edit was worked out near its systems or whole.
TEST(TerritoryLayout, KeptUpToDateEqualsBuiltAfresh) {
    struct Edit {
        const char* what;
        std::function<void(std::vector<CStarSystem>&, std::mt19937&)> apply;
        // Only local edits are held to the bound on reworked systems.
        bool local;  // worked out near the changed systems only
    };
    const auto pick = [](std::vector<CStarSystem>& systems, std::mt19937& random) -> CStar& {
        return systems[random() % systems.size()].stars[0];
    };
    // Captured by reference: "every system left its entity" fills it and "the entities came back"
    // restores from it, so these edits must keep their order in the list.
    std::vector<std::string> held;  // the systems' entities while the map has none
    const std::vector<Edit> edits = {
        {"a system moved a little",
         [&](auto& systems, auto& random) { pick(systems, random).x += 1.5f; }, true},
        {"a system moved across the map",
         [&](auto& systems, auto& random) {
             CStar& s = pick(systems, random);
             s.x = 200 - s.x;
             s.z = -s.z;
         },
         true},
        {"a system changed hands",
         [&](auto& systems, auto& random) { pick(systems, random).controllingEntity = "Cyne"; },
         true},
        {"a system left its entity",
         [&](auto& systems, auto& random) { pick(systems, random).controllingEntity = " "; }, true},
        {"a new entity, earlier by name than all",
         [&](auto& systems, auto& random) { pick(systems, random).controllingEntity = "Aaa"; },
         true},
        {"a system to a place that is not a number",
         [&](auto& systems, auto& random) { pick(systems, random).y = NAN; }, true},
        {"only the case of a name",
         [&](auto& systems, auto&) {
             for (CStarSystem& s : systems) {
                 std::string& entity = s.stars[0].controllingEntity;
                 if (entity == "Brask" || entity == "BRASK")
                     entity = entity == "Brask" ? "BRASK" : "Brask";
             }
         },
         false},
        {"most of the map moved",
         [&](auto& systems, auto&) {
             for (std::size_t i = 0; i < systems.size(); i += 2) systems[i].stars[0].z += 0.5f;
         },
         false},
        // A map without an entity has no territories wherever its systems stand; when the
        // entities come back, the places they come back to count.
        {"every system left its entity",
         [&](auto& systems, auto&) {
             held.clear();
             for (CStarSystem& s : systems)
                 held.push_back(std::exchange(s.stars[0].controllingEntity, ""));
         },
         false},
        {"a system moved while none has an entity",
         [&](auto& systems, auto& random) { pick(systems, random).x += 30; }, false},
        {"a system took an entity on a map without one",
         [&](auto& systems, auto& random) { pick(systems, random).controllingEntity = "Dorn"; },
         false},
        {"the entities came back",
         [&](auto& systems, auto&) {
             for (std::size_t i = 0; i < systems.size(); ++i)
                 systems[i].stars[0].controllingEntity = held[i];
         },
         false},
    };
    for (const bool flat : {false, true})
        for (const double reach : {4.0, 0.0}) {  // 0: the map's own, from its spacing
            SCOPED_TRACE(std::string(flat ? "flat" : "3D") + (reach > 0 ? ", set reach" : ""));
            auto systems = RandomMap(21, 1500, 200);
            std::mt19937 random(5);
            // The same 1.5 is passed to TerritorySlice below, so the layout's pieces can be
            // compared with a fresh slice.
            TerritoryLayout layout(1.5);
            ASSERT_TRUE(layout.Update(systems, Reach(reach), flat));
            // Update returns whether anything changed; a second call on the same map must report
            // nothing.
            EXPECT_FALSE(layout.Update(systems, Reach(reach), flat)) << "nothing changed";
            // The generator keeps running across the three rounds, so each round edits other
            // systems.
            for (int round = 0; round < 3; ++round)
                for (const Edit& edit : edits) {
                    SCOPED_TRACE(std::string(edit.what) + ", round " + std::to_string(round));
                    edit.apply(systems, random);
                    // Kept only to see whether the reach moved. If it did, the whole map is
                    // reworked and the local bound no longer applies.
                    const TerritoryMap before = layout.Map();
                    layout.Update(systems, Reach(reach), flat);
                    const TerritoryMap fresh = BuildTerritories(systems, Reach(reach));
                    ASSERT_EQ(layout.Map(), fresh);
                    ASSERT_EQ(layout.Pieces(), TerritorySlice(systems, fresh, flat, 1.5));
                    if (edit.local && fresh.reach == before.reach) {
                        // With 1500 systems, a local edit may rework fewer than 150.
                        EXPECT_LT(layout.Reworked(), systems.size() / 10)
                            << "an edit of one system works out its neighbourhood only";
                    }
                }
        }
}

TEST(TerritorySettingsFile, RoundTripsAndReportsWhatItCannotRead) {
    TerritorySettings settings = Reach(7.25);
    settings.SetColour("Humans", 0xE6194B);
    // The name holds a tab, a slash and non-ASCII bytes, and must still survive formatting and
    // parsing.
    settings.SetColour("Tau Ceti\tfolk/ of the \xc3\xa9toile", 0x00FF0A);
    std::vector<FileProblem> problems;
    const std::string text = FormatTerritorySettings(settings);
    EXPECT_EQ(ParseTerritorySettings(text, problems), settings) << text;
    EXPECT_TRUE(problems.empty());

    const std::string bad = "reach\t-1\r\ncolour\t#12345\tA\r\ncolour\t#123456\t \r\nsize\t3\r\n"
                            "\r\ncolour\t#00ff00\tB\r\n";
    const TerritorySettings read = ParseTerritorySettings(bad, problems);
    std::vector<int> lines;
    for (const FileProblem& p : problems) lines.push_back(p.line);
    // The problems vector is reused, but the clean round trip left it empty, so only these four
    // lines are listed.
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(read.colours.size(), 1u) << "the good line is read";
    EXPECT_EQ(read.colours[0].rgb, 0x00FF00u);
}

using TerritoriesFileTest = test::TempFolderTest;

TEST_F(TerritoriesFileTest, IsWrittenBesideTheMapAndNeverReplacesOneItCannotRead) {
    using test::Slurp;
    using test::Spit;
    const auto map = m_dir / "campaign.str";
    EXPECT_EQ(TerritoriesPathFor(map), m_dir / "campaign.ter");
    TerritorySettings settings;
    // A missing settings file is no error and leaves the defaults.
    EXPECT_TRUE(ReadTerritorySettings(map, settings).ok) << "no file: the defaults";
    EXPECT_TRUE(settings.IsDefault());

    settings.SetColour("Humans", 0x3CB44B);
    ASSERT_TRUE(WriteTerritorySettings(map, settings).ok);
    TerritorySettings back;
    ASSERT_TRUE(ReadTerritorySettings(map, back).ok);
    EXPECT_EQ(back, settings);

    EXPECT_TRUE(WriteTerritorySettings(map, TerritorySettings{}).ok);
    // Writing default settings leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(TerritoriesPathFor(map))) << "defaults keep no file";

    const std::string unknown = "reach\t4\nborders\tthick\n";
    Spit(TerritoriesPathFor(map), unknown);
    const FileResult read = ReadTerritorySettings(map, back);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].line, 2);
    EXPECT_EQ(back.reach, 4) << "what could be read is read";
    const FileResult write = WriteTerritorySettings(map, settings);
    // Settings that are not default cannot be written over a file with unreadable lines; the
    // failure says so, with "kept" in its error text.
    EXPECT_FALSE(write.ok) << "what the user set cannot be kept: said";
    EXPECT_NE(write.error.find("kept"), std::string::npos) << write.error;
    EXPECT_EQ(Slurp(TerritoriesPathFor(map)), unknown) << "the file the user may mend stays";
    // Default settings have nothing to lose, so the write succeeds and the unreadable file is left
    // in place.
    EXPECT_TRUE(WriteTerritorySettings(map, TerritorySettings{}).ok)
        << "nothing set, nothing to lose: the map's save goes on";
    EXPECT_EQ(Slurp(TerritoriesPathFor(map)), unknown) << "and the file is not removed";
}

}  // namespace
}  // namespace orvane
