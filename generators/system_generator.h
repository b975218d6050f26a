#pragma once

#include "generators/world_generator.h"
#include "model/records.h"

namespace orvane {

// Where a generated system may lie, in light years.
struct CoordinateBox {
    float minX = -50, maxX = 50;
    float minY = -50, maxY = 50;
    float minZ = -50, maxZ = 50;
};

// Fills `system` with a random main star, companions, position inside `box` and bodies. The
// three construct slots at the front of its body list are kept; everything after them, and
// the companions, are replaced. Moons and orbital stations follow their planet, unsorted.
void GenerateRandomSystem(GenerationContext& ctx, CStarSystem& system, const CoordinateBox& box);

// A random "ASTEROIDS" field; its civilization, if any, is always a colony.
CPlanet GenerateAsteroidField(GenerationContext& ctx);
// A random space habitat at `orbitRadius` AU, with crew and population figures.
CPlanet GenerateStation(RandomSource& random, float orbitRadius);

}  // namespace orvane
