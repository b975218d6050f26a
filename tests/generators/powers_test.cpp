// Powers on generated maps: none leaves the map as it was; N found N entities whose systems
// hang together within the reach, the same for a seed on every run; they do not jump gaps.

#include "generators/powers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "generators/starmap_generator.h"
#include "model/entities.h"
#include "model/star_map_file.h"

namespace orvane {
namespace {

std::vector<CStarSystem> Generate(std::uint32_t seed, int stars, int powers,
                                  const CoordinateBox& box) {
    SeededRandomSource random(seed);
    GenerationContext ctx{random, kCivLow};
    StarmapParameters p;
    p.minStars = p.maxStars = stars;
    p.box = box;
    p.powers = powers;
    return *GenerateStarmap(p, ctx);
}

// The systems of `members` that the first of them reaches by jumps of at most `reach`.
std::size_t Reached(const std::vector<CStarSystem>& systems, const std::vector<int>& members,
                    double reach) {
    std::vector<char> seen(members.size(), 0);
    std::vector<std::size_t> open{0};
    seen[0] = 1;
    std::size_t count = 1;
    while (!open.empty()) {
        const CStar& from = systems[members[open.back()]].stars[0];
        open.pop_back();
        for (std::size_t k = 0; k < members.size(); ++k) {
            const CStar& to = systems[members[k]].stars[0];
            const double dx = double(from.x) - to.x, dy = double(from.y) - to.y,
                         dz = double(from.z) - to.z;
            if (seen[k] || dx * dx + dy * dy + dz * dz > reach * reach) continue;
            seen[k] = 1;
            open.push_back(k);
            ++count;
        }
    }
    return count;
}

TEST(StarmapPowersTest, NPowersGiveNEntitiesThatHangTogetherAndTouchNothingElse) {
    const CoordinateBox cube;
    const CoordinateBox flat{-200, 200, -200, 200, -2, 2};
    struct Case {
        std::uint32_t seed;
        int stars, powers;
        CoordinateBox box;
        std::size_t entities;
    } cases[] = {
        {5, 60, 0, cube, 0},    {5, 60, 1, cube, 1}, {5, 60, 4, cube, 4}, {7, 200, 7, flat, 7},
        {8, 250, 12, cube, 12}, {9, 3, 5, cube, 3},  // more powers than systems: a capital each
        {10, 1, 1, cube, 1},
    };
    for (const Case& c : cases) {
        const std::string label = "seed " + std::to_string(c.seed) + ", " +
                                  std::to_string(c.stars) + " stars, " + std::to_string(c.powers) +
                                  " powers";
        const std::vector<CStarSystem> systems = Generate(c.seed, c.stars, c.powers, c.box);
        EXPECT_EQ(FormatStarMap(Generate(c.seed, c.stars, c.powers, c.box)), FormatStarMap(systems))
            << label << ": a second run";
        // Without the entities it is the map that no powers give, system for system.
        std::vector<CStarSystem> blanked = systems;
        for (CStarSystem& s : blanked) s.stars[0].controllingEntity.clear();
        EXPECT_EQ(FormatStarMap(blanked), FormatStarMap(Generate(c.seed, c.stars, 0, c.box)))
            << label;

        const std::vector<MapEntity> entities = MapEntities(systems);
        EXPECT_EQ(entities.size(), c.entities) << label;
        std::size_t held = 0;
        const double reach = PowerReach(systems);
        for (const MapEntity& e : entities) {
            held += e.systems.size();
            EXPECT_EQ(Reached(systems, e.systems, reach), e.systems.size())
                << label << ": " << e.name << " does not hang together within " << reach << " LYs";
        }
        // The powers stop growing at three systems in five, their capitals counted.
        EXPECT_LE(held, std::max<std::size_t>(c.entities, systems.size() * 3 / 5)) << label;
    }
}

// Two clusters of ten systems a light year apart, a thousand light years from each other.
std::vector<CStarSystem> TwoClusters() {
    std::vector<CStarSystem> systems;
    for (int cluster = 0; cluster < 2; ++cluster)
        for (int k = 0; k < 10; ++k) {
            CStarSystem s = CStarSystem::MakeNew();
            s.stars[0].systemName = "S" + std::to_string(systems.size());
            s.stars[0].x = static_cast<float>(cluster * 1000 + k);
            systems.push_back(s);
        }
    return systems;
}

TEST(SeedPowersTest, EntitiesAlreadyThereKeepTheirSystemsAndGrowAndNoPowerJumpsAGap) {
    struct Case {
        const char* label;
        const char* firstEntity;  // of system 0, before
        int count;
        std::size_t capitals;
    } cases[] = {
        {"two new powers", "", 2, 2},
        {"one new power beside one there", "Humans", 1, 1},
    };
    for (const Case& c : cases) {
        std::vector<CStarSystem> systems = TwoClusters();
        systems[0].stars[0].controllingEntity = c.firstEntity;
        // An outstation in the first cluster is nobody's.
        CStarSystem outstation = CStarSystem::MakeNew();
        outstation.stars[0].stellarType = kOutstationBase + 1;
        outstation.stars[0].x = 4.5f;
        systems.push_back(outstation);
        SeededRandomSource random(3);
        const std::vector<int> capitals = SeedPowers(systems, c.count, random);
        ASSERT_EQ(capitals.size(), c.capitals) << c.label;
        if (*c.firstEntity) {
            EXPECT_EQ(systems[0].stars[0].controllingEntity, c.firstEntity) << c.label;
        }
        EXPECT_EQ(systems.back().stars[0].controllingEntity, "") << c.label;
        const std::vector<MapEntity> entities = MapEntities(systems);
        ASSERT_EQ(entities.size(), 2u) << c.label;
        for (const MapEntity& e : entities) {
            const bool first = systems[e.systems.front()].stars[0].x < 500;
            EXPECT_GE(e.systems.size(), 2u) << c.label << ": " << e.name << " did not grow";
            for (int s : e.systems)
                EXPECT_EQ(systems[s].stars[0].x < 500, first)
                    << c.label << ": " << e.name << " holds systems in both clusters";
        }
    }
}

}  // namespace
}  // namespace orvane
