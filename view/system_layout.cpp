#include "view/system_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "view/materials.h"
#include "view/system_materials.h"

namespace orvane {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;
// Where the overview puts the main star, left of the row of bodies.
constexpr float kOverviewStarShift = -5;
// A moon's distance from its planet in the orbit scene: radii and orbit radius scales.
constexpr float kMoonRadiiScale = 6e-5f;
constexpr float kMoonOrbitScale = 10;
// Only worlds larger than this are textured: small bodies would show a smear.
constexpr float kTextureMinRadius = 1000;

bool IsGasGiant(const CPlanet& body) { return body.type == "GAS-GIANT"; }
bool IsAsteroidField(const CPlanet& body) { return body.type == kAsteroidsType; }

// Equatorial radius with the gas giant scale applied where it applies.
float ScaledRadius(const CPlanet& body, float gasGiantScale) {
    return IsGasGiant(body) ? body.equatorialRadius * gasGiantScale : body.equatorialRadius;
}

// The point (d, 0, 0) turned by `angleZ` about z, then by `angleY` about y (a star's
// rotations, applied in the other order than a body's).
Vec3 TurnStar(float d, float angleY, float angleZ) {
    const float cy = std::cos(angleY * kDegrees), sy = std::sin(angleY * kDegrees);
    const float cz = std::cos(angleZ * kDegrees), sz = std::sin(angleZ * kDegrees);
    return {d * cz * cy, d * sz, -d * cz * sy};
}

float R(const CStarSystem& system, int i) { return SystemStarRadius(system.stars[i]); }

// What differs between the scenes a body is drawn in.
struct BodyContext {
    bool overview = false;
    bool inOrbit = false;      // m_nOrbitBody is not -1
    bool orbitedBody = false;  // the orbited body itself: no star offset
    float gasGiantScale = 1;
    bool textures = false;
    float mainStarRadius = 0;
    float planetRadius = 0;  // the planet's equatorial radius, for a moon
    float rowX = 0;          // overview: the planet's row position
    float moonOffset = 0;    // overview: how far a moon hangs below
    std::span<const float> orbitAngles;
};

BodyPlacement PlaceBody(int index, const CPlanet& body, const BodyContext& c) {
    BodyPlacement p;
    p.body = index;
    p.isMoon = body.IsMoon();
    p.habitatShape = HabitatShapeIndex(body.type);
    p.shape = p.habitatShape >= 0 ? BodyShape::Habitat : BodyShape::World;
    const bool world = p.shape == BodyShape::World;
    p.textured = c.textures && world && body.equatorialRadius > kTextureMinRadius &&
                 !WorldTextureFile(body).empty();
    if (body.rings == 1) p.ringBase = ScaledRadius(body, c.gasGiantScale);

    if (c.overview) {
        if (p.isMoon) {
            p.offset = {c.rowX, -c.moonOffset, 0};
            if (world) p.radius = kOverviewMoonRadiusScale * body.equatorialRadius;
        } else {
            p.offset = {c.rowX, 0, 0};
            if (world) p.radius = kOverviewPlanetRadiusScale * ScaledRadius(body, c.gasGiantScale);
        }
        p.centre = p.offset;
        return p;
    }

    float d;
    if (p.isMoon)
        d = (c.planetRadius + body.equatorialRadius) * kMoonRadiiScale +
            kMoonOrbitScale * body.orbitRadius;
    else if (c.orbitedBody)
        d = body.orbitRadius;
    else
        d = c.mainStarRadius + kBodyRadiusScale * body.equatorialRadius + body.orbitRadius;
    p.inclination = body.orbitInclination;
    const auto moved = static_cast<std::size_t>(index) < c.orbitAngles.size()
                           ? c.orbitAngles[static_cast<std::size_t>(index)]
                           : 0.0f;
    if (!c.inOrbit || p.isMoon) p.angle = body.orbitStartAngle + moved;
    p.offset = {d, 0, 0};
    p.orbitLine = d;
    if (world) p.radius = kBodyRadiusScale * ScaledRadius(body, c.gasGiantScale);
    p.centre = OrbitPoint(d, p.inclination, p.angle);
    return p;
}

// A field in the overview: its block of spheres starts 0.2 after its row position `x`.
BodyPlacement PlaceFieldInRow(int index, const CPlanet& field, float x) {
    BodyPlacement p;
    p.body = index;
    p.shape = BodyShape::AsteroidField;
    p.isMoon = field.IsMoon();
    p.fieldInner = x + 0.2f;
    p.fieldOuter = x + 1.2f;
    return p;
}

BodyPlacement PlaceField(int index, const CPlanet& field, const CStarSystem& system) {
    BodyPlacement p;
    p.body = index;
    p.shape = BodyShape::AsteroidField;
    p.isMoon = field.IsMoon();
    const float r0 = R(system, 0);
    // An asteroid field keeps its inner orbit in the equatorial radius field.
    p.fieldInner = r0 + field.equatorialRadius;
    p.fieldOuter = r0 + field.orbitRadius;
    p.inclination = field.orbitInclination;
    return p;
}

// The order of the overview row: by orbit radius, an asteroid field by its inner orbit, and
// by index among equals. One key for both sides of every comparison, so that a field and a
// planet inside its belt never both count as lying before the other.
float RowKey(const CPlanet& body) {
    return IsAsteroidField(body) ? body.equatorialRadius : body.orbitRadius;
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whether every number the drawing of a body uses is finite: one that is not would reach
// OpenGL as NaN or infinity.
bool Drawable(const BodyPlacement& p) {
    for (float v :
         {p.inclination, p.angle, p.radius, p.orbitLine, p.ringBase, p.fieldInner, p.fieldOuter})
        if (!std::isfinite(v)) return false;
    return Finite(p.offset) && Finite(p.centre);
}

bool Drawable(const StarPlacement& p) {
    return std::isfinite(p.radius) && std::isfinite(p.rotationY) && std::isfinite(p.rotationZ) &&
           Finite(p.offset) && Finite(p.centre);
}

// Leaves out what cannot be drawn; UndrawableCount() tells how much that is.
template <class Placement>
std::vector<Placement> OnlyDrawable(std::vector<Placement> placed) {
    std::erase_if(placed, [](const Placement& p) { return !Drawable(p); });
    return placed;
}

}  // namespace

Vec3 OrbitPoint(float distance, float inclination, float angle) {
    const float cy = std::cos(angle * kDegrees), sy = std::sin(angle * kDegrees);
    const float cz = std::cos(inclination * kDegrees), sz = std::sin(inclination * kDegrees);
    return {distance * cy * cz, distance * cy * sz, -distance * sy};
}

float SystemStarRadius(int stellarType, char spectralClass) {
    static constexpr float kBase[] = {0, 0.2f, 0.4f, 0.8f, 1.0f, 1.1f, 1.2f, 1.3f, 0.05f, 0.05f};
    if (stellarType < 0 || stellarType > kBlackHole) return 0;
    if (spectralClass == kNoSpectralClass) return 0;
    return kBase[stellarType] * SpectralClassFactor(spectralClass);
}

float SystemStarRadius(const CStar& star) {
    return SystemStarRadius(star.stellarType, star.spectralClass);
}

namespace {

// Every star that is drawn, drawable or not.
std::vector<StarPlacement> PlaceAllStars(const CStarSystem& system, bool overview) {
    std::vector<StarPlacement> stars;
    if (system.IsOutstation()) return stars;
    const float r0 = R(system, 0), r1 = R(system, 1), r2 = R(system, 2);
    const float c0 = system.stars[0].HasConstruct() ? 2.0f : 0.0f;
    const float c1 = system.stars[1].HasConstruct() ? 2.0f : 0.0f;
    const float c2 = system.stars[2].HasConstruct() ? 2.0f : 0.0f;
    for (int i = 0; i < 3; ++i) {
        const CStar& star = system.stars[i];
        if (star.stellarType == kNoSun) continue;
        StarPlacement p;
        p.star = i;
        p.radius = R(system, i);
        if (overview) {
            const float x[] = {kOverviewStarShift, r0 + r1 + 0.2f + c0 + c1,
                               r0 + 2 * r1 + r2 + 0.4f + c0 + 2 * c1 + c2};
            p.offset = {x[i], 0, 0};
            if (i != 0) p.centre = p.offset;
        } else {
            p.rotationY = star.rotationY;
            p.rotationZ = star.rotationZ;
            if (i != 0) {
                const float d = star.distanceAU + r0 + p.radius;
                p.offset = {d, 0, 0};
                p.centre = TurnStar(d, p.rotationY, p.rotationZ);
            }
        }
        stars.push_back(p);
    }
    return stars;
}

}  // namespace

std::vector<StarPlacement> PlaceStars(const CStarSystem& system, bool overview) {
    return OnlyDrawable(PlaceAllStars(system, overview));
}

int PlanetOfMoon(const CStarSystem& system, int moon) {
    for (int k = moon - 1; k >= kConstructSlots; --k)
        if (!system.bodies[k].IsMoon()) return k;
    return -1;
}

std::vector<float> OverviewRow(const CStarSystem& system, float gasGiantScale) {
    const int count = static_cast<int>(system.bodies.size());
    std::vector<float> row(static_cast<std::size_t>(std::max(count, 0)), 0.0f);
    float start = R(system, 0) + 2 * (R(system, 1) + R(system, 2)) + 0.4f;
    if (system.stars[0].HasConstruct()) start += 2;
    if (system.stars[1].HasConstruct()) start += 4;
    if (system.stars[2].HasConstruct()) start += 4;
    if (CompanionPresent(system.stars[1])) start += 0.2f;
    if (CompanionPresent(system.stars[2])) start += 0.2f;

    // Each member is placed after the widths of those before it by (key, index); a key that is
    // no number puts a member before none and after none. Sorting once makes the row
    // n log n, where summing the widths before each member would be n squared.
    struct Member {
        float key;
        int index;
        float width;  // what it takes of the row
        float self;   // where its own centre lies past what came before
    };
    const auto place = [&row](std::vector<Member>& members, float base) {
        std::vector<Member> ordered;
        for (const Member& m : members) {
            if (std::isnan(m.key))
                row[static_cast<std::size_t>(m.index)] = base + m.self;
            else
                ordered.push_back(m);
        }
        std::sort(ordered.begin(), ordered.end(), [](const Member& a, const Member& b) {
            return a.key < b.key || (a.key == b.key && a.index < b.index);
        });
        float before = base;
        for (const Member& m : ordered) {
            row[static_cast<std::size_t>(m.index)] = before + m.self;
            before += m.width;
        }
        members.clear();
    };

    std::vector<Member> planets, moons;
    for (int k = kConstructSlots; k < count; ++k) {
        const CPlanet& body = system.bodies[k];
        if (body.IsMoon()) continue;
        if (IsAsteroidField(body))
            planets.push_back({RowKey(body), k, 1.2f, 0});
        else if (IsHabitatShape(body.type))
            planets.push_back({RowKey(body), k, 0.3f, 0.1f});
        else {
            const float radius = kOverviewPlanetRadiusScale * ScaledRadius(body, gasGiantScale);
            planets.push_back({RowKey(body), k, 2 * radius + 0.2f, radius});
        }
        // Its moons hang below it, nearer orbits higher up.
        const float planetRadius = kOverviewPlanetRadiusScale * ScaledRadius(body, gasGiantScale);
        for (int j = k + 1; j < count && system.bodies[j].IsMoon(); ++j) {
            const CPlanet& moon = system.bodies[j];
            const float radius = kOverviewMoonRadiusScale * moon.equatorialRadius;
            const float width = IsHabitatShape(moon.type) ? 0.6f : 2 * radius + 0.4f;
            moons.push_back({moon.orbitRadius, j, width, planetRadius + radius + 0.4f});
        }
        place(moons, 0);
    }
    place(planets, start);
    return row;
}

float OverviewRowPosition(const CStarSystem& system, int body, float gasGiantScale) {
    return OverviewRow(system, gasGiantScale)[static_cast<std::size_t>(body)];
}

float OverviewMoonOffset(const CStarSystem& system, int moon, float gasGiantScale) {
    return OverviewRow(system, gasGiantScale)[static_cast<std::size_t>(moon)];
}

namespace {

// Every body of the system scene, drawable or not.
std::vector<BodyPlacement> PlaceAllBodies(const CStarSystem& system,
                                          const SystemSceneOptions& options) {
    std::vector<BodyPlacement> out;
    if (system.IsOutstation()) return out;
    BodyContext c;
    c.overview = options.overview;
    c.gasGiantScale = options.gasGiantScale;
    c.textures = options.textures;
    c.orbitAngles = options.orbitAngles;
    c.mainStarRadius = R(system, 0);
    const std::vector<float> row =
        options.overview ? OverviewRow(system, options.gasGiantScale) : std::vector<float>{};
    const int count = static_cast<int>(system.bodies.size());
    for (int b = kConstructSlots; b < count; ++b) {
        const CPlanet& body = system.bodies[b];
        if (body.IsMoon()) continue;
        if (IsAsteroidField(body)) {
            out.push_back(options.overview ? PlaceFieldInRow(b, body, row[b])
                                           : PlaceField(b, body, system));
            continue;
        }
        if (options.overview) c.rowX = row[b];
        out.push_back(PlaceBody(b, body, c));
        if (!options.overview) continue;
        for (int m = b + 1; m < count && system.bodies[m].IsMoon(); ++m) {
            BodyContext mc = c;
            mc.moonOffset = row[m];
            out.push_back(PlaceBody(m, system.bodies[m], mc));
        }
    }
    return out;
}

}  // namespace

std::vector<BodyPlacement> LayoutSystemBodies(const CStarSystem& system,
                                              const SystemSceneOptions& options) {
    return OnlyDrawable(PlaceAllBodies(system, options));
}

int UndrawableCount(const CStarSystem& system, const SystemSceneOptions& options) {
    int count = 0;
    for (const StarPlacement& p : PlaceAllStars(system, options.overview)) count += !Drawable(p);
    for (const BodyPlacement& p : PlaceAllBodies(system, options)) count += !Drawable(p);
    return count;
}

std::vector<BodyPlacement> LayoutOrbitScene(const CStarSystem& system, int orbitBody,
                                            const SystemSceneOptions& options) {
    if (options.overview) return LayoutSystemBodies(system, options);
    std::vector<BodyPlacement> out;
    const int count = static_cast<int>(system.bodies.size());
    if (orbitBody < kConstructSlots || orbitBody >= count) return out;
    const CPlanet& planet = system.bodies[orbitBody];
    BodyContext c;
    c.inOrbit = true;
    c.gasGiantScale = options.gasGiantScale;
    c.textures = options.textures;
    c.orbitAngles = options.orbitAngles;
    c.mainStarRadius = R(system, 0);
    if (IsAsteroidField(planet)) {
        out.push_back(PlaceField(orbitBody, planet, system));
    } else {
        // The orbited body sits at the origin, enlarged and still.
        CPlanet centred = planet;
        centred.orbitRadius = centred.orbitStartAngle = centred.orbitInclination = 0;
        centred.orbitSpeed = 0;
        centred.equatorialRadius *= kOrbitSceneEnlargement;
        BodyContext pc = c;
        pc.orbitedBody = true;
        out.push_back(PlaceBody(orbitBody, centred, pc));
    }
    c.planetRadius = planet.equatorialRadius;
    for (int m = orbitBody + 1; m < count && system.bodies[m].IsMoon(); ++m) {
        CPlanet moon = system.bodies[m];
        moon.orbitRadius *= kOrbitSceneEnlargement;
        moon.equatorialRadius *= kOrbitSceneEnlargement;
        out.push_back(PlaceBody(m, moon, c));
    }
    return OnlyDrawable(std::move(out));
}

std::array<std::array<float, 2>, 3> RingDiskRadii(float ringBase) {
    return {{{2.3e-5f * ringBase, 3e-5f * ringBase},
             {3.1e-5f * ringBase, 3.5e-5f * ringBase},
             {3.5e-5f * ringBase, 4e-5f * ringBase}}};
}

std::array<Vec3, 100> OrbitLineVertices(float radius) {
    std::array<Vec3, 100> points;
    for (int k = 0; k < 100; ++k) {
        const float a = 0.0629185271794f * static_cast<float>(k);
        points[static_cast<std::size_t>(k)] = {std::sin(a) * radius, 0, std::cos(a) * radius};
    }
    return points;
}

void AdvanceOrbits(const BodyList& bodies, std::vector<float>& angles) {
    if (angles.size() < bodies.size()) angles.resize(bodies.size(), 0.0f);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const CPlanet& body = bodies[i];
        float& angle = angles[i];
        // Bodies on the star (the construct slots among them) have no orbit to advance.
        if (body.orbitRadius == 0) continue;
        const float step = 0.2f * body.orbitSpeed / body.orbitRadius;
        // A speed and radius whose quotient is no number leave the body where it is.
        if (!std::isfinite(step) || !std::isfinite(angle)) continue;
        if (angle >= 360)
            angle = step;
        else
            angle += step;
    }
}

}  // namespace orvane
