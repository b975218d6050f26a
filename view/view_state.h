#pragma once

// Everything the 3D view knows besides its OpenGL objects: the camera, the level (star map,
// system, orbit), the selection, the display settings and the animation of the current
// system's bodies. It holds no copy of the document: the system it shows is the document's.
// Every command of the view is an operation here, so that tests can drive it without OpenGL;
// CTeskView forwards its menu commands, keys and mouse input to it.

#include <optional>
#include <string>
#include <string_view>

#include "model/document.h"
#include "model/edit_commands.h"
#include "model/records.h"
#include "model/selection.h"
#include "model/settings_files.h"
#include "model/ui.h"
#include "view/body_tracking.h"

namespace orvane {

// The five values one frame's transform is made of.
struct Camera {
    float panX = 0, panY = 0, zoom = -16, pitch = 0, turn = 0;
    bool operator==(const Camera&) const = default;
};

inline constexpr Camera kStandardCamera{};

// Box around all systems' coordinates, in light years.
struct MapBox {
    float maxX = 50, maxY = 50, maxZ = 50;
    float minX = -50, minY = -50, minZ = -50;
    bool operator==(const MapBox&) const = default;
};

// The rectangle of the "Define View" dialog, in light years.
struct DefinedBox {
    float largestX = 50, largestY = 50, smallestX = -50, smallestY = -50;
    bool operator==(const DefinedBox&) const = default;
};

// What the view asks of the window around it. Every call has a default that does nothing, so
// a listener overrides only what it needs.
class ViewListener {
public:
    virtual ~ViewListener() = default;
    // Only called while sound effects are on.
    virtual void Play(Sound) {}
    virtual void Message(const std::string&) {}
    // A message that tells what was done, not a warning.
    virtual void Inform(const std::string&) {}
    // The information panel shows system `system` of the document.
    virtual void ShowSystemInfo(int) {}
    // The information panel shows an object of the current system, by pick name.
    virtual void ShowObjectInfo(int) {}
    virtual void ClearInfo() {}
    // Entered or left a system or an orbit.
    virtual void LevelChanged() {}
    // A value of "setting.ini" or of "special.ini" changed; the file is to be rewritten.
    virtual void SettingsChanged() {}
    virtual void SpecialChanged() {}
    // Animation was switched; the orbit timer is to be started or stopped.
    virtual void AnimationSwitched(bool) {}
};

// Messages of the view.
inline constexpr const char* kHighQualityOnMessage =
    "Warning, performance might suffer due to heavy graphics.";
inline constexpr const char* kHighQualityOffMessage =
    "Standard graphic quality for best performance.";

// The map's scale: light years to scene units.
inline constexpr float kMapScale = 0.5f;

class ViewState {
public:
    ViewState();

    void SetListener(ViewListener* listener);

    // Camera.
    float m_fPanX = 0, m_fPanY = 0, m_fZoom = -16, m_fPitch = 0, m_fTurn = 0;
    Camera m_OrbitReturnCamera;
    Camera m_MapReturnCamera;

    // Levels and selection. The current system is the one entered, or on the map the one
    // selected last.
    bool m_bMapMode = true;
    int m_nCurrentSystem = -1;
    int m_nOrbitBody = -1;
    int m_nSelection = PICK_NONE;
    int m_nLastHit = PICK_NONE;
    int m_nPlacedSystem = -1;
    int m_nCivDensity = 1;
    // False while a dialog is open: no frames are drawn meanwhile (see DialogOpen).
    bool m_bReady = true;
    MapBox m_MapBox;
    DefinedBox m_DefinedBox;

    // Display flags and scales ("setting.ini", "special.ini").
    DisplaySettings m_settings;

    // The current system's bodies as the view follows them through edits, with their orbit
    // angles.
    BodyTracking m_bodies;
    // Counts selections of a system and changes to the current one: the system scene reads its
    // texture files again after each.
    unsigned m_nSystemSelections = 0;

    // The level, the current system and the selection as one value; Resolve tells what it names.
    Selection GetSelection() const {
        return Selection::FromView(m_bMapMode, m_nCurrentSystem, m_nSelection);
    }

    // The document's current system; an empty system when there is none.
    const CStarSystem& CurrentSystem(const CTeskDoc& doc) const;

    Camera GetCamera() const;
    void SetCamera(const Camera& camera);
    // The camera DefaultView sets at the current level.
    Camera DefaultCamera() const;
    // True when the map turns about the selected system this frame.
    bool CentredOnSelection(const CTeskDoc& doc) const;

    // Movement, zoom and turns (keys and menu).
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void MoveLeftFast();
    void MoveRightFast();
    void MoveUpFast();
    void MoveDownFast();
    void ZoomIn();
    void ZoomOut();
    void ZoomInFast();
    void ZoomOutFast();
    // The mouse wheel's zoom, `notches` in (above 0) or out: the menu's step near the standard
    // camera and in proportion to the distance farther out.
    void ZoomByWheel(int notches);
    void TurnLeft();
    void TurnRight();
    void TiltUp();
    void TiltDown();
    void DefaultView();
    // On the map: pans and zooms so that every system is in view, seen as now (pitch, turn,
    // 2D map, centring) in a view of `aspect` (width / height). The standard camera when no
    // system can be drawn; inside a system nothing changes.
    void ZoomToFit(const CTeskDoc& doc, float aspect);
    void ToggleOverview();
    void ToggleCentricView();
    void ToggleAnimation();
    // The plain display switches: flips the flag and asks for "setting.ini" to be written.
    void ToggleSwitch(bool DisplaySettings::*flag);
    void ToggleSoundFX();
    void ToggleHighQuality();

    // Right-button drag rotation, in the widget's logical pixels.
    void BeginDrag(int x, int y);
    // Returns true when the camera turned.
    bool DragTo(int x, int y, int width, int height);

    // Only while sound effects are on.
    void Play(Sound sound);

    // The view's dialogs, called after one closed (a DialogOpen held it meanwhile);
    // `accepted` is empty on Cancel.
    void DefinedView(const std::optional<DefinedBox>& accepted);
    // The number typed into "Text Size" (ten times the label scale).
    void TextSize(const std::optional<int>& accepted);
    // The percentage typed into "Gas Giant Size".
    void GasGiantScale(const std::optional<float>& accepted);
    // Centres the map on a box and zooms so that it fits.
    void FitBox(const DefinedBox& box);

    void ComputeMapBox(const CTeskDoc& doc);
    // After a map was read: standard camera, star map level, nothing selected, new map box.
    void ResetAfterLoad(const CTeskDoc& doc);

    // After an edit, an undo or a redo: the stored system indexes follow their systems and the
    // view goes to the system that changed. Inside that system the selection, the orbit and
    // the animation stay on the bodies they named; when another system changed, or the
    // current one is gone, the view returns to the star map with the changed system selected
    // (nothing when it is gone). A change that moved no system (the routes) leaves the view as
    // it is. `edited`, when given, is the body an editor changed, as {index before, index
    // after}: the view follows it whatever the editor did to its name.
    void FollowEdit(const CTeskDoc& doc, const EditEffect& effect,
                    std::optional<std::pair<int, int>> edited = std::nullopt);

    // Navigation. SelectSystem works on m_nSelection as a system index.
    void SelectSystem(const CTeskDoc& doc, bool enter);
    void EnterSystem(const CTeskDoc& doc) { SelectSystem(doc, true); }
    void SelectInSystem(const CTeskDoc& doc, bool enter);
    // The results of picking under a single or double click of the left button.
    void Click(const CTeskDoc& doc, int hit);
    void DoubleClick(const CTeskDoc& doc, int hit);

    // The guide's "Goto Destination": with `code` -1 the system is selected on the map and the
    // camera put in front of it; otherwise the view enters the system (unless inside it) and
    // frames the star or body of pick name `code`.
    void GotoDestination(const CTeskDoc& doc, int system, int code);

    // One tick of the orbit timer on the current system's bodies.
    void AdvanceOrbits(const CTeskDoc& doc);

private:
    // The pick name in `system` of the object `name` named before it changed, given where
    // every body went (BodyTracking::Follow), or PICK_NONE when it is gone.
    static int FollowPick(const CStarSystem& system, const std::vector<int>& bodyMoves, int name);
    // The current system entered or selected anew: every body at the start of its orbit.
    void StartBodies(const CTeskDoc& doc);
    void ReturnToMap();
    void SetOverviewOrStandardCamera(bool overview);

    ViewListener* m_pListener;
    int m_nDragX = 0, m_nDragY = 0;
};

// Holds the view's frames while a dialog is open, whichever way the dialog's command ends, and
// gives back what it found: a dialog opened while another one is open must not let the view
// draw a half-edited map.
class DialogOpen {
public:
    explicit DialogOpen(ViewState& state) : m_state(state), m_found(state.m_bReady) {
        m_state.m_bReady = false;
    }
    ~DialogOpen() { m_state.m_bReady = m_found; }
    DialogOpen(const DialogOpen&) = delete;
    DialogOpen& operator=(const DialogOpen&) = delete;

private:
    ViewState& m_state;
    bool m_found;
};

}  // namespace orvane
