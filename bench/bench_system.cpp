// Frame times inside a system: the Sol system with textures on and off in both qualities, and a
// system of four dense asteroid belts with their rocks. Every run also reports its frame time
// as a ratio to untextured frames of the same scene drawn in the same run ("x_untextured"):
// the cost of the textures, and for the untextured runs the measuring noise. Needs a display
// (xvfb-run).

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/gl_target.h"
#include "generators/sol_prototype.h"
#include "view/render_scene.h"

namespace orvane {
namespace {

using bench::kHeight;
using bench::kWidth;
using bench::Target;

std::unique_ptr<SceneParts> g_scene;

SceneParts& Scene() {
    Target();
    if (!g_scene) {
        g_scene = std::make_unique<SceneParts>();
        g_scene->system.SetTextureFolder(ORVANE_GENERATED_RES_DIR);
        InitGL(true, false, g_scene->text);
    }
    return *g_scene;
}

CPlanet Belt(float inner, float outer, float inclination) {
    CPlanet p;
    p.name = "Belt";
    p.type = std::string(kAsteroidsType);
    p.equatorialRadius = inner;
    p.orbitRadius = outer;
    p.orbitInclination = inclination;
    p.meteorStorms = 1;  // "Twice as many asteroids"
    return p;
}

// Scene 0: Sol. Scene 1: four wide belts with twice the rocks, and a textured giant.
CTeskDoc MakeDoc(int scene) {
    CStarSystem s = CStarSystem::MakeNew();
    if (scene == 0) {
        ApplySolPrototype(s);
    } else {
        s.stars[0].systemName = "Quarry";
        s.bodies.push_back(Belt(1, 3, 0));
        s.bodies.push_back(Belt(3.5f, 6, 4));
        s.bodies.push_back(Belt(7, 10, -3));
        s.bodies.push_back(Belt(11, 14, 8));
        CPlanet giant;
        giant.name = "Giant";
        giant.type = "GAS-GIANT";
        giant.orbitRadius = 5;
        giant.equatorialRadius = 70000;
        giant.rings = 1;
        s.bodies.push_back(giant);
    }
    CTeskDoc doc;
    doc.systems.push_back(s);
    return doc;
}

void Render(const ViewState& state, const CTeskDoc& doc) {
    RenderScene(state, doc, Scene(), kWidth, kHeight);
    glFinish();
}

// Arguments: scene (0 Sol, 1 four belts), textures (0 off, 1 on), quality (0 low, 1 high).
void BM_SystemFrame(benchmark::State& bm) {
    const CTeskDoc doc = MakeDoc(static_cast<int>(bm.range(0)));
    ViewState state;
    state.m_settings.m_bAnimation = false;
    state.m_settings.m_bHighQuality = bm.range(2) == 1;
    state.m_settings.m_bNoAsteroidRocks = false;
    state.ResetAfterLoad(doc);
    state.m_nSelection = 0;
    state.EnterSystem(doc);
    state.m_fPitch = 30;
    state.m_fZoom = -14;
    const bool textures = bm.range(1) == 1;
    // A fresh scene for every run, so that no run inherits the lists and textures of another.
    if (g_scene) g_scene->Release();
    g_scene.reset();

    // A few frames of both kinds first: they build the lists, upload the textures and let the
    // driver compile its code for each state. Then the untextured frames to compare with.
    using Clock = std::chrono::steady_clock;
    for (const bool on : {true, false, true, false}) {
        state.m_settings.m_bTextures = on;
        Render(state, doc);
    }
    constexpr int kBaseline = 20;
    const auto t0 = Clock::now();
    for (int i = 0; i < kBaseline; ++i) Render(state, doc);
    const double untextured = std::chrono::duration<double>(Clock::now() - t0).count() / kBaseline;

    state.m_settings.m_bTextures = textures;
    Render(state, doc);
    const auto t1 = Clock::now();
    // The bodies stay where they are: moving, the outer planets pass close to the camera and
    // the frames would not be the same picture from run to run.
    for (auto _ : bm) Render(state, doc);
    const double frame =
        std::chrono::duration<double>(Clock::now() - t1).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(bm.iterations(), 1));
    bm.counters["x_untextured"] = frame / untextured;
    bm.SetLabel(std::string(bm.range(0) ? "four belts" : "Sol") +
                (textures ? ", textures" : ", no textures") +
                (bm.range(2) ? ", high quality" : ", low quality"));
}

BENCHMARK(BM_SystemFrame)->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    orvane::KeepRendererWorkingMemory();  // as the program does
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // GL objects go while their context and the application still exist.
    using orvane::g_scene;
    if (g_scene) g_scene->Release();
    g_scene.reset();
    orvane::bench::ReleaseTarget();
    return 0;
}
