// "Goto Destination": the view goes to a system on the map, or into it and frames one of its
// stars or bodies. The aim is taken from where the scene draws the object, so that it is
// right for rotated main stars and inclined orbits alike, and the camera is kept outside the
// object, its constructs and any solid Dyson shell it would otherwise sit in.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "view/system_layout.h"
#include "view/system_scene.h"
#include "view/view_state.h"

namespace orvane {

namespace {

constexpr float kSystemItemZoom = 2;   // how far in front of a system on the map
constexpr float kCompanionMargin = 4;  // the companion's own distance plus this
constexpr float kClearance = 0.5f;     // space left between the camera and what it frames
constexpr float kShellWall = 0.01f;    // a solid Dyson sphere is R + 1.99 inside, R + 2 outside
constexpr float kOverviewFrame = 3;    // overview: zoom = -(3 + 4 x radius)
constexpr float kFieldPitch = 30;      // an asteroid belt is seen from above

float Degrees(double radians) { return static_cast<float>(radians * 180 / std::numbers::pi); }

Vec3 RotateY(Vec3 p, float degrees) {
    const double a = degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    return {float(p.x * c + p.z * s), p.y, float(-p.x * s + p.z * c)};
}

Vec3 RotateZ(Vec3 p, float degrees) {
    const double a = degrees * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    return {float(p.x * c - p.y * s), float(p.x * s + p.y * c), p.z};
}

float Length(Vec3 p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

// Outer radius of what is built around a star of radius r, or r itself.
float OuterRadius(const CStar& star, float r) {
    if (star.dysonSphereI || star.dysonSphereII) return r + kDysonSphereGap;
    if (star.ring) return r + kRingConstructGap + kRingFloorWidth;
    return r;
}

struct Target {
    Vec3 at;             // where the object is, in the frame the camera turns about
    float reach = 0;     // the camera stays at least this far from `at`
    float minimum = 0;   // and at least this far from the frame's centre
    bool hasAim = true;  // false: the object sits at the centre, any turn shows it
};

// Pitch and turn that bring `at` onto the line of sight, in front of the centre.
void Aim(Camera& camera, Vec3 at) {
    const double h = std::hypot(at.x, at.z);
    camera.turn = Degrees(std::atan2(-at.x, at.z));
    camera.pitch = Degrees(std::atan2(at.y, h));
}

// Keeps a camera distance out of a solid shell of radius `shell` around the centre: inside
// it while the target (its far side at `reach` from the centre) is inside, else outside it.
float OutOfShell(float distance, float shell, float reach) {
    const float inner = shell - kShellWall;
    if (reach < inner) {
        // Between the target and the inner wall: outside the shell it would be hidden.
        return distance < inner ? distance : reach + (inner - reach) / 2;
    }
    return distance > shell ? distance : shell + kClearance;
}

}  // namespace

void ViewState::GotoDestination(const CTeskDoc& doc, int system, int code) {
    if (system < 0 || system >= static_cast<int>(doc.systems.size())) return;
    const CStarSystem& destination = doc.systems[system];
    if (!HasObject(destination, code)) code = -1;

    if (code < 0) {
        if (!m_bMapMode) {
            m_bMapMode = true;
            m_nOrbitBody = -1;
            m_pListener->LevelChanged();
        }
        m_nSelection = system;
        SelectSystem(doc, false);
        const CStar& s = destination.stars[0];
        if (m_settings.m_bCentricView)
            SetCamera({0, 0, -kSystemItemZoom, 0, 0});
        else
            SetCamera({-s.x / 2, -s.y / 2, -s.z / 2 - kSystemItemZoom, 0, 0});
        return;
    }

    if (m_bMapMode || m_nCurrentSystem != system) {
        if (m_bMapMode) m_MapReturnCamera = GetCamera();
        m_nCurrentSystem = system;
        StartBodies(doc);
        m_bMapMode = false;
        m_nOrbitBody = -1;
        // Whatever the camera is saved as from here on is a camera of the system.
        SetCamera(DefaultCamera());
        m_pListener->LevelChanged();
    }
    m_nSelection = m_nLastHit = code;

    const SystemSceneOptions options{m_settings.m_bOverview, false, m_settings.m_fGasGiantScale,
                                     m_bodies.Angles()};
    const std::vector<StarPlacement> stars = PlaceStars(destination, options.overview);
    auto starOf = [&](int i) -> const StarPlacement* {
        for (const StarPlacement& p : stars)
            if (p.star == i) return &p;
        return nullptr;
    };
    const StarPlacement* main = starOf(0);
    // The system frame as the camera sees it: star 0's rotations, or in overview its shift.
    auto toScene = [&](Vec3 p) {
        if (!main) return p;
        if (options.overview) return Vec3{p.x + main->offset.x, p.y, p.z};
        return RotateY(RotateZ(p, main->rotationZ), main->rotationY);
    };

    const int body = BodyOfPickName(code);
    const bool isMoon = code >= kBodyPickOffset && body >= kConstructSlots &&
                        destination.bodies[body].isMoon == 1 &&
                        PlanetOfMoon(destination, body) >= 0;
    Target target;
    Camera camera{0, 0, 0, 0, 0};
    int orbit = -1;
    if (code == 1 || code == 2 || IsConstructPick(code)) {
        const int star = code < kBodyPickOffset ? code : body;
        const StarPlacement* p = starOf(star);
        const float r = p ? p->radius : 0;
        target.at = toScene(p ? p->centre : Vec3{});
        target.reach = IsConstructPick(code) ? OuterRadius(destination.stars[star], r) : r;
        if (code == 1 || code == 2)
            target.minimum = destination.stars[star].distanceAU + kCompanionMargin;
        target.hasAim = Length(target.at) > 0;
    } else if (isMoon) {
        orbit = PlanetOfMoon(destination, body);
        const CPlanet& moon = destination.bodies[body];
        const CPlanet& planet = destination.bodies[orbit];
        target.minimum = 0.00032f * moon.equatorialRadius + 30 * moon.orbitRadius +
                         0.00012f * planet.equatorialRadius;
        const auto scene = options.overview ? LayoutSystemBodies(destination, options)
                                            : LayoutOrbitScene(destination, orbit, options);
        for (const BodyPlacement& b : scene)
            if (b.body == body) {
                target.at = options.overview ? toScene(b.centre) : b.centre;
                target.reach = b.radius;
            }
    } else {
        const CPlanet& b = destination.bodies[body];
        const float sun = main ? main->radius : 0;
        target.minimum = sun + b.orbitRadius + 0.1f + 0.00008f * b.equatorialRadius;
        for (const BodyPlacement& p : LayoutSystemBodies(destination, options)) {
            if (p.body != body) continue;
            if (p.shape == BodyShape::AsteroidField && !options.overview) {
                // A belt around the main star: from above, from outside the belt.
                target.reach = p.fieldOuter;
                target.hasAim = false;
                camera.pitch = kFieldPitch;
            } else {
                target.at = toScene(p.centre);
                target.reach = p.radius;
            }
        }
    }

    if (options.overview) {
        // The overview shows the row flat, without turning: centre the object and come close.
        m_nOrbitBody = -1;
        SetCamera({-target.at.x, -target.at.y, -(kOverviewFrame + 4 * target.reach), 0, 0});
        m_pListener->ShowObjectInfo(code);
        return;
    }

    if (orbit >= 0) {
        if (m_nOrbitBody == -1) m_OrbitReturnCamera = GetCamera();
        m_nOrbitBody = orbit;
    } else {
        m_nOrbitBody = -1;
    }
    const float centre = Length(target.at);
    float distance = std::max(target.minimum, centre + target.reach + kClearance);
    if (orbit < 0 && main && destination.stars[0].dysonSphereII)
        distance = OutOfShell(distance, main->radius + kDysonSphereGap, centre + target.reach);
    if (target.hasAim) {
        Aim(camera, target.at);
    } else if (IsConstructPick(code)) {
        const CPlanet& slot = destination.bodies[body];
        camera.pitch = slot.orbitInclination;
        const auto& angles = m_bodies.Angles();
        const float moved = body < static_cast<int>(angles.size()) ? angles[body] : 0.0f;
        camera.turn = -90 - (slot.orbitStartAngle + moved);
    }
    camera.zoom = -distance;
    SetCamera(camera);
    m_pListener->ShowObjectInfo(code);
}

}  // namespace orvane
