#pragma once

// One OpenGL context and an off-screen frame buffer of the benchmark frame size, current for
// the whole run. Needs a display (xvfb-run).

#include <GL/gl.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <memory>

namespace orvane::bench {

inline constexpr int kWidth = 800, kHeight = 600;

struct GlTarget {
    QOpenGLContext context;
    QOffscreenSurface surface;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;

    GlTarget() {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(24);
        context.setFormat(format);
        context.create();
        surface.setFormat(context.format());
        surface.create();
        context.makeCurrent(&surface);
        fbo = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight,
                                                         QOpenGLFramebufferObject::Depth);
        fbo->bind();
        glViewport(0, 0, kWidth, kHeight);
    }
};

inline std::unique_ptr<GlTarget>& TargetHolder() {
    static std::unique_ptr<GlTarget> target;
    return target;
}

// Made on first use, after the QGuiApplication.
inline GlTarget& Target() {
    if (!TargetHolder()) TargetHolder() = std::make_unique<GlTarget>();
    return *TargetHolder();
}

// Before the QGuiApplication goes.
inline void ReleaseTarget() { TargetHolder().reset(); }

}  // namespace orvane::bench
