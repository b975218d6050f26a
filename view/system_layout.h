#pragma once

// Where the system scene puts everything, as plain values: star radii and placements, body
// positions on their orbits or in the overview row, moon offsets, asteroid field edges and
// the orbit animation. The OpenGL drawing applies these transforms and draws the primitives.
//
// Frames: star 0 is drawn with its own transform (StarPlacement of star 0); every other star
// and every body is placed in the frame star 0 leaves behind, the system frame (star 0's
// rotations, or in overview its shift). The orbit scene has no stars: its frame is centred on
// the orbited body.

#include <array>
#include <span>
#include <vector>

#include "model/records.h"

namespace orvane {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

// Scene units per km of a body's radius, outside the overview and in it.
inline constexpr float kBodyRadiusScale = 2e-5f;
inline constexpr float kOverviewPlanetRadiusScale = 8e-5f;
inline constexpr float kOverviewMoonRadiusScale = 1.6e-4f;
// Station models: on the star map, orbiting inside a system, and an outstation's own system.
inline constexpr float kMapStationScale = 1;
inline constexpr float kHabitatStationScale = 2;
inline constexpr float kOutstationSystemScale = 10;
// In the orbit scene the orbited body and its moons are shown three times their size.
inline constexpr float kOrbitSceneEnlargement = 3;

// Where a body at `distance` on an orbit sits: (distance, 0, 0) turned by `angle` about y,
// then by `inclination` about z (degrees).
Vec3 OrbitPoint(float distance, float inclination, float angle);

// R(i): the radius of a star's sphere inside a system. Absent spectral class ('0') gives 0.
float SystemStarRadius(int stellarType, char spectralClass);
float SystemStarRadius(const CStar& star);

// The transform of one star: rotate `rotationY` about y, then `rotationZ` about z, then
// translate by `offset`. Star 0 starts from the scene's frame, every other star from the
// system frame.
struct StarPlacement {
    int star = 0;
    float radius = 0;
    float rotationY = 0;  // degrees; 0 in overview
    float rotationZ = 0;
    Vec3 offset;
    // The star's centre in the system frame (star 0: the origin).
    Vec3 centre;
};

// The stars that are drawn (stellar type not 0), main star first.
std::vector<StarPlacement> PlaceStars(const CStarSystem& system, bool overview);

// How a body is drawn, not what kind of object it is (ObjectKind): planets and moons are the
// same lit sphere, a station is the same model around a star or a planet, and a field's
// spheres fill its ring whether it circles the star or a planet.
enum class BodyShape { World, Habitat, AsteroidField };

// One planet, moon, habitat or asteroid field. For worlds and habitats the transform is:
// rotate `inclination` about z, then `angle` about y, then translate by `offset`; then a sphere
// of `radius` (worlds) or the station model of `habitatShape` at kHabitatStationScale.
struct BodyPlacement {
    int body = 0;  // index in `bodies`; its pick name is body + 4
    BodyShape shape = BodyShape::World;
    int habitatShape = -1;  // index in kHabitatShapes for a habitat
    bool isMoon = false;
    float inclination = 0;  // degrees
    float angle = 0;        // degrees
    Vec3 offset;
    float radius = 0;
    // Orbit line radius (drawn with the same inclination, after the body); < 0: none.
    float orbitLine = -1;
    // Equatorial radius the ring disks scale with (the gas giant scale included).
    float ringBase = 0;
    // With textures on: a world of more than 1000 km whose type has a texture file.
    bool textured = false;
    // Asteroid field edges: inner and outer radius of the belt (rotated by `inclination`), or
    // in overview the first and last x of its block of spheres.
    float fieldInner = 0, fieldOuter = 0;
    // Where the body ends up, in the frame it is drawn in.
    Vec3 centre;
};

struct SystemSceneOptions {
    bool overview = false;    // m_bOverview
    bool textures = false;    // m_bTextures
    float gasGiantScale = 1;  // m_fGasGiantScale
    // Degrees the animation has moved each body along its orbit, by body index; a body past
    // the end has not moved.
    std::span<const float> orbitAngles;
};

// The bodies of the system scene in drawing order: every top-level body by index, each
// followed in overview by its moons (outside the overview moons are not shown). Nothing for
// an outstation system, which shows its station model at kOutstationSystemScale. Bodies whose
// placement is not finite are left out, here and in every layout below.
std::vector<BodyPlacement> LayoutSystemBodies(const CStarSystem& system,
                                              const SystemSceneOptions& options);

// How many stars and bodies of the system scene the layouts leave out because a number their
// drawing needs is not finite (a value beyond what a float holds, or one that arithmetic on
// such values turns into infinity or NaN). The system keeps them as they are.
int UndrawableCount(const CStarSystem& system, const SystemSceneOptions& options);

// The orbit scene of body `orbitBody`: the body itself first (at the origin, enlarged, not
// turned; an asteroid field as in the system scene), then its moons.
std::vector<BodyPlacement> LayoutOrbitScene(const CStarSystem& system, int orbitBody,
                                            const SystemSceneOptions& options);

// The overview row, per body index: for a top-level body the x of its centre (for an asteroid
// field, the x its block starts 0.2 after), for a moon how far below its planet it hangs.
// Bodies follow one another by orbit radius (a field by its inner orbit), then by index.
std::vector<float> OverviewRow(const CStarSystem& system, float gasGiantScale);
// One body's entry of OverviewRow.
float OverviewRowPosition(const CStarSystem& system, int body, float gasGiantScale);
float OverviewMoonOffset(const CStarSystem& system, int moon, float gasGiantScale);

// The planet a moon belongs to: the nearest earlier body that is not a moon; -1 if none.
int PlanetOfMoon(const CStarSystem& system, int moon);

// Inner and outer radius of the three ring disks of a body with ring base E.
std::array<std::array<float, 2>, 3> RingDiskRadii(float ringBase);

// The closed line loop of an orbit: 100 points (sin a, 0, cos a) x radius, a stepping by
// 6.291853 / 100 (a hair more than a full turn, so the loop closes on itself).
std::array<Vec3, 100> OrbitLineVertices(float radius);

// One tick of the 200 ms orbit timer: every body moves 0.2 x orbitSpeed / orbitRadius degrees;
// an angle at or past 360 restarts at one step. Bodies with no orbit radius stay still.
// `angles` holds the animation's angle of each body and is grown to one per body.
void AdvanceOrbits(const BodyList& bodies, std::vector<float>& angles);

}  // namespace orvane
