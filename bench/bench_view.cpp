// Star map frame and pick times at 1,000 to 100,000 systems, against the floor: the same
// spheres drawn from one prebuilt vertex array in one call. Needs a display (xvfb-run).

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

#include "bench/gl_target.h"
#include "view/picking.h"
#include "view/render_scene.h"

namespace orvane {
namespace {

using bench::kHeight;
using bench::kWidth;
using bench::Target;

// Systems spread evenly through a cube whose side grows with the count, so that the density
// stays that of a real map; a mix of classes, stellar types and companions.
CTeskDoc MakeMap(int count) {
    CTeskDoc doc;
    std::mt19937 random(1234);
    const float side = 10.0f * std::cbrt(static_cast<float>(count));
    std::uniform_real_distribution<float> coordinate(-side / 2, side / 2);
    const char classes[] = "OBAFGKM";
    doc.systems.reserve(count);
    for (int i = 0; i < count; ++i) {
        CStarSystem s;
        CStar& star = s.stars[0];
        char name[16];
        std::snprintf(name, sizeof name, "S%06d", i);
        star.systemName = name;
        star.stellarType = 1 + static_cast<int>(random() % 7);
        star.spectralClass = classes[random() % 7];
        star.x = coordinate(random);
        star.y = coordinate(random);
        star.z = coordinate(random);
        if (i % 3 == 0) {
            s.stars[1].stellarType = 3;
            s.stars[1].spectralClass = 'M';
        }
        s.bodies.resize(kConstructSlots);
        doc.systems.push_back(std::move(s));
    }
    return doc;
}

std::unique_ptr<SceneParts> g_scene;

SceneParts& Scene() {
    if (!g_scene) {
        Target();
        g_scene = std::make_unique<SceneParts>();
        InitGL(true, false, g_scene->text);
    }
    return *g_scene;
}

struct Fixture {
    CTeskDoc doc;
    ViewState state;
};

Fixture& MapFixture(int count) {
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto& f = fixtures[count];
    if (!f) {
        f = std::make_unique<Fixture>();
        f->doc = MakeMap(count);
        ViewState& s = f->state;
        s.m_settings.m_bHighQuality = false;
        s.m_settings.m_bGrid = true;
        s.m_settings.m_bText = true;
        s.m_settings.m_bDisplayRoutes = false;
        s.ResetAfterLoad(f->doc);
        // Fit the whole map into the view, as "Defined View" over the map box would.
        s.FitBox({s.m_MapBox.maxX, s.m_MapBox.maxY, s.m_MapBox.minX, s.m_MapBox.minY});
        s.m_nSelection = 0;
    }
    return *f;
}

// Second argument: 0 grid and the selected system's label, 1 grid and every label
// ("&Label All"), 2 no grid, 3 as 0 in high quality.
void BM_Frame(benchmark::State& bm) {
    Fixture& f = MapFixture(static_cast<int>(bm.range(0)));
    f.state.m_settings.m_bLabelAll = bm.range(1) == 1;
    f.state.m_settings.m_bGrid = bm.range(1) != 2;
    f.state.m_settings.m_bHighQuality = bm.range(1) == 3;
    SceneParts& scene = Scene();
    InitGL(true, false, scene.text);
    RenderScene(f.state, f.doc, scene, kWidth, kHeight);  // builds the arrays once
    glFinish();
    for (auto _ : bm) {
        RenderScene(f.state, f.doc, scene, kWidth, kHeight);
        glFinish();
    }
    const char* labels[] = {"grid, one label", "grid, label all", "no grid, one label",
                            "grid, one label, high quality"};
    bm.SetLabel(labels[bm.range(1)]);
}

// The floor: the same spheres in one material from one prebuilt array, one draw call, with
// the same camera, clear and lighting.
void BM_Floor(benchmark::State& bm) {
    Target();
    Fixture& f = MapFixture(static_cast<int>(bm.range(0)));
    const StarMapLayout layout = LayoutStarMap(f.doc.systems, false);
    const SphereMesh mesh = MakeSphereMesh(5, 5);
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    const std::size_t n = mesh.points.size() / 3;
    for (const MapSphere& s : layout.spheres) {
        const auto base = static_cast<std::uint32_t>(vertices.size() / 6);
        for (std::size_t v = 0; v < n; ++v) {
            const float* p = &mesh.points[3 * v];
            vertices.insert(vertices.end(), {p[0], p[1], p[2], s.x + s.radius * p[0],
                                             s.y + s.radius * p[1], s.z + s.radius * p[2]});
        }
        for (std::uint32_t i : mesh.indices) indices.push_back(base + i);
    }
    InitGL(true, false, Scene().text);
    SetMaterial(StarMaterial(3, 'G'));
    const QMatrix4x4 mv = MapModelView(f.state);
    const QMatrix4x4 proj = ViewProjection(kWidth, kHeight);
    for (auto _ : bm) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(proj.constData());
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(mv.constData());
        glEnable(GL_CULL_FACE);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 6 * sizeof(float), vertices.data());
        glVertexPointer(3, GL_FLOAT, 6 * sizeof(float), vertices.data() + 3);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                       indices.data());
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glFinish();
    }
}

void BM_Pick(benchmark::State& bm) {
    Fixture& f = MapFixture(static_cast<int>(bm.range(0)));
    f.state.m_settings.m_bLabelAll = bm.range(1) == 1;
    f.state.m_settings.m_bGrid = true;
    CText3D& text = Scene().text;
    const StarMapLayout layout = LayoutStarMap(f.doc.systems, false);
    int hits = 0;
    for (auto _ : bm) {
        const int name = NearestPick(PickMapHits(
            layout, f.doc, f.state, {kWidth, kHeight, kWidth / 2.0, kHeight / 2.0}, &text));
        hits += name != PICK_NONE;
        benchmark::DoNotOptimize(name);
    }
    benchmark::DoNotOptimize(hits);
    bm.SetLabel(bm.range(1) ? "label all" : "one label");
}

BENCHMARK(BM_Floor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 2, 1}})
    ->Args({1000, 3})
    ->Args({10000, 3})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pick)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // GL objects and fonts go while their context and the application still exist.
    using orvane::g_scene;
    if (g_scene) {
        g_scene->map.Release();
        g_scene->text.Release();
    }
    g_scene.reset();
    orvane::bench::ReleaseTarget();
    return 0;
}
