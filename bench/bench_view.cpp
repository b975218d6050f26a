// Star map frame times of every display mode at 10,000 and 100,000 systems, each against its
// floor (see BM_Floor), frame times of a fixed view as the map grows to 1,000,000 systems, and
// pick times. Needs a display (xvfb-run).

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <string>

#include "bench/gl_target.h"
#include "bench/map_fixture.h"
#include "view/picking.h"
#include "view/render_scene.h"

namespace orvane {
namespace {

using bench::kHeight;
using bench::kWidth;
using bench::Target;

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
        f->doc = bench::CubeMap(count);
        bench::HoldByPowers(f->doc, 8);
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

// A display mode of the star map, as the menu switches it.
struct Mode {
    const char* name;
    bool grid, twoD, labelAll, highQuality;
    bool classicLabels = false;  // drawn where they always were, not placed
    bool territories = false;
};
constexpr Mode kModes[] = {
    {"plain", false, false, false, false},
    {"grid", true, false, false, false},
    {"2D", false, true, false, false},
    {"label all", false, false, true, false},
    {"high quality", false, false, false, true},
    {"high quality, label all", false, false, true, true},
    {"label all, classic labels", false, false, true, false, true},
    {"territories", false, false, false, false, false, true},
    {"2D, territories", false, true, false, false, false, true},
};

void SetMode(Fixture& f, const Mode& mode) {
    DisplaySettings& s = f.state.m_settings;
    s.m_bGrid = mode.grid;
    s.m_b2DMap = mode.twoD;
    s.m_bLabelAll = mode.labelAll;
    s.m_bHighQuality = mode.highQuality;
    s.m_bDeclutterLabels = !mode.classicLabels;
    s.m_bTerritories = mode.territories;
}

// Second argument: the index in kModes. The selected system's label is drawn in every mode.
void BM_Frame(benchmark::State& bm) {
    Fixture& f = MapFixture(static_cast<int>(bm.range(0)));
    SetMode(f, kModes[bm.range(1)]);
    SceneParts& scene = Scene();
    InitGL(true, false, scene.text);
    RenderScene(f.state, f.doc, scene, kWidth, kHeight);  // builds the arrays once
    glFinish();
    for (auto _ : bm) {
        RenderScene(f.state, f.doc, scene, kWidth, kHeight);
        glFinish();
    }
    bm.SetLabel(kModes[bm.range(1)].name);
}

// The floor of a mode: the geometry the mode needs for this view, prebuilt into one array of
// triangles (normal and position per vertex) and one of lines, drawn in one material with one
// call each, with the same camera, clear and lighting:
// - every sphere, the 2D map's flat, with the low-quality 5 x 5 mesh, or in high quality with
//   the coarsest mesh whose outline is within half a pixel of the circle at its size on screen;
// - for the grid, its lines and every system's drop line;
// - for "Label All", two triangles per character of every label, textured from an alpha-tested
//   glyph atlas: the least a readable character costs.
void BM_Floor(benchmark::State& bm) {
    Target();
    Fixture& f = MapFixture(static_cast<int>(bm.range(0)));
    const Mode& mode = kModes[bm.range(1)];
    SetMode(f, mode);
    const StarMapLayout layout = LayoutStarMap(f.doc.systems, mode.twoD);
    const QMatrix4x4 mv = MapModelView(f.state, f.doc);
    const QMatrix4x4 proj = ViewProjection(kWidth, kHeight);
    const float pixelsAtOne =
        static_cast<float>(kHeight / 2.0 / std::tan(kFieldOfView / 2 * std::numbers::pi / 180));
    std::map<int, SphereMesh> meshes;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    for (const MapSphere& s : layout.spheres) {
        const float distance = std::max(-mv.map(QVector3D(s.x, s.y, s.z)).z(), kNearPlane);
        const int n = mode.highQuality
                          ? SphereTessellationFor(s.radius * pixelsAtOne / distance, 40)
                          : CStarMapScene::Tessellation(false);
        auto it = meshes.find(n);
        if (it == meshes.end()) it = meshes.emplace(n, MakeSphereMesh(n, n)).first;
        const SphereMesh& mesh = it->second;
        const auto base = static_cast<std::uint32_t>(vertices.size() / 6);
        for (std::size_t v = 0; v < mesh.points.size() / 3; ++v) {
            const float* p = &mesh.points[3 * v];
            vertices.insert(vertices.end(), {p[0], p[1], p[2], s.x + s.radius * p[0],
                                             s.y + s.radius * p[1], s.z + s.radius * p[2]});
        }
        for (std::uint32_t i : mesh.indices) indices.push_back(base + i);
    }
    std::vector<float> lines;
    if (mode.grid) {
        // The whole box's grid: the view sees all of it.
        const MapBox& box = f.state.m_MapBox;
        for (const auto& [xa, ya, xb, yb] :
             GridLines(0.5 * box.minX, 0.5 * box.maxX, 0.5 * box.minY, 0.5 * box.maxY, 1, 0, 0,
                       std::numeric_limits<double>::max()))
            lines.insert(lines.end(), {xa, ya, 0, xb, yb, 0});
        for (const auto& p : layout.position)
            lines.insert(lines.end(), {p[0], p[1], p[2], p[0], p[1], 0});
    }
    // Glyph quads in eye space (texture s, t and position per vertex), an em of the label size
    // tall, as wide as the character's advance.
    std::vector<float> glyphs;
    CText3D& text = Scene().text;
    if (mode.labelAll) {
        const float em = f.state.m_settings.m_fTextSize;
        for (std::size_t i = 0; i < f.doc.systems.size(); ++i) {
            const auto& p = layout.position[i];
            const QVector3D eye = mv.map(QVector3D(p[0], p[1], p[2] + layout.labelRadius[i]));
            const std::string& name = f.doc.systems[i].stars[0].systemName;
            float x = eye.x() - em * text.Advance('S') * name.size() / 2;
            for (char c : name) {
                const float w = em * text.Advance(static_cast<unsigned char>(c));
                const float s0 = (c % 16) / 16.0f, t0 = (c / 16 % 16) / 16.0f, d = 1 / 16.0f;
                const float y0 = eye.y(), y1 = eye.y() + em, z = eye.z();
                glyphs.insert(
                    glyphs.end(),
                    {s0, t0, x, y0, z, s0 + d, t0,     x + w, y0, z, s0 + d, t0 + d, x + w, y1, z,
                     s0, t0, x, y0, z, s0 + d, t0 + d, x + w, y1, z, s0,     t0 + d, x,     y1, z});
                x += w;
            }
        }
    }
    // An atlas-sized alpha texture sampled at the pixel's centre: half of each cell covered,
    // as glyphs cover theirs.
    constexpr int kAtlas = 1024;
    std::vector<unsigned char> atlas(kAtlas * kAtlas);
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x)
            atlas[y * kAtlas + x] = (x % 64 < 32) == (y % 64 < 32) ? 255 : 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kAtlas, kAtlas, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    InitGL(true, false, text);
    SetMaterial(StarMaterial(3, 'G'));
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
        if (!lines.empty()) {
            glVertexPointer(3, GL_FLOAT, 0, lines.data());
            glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() / 3));
        }
        if (!glyphs.empty()) {
            glLoadIdentity();
            glBindTexture(GL_TEXTURE_2D, texture);
            glEnable(GL_TEXTURE_2D);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GREATER, 0.5f);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 5 * sizeof(float), glyphs.data());
            glVertexPointer(3, GL_FLOAT, 5 * sizeof(float), glyphs.data() + 2);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(glyphs.size() / 5));
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisable(GL_ALPHA_TEST);
            glDisable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        glFinish();
    }
    glDeleteTextures(1, &texture);
    bm.SetLabel(mode.name);
}

// A map of the same density at every size, a cube or a slab, seen from above a region of 40 by
// 40 light years at its middle; kept for the whole run.
Fixture& FixedViewFixture(int count, bool slab) {
    static std::map<std::pair<int, bool>, std::unique_ptr<Fixture>> fixtures;
    auto& f = fixtures[{count, slab}];
    if (!f) {
        f = std::make_unique<Fixture>();
        f->doc = slab ? bench::SlabMap(count) : bench::CubeMap(count);
        f->state.ResetAfterLoad(f->doc);
        f->state.m_settings.m_bDisplayRoutes = false;
        f->state.FitBox({20, 20, -20, -20});
    }
    return *f;
}

// A fixed view of the map's centre from above, 40 light years across, on maps of the same
// density: the frame should follow what is in view, not the size of the map. Second argument:
// the index in kModes; third: the map a cube (deeper as it grows, so the view holds more
// systems behind the centre) or a slab (growing only in width, so the view holds the same).
void BM_FrameFixedView(benchmark::State& bm) {
    const int count = static_cast<int>(bm.range(0));
    const bool slab = bm.range(2) == 1;
    Fixture& f = FixedViewFixture(count, slab);
    SetMode(f, kModes[bm.range(1)]);
    SceneParts& scene = Scene();
    InitGL(true, false, scene.text);
    RenderScene(f.state, f.doc, scene, kWidth, kHeight);  // builds the arrays once
    glFinish();
    for (auto _ : bm) {
        RenderScene(f.state, f.doc, scene, kWidth, kHeight);
        glFinish();
    }
    bm.SetLabel(std::string(kModes[bm.range(1)].name) + (slab ? ", slab" : ", cube"));
    // How many systems the view holds: a deeper map puts more of them behind the ones in front.
    static std::map<std::pair<int, bool>, double> inView;
    if (!inView.contains({count, slab})) {
        const QMatrix4x4 clip = ViewProjection(kWidth, kHeight) * MapModelView(f.state, f.doc);
        float columns[16];
        std::copy(clip.constData(), clip.constData() + 16, columns);
        const ViewVolume volume(columns);
        const StarMapLayout layout = LayoutStarMap(f.doc.systems, false);
        inView[{count, slab}] = static_cast<double>(std::count_if(
            layout.position.begin(), layout.position.end(),
            [&](const std::array<float, 3>& p) { return volume.Sphere(p[0], p[1], p[2], 0); }));
    }
    bm.counters["in_view"] = inView[{count, slab}];
}

// The frame right after an edit of one system (its description, which draws nothing), in the
// fixed view of the cube: what a user waits for after each edit, undo or redo.
void BM_FrameAfterEdit(benchmark::State& bm) {
    Fixture& f = FixedViewFixture(static_cast<int>(bm.range(0)), false);
    SetMode(f, kModes[0]);
    SceneParts& scene = Scene();
    InitGL(true, false, scene.text);
    RenderScene(f.state, f.doc, scene, kWidth, kHeight);
    glFinish();
    std::string& description = f.doc.systems[f.doc.systems.size() / 2].stars[0].description;
    for (auto _ : bm) {
        description = description.empty() ? "Edited" : "";
        f.doc.Changed();
        RenderScene(f.state, f.doc, scene, kWidth, kHeight);
        glFinish();
    }
}

// A click at the centre of the whole map, with one label or all of them placed by a frame (the
// grid's cells under the click are tried nearest first, until none can hold a nearer hit), or
// all of them as classic labels (the cells within the longest label's reach of the click).
void BM_Pick(benchmark::State& bm) {
    Fixture& f = MapFixture(static_cast<int>(bm.range(0)));
    const bool classic = bm.range(1) == 2;
    f.state.m_settings.m_bLabelAll = bm.range(1) != 0;
    f.state.m_settings.m_bDeclutterLabels = !classic;
    f.state.m_settings.m_bGrid = true;
    SceneParts& scene = Scene();
    // The labels a frame placed, as the window picks them.
    RenderScene(f.state, f.doc, scene, kWidth, kHeight);
    const std::vector<DrawnLabel> drawn = scene.map.DrawnLabels();
    const StarMapLayout layout = LayoutStarMap(f.doc.systems, false);
    int hits = 0;
    for (auto _ : bm) {
        const std::optional<PickHit> hit =
            PickMapNearest(layout, f.doc, f.state, {kWidth, kHeight, kWidth / 2.0, kHeight / 2.0},
                           &scene.text, classic ? nullptr : &drawn);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    benchmark::DoNotOptimize(hits);
    bm.SetLabel(classic ? "classic label all" : bm.range(1) ? "label all" : "one label");
}

// Floor and frame side by side, mode by mode.
BENCHMARK(BM_Floor)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2, 3, 4, 5, 6, 7, 8}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFixedView)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 3, 4, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAfterEdit)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pick)
    ->ArgsProduct({{1000, 10000, 100000, 1000000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) {
    orvane::KeepRendererWorkingMemory();  // as the program does
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // GL objects and fonts go while their context and the application still exist.
    using orvane::g_scene;
    if (g_scene) g_scene->text.Release();
    g_scene.reset();
    orvane::bench::ReleaseTarget();
    return 0;
}
