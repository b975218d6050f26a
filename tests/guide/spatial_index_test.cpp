/*
 * Checks SpatialIndex::ForWithin against a plain scan that measures SystemDistance from the centre
 * to every system, on random maps of five shapes. It also checks that DestinationSystems with a
 * DocumentSpatialIndex lists exactly the systems a full scan admits under WithinLimit for each of
 * kDistanceLimits. The helpers set only the first star's coordinates, and a system with any
 * non-finite coordinate is never expected in a result.
 */
#include "guide/spatial_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "guide/guide_data.h"
#include "model/routes.h"

namespace orvane {
namespace {

CStarSystem At(float x, float y, float z) {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].x = x, s.stars[0].y = y, s.stars[0].z = z;
    return s;
}

bool Finite(const CStarSystem& s) {
    return std::isfinite(s.stars[0].x) && std::isfinite(s.stars[0].y) &&
           std::isfinite(s.stars[0].z);
}

// Maps whose shapes a tree may split badly: spread, flat, clustered with a far outlier, many
// systems on one point, and some that cannot be placed at all.
CTeskDoc MakeMap(int shape, std::mt19937& random) {
    // Coordinates are drawn from [-50, 50); each map has 600 systems, plus one outlier for shape
    // 2.
    std::uniform_real_distribution<float> coord(-50, 50);
    CTeskDoc doc;
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 600; ++i) {
        const float x = coord(random), y = coord(random), z = coord(random);
        switch (shape) {
            case 0:
                doc.systems.push_back(At(x, y, z));
                break;
            case 1:
                doc.systems.push_back(At(x, y, 0));
                break;
            case 2:
                doc.systems.push_back(At(x / 20, y / 20, z / 20));
                break;
            case 3:
                // Six of every seven systems sit on the point (5, 5, 5); every seventh varies only
                // in x and z.
                doc.systems.push_back(At(i % 7 == 0 ? x : 5, 5, i % 7 == 0 ? z : 5));
                break;
            default:
                // Every ninth system gets a NaN x and every eleventh an infinite y; system 0 gets
                // both.
                doc.systems.push_back(At(i % 9 == 0 ? kNaN : x, i % 11 == 0 ? kInf : y, z));
        }
    }
    // At about 1.4e30 from the shrunken cluster, the outlier lies within the 1e31 radius but far
    // outside 40.
    if (shape == 2) doc.systems.push_back(At(1e30f, -1e30f, 0));
    return doc;
}

TEST(SpatialIndex, FindsWhatTryingEverySystemFinds) {
    // A fixed seed makes every failing map and query repeat.
    std::mt19937 random(29);
    const char* const shapes[] = {"spread", "flat", "clustered with an outlier",
                                  "piled on one point", "some not finite"};
    const double radii[] = {0, 0.5, 3, 12, 40, 1e31, std::numeric_limits<double>::infinity()};
    for (int shape = 0; shape < 5; ++shape) {
        const CTeskDoc doc = MakeMap(shape, random);
        const SpatialIndex index(doc);
        for (int query = 0; query < 40; ++query) {
            // The centre is one of the map's own systems and may be non-finite; then the expected
            // list stays empty and ForWithin must report nothing.
            const CStarSystem& centre = doc.systems[random() % doc.systems.size()];
            for (const double radius : radii) {
                std::vector<std::pair<int, double>> expected, found;
                if (Finite(centre))
                    for (int i = 0; i < static_cast<int>(doc.systems.size()); ++i) {
                        const double d = SystemDistance(centre, doc.systems[i]);
                        if (Finite(doc.systems[i]) && d <= radius) expected.push_back({i, d});
                    }
                index.ForWithin(centre, radius, [&](int i, double d) { found.push_back({i, d}); });
                // ForWithin may report in any order, so the found pairs are sorted; expected is
                // already built in index order, and both distances must agree exactly.
                std::sort(found.begin(), found.end());
                ASSERT_EQ(found, expected)
                    << shapes[shape] << ", query " << query << ", radius " << radius << ": "
                    << found.size() << " found, " << expected.size() << " within reach";
            }
        }
    }
}

TEST(SpatialIndex, AnEmptyMapOrABadRadiusFindsNothing) {
    const CTeskDoc empty;
    int visited = 0;
    SpatialIndex(empty).ForWithin({0, 0, 0}, 1e9, [&](int, double) { ++visited; });
    CTeskDoc doc;
    doc.systems = {At(0, 0, 0), At(1, 0, 0)};
    const SpatialIndex index(doc);
    // Even with systems at distance 0 from the centre, a negative or NaN radius must report
    // nothing, as an empty map must.
    for (const double radius : {-1.0, std::numeric_limits<double>::quiet_NaN()})
        index.ForWithin({0, 0, 0}, radius, [&](int, double) { ++visited; });
    EXPECT_EQ(visited, 0);
}

TEST(SpatialIndex, TheGuidesLimitListsWhatAWalkOverEveryDistanceLists) {
    std::mt19937 random(7);
    CTeskDoc doc = MakeMap(0, random);
    // Systems on the rounding's edges: 20.04 shows as "20.0", 20.05 and 20.06 as "20.1".
    for (const float x : {20.04f, 20.05f, 20.06f, 9.95f, 10.05f, 100.04f})
        doc.systems.push_back(At(x, 0, 0));
    doc.systems.push_back(At(0, 0, 0));
    const DocumentSpatialIndex index(doc);
    const int origin = static_cast<int>(doc.systems.size()) - 1;
    for (const int start : {origin, 0, 17, 333})
        for (const int limit : kDistanceLimits) {
            std::vector<int> expected;
            for (int i = 0; i < static_cast<int>(doc.systems.size()); ++i)
                if (WithinLimit(SystemDistance(doc.systems[start], doc.systems[i]), limit))
                    expected.push_back(i);
            // The result must hold exactly the indices whose distance passes WithinLimit, in
            // ascending order, with the start included when its zero distance passes.
            EXPECT_EQ(DestinationSystems(doc, index, start, limit, {}), expected)
                << "start " << start << ", limit " << limit;
        }
}

}  // namespace
}  // namespace orvane
