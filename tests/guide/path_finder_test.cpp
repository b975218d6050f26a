/*
 * Checks FindPath against a plain Dijkstra written here, on random maps where every third system
 * fails the main-sequence filter. It then pins down a jump exactly at the range, degenerate
 * inputs, and the route lists that PathRoutes and NewPathRoutes build from a chain. BruteForce
 * gives the expected total length. CheckChain checks that each stop follows the one before it
 * within range and records that jump's length. Every map is built with At, so results depend only
 * on names and coordinates.
 */
#include "guide/path_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "model/routes.h"

namespace orvane {
namespace {

// A default system from MakeNew, with the name and coordinates set on its first star.
CStarSystem At(const std::string& name, float x, float y, float z) {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    s.stars[0].x = x, s.stars[0].y = y, s.stars[0].z = z;
    return s;
}

// Dijkstra over every pair: the length of the shortest chain, infinity when there is none.
double BruteForce(const CTeskDoc& doc, int from, int to, double range,
                  const std::vector<bool>& allowed) {
    const int n = static_cast<int>(doc.systems.size());
    std::vector<double> best(n, std::numeric_limits<double>::infinity());
    std::vector<bool> done(n, false);
    best[from] = 0;
    for (;;) {
        // Picks the unfinished system with the smallest known length; a linear scan is enough for
        // the at most 44 systems a map holds.
        int at = -1;
        for (int i = 0; i < n; ++i)
            if (!done[i] && (at < 0 || best[i] < best[at])) at = i;
        // Stops when every system is done or the nearest one left is unreachable, so unreached
        // systems keep infinity.
        if (at < 0 || std::isinf(best[at])) break;
        done[at] = true;
        for (int i = 0; i < n; ++i) {
            // A system the filter refuses may not be a stop, but the target may always be reached.
            // The caller marks the start allowed.
            if (!allowed[i] && i != to) continue;
            const double d = SystemDistance(doc.systems[at], doc.systems[i]);
            // The test is <=, so a jump of exactly the range counts. A NaN distance fails every
            // comparison and never makes a jump.
            if (d <= range) best[i] = std::min(best[i], best[at] + d);
        }
    }
    return best[to];
}

// A found chain starts at from with a zero jump and ends at to. Each stop's jump equals the
// distance from the previous stop and is within range, and total is their sum.
void CheckChain(const CTeskDoc& doc, const FoundPath& path, int from, int to, double range) {
    ASSERT_TRUE(path.Found());
    EXPECT_EQ(path.stops.front().system, from);
    EXPECT_EQ(path.stops.back().system, to);
    EXPECT_EQ(path.stops.front().jump, 0);
    double total = 0;
    for (std::size_t k = 1; k < path.stops.size(); ++k) {
        const double d = SystemDistance(doc.systems[path.stops[k - 1].system],
                                        doc.systems[path.stops[k].system]);
        EXPECT_LE(d, range);
        EXPECT_DOUBLE_EQ(path.stops[k].jump, d);
        total += d;
    }
    EXPECT_NEAR(path.total, total, 1e-9);
}

TEST(PathFinderTest, MatchesBruteForceOnRandomMaps) {
    // A fixed seed builds the same 60 maps and pairs on every run.
    std::mt19937 random(20261212);
    std::uniform_real_distribution<float> coord(-30, 30);
    std::uniform_real_distribution<double> rangeOf(4, 20);
    int found = 0, missing = 0;
    for (int map = 0; map < 60; ++map) {
        CTeskDoc doc;
        // Maps grow from 5 to 44 systems. Every third map is flat, with z left at 0.
        const int n = 5 + map % 40;
        for (int i = 0; i < n; ++i)
            doc.systems.push_back(At("S" + std::to_string(i), coord(random), coord(random),
                                     map % 3 == 0 ? 0.0f : coord(random)));
        // Every third system fails the filter: it is main sequence only when kept so.
        for (int i = 0; i < n; i += 3) doc.systems[i].stars[0].stellarType = kGiant;
        GuideFilters filters;
        filters[GuideFilter::MainSequence] = true;
        const double range = rangeOf(random);
        for (int pair = 0; pair < 5; ++pair) {
            // from and to may be the same system; BruteForce then gives 0 and a one-stop chain is
            // expected.
            const int from = static_cast<int>(random() % n), to = static_cast<int>(random() % n);
            // Without only, the filter is ignored and any system may be a stop. With it, stops
            // must pass the filter, apart from both ends.
            for (bool only : {false, true}) {
                std::vector<bool> allowed(n, true);
                if (only)
                    for (int i = 0; i < n; ++i)
                        allowed[i] = i == from || PassesFilters(doc.systems[i], filters);
                const double expected = BruteForce(doc, from, to, range, allowed);
                const FoundPath path = FindPath(doc, from, to, range, filters, only);
                if (std::isinf(expected)) {
                    EXPECT_FALSE(path.Found()) << "map " << map << " " << from << "->" << to;
                    ++missing;
                    continue;
                }
                ++found;
                CheckChain(doc, path, from, to, range);
                EXPECT_NEAR(path.total, expected, 1e-9) << "map " << map;
                // Each stop must be allowed or be the target.
                if (only)
                    for (const PathStop& s : path.stops)
                        EXPECT_TRUE(allowed[s.system] || s.system == to);
            }
        }
    }
    // The sample holds both kinds of pair.
    EXPECT_GT(found, 50);
    EXPECT_GT(missing, 20);
}

// A to B and B to C are each 5 long, and A to C is 10, so range 5 needs two jumps totalling 10.
TEST(PathFinderTest, AJumpExactlyAtTheRangeIsAllowed) {
    CTeskDoc doc;
    doc.systems = {At("A", 0, 0, 0), At("B", 3, 4, 0), At("C", 6, 8, 0)};
    const FoundPath path = FindPath(doc, 0, 2, 5.0);
    CheckChain(doc, path, 0, 2, 5.0);
    EXPECT_EQ(path.Jumps(), 2);
    EXPECT_DOUBLE_EQ(path.total, 10.0);
    // At 4.99 neither 5-long jump fits, so there is no chain.
    EXPECT_FALSE(FindPath(doc, 0, 2, 4.99).Found());
    // A range that reaches straight across takes the one jump.
    EXPECT_EQ(FindPath(doc, 0, 2, 10.0).Jumps(), 1);
}

TEST(PathFinderTest, EdgeCases) {
    CTeskDoc doc;
    doc.systems = {At("A", 0, 0, 0), At("B", 1, 0, 0), At("Far", 1e30f, 0, 0),
                   At("Nan", std::nanf(""), 0, 0)};
    // Going to itself is found with zero jumps.
    EXPECT_EQ(FindPath(doc, 1, 1, 5).Jumps(), 0);
    EXPECT_TRUE(FindPath(doc, 1, 1, 5).Found());
    EXPECT_FALSE(FindPath(doc, 0, 2, 5).Found());
    // The NaN coordinate gives a distance that is never within range.
    EXPECT_FALSE(FindPath(doc, 0, 3, 5).Found());
    EXPECT_FALSE(FindPath(doc, 0, 9, 5).Found());  // no such system
    // Range 0 cannot reach B one unit away.
    EXPECT_FALSE(FindPath(doc, 0, 1, 0).Found());
    EXPECT_EQ(FindPath(doc, 0, 1, 1e-3 + 1).Jumps(), 1);
    // A tiny range over huge coordinates, and a range beyond everything.
    EXPECT_FALSE(FindPath(doc, 0, 2, 1e-6).Found());
    // An infinite range reaches even 1e30 away in a single jump.
    EXPECT_EQ(FindPath(doc, 0, 2, std::numeric_limits<double>::infinity()).Jumps(), 1);
}

TEST(PathFinderTest, RoutesOfAChainAreNamedAsTheEditorNamesThem) {
    CTeskDoc doc;
    doc.systems = {At("Alderaan", 0, 0, 0), At("Bespin", 3, 4, 0), At("Coruscant", 6, 8, 0)};
    const std::vector<CRoute> routes = PathRoutes(doc, FindPath(doc, 0, 2, 5));
    ASSERT_EQ(routes.size(), 2u);
    // The expected names join the first five letters of each end with " - ".
    EXPECT_EQ(routes[0].name, "Alder - Bespi");
    EXPECT_EQ(routes[1].name, "Bespi - Corus");
    // The second route ends at Coruscant's coordinates.
    EXPECT_EQ(routes[1].toX, 6);
}

// A jump is new unless a route joins its two systems already, whichever way round.
TEST(PathFinderTest, NewRoutesOfAChainLeaveOutThoseTheMapHolds) {
    CTeskDoc doc;
    doc.systems = {At("Alderaan", 0, 0, 0), At("Bespin", 3, 4, 0), At("Coruscant", 6, 8, 0),
                   At("Dagobah", 9, 12, 0)};
    // Each step is 5 long and the range is 5, so the chain runs through all four systems in order.
    const FoundPath path = FindPath(doc, 0, 3, 5);
    ASSERT_EQ(path.Jumps(), 3);
    const struct {
        const char* what;
        std::vector<CRoute> routes;
        std::vector<std::string> fresh;
    } cases[] = {
        {"none yet", {}, {"Alder - Bespi", "Bespi - Corus", "Corus - Dagob"}},
        {"one the same way",
         {MakeRoute(doc.systems[1], doc.systems[2])},
         {"Alder - Bespi", "Corus - Dagob"}},
        {"one the other way",
         {MakeRoute(doc.systems[3], doc.systems[2])},
         {"Alder - Bespi", "Bespi - Corus"}},
        {"one that shares a single end",
         {MakeRoute(doc.systems[0], doc.systems[2])},
         {"Alder - Bespi", "Bespi - Corus", "Corus - Dagob"}},
        {"all",
         {MakeRoute(doc.systems[1], doc.systems[0]), MakeRoute(doc.systems[1], doc.systems[2]),
          MakeRoute(doc.systems[3], doc.systems[2])},
         {}},
    };
    for (const auto& c : cases) {
        // Only the map's routes change between cases; the path was found once, before the loop.
        doc.routes = c.routes;
        std::vector<std::string> fresh;
        for (const CRoute& r : NewPathRoutes(doc, path)) fresh.push_back(r.name);
        EXPECT_EQ(fresh, c.fresh) << c.what;
    }
}

}  // namespace
}  // namespace orvane
