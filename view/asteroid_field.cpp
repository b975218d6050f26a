#include "view/asteroid_field.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

constexpr float kRockRadius = 0.01f;
constexpr float kBigRockRadius = 0.02f;
constexpr float kRingStep = 0.5f;
constexpr int kClusterStep = 30;  // degrees
constexpr int kDenseStep = 5;     // degrees

// A pass of rocks every 5 degrees close to the middle of the belt, in planes tilted by -1, 0
// and +1 degrees; `phase` shifts the pattern for the extra pass of a meteor-storm field.
void DensePass(double middle, double width, float phase, std::vector<Rock>& rocks) {
    for (int k = 0; k * kDenseStep < 360; ++k) {
        const int pattern = k * 7 + static_cast<int>(phase);
        // In double: the width of a belt between the float range's ends is beyond a float.
        const double spread = 0.05 * width * (pattern % 5 - 2);
        const float tilt = static_cast<float>(k % 3 - 1);
        const float radius = k % 2 == 0 ? kRockRadius : kBigRockRadius;
        const float angle = static_cast<float>(k * kDenseStep) + phase;
        rocks.push_back({OrbitPoint(static_cast<float>(middle + spread), tilt, angle), radius});
    }
}

}  // namespace

int AsteroidRingCount(float inner, float outer) {
    const double width = static_cast<double>(outer) - inner;
    if (!(width > 0) || !std::isfinite(width)) return 0;
    return static_cast<int>(std::min<double>(kMaxAsteroidRings, std::ceil(width / kRingStep)));
}

std::vector<Rock> AsteroidRocks(float inner, float outer, bool twiceAsMany) {
    std::vector<Rock> rocks;
    const int rings = AsteroidRingCount(inner, outer);
    if (rings == 0) return rocks;
    // A belt too wide for its rings to lie 0.5 apart spreads its rings over the whole width.
    const double step = std::max<double>(kRingStep, (static_cast<double>(outer) - inner) / rings);
    rocks.reserve(static_cast<std::size_t>(rings) * 60 + 144);
    for (int ring = 0; ring < rings; ++ring) {
        const auto rho = static_cast<float>(inner + step * ring);
        if (!(rho < outer)) break;
        for (int theta = 0; theta < 360; theta += kClusterStep) {
            const auto t = static_cast<float>(theta);
            rocks.push_back({OrbitPoint(rho, 0, t), kRockRadius});
            rocks.push_back({OrbitPoint(rho + 0.02f, 3, t - 10), kRockRadius});
            rocks.push_back({OrbitPoint(rho + 0.01f, -3, t + 15), kRockRadius});
            // Two more down the same bearing, as long as they stay inside the belt.
            for (float further : {0.15f, 0.3f})
                if (rho + further < outer)
                    rocks.push_back({OrbitPoint(rho + further, 0, t), kRockRadius});
        }
    }
    const double width = static_cast<double>(outer) - inner;
    const double middle = inner + width / 2;
    DensePass(middle, width, 0, rocks);
    if (twiceAsMany) DensePass(middle, width, 2.5f, rocks);
    return rocks;
}

std::array<std::array<float, 2>, 4> AsteroidDisks(float a, float b) {
    const float m = a + (b - a) / 2;
    const float w = b - a;
    return {{{a + w / 8, m - w / 4},
             {m + 0.05f - w / 4, m},
             {m + 0.05f, b - w / 4},
             {b + 0.05f - w / 4, b - w / 8}}};
}

std::vector<Vec3> OverviewAsteroidBlock(float first, float last) {
    std::vector<Vec3> centres;
    for (int i = 0;; ++i) {
        const float u = first + 0.4f * static_cast<float>(i);
        if (!(u < last)) break;
        for (int j = 0;; ++j) {
            const float v = -0.5f + 0.4f * static_cast<float>(j);
            if (!(v < 0.5f)) break;
            centres.push_back({u, v, 0});
        }
    }
    return centres;
}

}  // namespace orvane
