/*
 * Sets up and draws one frame of the view, either the star map or the current system, into
 * whatever OpenGL context is current, and renders such frames off screen into images. InitGL fixes
 * the context's lights, depth test and hints and builds the text, and RenderScene then sets the
 * projection and camera from the ViewState and hands the drawing to the SceneParts members.
 * RenderPaper draws a high-quality, ready copy of the state on opaque white. RenderImage draws
 * into an OffscreenFrame's framebuffer, reads the image and releases the scene parts while that
 * frame's context is still current.
 */
#include "view/render_scene.h"

#include <GL/glu.h>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "view/picking.h"

namespace orvane {

void KeepRendererWorkingMemory() {
#if defined(__GLIBC__)
    // Fixed thresholds, so that the C library no longer moves them after each large free: up
    // to 128 MB free at the heap's top is kept, and blocks from 32 MB on are mapped apart (and
    // handed back whole when freed).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

void InitGL(bool screen, bool highQuality, CText3D& text) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const GLfloat white[4] = {1, 1, 1, 1};
    const GLfloat black[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, white);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    const GLfloat down[4] = {0, -1, 0, 0};
    const GLfloat up[4] = {0, 1, 0, 0};
    glMatrixMode(GL_MODELVIEW);
    // The identity is loaded first so that the two directional positions (w = 0) are taken in eye
    // space and stay fixed to the camera instead of turning with the scene.
    glLoadIdentity();
    for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
        glLightfv(light, GL_AMBIENT, black);
        glLightfv(light, GL_DIFFUSE, white);
        glLightfv(light, GL_POSITION, light == GL_LIGHT0 ? down : up);
        glEnable(light);
    }
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
    const GLenum hint = highQuality ? GL_NICEST : GL_FASTEST;
    for (GLenum target : {GL_PERSPECTIVE_CORRECTION_HINT, GL_POLYGON_SMOOTH_HINT,
                          GL_POINT_SMOOTH_HINT, GL_LINE_SMOOTH_HINT})
        glHint(target, hint);
    // The alpha of 0 is why Image() converts to an opaque format and why RenderPaper clears to
    // alpha 1 afterwards.
    if (screen)
        glClearColor(0, 0, 0, 0);
    else
        glClearColor(1, 1, 1, 0);
    text.Build();
}

void RenderScene(const ViewState& state, const CTeskDoc& doc, SceneParts& scene, int width,
                 int height, bool paper) {
    if (!state.m_bReady) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The max keeps a zero-height viewport from dividing by zero; for example, 800 x 0 gives an
    // aspect of 800.
    gluPerspective(kFieldOfView, static_cast<double>(width) / std::max(height, 1), kNearPlane,
                   kFarPlane);
    glMatrixMode(GL_MODELVIEW);

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // The pan and zoom are applied before the rotations, so the scene turns about its own origin
    // and is then moved in front of the eye.
    glTranslatef(state.m_fPanX, state.m_fPanY, state.m_fZoom);
    if (state.m_bMapMode) {
        glRotatef(state.m_fPitch, 1, 0, 0);
        glRotatef(state.m_fTurn, 0, 0, 1);
        if (state.CentredOnSelection(doc)) {
            const CStar& c = state.CurrentSystem(doc).stars[0];
            // Layout positions are half the star coordinates, so a star at (10, 4, 2) is drawn at
            // (5, 2, 1), and this shift of (-5, -2, -1) brings it to the rotation centre.
            glTranslatef(-0.5f * c.x, -0.5f * c.y, -0.5f * c.z);
        }
    } else if (!state.m_settings.m_bOverview) {
        glRotatef(state.m_fPitch, 1, 0, 0);
        glRotatef(state.m_fTurn, 0, 1, 0);
    }
    glEnable(GL_CULL_FACE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    if (state.m_bMapMode) {
        // BeginFrame comes first because its layout feeds the stations. The territory map stays
        // null unless territories are drawn, and the labels are drawn last with it.
        const StarMapLayout& layout = scene.map.BeginFrame(doc, state.m_settings.m_b2DMap);
        if (state.m_settings.m_bGrid) scene.map.DrawGrid(state, paper);
        const TerritoryMap* territories = nullptr;
        if (state.m_settings.m_bTerritories)
            territories = &scene.territories.Draw(state, doc, paper);
        scene.map.DrawMap(state, doc, scene.text, paper);
        scene.system.Stations().DrawMapStations(
            layout, state.m_settings.m_bHighQuality,
            ColouringOf(state.m_settings.m_bBlackAndWhite, paper));
        scene.map.DrawPlacedLabels(state, doc, scene.text, paper, territories);
    } else {
        scene.system.Draw(state, doc, paper);
    }
    glFlush();
}

std::string LeftOutOfPicture(const ViewState& state, const CTeskDoc& doc,
                             const StarMapLayout& map) {
    std::string what;
    // Joins the non-zero counts. For example, 1 system and 3 routes give "1 system and 3 routes",
    // and a count of 0 adds nothing.
    const auto add = [&what](std::size_t count, const char* one, const char* many) {
        if (count == 0) return;
        if (!what.empty()) what += " and ";
        what += std::to_string(count) + " " + (count == 1 ? one : many);
    };
    if (state.m_bMapMode) {
        add(map.undrawable.size(), "system", "systems");
        add(static_cast<std::size_t>(
                std::count_if(doc.routes.begin(), doc.routes.end(),
                              [](const CRoute& r) { return !RouteDrawable(r); })),
            "route", "routes");
    } else {
        add(static_cast<std::size_t>(
                UndrawableCount(state.CurrentSystem(doc), SceneOptionsOf(state))),
            "object", "objects");
    }
    // When nothing is counted, the result is the empty string rather than the sentence.
    if (what.empty()) return what;
    return "Not drawn: " + what +
           " with coordinates or sizes too large to draw. The map keeps their values.";
}

void SceneParts::Release() {
    territories.Release();
    system.Release();
    text.Release();
}

void RenderPaper(const ViewState& state, const CTeskDoc& doc, SceneParts& scene, int width,
                 int height) {
    // Works on a copy, so the caller's state keeps its own readiness, quality and listener.
    ViewState paper = state;
    paper.SetListener(nullptr);
    paper.m_bReady = true;
    paper.m_settings.m_bHighQuality = true;
    glViewport(0, 0, width, height);
    InitGL(false, true, scene.text);
    // Opaque paper: the image is read without its alpha.
    glClearColor(1, 1, 1, 1);
    RenderScene(paper, doc, scene, width, height, true);
}

OffscreenFrame::OffscreenFrame(int width, int height) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    m_context.setFormat(format);
    // On either early return, m_fbo stays null, so Ready() is false and the destructor does
    // nothing.
    if (!m_context.create()) return;
    m_surface.setFormat(m_context.format());
    m_surface.create();
    if (!m_context.makeCurrent(&m_surface)) return;
    m_fbo =
        std::make_unique<QOpenGLFramebufferObject>(width, height, QOpenGLFramebufferObject::Depth);
    m_fbo->bind();
    glViewport(0, 0, width, height);
}

OffscreenFrame::~OffscreenFrame() {
    if (!m_fbo) return;
    // The framebuffer is released and deleted before doneCurrent, while its context is still
    // current.
    m_fbo->release();
    m_fbo.reset();
    m_context.doneCurrent();
}

QImage OffscreenFrame::Image() const {
    // The clear colour's alpha is 0; a picture file wants the opaque colours.
    return m_fbo->toImage().convertToFormat(QImage::Format_RGB32);
}

QImage RenderImage(const ViewState& state, const CTeskDoc& doc, int width, int height,
                   const std::filesystem::path& textureFolder, bool paper,
                   std::vector<DrawnLabel>* labels) {
    // The frame is declared before the scene, so the scene's members go first. Release runs
    // explicitly while the frame's context is current.
    const OffscreenFrame frame(width, height);
    if (!frame.Ready()) return {};
    SceneParts scene;
    scene.system.SetTextureFolder(textureFolder);
    if (paper) {
        RenderPaper(state, doc, scene, width, height);
    } else {
        InitGL(true, state.m_settings.m_bHighQuality, scene.text);
        RenderScene(state, doc, scene, width, height);
    }
    const QImage image = frame.Image();
    // The labels are copied out before Release, which takes the scene's GL resources away.
    if (labels) *labels = scene.map.DrawnLabels();
    scene.Release();
    return image;
}

}  // namespace orvane
