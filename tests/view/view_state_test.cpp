/*
 * Tests for ViewState drive its camera, switch, drag, fit, dialog, load, click and double-click
 * operations against a small two-system document. They check both the resulting fields and what
 * the state reports through a recording listener. The fixture turns sound on and overview and
 * centric view off, attaches the listener and builds a fresh document for each test. Several steps
 * depend on order: m_nSelection is set before EnterSystem or SelectSystem, and each double-click
 * step builds on the level the previous one reached.
 */
#include "view/view_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace orvane {
namespace {

// Records what the view asks of the window around it.
struct RecordingListener : ViewListener {
    // Each callback is appended or counted in arrival order, so a test can check both which
    // notifications fired and how many times.
    std::vector<Sound> sounds;
    std::vector<std::string> messages;
    std::vector<int> systemsShown, objectsShown;
    int cleared = 0, levelChanges = 0, settingsWrites = 0, specialWrites = 0;
    std::vector<bool> animation;

    void Play(Sound s) override { sounds.push_back(s); }
    void Message(const std::string& m) override { messages.push_back(m); }
    // Inform messages share the Message list but carry a prefix, so the high-quality test can tell
    // the two calls apart.
    void Inform(const std::string& m) override { messages.push_back("(information) " + m); }
    void ShowSystemInfo(int s) override { systemsShown.push_back(s); }
    void ShowObjectInfo(int n) override { objectsShown.push_back(n); }
    void ClearInfo() override { ++cleared; }
    void LevelChanged() override { ++levelChanges; }
    void SettingsChanged() override { ++settingsWrites; }
    void SpecialChanged() override { ++specialWrites; }
    void AnimationSwitched(bool on) override { animation.push_back(on); }
};

// Names and places only the first star. The map box test expects the per-axis maxima and minima of
// the two systems made from these coordinates.
CStarSystem MakeSystem(const char* name, float x, float y, float z) {
    CStarSystem s = CStarSystem::MakeNew();
    s.stars[0].systemName = name;
    s.stars[0].x = x;
    s.stars[0].y = y;
    s.stars[0].z = z;
    return s;
}

// A planet with one moon and a second planet after the three construct slots.
CTeskDoc MakeDoc() {
    CTeskDoc doc;
    doc.systems.push_back(MakeSystem("Alpha", 10, -20, 4));
    doc.systems.push_back(MakeSystem("Beta", -30, 5, -7));
    CStarSystem& a = doc.systems[0];
    CPlanet planet;
    planet.name = "Planet";
    // Radius 1 and speed 30 give the 6-degree orbit step that AdvanceOrbitsWrapsToOneStep traces.
    planet.orbitRadius = 1;
    planet.orbitSpeed = 30;
    // The moon is a copy of the planet that differs only in isMoon, so the double-click test
    // isolates that flag: the moon is shown but never orbited.
    CPlanet moon = planet;
    moon.isMoon = 1;
    a.bodies.push_back(planet);  // 3
    a.bodies.push_back(moon);    // 4
    a.bodies.push_back(planet);  // 5
    return doc;
}

class ViewStateTest : public ::testing::Test {
protected:
    // Sound is on so clicks are recorded. Overview and centric view are off so neither mode moves
    // the camera or clears the pan under the tests.
    void SetUp() override {
        state.m_settings.m_bSoundFX = true;
        state.m_settings.m_bOverview = false;
        state.m_settings.m_bCentricView = false;
        state.SetListener(&events);
    }
    ViewState state;
    RecordingListener events;
    // Built per fixture instance, so the routes edit in one test cannot reach another.
    CTeskDoc doc = MakeDoc();
};

struct OperationCase {
    const char* name;
    std::function<void(ViewState&)> op;
    Camera expected;  // from the standard camera
    // Whether a sound is expected at all; when one plays, every sound must be Click2. Turns and
    // tilts are expected to be silent.
    bool click2;
};

TEST_F(ViewStateTest, OperationsMoveTheCameraByTheirSteps) {
    const std::vector<OperationCase> cases = {
        {"MoveLeft", [](ViewState& v) { v.MoveLeft(); }, {0.5f, 0, -16, 0, 0}, true},
        {"MoveRight", [](ViewState& v) { v.MoveRight(); }, {-0.5f, 0, -16, 0, 0}, true},
        {"MoveUp", [](ViewState& v) { v.MoveUp(); }, {0, -0.5f, -16, 0, 0}, true},
        {"MoveDown", [](ViewState& v) { v.MoveDown(); }, {0, 0.5f, -16, 0, 0}, true},
        {"MoveLeftFast", [](ViewState& v) { v.MoveLeftFast(); }, {5, 0, -16, 0, 0}, true},
        {"MoveRightFast", [](ViewState& v) { v.MoveRightFast(); }, {-5, 0, -16, 0, 0}, true},
        {"MoveUpFast", [](ViewState& v) { v.MoveUpFast(); }, {0, -5, -16, 0, 0}, true},
        {"MoveDownFast", [](ViewState& v) { v.MoveDownFast(); }, {0, 5, -16, 0, 0}, true},
        {"ZoomIn", [](ViewState& v) { v.ZoomIn(); }, {0, 0, -15.5f, 0, 0}, true},
        {"ZoomOut", [](ViewState& v) { v.ZoomOut(); }, {0, 0, -16.5f, 0, 0}, true},
        {"ZoomInFast", [](ViewState& v) { v.ZoomInFast(); }, {0, 0, -9, 0, 0}, true},
        {"ZoomOutFast", [](ViewState& v) { v.ZoomOutFast(); }, {0, 0, -23, 0, 0}, true},
        {"TurnLeft", [](ViewState& v) { v.TurnLeft(); }, {0, 0, -16, 0, 45}, false},
        {"TurnRight", [](ViewState& v) { v.TurnRight(); }, {0, 0, -16, 0, -45}, false},
        {"TiltUp", [](ViewState& v) { v.TiltUp(); }, {0, 0, -16, 45, 0}, false},
        {"TiltDown", [](ViewState& v) { v.TiltDown(); }, {0, 0, -16, -45, 0}, false},
        {"DefaultView after moves",
         [](ViewState& v) {
             // DefaultView has to undo both a pan and a tilt.
             v.MoveLeftFast();
             v.TiltUp();
             v.DefaultView();
         },
         kStandardCamera, true},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ViewState per case, so each camera is measured from the initial one rather than
        // piling up across cases.
        ViewState v;
        v.m_settings.m_bSoundFX = true;
        v.m_settings.m_bOverview = false;
        RecordingListener rec;
        v.SetListener(&rec);
        c.op(v);
        EXPECT_EQ(v.GetCamera(), c.expected);
        EXPECT_EQ(!rec.sounds.empty(), c.click2);
        for (Sound s : rec.sounds) EXPECT_EQ(s, Sound::Click2);
    }
}

TEST_F(ViewStateTest, SoundsAreSilentWhileSoundFxIsOff) {
    state.m_settings.m_bSoundFX = false;
    state.MoveLeft();
    state.ToggleSwitch(&DisplaySettings::m_bGrid);
    EXPECT_TRUE(events.sounds.empty());
    state.ToggleSoundFX();  // the click plays only when sound comes on
    EXPECT_EQ(events.sounds, std::vector<Sound>{Sound::Click});
    state.ToggleSoundFX();
    EXPECT_EQ(events.sounds.size(), 1u);
}

TEST_F(ViewStateTest, OverviewCameraDependsOnLevel) {
    state.ToggleOverview();
    EXPECT_TRUE(state.m_settings.m_bOverview);
    // At map level, overview puts the camera at zoom -32 with no pan.
    EXPECT_EQ(state.GetCamera(), (Camera{0, 0, -32, 0, 0}));
    EXPECT_EQ(events.settingsWrites, 1);
    state.m_nSelection = 0;
    state.EnterSystem(doc);
    // Inside a system, the overview camera moves x to -9 and keeps zoom -32.
    EXPECT_EQ(state.GetCamera(), (Camera{-9, 0, -32, 0, 0}));
    state.ZoomIn();
    // DefaultView in overview returns to the overview camera of the current level, undoing the
    // zoom.
    state.DefaultView();
    EXPECT_EQ(state.GetCamera(), (Camera{-9, 0, -32, 0, 0}));
    state.ToggleOverview();
    EXPECT_FALSE(state.m_settings.m_bOverview);
    // Leaving overview gives the standard camera even though the view is still inside the system.
    EXPECT_EQ(state.GetCamera(), kStandardCamera);
}

TEST_F(ViewStateTest, SwitchesFlipAndAskForTheSettingsFile) {
    state.ToggleSwitch(&DisplaySettings::m_bLabelAll);
    EXPECT_TRUE(state.m_settings.m_bLabelAll);
    state.ToggleSwitch(&DisplaySettings::m_bLabelAll);
    EXPECT_FALSE(state.m_settings.m_bLabelAll);
    EXPECT_EQ(events.settingsWrites, 2);

    const bool animation = state.m_settings.m_bAnimation;
    state.ToggleAnimation();
    // The listener is told the flipped value exactly once.
    EXPECT_EQ(events.animation, std::vector<bool>{!animation});

    state.m_fPanX = 3;
    state.m_fPanY = 4;
    // Turning centric view on is expected to zero the pan set just above.
    state.ToggleCentricView();
    EXPECT_TRUE(state.m_settings.m_bCentricView);
    EXPECT_EQ(state.m_fPanX, 0);
    EXPECT_EQ(state.m_fPanY, 0);

    state.m_settings.m_bHighQuality = false;
    state.ToggleHighQuality();
    state.ToggleHighQuality();
    // Turning high quality on goes through Message and turning it off through Inform, so only the
    // second entry has the prefix.
    EXPECT_EQ(events.messages,
              (std::vector<std::string>{kHighQualityOnMessage,
                                        std::string("(information) ") + kHighQualityOffMessage}));
}

TEST_F(ViewStateTest, DragTurnsOnlyFromThreePixels) {
    struct Move {
        int x, y;
        float turn, pitch;
    };
    // Window 400 x 200; the drag starts at (100, 100).
    const Move moves[] = {
        {102, 102, 0, 0},       // below the threshold on both axes: ignored, origin kept
        {103, 100, 0.675f, 0},  // 3 px across: 90 * 3 / 400
        {103, 110, 0.675f, 4.5f},
        {103 + 400, 110, 90.675f, 4.5f},  // the whole width turns 90 degrees
    };
    // The origin is fixed here; the first move falls below the threshold and must not replace it.
    state.BeginDrag(100, 100);
    for (const Move& m : moves) {
        // Angles scale with the window: the full width is 90 degrees of turn and the full height,
        // 200, is 90 of pitch, so 10 px down gives 90 * 10 / 200 = 4.5.
        state.DragTo(m.x, m.y, 400, 200);
        EXPECT_FLOAT_EQ(state.m_fTurn, m.turn);
        EXPECT_FLOAT_EQ(state.m_fPitch, m.pitch);
    }
}

TEST_F(ViewStateTest, FitBoxCentresAndZooms) {
    struct FitCase {
        DefinedBox box;
        Camera expected;
    };
    // The expected pan is minus half the box centre and the zoom -0.7 times its extent. For {30,
    // 10, 10, -10} the centre is (20, 0) and the extent 20, giving pan -10 and zoom -14; the last
    // box's -350 is cut to -250.
    const FitCase cases[] = {
        {{50, 50, -50, -50}, {0, 0, -70, 0, 0}},
        {{30, 10, 10, -10}, {-10, 0, -14, 0, 0}},
        {{7, -3, 7, -3}, {-3.5f, 1.5f, 0, 0, 0}},        // a single point: zoom 0
        {{400, 10, -100, 0}, {-75, -2.5f, -250, 0, 0}},  // stops at -250
    };
    for (const FitCase& c : cases) {
        // Turn and pitch are set away from zero, so the zeros in the expected cameras show that
        // FitBox levels the camera.
        state.m_fPitch = state.m_fTurn = 30;
        state.FitBox(c.box);
        EXPECT_EQ(state.GetCamera(), c.expected);
    }
    // FitBox on its own never clears the info panel.
    EXPECT_EQ(events.cleared, 0);

    state.m_settings.m_bCentricView = true;
    state.m_nSelection = state.m_nLastHit = 1;
    // Unlike FitBox, DefinedView with a box also drops the selection and the last hit and clears
    // the panel.
    state.DefinedView(DefinedBox{1, 1, 0, 0});
    EXPECT_EQ(state.m_nSelection, PICK_NONE);
    EXPECT_EQ(state.m_nLastHit, PICK_NONE);
    EXPECT_EQ(events.cleared, 1);
    EXPECT_EQ(state.m_DefinedBox, (DefinedBox{1, 1, 0, 0}));
}

TEST_F(ViewStateTest, DialogsWriteTheirFileEvenOnCancel) {
    state.m_settings.m_fTextSize = 1.0f;
    // Cancel (nullopt) keeps the value but still asks once for the settings file.
    state.TextSize(std::nullopt);
    EXPECT_FLOAT_EQ(state.m_settings.m_fTextSize, 1.0f);
    EXPECT_EQ(events.settingsWrites, 1);
    // Dialog values are scaled: 15 becomes a text size of 1.5 here, while 35 becomes a gas giant
    // scale of 0.35.
    state.TextSize(15);
    EXPECT_FLOAT_EQ(state.m_settings.m_fTextSize, 1.5f);

    state.GasGiantScale(std::nullopt);
    // The gas giant scale is written to the special file, which is counted apart from settings
    // writes.
    EXPECT_EQ(events.specialWrites, 1);
    state.GasGiantScale(35.0f);
    EXPECT_FLOAT_EQ(state.m_settings.m_fGasGiantScale, 0.35f);

    const DefinedBox before = state.m_DefinedBox;
    const Camera camera = state.GetCamera();
    state.DefinedView(std::nullopt);
    EXPECT_EQ(state.m_DefinedBox, before);
    EXPECT_EQ(state.GetCamera(), camera);
}

// No frames while a dialog is open; a dialog opened from another one leaves the view held
// until the outer one closes.
TEST_F(ViewStateTest, AnOpenDialogHoldsTheFramesUntilTheOutermostCloses) {
    {
        // A DialogOpen holds m_bReady false while it exists, and nesting is counted so the inner
        // one's end does not release the view.
        DialogOpen outer(state);
        EXPECT_FALSE(state.m_bReady);
        {
            DialogOpen inner(state);
            EXPECT_FALSE(state.m_bReady);
        }
        EXPECT_FALSE(state.m_bReady);
    }
    EXPECT_TRUE(state.m_bReady);
}

TEST_F(ViewStateTest, MapBoxAndResetAfterLoad) {
    CTeskDoc empty;
    // An empty document is expected to give a default MapBox.
    state.ComputeMapBox(empty);
    EXPECT_EQ(state.m_MapBox, MapBox{});

    // Every field that ResetAfterLoad touches is first set away from its reset value, so each
    // expectation below shows a real reset.
    state.m_fZoom = -3;
    state.m_bMapMode = 0;
    state.m_nOrbitBody = 3;
    state.m_nSelection = state.m_nLastHit = 5;
    state.m_bReady = 0;
    state.m_OrbitReturnCamera = {1, 2, 3, 4, 5};
    state.ResetAfterLoad(doc);
    EXPECT_EQ(state.GetCamera(), kStandardCamera);
    EXPECT_EQ(state.m_OrbitReturnCamera, kStandardCamera);
    EXPECT_EQ(state.m_bReady, 1);
    EXPECT_EQ(state.m_bMapMode, 1);
    EXPECT_EQ(state.m_nOrbitBody, -1);
    EXPECT_EQ(state.m_nSelection, PICK_NONE);
    EXPECT_EQ(state.m_nLastHit, PICK_NONE);
    // Maxima of x, y and z come first, then minima: (10, 5, 4) from the two stars, then (-30, -20,
    // -7).
    EXPECT_EQ(state.m_MapBox, (MapBox{10, 5, 4, -30, -20, -7}));
}

TEST_F(ViewStateTest, ClickSelectsAndEmptySpaceKeepsTheSelection) {
    state.Click(doc, 1);
    EXPECT_EQ(state.m_nSelection, 1);
    EXPECT_EQ(state.m_nCurrentSystem, 1);
    EXPECT_EQ(events.systemsShown, std::vector<int>{1});
    EXPECT_EQ(events.sounds, std::vector<Sound>{Sound::Valg});

    state.Click(doc, 1);  // the selected system again: no sound, no panel refresh
    EXPECT_EQ(events.systemsShown.size(), 1u);
    EXPECT_EQ(events.sounds.size(), 1u);

    state.m_settings.m_bCentricView = true;
    state.m_fPanX = 2;
    state.Click(doc, PICK_NONE);
    EXPECT_EQ(state.m_nSelection, 1);
    EXPECT_EQ(state.m_fPanX, 0);  // re-centred even on a miss
}

TEST_F(ViewStateTest, DoubleClicksWalkTheLevels) {
    // This map zoom is what the walk has to restore on leaving the system.
    state.m_fZoom = -40;
    state.DoubleClick(doc, PICK_NONE);  // empty map space: nothing happens
    EXPECT_EQ(state.m_bMapMode, 1);

    state.DoubleClick(doc, 0);
    EXPECT_EQ(state.m_bMapMode, 0);
    EXPECT_EQ(state.m_nCurrentSystem, 0);
    EXPECT_EQ(state.m_nSelection, 0);
    // Entering stores the map camera for the way back and then uses the standard camera.
    EXPECT_EQ(state.m_MapReturnCamera.zoom, -40);
    EXPECT_EQ(state.GetCamera(), kStandardCamera);
    // One orbit angle per body of the entered system.
    EXPECT_EQ(state.m_bodies.Angles().size(), doc.systems[0].bodies.size());

    state.m_fZoom = -20;
    state.DoubleClick(doc, BodyPickName(4));  // a moon: shown, no orbit
    EXPECT_EQ(state.m_nOrbitBody, -1);
    EXPECT_EQ(events.objectsShown.back(), BodyPickName(4));

    state.DoubleClick(doc, BodyPickName(3));  // a planet: orbit
    EXPECT_EQ(state.m_nOrbitBody, 3);
    EXPECT_EQ(state.m_OrbitReturnCamera.zoom, -20);
    EXPECT_EQ(state.GetCamera(), kStandardCamera);

    state.DoubleClick(doc, BodyPickName(5));  // another planet from the orbit: camera kept
    EXPECT_EQ(state.m_nOrbitBody, 5);
    // The return camera still holds zoom -20 from before the first orbit, not the camera inside
    // that orbit.
    EXPECT_EQ(state.m_OrbitReturnCamera.zoom, -20);

    state.DoubleClick(doc, 4);  // a construct slot never enters an orbit
    EXPECT_EQ(state.m_nOrbitBody, 5);

    state.DoubleClick(doc, PICK_NONE);  // empty space: out of the orbit
    EXPECT_EQ(state.m_nOrbitBody, -1);
    EXPECT_EQ(state.m_bMapMode, 0);
    EXPECT_EQ(state.m_fZoom, -20);
    EXPECT_EQ(state.m_nSelection, 4);  // back to the last hit

    state.DoubleClick(doc, PICK_NONE);  // again: out of the system
    EXPECT_EQ(state.m_bMapMode, 1);
    EXPECT_EQ(state.m_fZoom, -40);
    // Leaving the system selects the system just left and shows its info.
    EXPECT_EQ(state.m_nSelection, 0);
    EXPECT_EQ(events.systemsShown.back(), 0);

    // Back on the map, a click on empty space keeps the system selected.
    state.Click(doc, PICK_NONE);
    EXPECT_EQ(state.m_nSelection, 0);
}

TEST_F(ViewStateTest, ClickInsideASystemShowsObjects) {
    state.m_nSelection = 0;
    // EnterSystem enters the system named by m_nSelection, set just above.
    state.EnterSystem(doc);
    // Cleared so that only the clicks below count.
    events.objectsShown.clear();
    state.Click(doc, StarPickName(0));  // the main star is already selected on entering
    EXPECT_TRUE(events.objectsShown.empty());
    state.Click(doc, BodyPickName(3));
    state.Click(doc, BodyPickName(99));  // no such body: nothing shown
    EXPECT_EQ(events.objectsShown, std::vector<int>{BodyPickName(3)});
}

TEST_F(ViewStateTest, AdvanceOrbitsWrapsToOneStep) {
    state.m_nSelection = 0;
    // Fills m_bodies with one angle per body of system 0, so index 3 exists.
    state.SelectSystem(doc, false);
    std::vector<float>& angles = state.m_bodies.Angles();
    // Just below a full turn: one 6-degree step gives 365 unwrapped, and the next goes back to one
    // step, 6, rather than 371 - 360 = 11.
    angles[3] = 359;
    state.AdvanceOrbits(doc);  // 0.2 * 30 / 1 = 6 degrees
    EXPECT_FLOAT_EQ(angles[3], 365);
    state.AdvanceOrbits(doc);
    EXPECT_FLOAT_EQ(angles[3], 6);
    EXPECT_EQ(angles[0], 0);  // construct slot: radius 0
}

TEST_F(ViewStateTest, ARoutesChangeLeavesTheViewWhereItIs) {
    state.m_nSelection = 1;
    state.EnterSystem(doc);
    state.m_nSelection = state.m_nLastHit = 0;
    const Camera camera = state.GetCamera();
    RoutesChange change("Remove All Routes", {});
    // FollowEdit gets the result of Apply. For a routes change it must keep the level, system,
    // selection and camera.
    state.FollowEdit(doc, change.Apply(doc));
    EXPECT_EQ(state.m_bMapMode, 0);
    EXPECT_EQ(state.m_nCurrentSystem, 1);
    EXPECT_EQ(state.m_nSelection, 0);
    EXPECT_EQ(state.GetCamera(), camera);
    // Reverting the same change also leaves the view inside the system.
    state.FollowEdit(doc, change.Revert(doc));
    EXPECT_EQ(state.m_bMapMode, 0);
}

}  // namespace
}  // namespace orvane
