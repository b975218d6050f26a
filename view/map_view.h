#pragma once

// The 3D view pane: an OpenGL widget that draws the star map or the inside of a system. It
// only forwards: input and commands go to ViewState, frames to the scene.

#include <QOpenGLWidget>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "model/document.h"
#include "model/ui.h"
#include "view/render_scene.h"
#include "view/view_state.h"

namespace orvane {

class CTeskView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit CTeskView(QWidget* parent = nullptr);
    ~CTeskView() override;

    // The document to show; it must outlive the view or be replaced before it goes.
    void SetDocument(const CTeskDoc* doc);
    // Messages and sounds go through it; without one they are dropped.
    void SetUi(Ui* ui) { m_pUi = ui; }
    // Where the texture bitmaps are read from by their bare names.
    void SetTextureFolder(const std::filesystem::path& folder);

    ViewState& State() { return m_state; }
    const ViewState& State() const { return m_state; }

    // The pick name under a point in the widget's coordinates (y down), or PICK_NONE.
    int PickObject(int x, int y);
    // The current frame drawn for paper in the view's own context (an off-screen framebuffer;
    // the window's context stays as it is), in high quality, on white, black-and-white drawing
    // in black. A null image when the view has no context yet or the framebuffer failed.
    QImage RenderPicture(int width, int height);
    // The plain display switches ("&Grid (G)", "&Label All", ...).
    void ToggleSwitch(bool DisplaySettings::*flag);

    // Runs one operation of the state (a key, a menu command) and draws the result.
    void Do(void (ViewState::*op)());
    // The three view dialogs.
    void DefinedView();
    void TextSize();
    void GasGiantScale();
    // After a map was read: camera, level and selection reset, map box recomputed.
    void ResetAfterLoad();
    // Every system of the map in view, as the widget is now shaped.
    void ZoomToFit();

signals:
    // The information panel is to show system `system` of the document.
    void systemShown(int system);
    // ... an object of the current system, by pick name.
    void objectShown(int pickName);
    void infoCleared();
    // "setting.ini" (display flags, text size) or "special.ini" (gas giant scale) is stale.
    void settingsChanged();
    void specialChanged();
    // What the picture leaves out because its numbers cannot be drawn (LeftOutOfPicture);
    // empty once nothing is. Sent when it changes, not every frame.
    void pictureNoteChanged(const QString& note);

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Listener;
    void Tick();
    void ReleaseGL();
    void UpdatePictureNote();

    ViewState m_state;
    const CTeskDoc* m_pDoc;
    Ui* m_pUi = nullptr;
    std::unique_ptr<Listener> m_pListener;
    std::unique_ptr<SceneParts> m_pScene;
    std::filesystem::path m_textureFolder;
    QTimer m_timer;
    bool m_bDragging = false;
    int m_wheelAngle = 0;  // what the wheel turned beyond its last whole notch
    std::string m_pictureNote;
    // What the note of a system scene was worked out for: selections of a system, overview.
    std::pair<int, bool> m_notedSystemScene{-1, false};
};

}  // namespace orvane
