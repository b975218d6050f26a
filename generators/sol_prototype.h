#pragma once

#include <vector>

#include "model/records.h"

namespace orvane {

// Overwrites `system` with the Sun, its planets, moons and main asteroid belt: 3 construct
// slots and 71 bodies, no companions.
void ApplySolPrototype(CStarSystem& system);

// The bodies of the Sun's system, each complete.
CPlanet BuildMercury();
CPlanet BuildVenus();
CPlanet BuildEarth();
CPlanet BuildMoon();
CPlanet BuildMars();
CPlanet BuildAsteroidBelt();
CPlanet BuildJupiter();
CPlanet BuildSaturn();
CPlanet BuildUranus();
CPlanet BuildNeptune();
CPlanet BuildPluto();
CPlanet BuildCharon();
// The lesser moons, in the order they follow their planet.
std::vector<CPlanet> BuildMarsMoons();
std::vector<CPlanet> BuildJupiterMoons();
std::vector<CPlanet> BuildSaturnMoons();
std::vector<CPlanet> BuildUranusMoons();
std::vector<CPlanet> BuildNeptuneMoons();

// The default body of a giant-construct slot: a ring at 1 AU.
CPlanet BuildRingConstruct();

}  // namespace orvane
