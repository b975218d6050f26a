#pragma once

// Large synthetic star maps for the benchmarks: every system has a main star, one companion in
// three, about eight bodies with moons, atmospheres, biospheres and a civilization here and there.

#include <cstdio>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>

#include "model/document.h"

namespace orvane::bench {

inline CPlanet FixtureBody(int k, int isMoon, unsigned seed) {
    CPlanet p;
    char name[32];
    std::snprintf(name, sizeof name, "%c%s-%d", 'A' + static_cast<int>(seed % 26),
                  isMoon ? "moon" : "world", k);
    p.name = name;
    p.type = isMoon ? "BARREN" : "EARTHLIKE";
    p.isMoon = isMoon;
    p.orbitRadius = 0.4f + 0.7f * k;
    p.equatorialRadius = 2000.0f + (seed % 9000);
    p.dayLength = 10.0f + (seed % 40);
    p.mass = 0.1f * (seed % 100);
    p.meanDensity = 3000.0f + (seed % 3000);
    p.surfaceGravity = 9.81f;
    p.escapeVelocity = 11.2f;
    p.orbitSpeed = 29.8f;
    p.notes = "Surveyed by the third expedition; rich in rare metals.";
    p.atmosphere.density = 2;
    p.atmosphere.nitrogen = 78;
    p.atmosphere.oxygen = 21;
    p.climateAverage = 14;
    p.climateMax = 45;
    p.climateMin = -60;
    p.standingWater = 60;
    if (seed % 3 == 0) {
        CBiosphere& bio = p.biosphere.Edit();
        bio.present = 1;
        bio.race1 = "Vell";
    }
    if (seed % 5 == 0) {
        CCivilization& civ = p.civilization.Edit();
        civ.present = 1;
        civ.name = "Concord of Vell";
        civ.populationPlanet = 1.5e9;
        civ.age = 4200;
        civ.shortHistory = "Rose from the ashes of the old hegemony.";
    }
    return p;
}

// A system named "S%07d" from its number, so that number order is name order.
inline CStarSystem FixtureSystem(int n) {
    CStarSystem s = CStarSystem::MakeNew();
    char name[32];
    std::snprintf(name, sizeof name, "S%07d", n);
    s.stars[0].systemName = name;
    s.stars[0].starName = name;
    s.stars[0].constellation = "Orion";
    s.stars[0].controllingEntity = "Free Traders";
    s.stars[0].description = "A busy junction of the outer lanes.";
    s.stars[0].x = static_cast<float>(n % 1000) * 0.7f;
    s.stars[0].y = static_cast<float>(n / 1000) * 0.3f;
    s.stars[0].mass = 1.2f;
    if (n % 3 == 0) {
        s.stars[1].stellarType = kDwarf;
        s.stars[1].spectralClass = 'M';
        s.stars[1].distanceAU = 40;
    }
    const unsigned seed = static_cast<unsigned>(n) * 2654435761u;
    for (int k = 0; k < 6; ++k) s.bodies.push_back(FixtureBody(k, 0, seed + k));
    s.bodies.push_back(FixtureBody(6, 1, seed + 6));
    s.bodies.push_back(FixtureBody(7, 1, seed + 7));
    SortBodies(s);
    return s;
}

// The map's systems in name order, or in reverse name order.
inline std::vector<CStarSystem> FixtureSystems(int count, bool reversed) {
    std::vector<CStarSystem> systems;
    systems.reserve(count);
    for (int k = 0; k < count; ++k) systems.push_back(FixtureSystem(reversed ? count - 1 - k : k));
    return systems;
}

// Systems spread evenly through a box `side` wide and `height` high, centred on the origin;
// a mix of classes, stellar types and companions.
inline CTeskDoc EvenMap(int count, float side, float height) {
    CTeskDoc doc;
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> coordinate(-side / 2, side / 2);
    std::uniform_real_distribution<float> elevation(-height / 2, height / 2);
    const char classes[] = "OBAFGKM";
    doc.systems.reserve(count);
    for (int i = 0; i < count; ++i) {
        CStarSystem s;
        CStar& star = s.stars[0];
        char name[16];
        std::snprintf(name, sizeof name, "S%06d", i);
        star.systemName = name;
        star.stellarType = 1 + static_cast<int>(random() % 7);
        star.spectralClass = classes[random() % 7];
        star.x = coordinate(random);
        star.y = coordinate(random);
        star.z = elevation(random);
        if (i % 3 == 0) {
            s.stars[1].stellarType = 3;
            s.stars[1].spectralClass = 'M';
        }
        s.bodies.resize(kConstructSlots);
        doc.systems.push_back(std::move(s));
    }
    return doc;
}

// A cube whose side grows with the count, so that the density stays that of a real map (a
// system to 1,000 cubic light years).
inline CTeskDoc CubeMap(int count) {
    const float side = 10.0f * std::cbrt(static_cast<float>(count));
    return EvenMap(count, side, side);
}

// The same density in a slab as high as the cube of 10,000 systems, growing only in width: a
// view from above holds the same systems whatever the count.
inline CTeskDoc SlabMap(int count) {
    const float height = 10.0f * std::cbrt(10000.0f);
    return EvenMap(count, std::sqrt(count * 1000.0f / height), height);
}

// Hands every system but one in five to the nearest of `powers` capitals (systems spread
// through the map), named "Power 1", "Power 2", ..., as a map of rival empires would be.
inline void HoldByPowers(CTeskDoc& doc, int powers) {
    const std::size_t n = doc.systems.size();
    if (n == 0 || powers <= 0) return;
    std::vector<const CStar*> capitals;
    for (int p = 0; p < powers; ++p) capitals.push_back(&doc.systems[n * p / powers].stars[0]);
    for (std::size_t i = 0; i < n; ++i) {
        CStar& star = doc.systems[i].stars[0];
        if (i % 5 == 0) continue;
        int best = 0;
        float bestD = INFINITY;
        for (int p = 0; p < powers; ++p) {
            const float dx = star.x - capitals[p]->x, dy = star.y - capitals[p]->y,
                        dz = star.z - capitals[p]->z;
            const float d = dx * dx + dy * dy + dz * dz;
            if (d < bestD) {
                bestD = d;
                best = p;
            }
        }
        star.controllingEntity = "Power " + std::to_string(best + 1);
    }
}

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("orvane-bench-" + name);
}

}  // namespace orvane::bench
