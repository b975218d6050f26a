#pragma once

// The geometry of an asteroid field, as plain points and radii: the belt of rocks, the four
// flat disks drawn when rocks are hidden, and the block of spheres of the overview. The belt
// lies in the orbit plane (xz); the drawing turns it by the field's inclination about z.

#include <array>
#include <vector>

#include "view/system_layout.h"

namespace orvane {

struct Rock {
    Vec3 position;
    float radius = 0;
};

// Rocks of a belt from radius `inner` to `outer`: clusters every 30 degrees on rings 0.5
// apart, and a denser pass every 5 degrees near the middle; `twiceAsMany` (meteor storms)
// adds another dense pass. A belt with no width, or one whose width is not finite, has no
// rocks. A belt wider than kMaxAsteroidRings rings has that many, spread over its width, so
// that an Oort cloud costs what a 32 AU belt does.
inline constexpr int kMaxAsteroidRings = 64;
int AsteroidRingCount(float inner, float outer);
std::vector<Rock> AsteroidRocks(float inner, float outer, bool twiceAsMany);

// Inner and outer radius of the four disks that stand in for the rocks.
std::array<std::array<float, 2>, 4> AsteroidDisks(float inner, float outer);

// Sphere centres of the overview block from x = `first` up to `last`, 0.4 apart.
std::vector<Vec3> OverviewAsteroidBlock(float first, float last);
inline constexpr float kOverviewRockRadius = 0.1f;

}  // namespace orvane
