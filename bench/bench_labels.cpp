// Placing labels on the screen against the floor of projecting their points: the placement
// should cost a small multiple of the projection, however many labels there are.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "view/label_placement.h"

namespace orvane {
namespace {

constexpr float kWidth = 1280, kHeight = 1024;

// A column-major 4 x 4 matrix: a perspective view of a cube of points from above.
using Matrix = std::array<float, 16>;
constexpr Matrix kViewProjection = {1.2f, 0, 0, 0, 0, 1.5f, 0, 0, 0, 0, -1.0002f, -1,
                                    0,    0, -0.2f, 40};

struct Points {
    std::vector<std::array<float, 3>> positions;
    std::vector<std::string> names;
};

const Points& MakePoints(int count) {
    static std::vector<std::pair<int, Points>> made;
    for (const auto& [n, points] : made)
        if (n == count) return points;
    Points points;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> at(-30, 30);
    for (int i = 0; i < count; ++i) {
        points.positions.push_back({at(random), at(random), at(random)});
        points.names.push_back("S" + std::to_string(1000000 + i));
    }
    made.emplace_back(count, std::move(points));
    return made.back().second;
}

// Projects each point to the screen, as every labelled frame must.
void Project(const Points& points, std::vector<LabelCandidate>& out) {
    out.clear();
    const Matrix& m = kViewProjection;
    for (std::size_t i = 0; i < points.positions.size(); ++i) {
        const auto [x, y, z] = points.positions[i];
        const float w = m[3] * x + m[7] * y + m[11] * z + m[15];
        if (w <= 0) continue;
        const float px = (m[0] * x + m[4] * y + m[8] * z + m[12]) / w;
        const float py = (m[1] * x + m[5] * y + m[9] * z + m[13]) / w;
        out.push_back({(px + 1) * kWidth / 2, (1 - py) * kHeight / 2,
                       7.0f * static_cast<float>(points.names[i].size()), 13, 2,
                       static_cast<int>(i % 4), static_cast<std::uint32_t>(i)});
    }
}

void BM_ProjectLabelPoints(benchmark::State& state) {
    const Points& points = MakePoints(static_cast<int>(state.range(0)));
    std::vector<LabelCandidate> labels;
    for (auto _ : state) {
        Project(points, labels);
        benchmark::DoNotOptimize(labels.data());
    }
}
BENCHMARK(BM_ProjectLabelPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Projection and placement together; the counter is the labels placed.
void BM_PlaceLabels(benchmark::State& state) {
    const Points& points = MakePoints(static_cast<int>(state.range(0)));
    std::vector<LabelCandidate> labels;
    std::size_t placed = 0;
    for (auto _ : state) {
        Project(points, labels);
        placed = PlaceLabels(labels, kWidth, kHeight).size();
    }
    state.counters["placed"] = static_cast<double>(placed);
}
BENCHMARK(BM_PlaceLabels)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
