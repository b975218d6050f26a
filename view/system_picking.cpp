/*
 * Finds what a pick square hits inside a system by redoing on the CPU the transforms and shapes
 * the system scene draws with, in the same order. PickSystemHits chooses the orbit scene, an
 * outstation or the full system, then walks stars, their constructs and the placed bodies. Each
 * object is tested as spheres, segments or flat annuli through a HitList, which folds consecutive
 * hits of one name into one record at the nearest depth. PickAnnulus intersects the view ray with
 * a plane and keeps the ring's radius range.
 */
#include "view/system_picking.h"

#include <algorithm>
#include <cmath>

#include "model/selection.h"
#include "view/asteroid_field.h"
#include "view/system_scene.h"

namespace orvane {

namespace {

// Collects hits for one pick window. PickPlacement reads state for the display settings, and proj
// is built once from the window size for every test.
class HitList {
public:
    HitList(const ViewState& state, const PickWindow& window)
        : state(state), w(window), proj(ViewProjection(window.width, window.height)) {}

    // One record per name change, as a selection pass writes them.
    void Add(int name, double depth) {
        // Consecutive hits under one name merge and keep the smaller depth. A name that comes back
        // after another name starts a new record, so a name can appear twice.
        if (!hits.empty() && hits.back().name == name)
            hits.back().depth = std::min(hits.back().depth, depth);
        else
            hits.push_back({name, depth});
    }
    void Sphere(int name, const QMatrix4x4& mv, const QVector3D& centre, float radius) {
        double depth = 0;
        if (radius > 0 && PickSphere(mv, proj, w, centre, radius, depth)) Add(name, depth);
    }
    // A closed or open polyline.
    void Line(int name, const QMatrix4x4& mv, const std::vector<QVector3D>& points, bool closed) {
        const std::size_t n = points.size();
        // An open line of n points has n - 1 segments; a closed one adds the last-to-first segment
        // through the modulo.
        for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
            double depth = 0;
            if (PickSegment(mv, proj, w, points[i], points[(i + 1) % n], depth)) Add(name, depth);
        }
    }
    void Annulus(int name, const QMatrix4x4& mv, float inner, float outer) {
        double depth = 0;
        if (PickAnnulus(mv, proj, w, inner, outer, depth)) Add(name, depth);
    }

    const ViewState& state;
    const PickWindow& w;
    const QMatrix4x4 proj;
    std::vector<PickHit> hits;
};

// Gives 101 points from angle 0 to kLoopAngle at height z. kLoopAngle passes a full turn, so an
// open line through them already closes.
std::vector<QVector3D> Circle(float radius, float z) {
    std::vector<QVector3D> points;
    for (int k = 0; k <= 100; ++k) {
        const float a = kLoopAngle * 0.01f * static_cast<float>(k);
        points.emplace_back(std::sin(a) * radius, std::cos(a) * radius, z);
    }
    return points;
}

void PickStation(HitList& hits, int name, const QMatrix4x4& mv, int shape, float scale) {
    // The pick takes its radius in eye units: scale the sphere, not the transform.
    const StationBounds b = StationModelBounds(shape);
    // With bounds centred at (0, 1, 0), radius 2 and scale 0.5, the sphere tested is radius 1 at
    // (0, 0.5, 0).
    hits.Sphere(name, mv, QVector3D(b.x, b.y, b.z) * scale, b.radius * scale);
}

void PickConstructs(HitList& hits, const CStar& star, int index, const QMatrix4x4& mv,
                    float radius) {
    const int name = BodyPickName(index);
    if (star.ring) {
        const float rr = radius + kRingConstructGap;
        // The ring is tested as one line through the middle of its floor width, at half the band
        // height.
        hits.Line(name, mv, Circle(rr + kRingFloorWidth / 2, kRingBandHeight / 2), false);
    }
    if (star.dysonSphereI) {
        const float r = radius + kDysonSphereGap;
        for (int band = 0; band < 6; ++band) {
            const QMatrix4x4 m = mv * DysonBandMatrix(band);
            // Each panel spans half of its step; the gaps between them are open.
            for (int k = 0; k < 100; ++k) {
                const float a0 = kLoopAngle * 0.01f * static_cast<float>(k);
                // a1 lies half a step (0.005 of 0.01) past a0, the same angles DysonBands draws
                // its panels with.
                const float a1 = kLoopAngle * (0.01f * static_cast<float>(k) + 0.005f);
                const float z = kDysonBandHeight / 2;
                hits.Line(name, m,
                          {{std::sin(a0) * r, std::cos(a0) * r, z},
                           {std::sin(a1) * r, std::cos(a1) * r, z}},
                          false);
            }
        }
    }
    if (star.dysonSphereII) hits.Sphere(name, mv, {}, radius + kDysonSphereGap);
}

void PickPlacement(HitList& hits, const CStarSystem& system, const QMatrix4x4& frame,
                   const BodyPlacement& p) {
    const int name = BodyPickName(p.body);
    const DisplaySettings& s = hits.state.m_settings;
    const CPlanet& body = system.bodies[static_cast<std::size_t>(p.body)];
    if (p.shape == BodyShape::AsteroidField) {
        // Overview rocks are tested at the block centres in the frame, without inclination, as
        // they are drawn.
        if (s.m_bOverview) {
            for (const Vec3& c : OverviewAsteroidBlock(p.fieldInner, p.fieldOuter))
                hits.Sphere(name, frame, {c.x, c.y, c.z}, kOverviewRockRadius);
            return;
        }
        QMatrix4x4 m = frame;
        m.rotate(p.inclination, 0, 0, 1);
        if (s.m_bNoAsteroidRocks) {
            // Uses the same 90° turn about x as the drawing, so PickAnnulus tests the plane the
            // disks lie in.
            m.rotate(90, 1, 0, 0);
            for (const auto& [inner, outer] : AsteroidDisks(p.fieldInner, p.fieldOuter))
                hits.Annulus(name, m, inner, outer);
        } else {
            for (const Rock& r : AsteroidRocks(p.fieldInner, p.fieldOuter, body.meteorStorms == 1))
                hits.Sphere(name, m, {r.position.x, r.position.y, r.position.z}, r.radius);
        }
        return;
    }
    const QMatrix4x4 m = frame * BodyMatrix(p);
    if (p.shape == BodyShape::Habitat)
        PickStation(hits, name, m, p.habitatShape, kHabitatStationScale);
    else
        hits.Sphere(name, m, {}, p.radius);
    // Rings are tested in the body's own transform, laid flat as DrawRings lays them.
    if (body.rings == 1 && s.m_bDrawRings) {
        QMatrix4x4 ring = m;
        ring.rotate(90, 1, 0, 0);
        for (const auto& [inner, outer] : RingDiskRadii(p.ringBase))
            hits.Annulus(name, ring, inner, outer);
    }
    if (p.orbitLine > 0) {
        std::vector<QVector3D> loop;
        for (const Vec3& v : OrbitLineVertices(1)) loop.emplace_back(v.x, v.y, v.z);
        // The loop is tested in frame rather than m, because it is drawn after the body's
        // transform is popped.
        hits.Line(name, frame * OrbitLineMatrix(p), loop, true);
    }
}

}  // namespace

bool PickAnnulus(const QMatrix4x4& modelView, const QMatrix4x4& projection, const PickWindow& w,
                 float inner, float outer, double& depth) {
    if (!(inner < outer) || w.width < 1 || w.height < 1) return false;
    bool invertible = false;
    // Unprojecting needs the inverse of projection × modelView; a singular matrix gives no hit.
    const QMatrix4x4 toLocal = (projection * modelView).inverted(&invertible);
    if (!invertible) return false;
    // These are normalized device coordinates with y flipped: the window centre gives (0, 0), and
    // y = 0 gives ny = 1.
    const float nx = static_cast<float>(2 * w.x / w.width - 1);
    const float ny = static_cast<float>(1 - 2 * w.y / w.height);
    // The ray runs from the near plane (z = -1) to the far plane (z = 1), in the ring's local
    // space.
    const QVector3D a = toLocal.map(QVector3D(nx, ny, -1));
    const QVector3D b = toLocal.map(QVector3D(nx, ny, 1));
    const float dz = b.z() - a.z();
    if (dz == 0) return false;
    const float t = -a.z() / dz;
    // A t outside [0, 1] means the plane z = 0 lies before the near plane or beyond the far plane;
    // dz of 0 is a ray parallel to it.
    if (t < 0 || t > 1) return false;
    const QVector3D hit = a + (b - a) * t;
    const float r = std::hypot(hit.x(), hit.y());
    if (r < inner || r > outer) return false;
    // The depth is the window z of the hit point, kept only inside the range 0 to 1.
    depth = ProjectToWindow(modelView, projection, w.width, w.height, hit).z();
    return depth >= 0 && depth <= 1;
}

std::vector<PickHit> PickSystemHits(const ViewState& state, const CTeskDoc& doc,
                                    const PickWindow& window) {
    HitList hits(state, window);
    const CStarSystem& system = state.CurrentSystem(doc);
    const QMatrix4x4 camera = SystemCameraMatrix(state);
    if (state.m_nOrbitBody != -1 && !state.m_settings.m_bOverview) {
        for (const BodyPlacement& p :
             LayoutOrbitScene(system, state.m_nOrbitBody, SceneOptionsOf(state)))
            PickPlacement(hits, system, camera, p);
        return hits.hits;
    }
    if (system.IsOutstation()) {
        // No name is loaded for the station: the name stack still holds its first entry.
        PickStation(hits, 0, camera, system.stars[0].stellarType - kOutstationBase,
                    kOutstationSystemScale);
        return hits.hits;
    }
    const std::vector<StarPlacement> stars = PlaceStars(system, state.m_settings.m_bOverview);
    const QMatrix4x4 frame = camera * SystemFrameMatrix(stars);
    for (const StarPlacement& star : stars) {
        // Star 0 gets the camera alone, because frame already holds star 0's StarMatrix. Every
        // other star sits in star 0's frame, as DrawSystem places it.
        const QMatrix4x4 m = (star.star == 0 ? camera : frame) * StarMatrix(star);
        hits.Sphere(StarPickName(star.star), m, {}, star.radius);
        PickConstructs(hits, system.stars[star.star], star.star, m, star.radius);
    }
    for (const BodyPlacement& p : LayoutSystemBodies(system, SceneOptionsOf(state)))
        PickPlacement(hits, system, frame, p);
    return hits.hits;
}

}  // namespace orvane
