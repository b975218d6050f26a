#pragma once

// One frame of the view, shared by the window, the off-screen image and printing.

#include <QImage>
#include <filesystem>

#include "model/document.h"
#include "view/star_map_scene.h"
#include "view/system_scene.h"
#include "view/text_3d.h"
#include "view/view_state.h"

namespace orvane {

// The fixed state of a new context: depth test, two directional lights, smooth shading,
// hints. `screen` is false for a printer image, which is drawn on white.
void InitGL(bool screen, bool highQuality, CText3D& text);

// The scene's part of the view: the star map, or, inside a system, the system scene.
struct SceneParts {
    CStarMapScene map;
    CSystemScene system;
    CText3D text;

    // Deletes every display list and texture; the context that made them must be current.
    void Release();
};

// Draws one frame into the current context's viewport of width x height pixels. Draws
// nothing while the state is not ready.
void RenderScene(const ViewState& state, const CTeskDoc& doc, SceneParts& scene, int width,
                 int height, bool paper = false);

// Draws one frame for paper into the current framebuffer, whatever the view's own quality and
// readiness: high quality, an opaque white background, black-and-white drawing in black.
// Leaves the context's fixed state set for paper; InitGL(true, ...) sets it back.
void RenderPaper(const ViewState& state, const CTeskDoc& doc, SceneParts& scene, int width,
                 int height);

// Renders a frame off screen (needs a display connection for OpenGL) into an image, with the
// texture bitmaps of `textureFolder`, for paper when `paper` (see RenderPaper). Returns a null
// image when no OpenGL context could be made.
QImage RenderImage(const ViewState& state, const CTeskDoc& doc, int width, int height,
                   const std::filesystem::path& textureFolder = {}, bool paper = false);

}  // namespace orvane
