#include "view/star_map_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace orvane {

namespace {

void Mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;  // FNV-1a prime
    }
}

template <class T>
void Mix(std::uint64_t& h, const T& value) {
    Mix(h, &value, sizeof value);
}

// The nearest a framed point comes to the eye, beyond a sphere's room, and the nearest the
// camera comes to the centre, so that a lone system is seen among its neighbours' room.
constexpr double kNearPlaneRoom = 1;
constexpr double kClosestFraming = 4;

}  // namespace

std::uint64_t StarMapFingerprint(const std::vector<CStarSystem>& systems, bool flat) {
    std::uint64_t h = 14695981039346656037ull;
    Mix(h, flat);
    Mix(h, systems.size());
    for (const CStarSystem& s : systems) {
        Mix(h, s.stars[0].x);
        Mix(h, s.stars[0].y);
        Mix(h, s.stars[0].z);
        for (const CStar& star : s.stars) {
            Mix(h, star.stellarType);
            Mix(h, star.spectralClass);
        }
    }
    return h;
}

StarMapLayout LayoutStarMap(const std::vector<CStarSystem>& systems, bool flat) {
    StarMapLayout layout;
    layout.spheres.reserve(systems.size());
    layout.labelRadius.reserve(systems.size());
    layout.position.reserve(systems.size());
    for (int i = 0; i < static_cast<int>(systems.size()); ++i) {
        const CStarSystem& s = systems[i];
        const CStar& main = s.stars[0];
        const float x = 0.5f * main.x, y = 0.5f * main.y, z = flat ? 0.0f : 0.5f * main.z;
        layout.position.push_back({x, y, z});
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
            layout.undrawable.push_back(i);
            layout.labelRadius.push_back(0);
            continue;
        }
        if (s.IsOutstation()) {
            // The sphere station is exactly one of the map's spheres and is drawn with them;
            // the other shapes are station models. The label sits above the station as above
            // a star of the same size.
            const int shape = main.stellarType - kOutstationBase;
            if (shape == 0)
                layout.spheres.push_back(
                    {x, y, z, kStationMapRadius, i, StationGreyMaterial(0.4f)});
            else
                layout.stations.push_back({x, y, z, i, shape});
            layout.labelRadius.push_back(kStationMapRadius);
            continue;
        }
        const float r = MapStarRadius(main.stellarType, main.spectralClass);
        layout.spheres.push_back(
            {x, y, z, r, i, StarMaterial(main.stellarType, main.spectralClass)});
        for (int c = 1; c <= 2; ++c) {
            const CStar& companion = s.stars[c];
            if (!CompanionPresent(companion)) continue;
            const float dx = (c == 1 ? 1.0f : -1.0f) * (r + 0.05f);
            layout.spheres.push_back(
                {x + dx, y, z + r + 0.025f, kCompanionRadius, i,
                 StarMaterial(companion.stellarType, companion.spectralClass)});
        }
        layout.labelRadius.push_back(r);
    }
    return layout;
}

SphereMesh MakeSphereMesh(int slices, int stacks) {
    SphereMesh mesh;
    const double pi = std::numbers::pi;
    auto point = [&](int slice, int stack) {
        const double rho = pi * stack / stacks, theta = 2 * pi * slice / slices;
        mesh.points.push_back(static_cast<float>(std::sin(theta) * std::sin(rho)));
        mesh.points.push_back(static_cast<float>(std::cos(theta) * std::sin(rho)));
        mesh.points.push_back(static_cast<float>(std::cos(rho)));
    };
    point(0, 0);  // north pole
    for (int j = 1; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) point(i, j);
    point(0, stacks);  // south pole
    const auto south = static_cast<std::uint32_t>(1 + (stacks - 1) * slices);
    auto ring = [&](int j, int i) {
        return static_cast<std::uint32_t>(1 + (j - 1) * slices + i % slices);
    };

    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // Keep every triangle counter-clockwise seen from outside, whatever the order above.
        const float* pa = &mesh.points[3 * a];
        const float* pb = &mesh.points[3 * b];
        const float* pc = &mesh.points[3 * c];
        const float u[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
        const float v[3] = {pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
        const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                            u[0] * v[1] - u[1] * v[0]};
        const float out = n[0] * (pa[0] + pb[0] + pc[0]) + n[1] * (pa[1] + pb[1] + pc[1]) +
                          n[2] * (pa[2] + pb[2] + pc[2]);
        mesh.indices.insert(mesh.indices.end(), {a, out >= 0 ? b : c, out >= 0 ? c : b});
    };
    for (int i = 0; i < slices; ++i) {
        triangle(0, ring(1, i), ring(1, i + 1));
        for (int j = 1; j + 1 < stacks; ++j) {
            triangle(ring(j, i), ring(j + 1, i), ring(j + 1, i + 1));
            triangle(ring(j, i), ring(j + 1, i + 1), ring(j, i + 1));
        }
        triangle(south, ring(stacks - 1, i + 1), ring(stacks - 1, i));
    }
    return mesh;
}

std::optional<MapFraming> FramePoints(const std::vector<std::array<float, 3>>& points, float pitch,
                                      float turn, float aspect, float fieldOfView) {
    if (!std::isfinite(aspect) || aspect <= 0) aspect = 1;
    const double degrees = std::numbers::pi / 180;
    const double cosP = std::cos(pitch * degrees), sinP = std::sin(pitch * degrees);
    const double cosT = std::cos(turn * degrees), sinT = std::sin(turn * degrees);
    // The points as the camera turns them: about z by the turn, then about x by the pitch.
    std::vector<std::array<double, 3>> turned;
    turned.reserve(points.size());
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& [x, y, z] : points) {
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) continue;
        const double x1 = x * cosT - y * sinT, y1 = x * sinT + y * cosT;
        const std::array<double, 3> p{x1, y1 * cosP - z * sinP, y1 * sinP + z * cosP};
        if (turned.empty()) {
            minX = maxX = p[0];
            minY = maxY = p[1];
        }
        minX = std::min(minX, p[0]);
        maxX = std::max(maxX, p[0]);
        minY = std::min(minY, p[1]);
        maxY = std::max(maxY, p[1]);
        turned.push_back(p);
    }
    if (turned.empty()) return std::nullopt;
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    // A point shows when it lies within the view's slopes at its distance from the eye; the
    // margin narrows them, and a point counts a sphere's room to each side.
    constexpr double kMargin = 0.9, kRoom = 1;
    const double slopeY = std::tan(fieldOfView / 2 * degrees) * kMargin;
    const double slopeX = slopeY * aspect;
    double distance = kClosestFraming;  // from the eye to the plane z = 0 after the turn
    for (const auto& [x, y, z] : turned)
        distance =
            std::max({distance, z + kRoom + kNearPlaneRoom, z + (std::abs(x - cx) + kRoom) / slopeX,
                      z + (std::abs(y - cy) + kRoom) / slopeY});
    MapFraming framing;
    framing.panX = static_cast<float>(-cx);
    framing.panY = static_cast<float>(-cy);
    framing.zoom = std::max(static_cast<float>(-distance), kFarthestFraming);
    return framing;
}

int SphereTessellationFor(float pixelRadius, int finest) {
    // The coarse mesh for a sphere at most 1.5 pixels across, where either mesh lights about
    // the same pixels; above that the light follows the facets, so they stay within two pixels.
    constexpr int coarse = 5;
    if (pixelRadius <= 0.75f || finest <= coarse) return std::min(coarse, finest);
    int n = 2 * coarse;
    while (n < finest && pixelRadius * 2 * std::numbers::pi / n > 2) n *= 2;
    return std::min(n, finest);
}

bool RouteDrawable(const CRoute& r) {
    for (float v : {r.fromX, r.fromY, r.fromZ, r.toX, r.toY, r.toZ})
        if (!std::isfinite(v)) return false;
    return true;
}

bool StarMapLayout::Drawable(int system) const {
    return !std::binary_search(undrawable.begin(), undrawable.end(), system);
}

std::vector<std::array<float, 4>> GridLines(double x0, double x1, double y0, double y1,
                                            double step, double eyeX, double eyeY, double reach) {
    std::vector<std::array<float, 4>> lines;
    for (double v : {x0, x1, y0, y1, eyeX, eyeY})
        if (!std::isfinite(v)) return lines;
    if (!(step > 0) || !(reach >= 0)) return lines;
    // The seen part of the box; the lines keep their places on the whole box's grid.
    const double sx0 = std::max(x0, eyeX - reach), sx1 = std::min(x1, eyeX + reach);
    const double sy0 = std::max(y0, eyeY - reach), sy1 = std::min(y1, eyeY + reach);
    if (sx0 > sx1 || sy0 > sy1) return lines;
    // Lines x0 + k step seen between `from` and `to`: the first, and how many. The count is
    // worked out once and the loop counts in integers, so that a step too small for the
    // coordinates' precision still ends; the phase keeps k small however far the box reaches.
    struct Run {
        double first = 0;
        long long count = 0;
    };
    const auto run = [step](double origin, double from, double to) {
        const double phase = std::fmod(origin, step);
        const double k0 = std::ceil((from - phase) / step), k1 = std::floor((to - phase) / step);
        Run r;
        r.first = phase + k0 * step;
        r.count = k1 >= k0 ? static_cast<long long>(k1 - k0) + 1 : 0;
        return r;
    };
    const Run xs = run(x0, sx0, sx1), ys = run(y0, sy0, sy1);
    lines.reserve(static_cast<std::size_t>(xs.count + ys.count));
    const auto f = [](double v) { return static_cast<float>(v); };
    for (long long k = 0; k < xs.count; ++k) {
        const double x = xs.first + static_cast<double>(k) * step;
        lines.push_back({f(x), f(sy0), f(x), f(sy1)});
    }
    for (long long k = 0; k < ys.count; ++k) {
        const double y = ys.first + static_cast<double>(k) * step;
        lines.push_back({f(sx0), f(y), f(sx1), f(y)});
    }
    return lines;
}

}  // namespace orvane
