/*
 * Keeps the camera, the selection and the display switches for the star map and for one system's
 * view, and turns menu commands, mouse input and document edits into changes to them. Whatever
 * others must react to goes out through a listener, which falls back to a silent one, so every
 * call is made without a null check. The two levels keep separate return cameras: entering a
 * system saves the map camera, orbiting a body saves the system camera, and stepping out restores
 * them in reverse order. Sounds play only while the sound effects switch is on.
 */
#include "view/view_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "view/picking.h"
#include "view/star_map_layout.h"
#include "view/system_layout.h"

namespace orvane {

namespace {

// Stars at NaN or infinite coordinates fail this test and are left out of the map box and of
// centring.
bool FinitePosition(const CStar& s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z);
}

// This listener is used whenever none is set, so m_pListener is never null.
ViewListener g_silentListener;

// Steps of the menu commands: pan steps in scene units and zoom steps along the camera distance.
constexpr float kStep = 0.5f;
constexpr float kFastStep = 5.0f;
constexpr float kZoomStep = 0.5f;
constexpr float kZoomFastStep = 7.0f;
// A drag across the whole view turns by 90, twice this step.
constexpr float kTurnStep = 45.0f;
// A drag must move this many pixels on one axis before it turns the view.
constexpr int kDragThreshold = 3;
// Zoom of a fitted box never goes further out than this.
constexpr float kFarthestFitZoom = -250.0f;

}  // namespace

ViewState::ViewState() : m_pListener(&g_silentListener) {}

void ViewState::SetListener(ViewListener* listener) {
    // Passing null goes back to the silent listener.
    m_pListener = listener ? listener : &g_silentListener;
}

void ViewState::Play(Sound sound) {
    if (m_settings.m_bSoundFX) m_pListener->Play(sound);
}

Camera ViewState::GetCamera() const { return {m_fPanX, m_fPanY, m_fZoom, m_fPitch, m_fTurn}; }

void ViewState::SetCamera(const Camera& camera) {
    m_fPanX = camera.panX;
    m_fPanY = camera.panY;
    m_fZoom = camera.zoom;
    m_fPitch = camera.pitch;
    m_fTurn = camera.turn;
}

Camera ViewState::DefaultCamera() const {
    if (!m_settings.m_bOverview) return kStandardCamera;
    // With overview on, the camera backs out to a zoom of -32; on the system level it is also
    // panned by -9 in x, while the map stays centred.
    return {m_bMapMode ? 0.0f : -9.0f, 0, -32, 0, 0};
}

const CStarSystem& ViewState::CurrentSystem(const CTeskDoc& doc) const {
    static const CStarSystem none;
    const int s = m_nCurrentSystem;
    // Any index outside the document, such as the -1 set after a whole-map edit, gives an empty
    // system.
    return s >= 0 && s < static_cast<int>(doc.systems.size()) ? doc.systems[s] : none;
}

bool ViewState::CentredOnSelection(const CTeskDoc& doc) const {
    // A system whose position is not a number that can be drawn leaves the view where it is.
    return m_bMapMode && m_settings.m_bCentricView && m_nSelection != PICK_NONE &&
           FinitePosition(CurrentSystem(doc).stars[0]);
}

// Left and down add to the pan and right and up subtract from it, so the pan moves the scene the
// opposite way to the view.
void ViewState::MoveLeft() { m_fPanX += kStep, Play(Sound::Click2); }
void ViewState::MoveRight() { m_fPanX -= kStep, Play(Sound::Click2); }
void ViewState::MoveUp() { m_fPanY -= kStep, Play(Sound::Click2); }
void ViewState::MoveDown() { m_fPanY += kStep, Play(Sound::Click2); }
void ViewState::MoveLeftFast() { m_fPanX += kFastStep, Play(Sound::Click2); }
void ViewState::MoveRightFast() { m_fPanX -= kFastStep, Play(Sound::Click2); }
void ViewState::MoveUpFast() { m_fPanY -= kFastStep, Play(Sound::Click2); }
void ViewState::MoveDownFast() { m_fPanY += kFastStep, Play(Sound::Click2); }
void ViewState::ZoomIn() { m_fZoom += kZoomStep, Play(Sound::Click2); }
void ViewState::ZoomOut() { m_fZoom -= kZoomStep, Play(Sound::Click2); }
void ViewState::ZoomInFast() { m_fZoom += kZoomFastStep, Play(Sound::Click2); }
void ViewState::ZoomOutFast() { m_fZoom -= kZoomFastStep, Play(Sound::Click2); }

void ViewState::ZoomByWheel(int notches) {
    if (notches == 0) return;
    // A map thousands of light years across is crossed in tens of notches, not hundreds; the
    // step stops growing at the far plane, beyond which nothing is seen anyway.
    // Within the standard camera's distance, the menu's step.
    const float standard = -kStandardCamera.zoom;
    const int count = std::abs(notches);
    for (int i = 0; i < count; ++i) {
        const float distance = std::clamp(-m_fZoom, standard, kFarPlane);
        const float step = kZoomStep * distance / standard;
        m_fZoom += notches > 0 ? step : -step;
    }
    Play(Sound::Click2);
}
// Turning and tilting play no sound, unlike panning and zooming.
void ViewState::TurnLeft() { m_fTurn += kTurnStep; }
void ViewState::TurnRight() { m_fTurn -= kTurnStep; }
void ViewState::TiltUp() { m_fPitch += kTurnStep; }
void ViewState::TiltDown() { m_fPitch -= kTurnStep; }

void ViewState::DefaultView() {
    SetCamera(DefaultCamera());
    Play(Sound::Click2);
}

void ViewState::ZoomToFit(const CTeskDoc& doc, float aspect) {
    // Only on the map. The points are each system's first star in scene units, relative to the
    // selected system when the view is centred on it, and the flat map puts every depth at zero.
    if (!m_bMapMode) return;
    const float depth = m_settings.m_b2DMap ? 0.0f : kMapScale;
    std::array<float, 3> origin{};
    if (CentredOnSelection(doc)) {
        const CStar& c = CurrentSystem(doc).stars[0];
        origin = {kMapScale * c.x, kMapScale * c.y, kMapScale * c.z};
    }
    std::vector<std::array<float, 3>> points;
    points.reserve(doc.systems.size());
    for (const CStarSystem& system : doc.systems) {
        const CStar& s = system.stars[0];
        points.push_back(
            {kMapScale * s.x - origin[0], kMapScale * s.y - origin[1], depth * s.z - origin[2]});
    }
    const std::optional<MapFraming> framing =
        FramePoints(points, m_fPitch, m_fTurn, aspect, kFieldOfView);
    // With no framing, as when the document has no systems, the standard camera is used.
    if (!framing) {
        SetCamera(kStandardCamera);
        return;
    }
    // Pitch and turn are kept; FramePoints fitted the pan and zoom for them.
    m_fPanX = framing->panX;
    m_fPanY = framing->panY;
    m_fZoom = framing->zoom;
}

void ViewState::ToggleOverview() {
    Play(Sound::Click);
    m_settings.m_bOverview = !m_settings.m_bOverview;
    // The camera jumps to the default for the new overview setting.
    SetCamera(DefaultCamera());
    m_pListener->SettingsChanged();
}

void ViewState::ToggleCentricView() {
    Play(Sound::Click);
    m_settings.m_bCentricView = !m_settings.m_bCentricView;
    // A centred view puts the selected system at the origin, as ZoomToFit's offset shows, so any
    // pan is dropped.
    if (m_settings.m_bCentricView) m_fPanX = m_fPanY = 0;
    m_pListener->SettingsChanged();
}

void ViewState::ToggleAnimation() {
    Play(Sound::Click);
    m_settings.m_bAnimation = !m_settings.m_bAnimation;
    m_pListener->AnimationSwitched(m_settings.m_bAnimation);
    m_pListener->SettingsChanged();
}

// One toggle for any plain boolean switch, chosen by a pointer to the member.
void ViewState::ToggleSwitch(bool DisplaySettings::*flag) {
    Play(Sound::Click);
    m_settings.*flag = !(m_settings.*flag);
    m_pListener->SettingsChanged();
}

void ViewState::ToggleSoundFX() {
    // The switch flips before the click plays, so the click is heard when sound is turned on and
    // not when it is turned off.
    m_settings.m_bSoundFX = !m_settings.m_bSoundFX;
    Play(Sound::Click);
    m_pListener->SettingsChanged();
}

void ViewState::ToggleHighQuality() {
    Play(Sound::Click);
    m_settings.m_bHighQuality = !m_settings.m_bHighQuality;
    // Turning high quality on goes through Message and turning it off through Inform.
    if (m_settings.m_bHighQuality)
        m_pListener->Message(kHighQualityOnMessage);
    else
        m_pListener->Inform(kHighQualityOffMessage);
    m_pListener->SettingsChanged();
}

void ViewState::BeginDrag(int x, int y) {
    m_nDragX = x;
    m_nDragY = y;
}

bool ViewState::DragTo(int x, int y, int width, int height) {
    // Moves under the threshold on both axes leave the anchor in place, so they add up until one
    // axis reaches it. For example, 100 pixels across an 800-pixel-wide view adds 90 × 100 / 800 =
    // 11.25 to the turn.
    if (std::abs(x - m_nDragX) < kDragThreshold && std::abs(y - m_nDragY) < kDragThreshold)
        return false;
    // A view with no area turns nothing, and the anchor is not moved.
    if (width < 1 || height < 1) return false;
    m_fTurn += 90.0f * static_cast<float>(x - m_nDragX) / static_cast<float>(width);
    m_fPitch += 90.0f * static_cast<float>(y - m_nDragY) / static_cast<float>(height);
    m_nDragX = x;
    m_nDragY = y;
    return true;
}

void ViewState::DefinedView(const std::optional<DefinedBox>& accepted) {
    if (accepted) {
        m_DefinedBox = *accepted;
        FitBox(m_DefinedBox);
    }
}

void ViewState::TextSize(const std::optional<int>& accepted) {
    // An accepted 15 gives a text size of 1.5.
    if (accepted) m_settings.m_fTextSize = static_cast<float>(*accepted) * 0.1f;
    m_pListener->SettingsChanged();
}

void ViewState::GasGiantScale(const std::optional<float>& accepted) {
    // An accepted 50 gives a gas giant scale of 0.5.
    if (accepted) m_settings.m_fGasGiantScale = *accepted * 0.01f;
    m_pListener->SpecialChanged();
}

void ViewState::FitBox(const DefinedBox& box) {
    const float extentX = box.largestX - box.smallestX;
    const float extentY = box.largestY - box.smallestY;
    // Example: x from -10 to 30 and y from 0 to 20 gives extents of 40 and 20, centres of 10 and
    // 10, and a zoom of -0.7 × 40 = -28. An extent of 400 would give -280, which is limited to
    // -250.
    m_fPanX = -kMapScale * (box.smallestX + extentX / 2);
    m_fPanY = -kMapScale * (box.smallestY + extentY / 2);
    m_fZoom = std::max(-0.7f * std::max(extentX, extentY), kFarthestFitZoom);
    m_fPitch = m_fTurn = 0;
    // Dropping the selection makes CentredOnSelection false, so the box's pan is not replaced by
    // the selected system's position.
    if (m_settings.m_bCentricView) {
        m_nSelection = m_nLastHit = PICK_NONE;
        m_pListener->ClearInfo();
    }
}

void ViewState::ComputeMapBox(const CTeskDoc& doc) {
    // Systems whose coordinates are not finite are drawn nowhere and take no part in the box.
    const auto first =
        std::find_if(doc.systems.begin(), doc.systems.end(),
                     [](const CStarSystem& s) { return FinitePosition(s.stars[0]); });
    // With no finite system, the map box keeps its last value.
    if (first == doc.systems.end()) return;
    const CStar& f = first->stars[0];
    // Seeding the box from a finite star keeps infinities out of the minima and maxima.
    MapBox box{f.x, f.y, f.z, f.x, f.y, f.z};
    for (const CStarSystem& system : doc.systems) {
        const CStar& s = system.stars[0];
        if (!FinitePosition(s)) continue;
        box.maxX = std::max(box.maxX, s.x);
        box.maxY = std::max(box.maxY, s.y);
        box.maxZ = std::max(box.maxZ, s.z);
        box.minX = std::min(box.minX, s.x);
        box.minY = std::min(box.minY, s.y);
        box.minZ = std::min(box.minZ, s.z);
    }
    m_MapBox = box;
}

void ViewState::ResetAfterLoad(const CTeskDoc& doc) {
    // Every load goes back to the map at the standard camera with nothing selected;
    // m_nCurrentSystem is not changed here.
    SetCamera(kStandardCamera);
    m_OrbitReturnCamera = kStandardCamera;
    m_bReady = true;
    m_bMapMode = true;
    m_nOrbitBody = -1;
    m_nSelection = m_nLastHit = PICK_NONE;
    ComputeMapBox(doc);
}

void ViewState::SelectSystem(const CTeskDoc& doc, bool enter) {
    const int s = m_nSelection;
    // A stale index (the map changed under the selection) selects nothing.
    if (s < 0 || s >= static_cast<int>(doc.systems.size())) return;
    m_nCurrentSystem = s;
    StartBodies(doc);
    // Inside a system, pick name 0 is the system itself; FollowEdit shows the system's info for
    // it. On the map the selection goes back to the system's index.
    m_nSelection = m_nLastHit = 0;
    m_pListener->ShowSystemInfo(s);
    Play(Sound::Valg);
    if (enter) {
        m_MapReturnCamera = GetCamera();
        m_bMapMode = false;
        m_nOrbitBody = -1;
        SetCamera(DefaultCamera());
        m_pListener->LevelChanged();
    } else {
        m_nSelection = m_nLastHit = s;
    }
}

void ViewState::StartBodies(const CTeskDoc& doc) {
    m_bodies.Reset(CurrentSystem(doc));
    // The counter grows on every restart or follow of the bodies; FollowEdit increments it too.
    ++m_nSystemSelections;
}

void ViewState::SelectInSystem(const CTeskDoc& doc, bool enter) {
    const int name = m_nSelection;
    // An empty double-click steps out one level: from an orbit back to the system camera,
    // otherwise from the system back to the map.
    if (name == PICK_NONE) {
        if (!enter) return;
        if (m_nOrbitBody != -1) {
            SetCamera(m_OrbitReturnCamera);
            m_nOrbitBody = -1;
        } else {
            m_bMapMode = true;
            SetCamera(m_MapReturnCamera);
            m_pListener->ShowSystemInfo(m_nCurrentSystem);
            // The last hit was a pick name inside the system; on the map it would read as a
            // system index, and a click on empty space would then select that system.
            m_nSelection = m_nLastHit = m_nCurrentSystem;
        }
        m_pListener->LevelChanged();
        return;
    }
    // A star only shows its information; it is never orbited.
    if (IsStarPick(name)) {
        Play(Sound::Valg);
        m_pListener->ShowObjectInfo(name);
        return;
    }
    const int body = BodyOfPickName(name);
    const auto& bodies = CurrentSystem(doc).bodies;
    if (body < 0 || body >= static_cast<int>(bodies.size())) return;
    m_pListener->ShowObjectInfo(name);
    Play(Sound::Valg);
    // Only a body that is not a moon can be orbited. Moving from one orbited body to another keeps
    // the first return camera, so stepping out goes back to the system view from before any orbit.
    if (enter && !bodies[body].IsMoon()) {
        if (m_nOrbitBody == -1) {
            m_OrbitReturnCamera = GetCamera();
            SetCamera(DefaultCamera());
        }
        m_nOrbitBody = body;
        m_pListener->LevelChanged();
    }
}

void ViewState::Click(const CTeskDoc& doc, int hit) {
    const int old = m_nSelection;
    // In centric view every click on the map drops the pan.
    if (m_bMapMode && m_settings.m_bCentricView) m_fPanX = m_fPanY = 0;
    m_nSelection = hit;
    if (hit != PICK_NONE) m_nLastHit = hit;
    // Clicking the current selection again, or empty space, selects nothing new.
    if (hit != old && hit != PICK_NONE) {
        if (m_bMapMode)
            SelectSystem(doc, false);
        else
            SelectInSystem(doc, false);
    }
    // After an empty click the last hit stays selected, so the highlight does not go away.
    if (m_nSelection == PICK_NONE) m_nSelection = m_nLastHit;
}

void ViewState::DoubleClick(const CTeskDoc& doc, int hit) {
    m_nSelection = hit;
    if (hit != PICK_NONE) m_nLastHit = hit;
    if (m_bMapMode) {
        SelectSystem(doc, true);
    } else {
        // A construct pick is selected without entering it.
        SelectInSystem(doc, !IsConstructPick(hit));
    }
    if (m_nSelection == PICK_NONE) m_nSelection = m_nLastHit;
}

int ViewState::FollowPick(const CStarSystem& system, const std::vector<int>& bodyMoves, int name) {
    if (name == PICK_NONE) return name;
    // Stars and construct slots keep their places; they stay selected while they still exist.
    if (name < BodyPickName(kConstructSlots)) return ResolvePick(system, name) ? name : PICK_NONE;
    const int body = BodyOfPickName(name);
    // A negative entry in bodyMoves means that body went away in the edit.
    if (body < 0 || body >= static_cast<int>(bodyMoves.size()) || bodyMoves[body] < 0)
        return PICK_NONE;
    return BodyPickName(bodyMoves[body]);
}

void ViewState::ReturnToMap() {
    if (m_bMapMode) return;
    m_bMapMode = true;
    m_nOrbitBody = -1;
    SetCamera(m_MapReturnCamera);
    m_pListener->LevelChanged();
}

void ViewState::FollowEdit(const CTeskDoc& doc, const EditEffect& effect,
                           std::optional<std::pair<int, int>> edited) {
    // m_nPlacedSystem takes the edit's focus whatever the edit changed.
    m_nPlacedSystem = effect.focus;
    // A whole-map edit resets everything, as a load does, and also forgets the current system and
    // the map return camera.
    if (effect.wholeMap) {
        ReturnToMap();
        ResetAfterLoad(doc);
        m_MapReturnCamera = kStandardCamera;
        m_nCurrentSystem = -1;
        m_pListener->ClearInfo();
        return;
    }
    // No system moved, came or went (the routes changed): the view stays where it is.
    if (effect.moves.empty()) return;
    ComputeMapBox(doc);
    const int current = effect.Follow(m_nCurrentSystem);
    // The system view is kept only when the edited system is the one being shown; any other edit
    // returns to the map.
    if (!m_bMapMode && current >= 0 && current == effect.focus) {
        m_nCurrentSystem = current;
        const CStarSystem& system = doc.systems[current];
        const std::vector<int> moves = m_bodies.Follow(system, edited);
        ++m_nSystemSelections;
        if (m_nOrbitBody >= 0) {
            const int orbit = FollowPick(system, moves, BodyPickName(m_nOrbitBody));
            // If the orbited body went away, the camera goes back to the system view it had before
            // the orbit.
            if (orbit == PICK_NONE) SetCamera(m_OrbitReturnCamera);
            m_nOrbitBody = orbit == PICK_NONE ? -1 : BodyOfPickName(orbit);
        }
        m_nSelection = FollowPick(system, moves, m_nSelection);
        m_nLastHit = FollowPick(system, moves, m_nLastHit);
        if (m_nSelection == PICK_NONE)
            m_pListener->ClearInfo();
        else if (m_nSelection == 0)
            m_pListener->ShowSystemInfo(current);
        else
            m_pListener->ShowObjectInfo(m_nSelection);
        return;
    }
    ReturnToMap();
    m_nCurrentSystem = current;
    // The focused system, if any, becomes the selection on the map.
    m_nSelection = m_nLastHit = effect.focus >= 0 ? effect.focus : PICK_NONE;
    if (effect.focus >= 0)
        m_pListener->ShowSystemInfo(effect.focus);
    else
        m_pListener->ClearInfo();
}

// Advances the bodies of the current system, or of an empty system when the index is outside the
// document.
void ViewState::AdvanceOrbits(const CTeskDoc& doc) { m_bodies.Advance(CurrentSystem(doc)); }

}  // namespace orvane
