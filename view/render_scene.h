#pragma once

// One frame of the view, shared by the window, the off-screen image and printing.

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <filesystem>
#include <memory>
#include <string>

#include "model/document.h"
#include "view/star_map_scene.h"
#include "view/system_scene.h"
#include "view/territory_scene.h"
#include "view/text_3d.h"
#include "view/view_state.h"

namespace orvane {

// Keeps the memory a software renderer takes and frees in every frame. Such a renderer bins a
// frame's triangles into small blocks it frees at the frame's end; the C library would hand
// the freed top of the heap back to the system and fault it in again, page by page, in the
// next frame (a third of a high-quality frame), and how much it hands back would depend on
// what the program allocated before. Call once, early in main().
void KeepRendererWorkingMemory();

// The fixed state of a new context: depth test, two directional lights, smooth shading,
// hints. `screen` is false for a printer image, which is drawn on white.
void InitGL(bool screen, bool highQuality, CText3D& text);

// The scene's part of the view: the star map, or, inside a system, the system scene.
struct SceneParts {
    CStarMapScene map;
    CTerritoryScene territories;
    CSystemScene system;
    CText3D text;

    // Deletes every display list and texture; the context that made them must be current.
    void Release();
};

// Draws one frame into the current context's viewport of width x height pixels. Draws
// nothing while the state is not ready.
void RenderScene(const ViewState& state, const CTeskDoc& doc, SceneParts& scene, int width,
                 int height, bool paper = false);

// What the frame RenderScene draws for `state` leaves out because its numbers cannot be drawn
// (see LayoutStarMap, RouteDrawable, UndrawableCount), as a sentence for the user; empty when
// nothing is left out. `map` is the star map's layout for the state's 2D switch.
std::string LeftOutOfPicture(const ViewState& state, const CTeskDoc& doc, const StarMapLayout& map);

// Draws one frame for paper into the current framebuffer, whatever the view's own quality and
// readiness: high quality, an opaque white background, black-and-white drawing in black.
// Leaves the context's fixed state set for paper; InitGL(true, ...) sets it back.
void RenderPaper(const ViewState& state, const CTeskDoc& doc, SceneParts& scene, int width,
                 int height);

// An OpenGL context made current on an off-screen framebuffer of width x height pixels, so
// that frames are drawn without a window (a display connection is still needed). Frames drawn
// one after another share whatever scene parts the caller keeps; those are to be released
// before the frame goes.
class OffscreenFrame {
public:
    OffscreenFrame(int width, int height);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    // False when no OpenGL context could be made.
    bool Ready() const { return m_fbo != nullptr; }
    // What has been drawn, in opaque colours.
    QImage Image() const;

private:
    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
};

// Renders a frame off screen (needs a display connection for OpenGL) into an image, with the
// texture bitmaps of `textureFolder`, for paper when `paper` (see RenderPaper). Returns a null
// image when no OpenGL context could be made. `labels`, when given, gets the labels the frame
// placed (see CStarMapScene::DrawnLabels).
QImage RenderImage(const ViewState& state, const CTeskDoc& doc, int width, int height,
                   const std::filesystem::path& textureFolder = {}, bool paper = false,
                   std::vector<DrawnLabel>* labels = nullptr);

}  // namespace orvane
