#include "view/map_view.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QWheelEvent>
#include <new>
#include <optional>

#include "view/picking.h"
#include "view/system_picking.h"
#include "view/view_dialogs.h"

namespace orvane {

namespace {

const CTeskDoc g_emptyDoc;
constexpr const char* kOutOfMemoryNote =
    "There was not enough memory to draw this picture. The map is unchanged.";
constexpr int kTimerMs = 200;
constexpr int kWheelNotch = 120;

// The busy cursor while a pick and its navigation run.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

class CTeskView::Listener : public ViewListener {
public:
    explicit Listener(CTeskView& view) : m_view(view) {}
    void Play(Sound sound) override {
        if (m_view.m_pUi) m_view.m_pUi->Play(sound);
    }
    void Message(const std::string& text) override {
        if (m_view.m_pUi) m_view.m_pUi->Message(text);
    }
    void Inform(const std::string& text) override {
        if (m_view.m_pUi) m_view.m_pUi->Inform(text);
    }
    void ShowSystemInfo(int system) override { emit m_view.systemShown(system); }
    void ShowObjectInfo(int name) override { emit m_view.objectShown(name); }
    void ClearInfo() override { emit m_view.infoCleared(); }
    void SettingsChanged() override { emit m_view.settingsChanged(); }
    void SpecialChanged() override { emit m_view.specialChanged(); }
    void AnimationSwitched(bool on) override {
        if (on)
            m_view.m_timer.start(kTimerMs);
        else
            m_view.m_timer.stop();
    }

private:
    CTeskView& m_view;
};

CTeskView::CTeskView(QWidget* parent)
    : QOpenGLWidget(parent),
      m_pDoc(&g_emptyDoc),
      m_pListener(std::make_unique<Listener>(*this)),
      m_pScene(std::make_unique<SceneParts>()) {
    m_state.SetListener(m_pListener.get());
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CTeskView::Tick);
    setFocusPolicy(Qt::ClickFocus);
    // While the view is not ready it draws nothing and must keep showing its last frame.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

CTeskView::~CTeskView() {
    m_state.SetListener(nullptr);
    // The context outlives this part of the object; its last signal must not reach it.
    if (context()) disconnect(context(), nullptr, this, nullptr);
    ReleaseGL();
}

void CTeskView::SetDocument(const CTeskDoc* doc) {
    m_pDoc = doc ? doc : &g_emptyDoc;
    update();
}

void CTeskView::SetTextureFolder(const std::filesystem::path& folder) {
    m_textureFolder = folder;
    m_pScene->system.SetTextureFolder(folder);
    update();
}

void CTeskView::ReleaseGL() {
    if (!context()) return;
    makeCurrent();
    m_pScene->Release();
    doneCurrent();
}

void CTeskView::initializeGL() {
    // A new context (first show, or the widget moved to another window) has none of the
    // old lists.
    m_pScene = std::make_unique<SceneParts>();
    m_pScene->system.SetTextureFolder(m_textureFolder);
    m_pScene->map.SetFadeLabels(true);
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &CTeskView::ReleaseGL,
            Qt::UniqueConnection);
    InitGL(true, m_state.m_settings.m_bHighQuality, m_pScene->text);
    if (m_state.m_settings.m_bAnimation && !m_timer.isActive()) m_timer.start(kTimerMs);
}

void CTeskView::resizeGL(int w, int h) {
    const qreal dpr = devicePixelRatioF();
    glViewport(0, 0, static_cast<GLsizei>(w * dpr), static_cast<GLsizei>(h * dpr));
}

void CTeskView::paintGL() {
    // The overview has no orbit scene: switching it on leaves the orbit.
    if (!m_state.m_bMapMode && m_state.m_settings.m_bOverview) m_state.m_nOrbitBody = -1;
    const qreal dpr = devicePixelRatioF();
    try {
        RenderScene(m_state, *m_pDoc, *m_pScene, static_cast<int>(width() * dpr),
                    static_cast<int>(height() * dpr));
        UpdatePictureNote();
        // A label fading in or out is drawn again until it is whole or gone.
        if (m_state.m_bMapMode && m_pScene->map.LabelsFading()) update();
    } catch (const std::bad_alloc&) {
        // The scene's lists and caches are what a frame may free; the map is not touched.
        m_pScene->Release();
        m_pictureNote = kOutOfMemoryNote;
        emit pictureNoteChanged(QString::fromUtf8(kOutOfMemoryNote));
    }
}

void CTeskView::UpdatePictureNote() {
    if (!m_state.m_bReady) return;
    // A system scene's copy changes only when a system is selected again; its note is worked
    // out once for it rather than at every frame of the animation.
    const std::pair<int, bool> scene{m_state.m_nSystemSelections, m_state.m_settings.m_bOverview};
    if (!m_state.m_bMapMode && scene == m_notedSystemScene) return;
    m_notedSystemScene = m_state.m_bMapMode ? std::pair{-1, false} : scene;
    std::string note = LeftOutOfPicture(m_state, *m_pDoc,
                                        m_pScene->map.Layout(*m_pDoc, m_state.m_settings.m_b2DMap));
    if (note == m_pictureNote) return;
    m_pictureNote = std::move(note);
    emit pictureNoteChanged(QString::fromStdString(m_pictureNote));
}

QImage CTeskView::RenderPicture(int width, int height) {
    if (!context() || !isValid() || width <= 0 || height <= 0) return {};
    makeCurrent();
    QImage image;
    {
        QOpenGLFramebufferObject fbo(width, height, QOpenGLFramebufferObject::Depth);
        if (fbo.isValid() && fbo.bind()) {
            RenderPaper(m_state, *m_pDoc, *m_pScene, width, height);
            image = fbo.toImage().convertToFormat(QImage::Format_RGB32);
            fbo.release();
            // Back to the window's own state: black background, its hints, its viewport.
            InitGL(true, m_state.m_settings.m_bHighQuality, m_pScene->text);
            resizeGL(this->width(), this->height());
        }
    }
    doneCurrent();
    update();
    return image;
}

void CTeskView::Tick() {
    m_state.AdvanceOrbits(*m_pDoc);
    if (!m_state.m_bMapMode && !m_state.m_settings.m_bOverview) update();
    if (m_state.m_settings.m_bAnimation) m_timer.start(kTimerMs);
}

void CTeskView::Do(void (ViewState::*op)()) {
    (m_state.*op)();
    update();
}

void CTeskView::ToggleSwitch(bool DisplaySettings::*flag) {
    m_state.ToggleSwitch(flag);
    update();
}

void CTeskView::DefinedView() {
    if (!m_pUi) return;
    RunDefinedView(m_state, *m_pUi, this);
    update();
}

void CTeskView::TextSize() {
    RunTextSize(m_state, this);
    update();
}

void CTeskView::GasGiantScale() {
    if (!m_pUi) return;
    RunGasGiantScale(m_state, *m_pUi, this);
    update();
}

void CTeskView::ResetAfterLoad() {
    m_state.ResetAfterLoad(*m_pDoc);
    update();
}

void CTeskView::ZoomToFit() {
    m_state.ZoomToFit(*m_pDoc,
                      static_cast<float>(width()) / static_cast<float>(std::max(height(), 1)));
    update();
}

int CTeskView::PickObject(int x, int y) {
    // Picking works in the widget's logical pixels: the projection does not depend on the
    // pixel density, and the pick square stays the same size under the finger.
    const PickWindow window{width(), height(), static_cast<double>(x), static_cast<double>(y)};
    if (!m_state.m_bMapMode) return NearestPick(PickSystemHits(m_state, *m_pDoc, window));
    const StarMapLayout& layout = m_pScene->map.Layout(*m_pDoc, m_state.m_settings.m_b2DMap);
    std::optional<PickHit> hit;
    if (!m_state.m_settings.m_bDeclutterLabels) {
        hit = PickMapNearest(layout, *m_pDoc, m_state, window, &m_pScene->text);
    } else {
        // Labels are picked where the last frame placed them, which it did in device pixels.
        std::vector<DrawnLabel> drawn = m_pScene->map.DrawnLabels();
        const auto ratio = static_cast<float>(devicePixelRatio());
        for (DrawnLabel& label : drawn)
            label.box = {label.box.x / ratio, label.box.y / ratio, label.box.width / ratio,
                         label.box.height / ratio};
        hit = PickMapNearest(layout, *m_pDoc, m_state, window, &m_pScene->text, &drawn);
    }
    return hit ? hit->name : PICK_NONE;
}

void CTeskView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        m_state.BeginDrag(p.x(), p.y());
        m_bDragging = true;
    } else if (event->button() == Qt::LeftButton) {
        BusyCursor busy;
        m_state.Click(*m_pDoc, PickObject(p.x(), p.y()));
        update();
    }
}

void CTeskView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) m_bDragging = false;
}

void CTeskView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_bDragging || event->buttons() != Qt::RightButton || event->modifiers() != Qt::NoModifier)
        return;
    const QPoint p = event->position().toPoint();
    if (m_state.DragTo(p.x(), p.y(), width(), height())) update();
}

void CTeskView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    {
        BusyCursor busy;
        m_state.DoubleClick(*m_pDoc, PickObject(p.x(), p.y()));
    }
    update();
}

void CTeskView::wheelEvent(QWheelEvent* event) {
    // Fine-grained wheels and touchpads send parts of a notch: they add up to whole ones.
    const long long angle = static_cast<long long>(m_wheelAngle) + event->angleDelta().y();
    const auto notches = static_cast<int>(angle / kWheelNotch);
    m_wheelAngle = static_cast<int>(angle % kWheelNotch);
    m_state.ZoomByWheel(notches);
    if (notches != 0) update();
    event->accept();
}

}  // namespace orvane
