// The real main window under a display (Xvfb): menus, accelerator keys, file commands and
// their questions, removals, and the settings file every switch rewrites.

#include <QComboBox>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <cstdlib>
#include <fstream>

#include "app/info_panel.h"
#include "app/starmap_generator_dialog.h"
#include "generators/sol_prototype.h"
#include "print/page_layout.h"
#include "print/print_painter.h"
#include "tests/app/main_frame_fixture.h"
#include "tests/support/pdf_text.h"
#include "view/picking.h"
#include "view/system_scene.h"

namespace orvane {
namespace {

// Every Settings switch, by menu item and (where it has one) by key: the flag flips, the check
// mark follows it, "setting.ini" holds the new value, and a click sounds.
struct SwitchRow {
    // Command whose menu action is triggered, and whose text names the row in a failing check.
    CommandId menuId;
    // Key sent to the view; rows with Qt::Key_unknown are tested only through the menu.
    Qt::Key key;  // Qt::Key_unknown: no key
    // Pointer to the DisplaySettings member the switch flips, read through
    // State().m_settings.*flag.
    bool DisplaySettings::*flag;
    // Set when the check mark shows the opposite of the flag: AsteroidRocks stores
    // m_bNoAsteroidRocks, so its item is checked while that flag is false.
    bool checkedWhenOff;
};
// HighQuality and SoundFX are left out: the first shows a message and turning the second off
// silences the click, so they have their own test.
const SwitchRow kSwitches[] = {
    {CommandId::Textures, Qt::Key_T, &DisplaySettings::m_bTextures, false},
    {CommandId::Animation, Qt::Key_Tab, &DisplaySettings::m_bAnimation, false},
    {CommandId::DrawRings, Qt::Key_R, &DisplaySettings::m_bDrawRings, false},
    {CommandId::AsteroidRocks, Qt::Key_unknown, &DisplaySettings::m_bNoAsteroidRocks, true},
    {CommandId::Grid, Qt::Key_G, &DisplaySettings::m_bGrid, false},
    {CommandId::LargeGridSquares, Qt::Key_unknown, &DisplaySettings::m_bLargeGrid, false},
    {CommandId::Overview, Qt::Key_O, &DisplaySettings::m_bOverview, false},
    {CommandId::CentricView, Qt::Key_unknown, &DisplaySettings::m_bCentricView, false},
    {CommandId::Map2D, Qt::Key_unknown, &DisplaySettings::m_b2DMap, false},
    {CommandId::BlackAndWhite, Qt::Key_unknown, &DisplaySettings::m_bBlackAndWhite, false},
    {CommandId::Text, Qt::Key_unknown, &DisplaySettings::m_bText, false},
    {CommandId::LabelAll, Qt::Key_unknown, &DisplaySettings::m_bLabelAll, false},
    {CommandId::DisplayRoutes, Qt::Key_unknown, &DisplaySettings::m_bDisplayRoutes, false},
    {CommandId::DisplayRouteText, Qt::Key_unknown, &DisplaySettings::m_bRouteText, false},
    {CommandId::ViewZAxis, Qt::Key_unknown, &DisplaySettings::m_bViewZAxis, false},
};

// Nothing is reset between rows, so a switch with a key is flipped twice, by menu then by key, and
// ends on the value it started with.
TEST_F(MainFrameTest, EverySwitchFlipsItsFlagMarksItAndRewritesTheSettings) {
    for (const SwitchRow& row : kSwitches) {
        for (bool byKey : {false, true}) {
            // Key-only pass skipped for rows without a key, so these rows run once.
            if (byKey && row.key == Qt::Key_unknown) continue;
            // Menu() also fails the test if the command has no menu action.
            SCOPED_TRACE(Menu(row.menuId)->text().toStdString() + (byKey ? " by key" : ""));
            // Read anew on each pass, so the key pass is checked against the value the menu pass
            // left.
            const bool before = State().m_settings.*row.flag;
            // Cleared so that exactly one click, from this switch, is expected.
            ui.sounds.clear();
            if (byKey)
                QTest::keyClick(frame->View(), row.key);
            else
                Run(row.menuId);
            EXPECT_EQ(State().m_settings.*row.flag, !before);
            // Whole-struct comparison: the file on disk must match every field in memory, not just
            // the flipped one.
            EXPECT_EQ(SettingsOnDisk(), State().m_settings);
            // Menus refresh their check marks on aboutToShow, which is emitted here as opening
            // them would.
            RefreshMenus();
            // The mark follows the new value, inverted for rows with checkedWhenOff; e.g.
            // m_bNoAsteroidRocks going false to true gives true != true, an unchecked item.
            EXPECT_EQ(Menu(row.menuId)->isChecked(), !before != row.checkedWhenOff);
            EXPECT_EQ(ui.sounds, std::vector<Sound>{Sound::Click});
            // The view must be ready again after each switch.
            EXPECT_EQ(State().m_bReady, 1);
        }
    }
    // Checked once after all rows: no switch in the table may show a message.
    EXPECT_TRUE(ui.messages.empty());
}

// Restart destroys the window and builds a new one on the same folder, so the values can only come
// back from the files.
TEST_F(MainFrameTest, FlagsSurviveARestart) {
    Run(CommandId::Grid);
    Run(CommandId::LabelAll);
    // Included so the inverted flag is seen to round-trip through the files.
    Run(CommandId::AsteroidRocks);  // stored inverted
    // Copy taken before the restart replaces the window and its state.
    const DisplaySettings changed = State().m_settings;
    Restart();
    // Compared as a whole, so any field lost or reset by the restart fails.
    EXPECT_EQ(State().m_settings, changed);
}

TEST_F(MainFrameTest, HighQualityAndSoundSwitchesSayAndPlayWhatTheyShould) {
    // Read first so the test passes from either starting quality, expecting the message for the
    // direction it goes.
    const bool hq = State().m_settings.m_bHighQuality;
    Run(CommandId::HighQuality);
    EXPECT_EQ(ui.LastMessage(), hq ? "Standard graphic quality for best performance."
                                   : "Warning, performance might suffer due to heavy graphics.");
    // The switch is written to disk as well as announced.
    EXPECT_EQ(SettingsOnDisk().m_bHighQuality, !hq);

    // Cleared so the sounds below count only what follows.
    ui.sounds.clear();
    Run(CommandId::SoundFX);  // sound off: nothing plays, not even the switch's own click
    EXPECT_FALSE(State().m_settings.m_bSoundFX);
    EXPECT_FALSE(SettingsOnDisk().m_bSoundFX);
    // A menu move and a key switch, both of which play a click with sound on, must stay silent
    // now.
    Run(CommandId::MoveLeft);
    QTest::keyClick(frame->View(), Qt::Key_G);
    EXPECT_TRUE(ui.sounds.empty());
    // Turning sound back on plays its own click, unlike turning it off.
    Run(CommandId::SoundFX);  // back on: its click plays
    EXPECT_EQ(ui.sounds, std::vector<Sound>{Sound::Click});
}

// Movement, zoom and turn keys and menu items: which camera value moves by how much.
struct CameraRow {
    // Separator marks a row with no menu item, so only the key is sent.
    CommandId menuId;  // Separator: key only
    Qt::Key key;
    // Qt::KeypadModifier selects the number-pad plus and minus.
    Qt::KeyboardModifiers modifiers;
    // Pointer to the ViewState camera value the key changes.
    float ViewState::*field;
    // Expected change per press: Left adds 0.5 to m_fPanX, Ctrl+Left adds 5, Ctrl+Shift+Up adds 7
    // to m_fZoom.
    float delta;
};
// Pan, zoom, turn and pitch rows; a value changed by one row is not reset before the next, so each
// check is relative.
const CameraRow kCameraRows[] = {
    {CommandId::MoveLeft, Qt::Key_Left, Qt::NoModifier, &ViewState::m_fPanX, 0.5f},
    {CommandId::MoveRight, Qt::Key_Right, Qt::NoModifier, &ViewState::m_fPanX, -0.5f},
    {CommandId::MoveUp, Qt::Key_Up, Qt::NoModifier, &ViewState::m_fPanY, -0.5f},
    {CommandId::MoveDown, Qt::Key_Down, Qt::NoModifier, &ViewState::m_fPanY, 0.5f},
    {CommandId::Separator, Qt::Key_Left, Qt::ControlModifier, &ViewState::m_fPanX, 5},
    {CommandId::Separator, Qt::Key_Right, Qt::ControlModifier, &ViewState::m_fPanX, -5},
    {CommandId::Separator, Qt::Key_Up, Qt::ControlModifier, &ViewState::m_fPanY, -5},
    {CommandId::Separator, Qt::Key_Down, Qt::ControlModifier, &ViewState::m_fPanY, 5},
    {CommandId::ZoomIn, Qt::Key_Up, Qt::ShiftModifier, &ViewState::m_fZoom, 0.5f},
    {CommandId::ZoomOut, Qt::Key_Down, Qt::ShiftModifier, &ViewState::m_fZoom, -0.5f},
    {CommandId::Separator, Qt::Key_Plus, Qt::KeypadModifier, &ViewState::m_fZoom, 0.5f},
    {CommandId::Separator, Qt::Key_Minus, Qt::KeypadModifier, &ViewState::m_fZoom, -0.5f},
    {CommandId::ZoomInFast, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier,
     &ViewState::m_fZoom, 7},
    {CommandId::ZoomOutFast, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier,
     &ViewState::m_fZoom, -7},
    {CommandId::Separator, Qt::Key_W, Qt::NoModifier, &ViewState::m_fTurn, 45},
    {CommandId::Separator, Qt::Key_Q, Qt::NoModifier, &ViewState::m_fTurn, -45},
    {CommandId::Separator, Qt::Key_D, Qt::NoModifier, &ViewState::m_fPitch, 45},
    {CommandId::Separator, Qt::Key_E, Qt::NoModifier, &ViewState::m_fPitch, -45},
};

// Each row sends its key and then, if it has one, triggers its menu item; both must move the same
// field by the same delta.
TEST_F(MainFrameTest, MovementKeysAndMenuItemsMoveTheCamera) {
    for (const CameraRow& row : kCameraRows) {
        // Names the failing row by its key sequence, e.g. "Ctrl+Left".
        SCOPED_TRACE(QKeySequence(row.key | row.modifiers).toString().toStdString());
        // Read right before the press, because earlier rows have already moved the camera.
        float before = State().*row.field;
        QTest::keyClick(frame->View(), row.key, row.modifiers);
        // EXPECT_FLOAT_EQ allows for float rounding as the deltas accumulate.
        EXPECT_FLOAT_EQ(State().*row.field, before + row.delta);
        if (row.menuId != CommandId::Separator) {
            // Re-read so the menu step is measured from where the key left the camera.
            before = State().*row.field;
            Run(row.menuId);
            EXPECT_FLOAT_EQ(State().*row.field, before + row.delta);
        }
    }
    // Space and "D&efault View" both reset the camera.
    QTest::keyClick(frame->View(), Qt::Key_Space);
    // Whatever all the rows accumulated, Space returns the camera to kStandardCamera.
    EXPECT_EQ(State().GetCamera(), kStandardCamera);
    // Moves the camera away first, so the menu reset has something to undo.
    QTest::keyClick(frame->View(), Qt::Key_Left);
    Run(CommandId::DefaultView);
    EXPECT_EQ(State().GetCamera(), kStandardCamera);
}

// A map opens with every system in view; Home and "Zoom to &Fit" bring that view back. (A
// generated map and an import are framed too: their tests check it.)
TEST_F(MainFrameTest, AnOpenedMapShowsEverySystemAndHomeFramesItAgain) {
    // ORVANE_TEST_DATA points at the test data folder; the scripted Ui answers the file dialog
    // with frontier.str.
    ui.fileAnswers = {fs::path(ORVANE_TEST_DATA) / "maps" / "frontier.str"};
    Run(CommandId::FileOpen);
    // More than three systems, so fitting them all into view is a real check.
    ASSERT_GT(doc.systems.size(), 3u);
    CTeskView* view = frame->View();
    ExpectEverySystemInView("opened");
    const Camera opened = State().GetCamera();
    // Opening framed the map, so the camera differs from the standard one.
    EXPECT_NE(opened, kStandardCamera);

    QTest::keyClick(view, Qt::Key_Space);
    ASSERT_EQ(State().GetCamera(), kStandardCamera);
    // Home returns exactly the framing made when the map was opened.
    QTest::keyClick(view, Qt::Key_Home);
    EXPECT_EQ(State().GetCamera(), opened);

    // Tilted and turned, the framing keeps the tilt and turn and still shows everything.
    QTest::keyClick(view, Qt::Key_D);
    QTest::keyClick(view, Qt::Key_W);
    Run(CommandId::ZoomToFit);
    // Zoom to Fit kept the 45 degree pitch instead of resetting it.
    EXPECT_NE(State().m_fPitch, 0);
    ExpectEverySystemInView("tilted and turned");
}

// Checks the window as it opens, on an empty map.
TEST_F(MainFrameTest, MenuTextsAndAlwaysGreyedItems) {
    QStringList titles;
    // Texts are compared with their & mnemonics.
    for (QAction* top : frame->menuBar()->actions()) titles << top->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "Se&ttings", "&Actions", "&Search", "&Guide",
                                   "S&ound", "S&pecial", "&Help"}));
    // The item text carries its shortcut after a tab.
    EXPECT_EQ(Menu(CommandId::Print)->text(), "&Print...\tCtrl+P");
    // Enabled states are set on aboutToShow, so menus are refreshed before reading them.
    RefreshMenus();
    // The system and orbit commands are greyed on the freshly opened window.
    for (CommandId id : {CommandId::EnterSystem, CommandId::EnterOrbit, CommandId::LeaveOrbit,
                         CommandId::LeaveSystem, CommandId::FitInView})
        EXPECT_FALSE(Menu(id)->isEnabled()) << id;
    // These commands are enabled even though the map is empty.
    for (CommandId id :
         {CommandId::FileNew, CommandId::FileOpen, CommandId::FileSave, CommandId::GenerateStarmap,
          CommandId::RemoveSelected, CommandId::RemoveAllRoutes, CommandId::TextSize,
          CommandId::GasGiantScale, CommandId::HelpContents, CommandId::About})
        EXPECT_TRUE(Menu(id)->isEnabled()) << id;
    EXPECT_TRUE(Menu(CommandId::Print)->isEnabled());
    EXPECT_TRUE(Menu(CommandId::PrintSettings)->isEnabled());
}

TEST_F(MainFrameTest, NewAsksOnlyWhenModifiedAndNoKeepsTheMap) {
    // LoadSample swaps in the sample map and resets the view; the map is not marked modified.
    LoadSample();
    // Clears what the scripted Ui has recorded so far.
    ui.ClearRecords();
    Run(CommandId::FileNew);  // unmodified: no question
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_TRUE(doc.systems.empty());
    // New on an unmodified map still plays its click.
    EXPECT_EQ(ui.sounds, std::vector<Sound>{Sound::Click});

    LoadSample();
    // Marked modified so New must ask.
    doc.SetModifiedFlag();
    // Answers the question with No.
    ui.yesNoAnswers = {false};
    QTest::keyClick(frame->View(), Qt::Key_N, Qt::ControlModifier);  // same as the menu item
    EXPECT_EQ(ui.questions.back(), "Start new starmap, discarding any unsaved changes?");
    // No keeps both sample systems and the modified mark.
    EXPECT_EQ(doc.systems.size(), 2u);
    EXPECT_TRUE(doc.IsModified());

    // Camera and map box are dirtied so the reset by New can be seen.
    State().m_fZoom = -40;
    State().m_MapBox.maxX = 3;
    ui.yesNoAnswers = {true};
    Run(CommandId::FileNew);
    // Yes empties systems and routes, clears the modified mark, and resets camera, map box and
    // selection.
    EXPECT_TRUE(doc.systems.empty());
    EXPECT_TRUE(doc.routes.empty());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(State().GetCamera(), kStandardCamera);
    EXPECT_EQ(State().m_MapBox, MapBox{});
    EXPECT_EQ(State().m_nSelection, PICK_NONE);
}

TEST_F(MainFrameTest, OpenReadsTheChosenMapAndShowsItsName) {
    // Writes the sample map into the test folder, failing the test if it cannot be written.
    const fs::path path = WriteMap("sample.str", SampleDoc());
    ui.fileAnswers = {path};
    // Ctrl+O must behave like File Open and show one file dialog.
    QTest::keyClick(frame->View(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    // The filter string uses the pipe-separated form with a trailing "||".
    EXPECT_EQ(ui.fileDialogs[0].filter, "star system file (*.str)|All Files (*.*)|*.*||");
    EXPECT_EQ(ui.fileDialogs[0].defaultExtension, "str");
    EXPECT_EQ(ui.fileDialogs[0].initialName, "*.str");
    EXPECT_EQ(doc.systems.size(), 2u);
    EXPECT_EQ(doc.routes.size(), 1u);
    EXPECT_FALSE(doc.IsModified());
    // Title is the file name with the [*] placeholder, where Qt shows the modified mark.
    EXPECT_EQ(frame->windowTitle(), "sample.str[*]");
    // A freshly read map is not modified, so no mark is shown.
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_EQ(State().m_bReady, 1);

    // A modified map asks first; No stops before the file dialog.
    doc.SetModifiedFlag();
    // No to the discard question.
    ui.yesNoAnswers = {false};
    Run(CommandId::FileOpen);
    EXPECT_EQ(ui.questions.back(), "Load new starmap, discarding any unsaved changes?");
    // Still one dialog: answering No stopped the command before the file dialog.
    EXPECT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(State().m_bReady, 1);
}

TEST_F(MainFrameTest, AMapThatCannotBeReadLeavesTheMapAndSaysWhy) {
    LoadSample();
    // Never created, so reading it fails.
    const fs::path missing = folder / "missing.str";
    ui.fileAnswers = {missing};
    Run(CommandId::FileOpen);
    // Exactly one message, naming the file that could not be read.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("missing.str"), std::string::npos) << ui.messages[0];
    // The failed read leaves the loaded sample in place.
    EXPECT_EQ(doc.systems.size(), 2u);
    // The title keeps the default name, since no file was opened.
    EXPECT_EQ(frame->windowTitle(), "Tesk[*]");
}

TEST_F(MainFrameTest, AMalformedMapLoadsWhatWasReadAndListsTheProblems) {
    // Starts from a valid file, then appends a broken line.
    const fs::path path = WriteMap("damaged.str", SampleDoc());
    {
        // Appends in binary mode so the CRLF is written as given.
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << "this/is/not/a/system\r\n";
    }
    ui.fileAnswers = {path};
    Run(CommandId::FileOpen);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("damaged.str"), std::string::npos) << ui.messages[0];
    // The message points at a line number of the problem.
    EXPECT_NE(ui.messages[0].find("line "), std::string::npos) << ui.messages[0];
    // At least the two valid systems before the broken line are kept.
    EXPECT_GE(doc.systems.size(), 2u);
}

TEST_F(MainFrameTest, SaveWritesTheMapAndAFailedSaveKeepsItModified) {
    LoadSample();
    // Marked modified so the save must clear the mark.
    doc.SetModifiedFlag();
    ui.ClearRecords();
    const fs::path path = folder / "saved.str";
    ui.fileAnswers = {path};
    // Ctrl+S on a map with no name yet goes through the file dialog.
    QTest::keyClick(frame->View(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    // The dialog is asked to confirm before overwriting a file.
    EXPECT_TRUE(ui.fileDialogs[0].overwritePrompt);
    // A save plays its own sound, not the click.
    EXPECT_EQ(ui.sounds, std::vector<Sound>{Sound::Save});
    EXPECT_FALSE(doc.IsModified());
    CTeskDoc reread;
    // Reads the written file back to check its content.
    ASSERT_TRUE(ReadStarMap(reread, path).ok);
    EXPECT_EQ(reread.systems.size(), 2u);
    EXPECT_EQ(reread.routes.size(), 1u);
    // After saving, the title takes the new file name.
    EXPECT_EQ(frame->windowTitle(), "saved.str[*]");

    EXPECT_EQ(ui.fileDialogs[0].initialName, "*.str");  // a new map has no name yet

    doc.SetModifiedFlag();
    // A path inside a folder that does not exist, so writing fails.
    ui.fileAnswers = {folder / "no such folder" / "x.str"};
    // This save shows the file dialog again, now preset from the saved file.
    Run(CommandId::FileSave);
    // Save As opens on the map's own name and folder.
    EXPECT_EQ(ui.fileDialogs.back().initialName, "saved.str");
    EXPECT_EQ(ui.fileDialogs.back().folder, folder);
    // One message only: the first save, after the records were cleared, reported nothing.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("x.str"), std::string::npos) << ui.messages[0];
    // A failed save keeps the modified mark.
    EXPECT_TRUE(doc.IsModified());

    // A nullopt answer stands for the user cancelling the file dialog.
    ui.fileAnswers = {std::nullopt};  // cancelled
    Run(CommandId::FileSave);
    // Cancelling also keeps the map modified.
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MainFrameTest, ClosingWithChangesOffersSaveDiscardCancel) {
    LoadSample();
    doc.SetModifiedFlag();
    // Cancel to the save, discard or cancel question.
    ui.saveAnswers = {SaveChoice::Cancel};
    // Exit closes the window, and Cancel keeps it open.
    Run(CommandId::Exit);
    EXPECT_TRUE(frame->isVisible());
    // The close asked once.
    EXPECT_EQ(ui.questions.size(), 1u);

    const fs::path path = folder / "kept.str";
    // Save, then a file name, since the sample has none.
    ui.saveAnswers = {SaveChoice::Save};
    ui.fileAnswers = {path};
    // close() returns true once the map was saved.
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(fs::exists(path));

    // A new window on the same document, since the old one closed.
    Start();
    // The save cleared the mark, so it is set again for the Discard case.
    doc.SetModifiedFlag();
    ui.saveAnswers = {SaveChoice::Discard};
    // Discard closes without writing anything.
    EXPECT_TRUE(frame->close());
}

// "&Remove Selected Object" for every kind of selection: the question, and what is left.
struct RemovalRow {
    // Label for the trace of a failing row.
    const char* what;
    int selection;  // PICK_NONE: on the star map with system 0 selected
    // Exact text of the removal question.
    const char* question;
    // Checks run on the document only after answering Yes.
    std::function<void(const CTeskDoc&)> check;
};

// Body picks here sit four above the body's index in bodies: Belt, bodies[3], is pick 7; Alpha
// Ring, bodies[0], is pick 4; picks 0 and 1 are the main star and companion.
TEST_F(MainFrameTest, RemoveSelectedObjectForEveryKindOfSelection) {
    const std::vector<RemovalRow> rows = {
        {"companion", 1, "Delete star, Alpha B ?",
         [](const CTeskDoc& d) {
             // The companion is cleared to type 0 and class '0', not removed from stars.
             EXPECT_EQ(d.systems[0].stars[1].stellarType, 0);
             EXPECT_EQ(d.systems[0].stars[1].spectralClass, '0');
         }},
        {"construct", 4, "Remove Giant Construct, Alpha Ring ?",
         [](const CTeskDoc& d) {
             // Removing the construct clears the star's construct but leaves all eight bodies in
             // the list.
             EXPECT_FALSE(d.systems[0].stars[0].HasConstruct());
             // Body count stays at eight.
             EXPECT_EQ(d.systems[0].bodies.size(), 8u);
         }},
        {"field", 7, "Delete asteroid field, Belt ?",
         [](const CTeskDoc& d) { EXPECT_EQ(d.systems[0].bodies[3].name, "Dock"); }},
        {"station", 8, "Delete station, Dock ?",
         [](const CTeskDoc& d) { EXPECT_EQ(d.systems[0].bodies[4].name, "Prime"); }},
        {"planet with its moons", 9, "Delete planet, Prime ?",
         [](const CTeskDoc& d) { EXPECT_EQ(d.systems[0].bodies.size(), 5u); }},
        {"orbiting station", 10, "Delete orbiting station, Moonbase ?",
         [](const CTeskDoc& d) {
             // Only the orbiting station goes; Selene moves down into its place.
             EXPECT_EQ(d.systems[0].bodies.size(), 7u);
             EXPECT_EQ(d.systems[0].bodies[6].name, "Selene");
         }},
        {"moon", 11, "Delete moon, Selene ?",
         [](const CTeskDoc& d) {
             // Only the moon goes; Moonbase keeps index 6.
             EXPECT_EQ(d.systems[0].bodies.size(), 7u);
             EXPECT_EQ(d.systems[0].bodies[6].name, "Moonbase");
         }},
        {"system from the map", PICK_NONE, "Delete system, Alpha ?",
         [](const CTeskDoc& d) {
             // Alpha removed, so Beta is now system 0.
             ASSERT_EQ(d.systems.size(), 1u);
             EXPECT_EQ(d.systems[0].stars[0].systemName, "Beta");
         }},
        {"system by its main star", 0, "Delete system, Alpha ?",
         [](const CTeskDoc& d) { EXPECT_EQ(d.systems.size(), 1u); }},
    };
    // Each row is tried with No and then Yes, on a fresh copy of the sample every time.
    for (const RemovalRow& row : rows) {
        SCOPED_TRACE(row.what);
        for (bool yes : {false, true}) {
            LoadSample();
            // System 0 is selected first, since EnterSystem enters the selected system.
            State().m_nSelection = 0;
            if (row.selection != PICK_NONE) {
                State().EnterSystem(doc);
                // The pick is set after entering, which changes the selection.
                State().m_nSelection = row.selection;
            }
            // Taken before the removal, which can return the view to the map.
            const bool inside = !State().m_bMapMode;
            ui.ClearRecords();
            ui.yesNoAnswers = {yes};
            Run(CommandId::RemoveSelected);
            // Every kind of selection asks exactly one question.
            ASSERT_EQ(ui.questions.size(), 1u);
            EXPECT_EQ(ui.questions[0], row.question);
            if (!yes) {
                // No leaves all eight bodies, both systems, and an unmodified map.
                EXPECT_EQ(doc.systems[0].bodies.size(), 8u);
                EXPECT_EQ(doc.systems.size(), 2u);
                EXPECT_FALSE(doc.IsModified());
                continue;
            }
            row.check(doc);
            EXPECT_TRUE(doc.IsModified());
            // After a removal nothing is selected and the panel is empty.
            EXPECT_EQ(State().m_nSelection, PICK_NONE);
            EXPECT_TRUE(frame->InfoPanel()->Content().groups.empty());
            // Removing the system by its main star leaves the system view for the map.
            if (row.selection == 0) EXPECT_EQ(State().m_bMapMode, 1);  // back on the map
            // Every other removal inside a system stays in system 0.
            if (inside && row.selection != 0) EXPECT_EQ(State().m_nCurrentSystem, 0);
            EXPECT_EQ(State().m_bReady, 1);
        }
    }
    // With no selection there is nothing to remove.
    State().m_nSelection = PICK_NONE;
    ui.ClearRecords();
    Run(CommandId::RemoveSelected);
    // The command explains with a message instead of asking.
    EXPECT_EQ(ui.messages, std::vector<std::string>{
                               "You must select a system, star, planet or moon for removal."});
}

TEST_F(MainFrameTest, ThePanelFollowsTheViewsSelection) {
    LoadSample();
    // Clicking system 1 on the map shows its main star's name as the title.
    State().Click(doc, 1);  // Beta on the map
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Beta A");
    // Selects Alpha so EnterSystem enters it.
    State().m_nSelection = 0;
    State().EnterSystem(doc);
    EXPECT_EQ(frame->InfoPanel()->Content().subtitle, "Alpha - system");
    // Pick 9 is Prime, bodies[5], in the sample.
    State().Click(doc, 9);  // the planet
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Prime");
    State().Click(doc, 1);  // the companion star
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Alpha B");
    // The sample is unmodified, so New clears the map and panel without asking.
    Run(CommandId::FileNew);  // New clears it
    EXPECT_TRUE(frame->InfoPanel()->Content().groups.empty());
}

TEST_F(MainFrameTest, ClicksInsideASystemShowWhatIsUnderTheMouseInThePanel) {
    CStarSystem sol = CStarSystem::MakeNew();
    // Fills the system with the Sol layout; bodies 5 and 7 are expected to be Earth and Mars.
    ApplySolPrototype(sol);
    doc.systems = {sol};
    // Reset after load, as opening a file would.
    frame->View()->ResetAfterLoad();
    State().m_nSelection = 0;
    State().EnterSystem(doc);
    State().m_fPitch = 45;
    CTeskView* view = frame->View();
    // Finds a body's screen position from the scene layout, using the system camera and star frame
    // matrices; a missing body gives QPoint(), the top-left corner.
    auto projected = [&](int body) {
        const ViewState& s = State();
        for (const BodyPlacement& p : LayoutSystemBodies(s.CurrentSystem(doc), SceneOptionsOf(s)))
            if (p.body == body) {
                const QVector3D at =
                    ProjectToWindow(SystemCameraMatrix(s) *
                                        SystemFrameMatrix(PlaceStars(s.CurrentSystem(doc), false)),
                                    ViewProjection(view->width(), view->height()), view->width(),
                                    view->height(), {p.centre.x, p.centre.y, p.centre.z});
                // Rounded to whole pixels for the mouse events.
                return QPoint(qRound(at.x()), qRound(at.y()));
            }
        return QPoint();
    };
    // A single click on Earth's centre selects it and shows it in the panel.
    QTest::mouseClick(view, Qt::LeftButton, {}, projected(5));
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Earth");
    QTest::mouseClick(view, Qt::LeftButton, {}, projected(7));
    EXPECT_EQ(frame->InfoPanel()->Content().title, "Mars");
    // A double click on Earth enters its orbit.
    QTest::mouseDClick(view, Qt::LeftButton, {}, projected(5));
    EXPECT_EQ(State().m_nOrbitBody, 5);
    // After two double clicks on empty space near the corner, the view is back on the map.
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(State().m_bMapMode, 1);
    // The panel shows the system that was left.
    EXPECT_EQ(frame->InfoPanel()->Content().subtitle, "Sol - system");
}

TEST_F(MainFrameTest, RemoveAllRoutesAsksFirst) {
    LoadSample();
    // Answers are used in order: No for the first command, Yes for the second.
    ui.yesNoAnswers = {false, true};
    Run(CommandId::RemoveAllRoutes);
    EXPECT_EQ(ui.questions.back(), "Delete all routes?");
    EXPECT_EQ(doc.routes.size(), 1u);
    Run(CommandId::RemoveAllRoutes);
    EXPECT_TRUE(doc.routes.empty());
    EXPECT_TRUE(doc.IsModified());
    // The window shows the modified mark as well.
    EXPECT_TRUE(frame->isWindowModified());
}

TEST_F(MainFrameTest, GenerateStarmapReplacesTheMapThroughItsDialog) {
    LoadSample();
    // A selection is set so the test sees generation clear it.
    State().m_nSelection = 1;
    // Runs inside the dialog's modal loop, after it is shown.
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<StarmapGeneratorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Minimum above maximum, so Generate is refused and the dialog stays open.
        dialog->findChild<QLineEdit*>("minStars")->setText("30");
        dialog->findChild<QLineEdit*>("maxStars")->setText("20");
        dialog->findChild<QPushButton*>("generateButton")->click();  // refused, stays open
        // Equal limits are accepted, so exactly 30 systems are made.
        dialog->findChild<QLineEdit*>("maxStars")->setText("30");
        dialog->findChild<QPushButton*>("generateButton")->click();
    });
    Run(CommandId::GenerateStarmap);
    // Only the refused attempt left a message.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Max must be larger or equal to minimum."});
    EXPECT_EQ(doc.systems.size(), 30u);
    // The new map has no routes and is marked modified.
    EXPECT_TRUE(doc.routes.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(State().m_nSelection, PICK_NONE);
    EXPECT_EQ(State().m_bReady, 1);
}

// The view's scale dialogs, opened from the menu: their files are rewritten whether the
// dialog was confirmed or cancelled, and the view draws again afterwards.
TEST_F(MainFrameTest, ScaleDialogsRewriteTheirFiles) {
    // One dialog run: the command, the file it must rewrite, and the text typed.
    struct Row {
        CommandId menuId;
        const char* file;
        const char* typed;  // nullptr: cancel
        // Checks what is on disk after the dialog closes.
        std::function<void(const DisplaySettings&)> check;
    };
    // Typed "15" gives text size 1.5 and "50" gives scale 0.5; each cancelled row expects the
    // value of the confirmed row before it, so the order matters.
    const Row rows[] = {
        {CommandId::TextSize, "setting.ini", "15",
         [](const DisplaySettings& s) { EXPECT_FLOAT_EQ(s.m_fTextSize, 1.5f); }},
        {CommandId::TextSize, "setting.ini", nullptr,
         [](const DisplaySettings& s) { EXPECT_FLOAT_EQ(s.m_fTextSize, 1.5f); }},
        {CommandId::GasGiantScale, "special.ini", "50",
         [](const DisplaySettings& s) { EXPECT_FLOAT_EQ(s.m_fGasGiantScale, 0.5f); }},
        {CommandId::GasGiantScale, "special.ini", nullptr,
         [](const DisplaySettings& s) { EXPECT_FLOAT_EQ(s.m_fGasGiantScale, 0.5f); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + (row.typed ? " confirmed" : " cancelled"));
        // Deleted first, so its presence afterwards proves the dialog wrote it.
        fs::remove(folder / row.file);
        // Copied out so the lambda, which runs later, captures the pointer by value.
        const char* typed = row.typed;
        WhenModal([typed](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // A cancelled row rejects the dialog without typing.
            if (!typed) return dialog->reject();
            // The value goes into the dialog's first line edit.
            dialog->findChild<QLineEdit*>()->setText(typed);
            dialog->accept();
        });
        Run(row.menuId);
        // The file exists again, even after a cancel.
        EXPECT_TRUE(fs::exists(folder / row.file));
        row.check(SettingsOnDisk());
        EXPECT_EQ(State().m_bReady, 1);
    }
}

TEST_F(MainFrameTest, F6MovesTheFocusBetweenThePanes) {
    frame->View()->setFocus();
    // F6 moves the focus from the view to the info panel.
    QTest::keyClick(frame->View(), Qt::Key_F6);
    EXPECT_TRUE(frame->InfoPanel()->hasFocus());
    // Shift+F6 moves it back.
    QTest::keyClick(frame->InfoPanel(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(frame->View()->hasFocus());
}

TEST_F(MainFrameTest, AboutBoxAndHelpWindow) {
    WhenModal([](QWidget* modal) {
        // The About box is titled "Orvane" and closed with its OK button.
        EXPECT_EQ(modal->windowTitle(), "Orvane");
        modal->findChild<QPushButton*>("okButton")->click();
    });
    Run(CommandId::About);
    EXPECT_EQ(State().m_bReady, 1);

    // F1 opens the help window as a child named "helpWindow", not as a modal dialog.
    QTest::keyClick(frame->View(), Qt::Key_F1);
    QWidget* help = frame->findChild<QWidget*>("helpWindow");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

// Chooses "Print to File (PDF)" in the platform's print dialog, names the file and prints.
void PrintToFile(QWidget* modal, const fs::path& pdf) {
    // Fails, rather than crashing, when the dialog has no "printers" box.
    auto* printers = modal->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    // The last entry of the printers box is the file printer.
    printers->setCurrentIndex(printers->count() - 1);
    auto* name = modal->findChild<QLineEdit*>("filename");
    ASSERT_NE(name, nullptr);
    // The PDF is written at this path.
    name->setText(QString::fromStdString(pdf.string()));
    qobject_cast<QDialog*>(modal)->accept();
}

TEST_F(MainFrameTest, PrintSettingThenPrintListsTheMapInAPdf) {
    LoadSample();
    WhenModal([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), "Print Settings");
        // Picks the complete starmap listing.
        modal->findChild<QRadioButton*>("completeStarmap")->click();
        qobject_cast<QDialog*>(modal)->accept();
    });
    Run(CommandId::PrintSettings);
    // The dialog stores the choice in the window's print settings.
    EXPECT_EQ(frame->Print().m_nPrintMode, PrintMode::CompleteStarmap);
    // Accepting the dialog plays a click.
    EXPECT_EQ(ui.sounds.back(), Sound::Click);
    EXPECT_EQ(State().m_bReady, 1);

    const fs::path pdf = folder / "listing.pdf";
    // The path is captured by value because the lambda runs after this line.
    WhenModal([pdf](QWidget* modal) { PrintToFile(modal, pdf); });
    Run(CommandId::Print);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    // An empty result means every word was found in this order.
    EXPECT_EQ(
        test::MissingInOrder(test::PdfText(pdf), {"SYSTEM :", "Alpha", "NAME :", "Alpha A",
                                                  "COMPANION :", "Alpha B", "SYSTEM :", "Beta"}),
        "");
}

// The window prints on the report page that `orvane-cli report` uses: 15 mm margins at the
// sides, and the same pages of each listing. The preview starts from the same page.
TEST_F(MainFrameTest, WindowAndCommandLinePrintTheSamePages) {
    // Opened from a file, so the command line can print the same map.
    const fs::path map = WriteMap("sample.str", SampleDoc());
    ui.fileAnswers = {map};
    Run(CommandId::FileOpen);
    ASSERT_TRUE(ui.messages.empty()) << ui.LastMessage();
    // Millimetres to PDF points: 15 mm times 72 / 25.4 is about 42.5 pt.
    const double margin = kReportMarginMm * 72 / 25.4;
    // Each mode with what the window shows: the map (Alpha selected on it for the object), or
    // Alpha entered for the system sheet.
    const struct {
        // The mode set in the window.
        PrintMode mode;
        // The matching report name passed to the command line.
        const char* cli;
        // Extra command-line arguments for the mode.
        const char* options;
        // Whether Alpha is entered before printing.
        bool inside;
        // Text the window's PDF must contain for this mode.
        const char* shows;
    } cases[] = {{PrintMode::SimpleStarmap, "simple", "", false, "Companion Alpha B"},
                 {PrintMode::CompleteStarmap, "complete", "", false, "COMPANION :"},
                 {PrintMode::SelectedObject, "object", "--system Alpha", false, "SYSTEM :"},
                 {PrintMode::CurrentSystem, "system", "--system Alpha", true, "Alpha - system"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cli);
        // The mode is set directly, without the settings dialog.
        frame->Print().m_nPrintMode = c.mode;
        // Alpha is selected on the map, for the selected-object page.
        State().m_nSelection = 0;
        // Only the system sheet enters the system, and it is the last case.
        if (c.inside) State().EnterSystem(doc);
        const fs::path window = folder / (std::string(c.cli) + "-window.pdf");
        const fs::path cli = folder / (std::string(c.cli) + "-cli.pdf");
        WhenModal([window](QWidget* modal) { PrintToFile(modal, window); });
        Run(CommandId::Print);
        EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
        const test::PdfWordBox words = test::PdfWordBounds(window);
        // A positive page width shows the PDF has at least one page.
        ASSERT_GT(words.pageWidth, 0) << "no page in " << window;
        // The head and foot stand in the top and bottom margins, the text between the others.
        EXPECT_GE(words.left, margin - 0.5) << "left edge of the text, in points";
        EXPECT_LE(words.right, words.pageWidth - margin + 0.5) << "right edge, in points";

        // Runs the command-line tool through the shell, with paths in single quotes and output
        // discarded; exit status 0 is required.
        ASSERT_EQ(
            std::system((std::string("'") + ORVANE_CLI + "' report " + c.cli + " '" + map.string() +
                         "' -o '" + cli.string() + "' " + c.options + " >/dev/null 2>&1")
                            .c_str()),
            0);
        // Same page count from both.
        EXPECT_EQ(test::PdfPages(window), test::PdfPages(cli));
        const std::string text = test::PdfText(window);
        EXPECT_NE(text.find(c.shows), std::string::npos) << text;
        // The whole text of the two PDFs must match.
        EXPECT_EQ(text, test::PdfText(cli));
    }

    QMarginsF previewMargins;
    // The margins are read while the preview is open, then it is closed.
    WhenModal([&previewMargins](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        ASSERT_NE(preview, nullptr);
        previewMargins = preview->printer()->pageLayout().margins(QPageLayout::Millimeter);
        preview->reject();
    });
    Run(CommandId::PrintPreview);
    const QMarginsF expected(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm);
    // The preview's printer starts with the report margin on all four sides, in millimetres.
    EXPECT_EQ(previewMargins, expected)
        << previewMargins.left() << " " << previewMargins.top() << " mm";
}

TEST_F(MainFrameTest, CtrlPSaysWhatIsMissingBeforeAnyDialog) {
    LoadSample();
    // Nothing is selected after loading, so the selected-object mode has nothing to print.
    frame->Print().m_nPrintMode = PrintMode::SelectedObject;
    // Ctrl+P reports this before any print dialog.
    QTest::keyClick(frame->View(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(ui.messages, std::vector<std::string>{kNothingToPrintMessage});
    frame->Print().m_nPrintMode = PrintMode::CurrentSystem;
    // A system is selected on the map but not entered, so there is no current system to print.
    State().m_nSelection = 1;
    Run(CommandId::PrintPreview);  // the preview asks first too
    EXPECT_EQ(ui.LastMessage(), kNoSystemToPrintMessage);
    // No dialog was left open by either command.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainFrameTest, PreviewShowsThePagesAndGraphicsPrintBlackOnWhite) {
    LoadSample();
    frame->Print().m_nPrintMode = PrintMode::SimpleStarmap;
    int previewPages = 0;
    // Captured by reference; the lambda runs inside Run's modal loop, before Run returns.
    WhenModal([&previewPages](QWidget* modal) {
        auto* widget = modal->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        // Builds the pages before counting them.
        widget->updatePreview();
        previewPages = widget->pageCount();
        qobject_cast<QDialog*>(modal)->reject();
    });
    Run(CommandId::PrintPreview);
    // The simple listing of the sample fills one page.
    EXPECT_EQ(previewPages, 1);

    State().m_settings.m_bBlackAndWhite = true;
    frame->Print().m_nPrintMode = PrintMode::Graphics;
    // Kept to check that printing the picture leaves the view's GL context in place.
    QOpenGLContext* context = frame->View()->context();
    const fs::path pdf = folder / "picture.pdf";
    WhenModal([pdf](QWidget* modal) { PrintToFile(modal, pdf); });
    Run(CommandId::Print);
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
    const QImage page = test::PdfPageImage(pdf, 40);
    ASSERT_FALSE(page.isNull());
    // Dark is a grey value under 100; coloured is red and blue differing by more than 40.
    int dark = 0, coloured = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            if (qGray(p) < 100) ++dark;
            if (std::abs(qRed(p) - qBlue(p)) > 40) ++coloured;
        }
    EXPECT_GT(dark, 5);                                 // the two systems and their route, in black
    EXPECT_EQ(coloured, 0);                             // nothing in colour
    EXPECT_LT(dark, page.width() * page.height() / 4);  // on white paper
    // The view still holds the same context after printing.
    EXPECT_EQ(frame->View()->context(), context);
}

// The preview opens on most of the screen with the page as wide as the window, so a report's
// text reads without zooming.
TEST_F(MainFrameTest, PreviewOpensLargeAndFitsThePageWidth) {
    LoadSample();
    frame->Print().m_nPrintMode = PrintMode::SimpleStarmap;
    QSize size;
    QRect room;
    // Starts on another zoom, so the check fails if the lambda never ran.
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    bool fitWidthShown = false;
    WhenModal([&](QWidget* modal) {
        // Closed whatever it shows, so that a failure cannot leave the test waiting.
        const auto close = qScopeGuard([modal] { qobject_cast<QDialog*>(modal)->reject(); });
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        ASSERT_NE(preview, nullptr);
        // Waits until the preview is shown, so its size is final.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview));
        size = preview->size();
        // The screen's available area, which its size is compared against.
        room = preview->screen()->availableGeometry();
        zoom = preview->findChild<QPrintPreviewWidget*>()->zoomMode();
        // The fit-width action is found by its object name.
        const auto* fitWidth = preview->findChild<QAction*>("fitWidthAction");
        ASSERT_NE(fitWidth, nullptr);
        fitWidthShown = fitWidth->isChecked();
    });
    Run(CommandId::PrintPreview);
    // Integer three quarters of the available size: on a 1280 px wide area the preview must be at
    // least 960 px wide.
    EXPECT_GE(size.width(), room.width() * 3 / 4) << "of " << room.width() << " px";
    EXPECT_GE(size.height(), room.height() * 3 / 4) << "of " << room.height() << " px";
    EXPECT_LE(size.width(), room.width());
    EXPECT_LE(size.height(), room.height());
    // The page fits the window width, and the toolbar's fit-width item shows it.
    EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
    EXPECT_TRUE(fitWidthShown) << "the toolbar shows another zoom";
}

}  // namespace
}  // namespace orvane
